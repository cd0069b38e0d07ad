/*
 * Holds the document's logical font and text colour together with the Qt font and character sizes
 * derived from them. Every font change goes through MakeFont, whether it comes from the
 * constructor, a loaded document or the Font command, which keeps the three in step. Panes are
 * updated separately through ApplyFont, which the Font command calls for the panes that exist.
 */
#include "zntrcmlc.h"

#include "commandids.h"
#include "commondialogs.h"
#include "zentrapp.h"
#include "zntrcmlw.h"
#include "zntrlist.h"
#include "zntrmath.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>

DEFINE_RESPONSE_TABLE1(TZentorComLineChild, TDocumentFrame)
EV_COMMAND(qv::cmd::ChooseFont, CmChoosefont), END_RESPONSE_TABLE;

TZentorComLineChild::TZentorComLineChild(TZentorClient& client, const char* title,
                                         TDocumentHub* hub)
    : TDocumentFrame(client, title, hub) {
    TDocumentFont initial = DefaultDocumentFont();
    TextColor = initial.Color;
    MakeFont(initial.LogFont);
}

TZentorComLineChild::~TZentorComLineChild() = default;

// The cast gives null for a missing window as well as for one of another class.
TZentorComLineWindow* TZentorComLineChild::GetDocumentWindow() const {
    return dynamic_cast<TZentorComLineWindow*>(GetComLineWindow());
}

// The order matters: the font is built from the stored logical font, and the sizes are then
// measured from that font.
void TZentorComLineChild::MakeFont(const LOGFONT& logFont) {
    LogFont = logFont;
    Font = std::make_unique<TFont>(LogFont);
    GetAvgCharDims();
}

// Replaces font and colour without restyling panes that are already open; that takes a call of
// ApplyFont for each.
void TZentorComLineChild::SetDocumentFont(const TDocumentFont& font) {
    MakeFont(font.LogFont);
    TextColor = font.Color;
}

// With an average width of 9, capitals count as 3 * 9 / 2 = 13 in a proportional font, rounded
// down, and as 9 in a fixed pitch one.
void TZentorComLineChild::GetAvgCharDims() {
    QFontMetrics metrics(Font->GetQFont());
    AvgCharWidth = metrics.averageCharWidth();
    CharHeight = metrics.height() + metrics.leading();
    // Capitals are wider than the average in a proportional font.
    CapsWidth = QFontInfo(Font->GetQFont()).fixedPitch() ? AvgCharWidth : 3 * AvgCharWidth / 2;
}

void TZentorComLineChild::ApplyFont(TWindow& pane) const {
    QWidget* widget = pane.GetHandle();
    // A pane without a widget is skipped.
    if (!widget)
        return;
    widget->setFont(Font->GetQFont());
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, TextColor.ToQColor());
    widget->setPalette(palette);
}

void TZentorComLineChild::CmChoosefont() {
    TZentorApp* app = TZentorApp::GetZentorApp();
    if (app && app->InHelpMode()) {
        app->CallContextHelp(19436);
        return;
    }
    TChooseFontDialog::TData data;
    data.LogFont = LogFont;
    data.Color = TextColor;
    if (TChooseFontDialog(this, data).Execute() != IDOK)
        return;
    MakeFont(data.LogFont);
    // Only black text: another colour is refused below.
    bool coloured = !(data.Color == TColor::Black);
    // Set before the loop, because ApplyFont reads TextColor; the colour picked in the dialog
    // survives only in the flag above.
    TextColor = TColor::Black;
    if (TZentorComLineWindow* hub = GetDocumentWindow()) {
        for (TWindow* pane : {static_cast<TWindow*>(hub->GetMathEditorWindow()),
                              static_cast<TWindow*>(hub->GetVarListWindow()),
                              static_cast<TWindow*>(hub->GetFunListWindow())})
            if (pane)
                ApplyFont(*pane);
        hub->SetSetupChanged();
    }
    if (coloured && app)
        app->DispMessageBox(this, 24496, 24495, MB_TASKMODAL | MB_ICONEXCLAMATION);
}
