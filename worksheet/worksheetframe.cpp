/*
 * Keeps the document's font as a plain record and derives from it the Qt font, the character sizes
 * and the text colour of the panes. A change goes into the record first, then FontChanged rebuilds
 * the font and its measurements, and only then does ApplyFont hand the result to a pane. The Font
 * command takes the same path: the record is copied out for the dialog, and the accepted choice is
 * copied back, applied to the panes that exist and flagged on the document.
 */
#include "worksheet/worksheetframe.h"

#include "platform/owl/commondialogs.h"
#include "resources/commandids.h"
#include "resources/stringids.h"
#include "shell/mainapplication.h"
#include "worksheet/documentwindow.h"
#include "worksheet/listpanes.h"
#include "worksheet/matheditor.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>

#include <cstring>

DEFINE_RESPONSE_TABLE1(TZentorComLineChild, TDocumentFrame)
EV_COMMAND(qv::cmd::ChooseFont, CmChoosefont), END_RESPONSE_TABLE;

namespace {

// Copies field by field, so a field added to the record must be added here and in takeLogicalFont,
// or it is lost on the way through the font dialog. A face name longer than the array less one
// byte is cut.
LOGFONT logicalFont(const DocumentFont& font) {
    LOGFONT logFont;
    logFont.lfHeight = font.Height;
    logFont.lfWidth = font.Width;
    logFont.lfEscapement = font.Escapement;
    logFont.lfOrientation = font.Orientation;
    logFont.lfWeight = font.Weight;
    logFont.lfItalic = font.Italic;
    logFont.lfUnderline = font.Underline;
    logFont.lfStrikeOut = font.StrikeOut;
    logFont.lfCharSet = font.CharSet;
    logFont.lfOutPrecision = font.OutPrecision;
    logFont.lfClipPrecision = font.ClipPrecision;
    logFont.lfQuality = font.Quality;
    logFont.lfPitchAndFamily = font.PitchAndFamily;
    std::strncpy(logFont.lfFaceName, font.FaceName.c_str(), sizeof logFont.lfFaceName - 1);
    return logFont;
}

// The record of a logical font chosen in the font dialog; the colour stays the record's.
void takeLogicalFont(DocumentFont& font, const LOGFONT& logFont) {
    font.FaceName = logFont.lfFaceName;
    font.Height = logFont.lfHeight;
    font.Width = logFont.lfWidth;
    font.Escapement = logFont.lfEscapement;
    font.Orientation = logFont.lfOrientation;
    font.Weight = logFont.lfWeight;
    font.Italic = logFont.lfItalic;
    font.Underline = logFont.lfUnderline;
    font.StrikeOut = logFont.lfStrikeOut;
    font.CharSet = logFont.lfCharSet;
    font.OutPrecision = logFont.lfOutPrecision;
    font.ClipPrecision = logFont.lfClipPrecision;
    font.Quality = logFont.lfQuality;
    font.PitchAndFamily = logFont.lfPitchAndFamily;
}

TColor textColour(const DocumentFont& font) {
    return TColor(static_cast<uint32_t>(font.TextColor));
}

} // namespace

TZentorComLineChild::TZentorComLineChild(TZentorClient& client, const char* title,
                                         TDocumentHub* hub)
    : TDocumentFrame(client, title, hub) {
    // A new document: Arial bold of 13 pixels, character set 1, the default pitch,
    // precisions and quality, black.
    FontRecord.CharSet = 1;
    FontRecord.OutPrecision = 0;
    FontRecord.ClipPrecision = 0;
    FontRecord.Quality = 0;
    FontRecord.PitchAndFamily = 0;
    // Font is null until this call, and GetFont and ApplyFont dereference it unchecked, so it has
    // to run before the constructor ends. Face, height, weight and colour are not assigned here
    // and come from the record's own initial values.
    FontChanged();
}

TZentorComLineChild::~TZentorComLineChild() = default;

// Null when there is no document window or when it is not a worksheet hub, so callers test the
// result.
TWorksheetHub* TZentorComLineChild::GetDocumentWindow() const {
    return dynamic_cast<TWorksheetHub*>(GetComLineWindow());
}

// The character sizes are measured from Font, so the font is rebuilt first. Panes are not touched:
// each one keeps its old look until ApplyFont is called for it.
void TZentorComLineChild::FontChanged() {
    Font = std::make_unique<TFont>(logicalFont(FontRecord));
    GetAvgCharDims();
}

// The capitals' width uses integer division: an average width of 7 gives 3 * 7 / 2 = 10 in a
// proportional font and stays 7 in a fixed pitch one.
void TZentorComLineChild::GetAvgCharDims() {
    QFontMetrics metrics(Font->GetQFont());
    AvgCharWidth = metrics.averageCharWidth();
    CharHeight = metrics.height() + metrics.leading();
    // Capitals are wider than the average in a proportional font.
    CapsWidth = QFontInfo(Font->GetQFont()).fixedPitch() ? AvgCharWidth : 3 * AvgCharWidth / 2;
}

void TZentorComLineChild::ApplyFont(TWindow& pane) const {
    QWidget* widget = pane.GetHandle();
    if (!widget)
        return;
    widget->setFont(Font->GetQFont());
    // The widget's palette is copied, changed in the text role alone and set back, so its other
    // colours stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, textColour(FontRecord).ToQColor());
    widget->setPalette(palette);
}

void TZentorComLineChild::CmChoosefont() {
    TZentorApp* app = TZentorApp::GetZentorApp();
    // In help mode the command shows its help topic and changes nothing.
    if (app && app->InHelpMode()) {
        app->CallContextHelp(19436);
        return;
    }
    TChooseFontDialog::TData data;
    data.HelpTopic = 19436;
    data.LogFont = logicalFont(FontRecord);
    data.Color = textColour(FontRecord);
    // The dialog works on the copy in data, so cancelling leaves the record, the font and the
    // panes as they were.
    if (TChooseFontDialog(this, data).Execute() != IDOK)
        return;
    takeLogicalFont(FontRecord, data.LogFont);
    // Only black text: another colour is refused below.
    bool coloured = !(data.Color == TColor::Black);
    FontRecord.TextColor = TColor::Black.GetValue();
    // Must follow the changes to the record and precede the loop below, since ApplyFont hands out
    // the font built here.
    FontChanged();
    if (TWorksheetHub* hub = GetDocumentWindow()) {
        for (TWindow* pane : {static_cast<TWindow*>(hub->GetMathEditorWindow()),
                              static_cast<TWindow*>(hub->GetVarListWindow()),
                              static_cast<TWindow*>(hub->GetFunListWindow())})
            if (pane)
                ApplyFont(*pane);
        hub->SetSetupChanged();
    }
    // Comes last, so the chosen font is already in force when the message appears; the colour
    // alone was turned down.
    if (coloured && app)
        app->DispMessageBox(this, qv::str::ColoredTextNotSupported, qv::str::ChooseFont,
                            MB_TASKMODAL | MB_ICONEXCLAMATION);
}
