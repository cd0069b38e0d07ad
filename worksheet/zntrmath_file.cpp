// The math editor's document file: the first Read of a document loads its file, every
// later one gives the text back that the closed pane kept; Write saves the text (from the
// window, or the kept text while the pane is closed) with the declarations, settings and
// font.
#include "parser.h"
#include "privateprofile.h"
#include "zentrapp.h"
#include "zentrfrm.h"
#include "zntrcmlc.h"
#include "zntrcmlw.h"
#include "zntrmath.h"

namespace {

TZentorComLineChild* frameOf(TZentorComLineWindow* hub) {
    return hub ? hub->GetFrame() : nullptr;
}

} // namespace

// LoadPending decides the source. While it is set, the document file is loaded; afterwards the
// text comes from HeldText or, failing that, from TempFile, and the file name is ignored. With
// neither, the window's text is left alone and the call still succeeds.
bool TZentorMathEditorWindow::Read(const char* fileName) {
    TZentorComLineChild* frame = frameOf(Hub);
    if (frame)
        frame->SetCaption(GetWindowCaption());
    if (!LoadPending) {
        if (HeldText)
            SetWindowText(HeldText->c_str());
        else if (!TempFile.empty())
            TEditFile::Read(TempFile.c_str());
        CloseState = false;
        return true;
    }
    std::string path = fileName ? fileName : FileName;
    // The reader starts from the frame's present font, or from the default when there is no frame.
    TDocumentFont font = frame ? frame->GetDocumentFont() : DefaultDocumentFont();
    std::optional<std::string> text =
        DocumentFile.Read(path, *DocumentParser, font, [this](const std::string& name) {
            if (App)
                App->DispMessageBox(App->GetFrame(), 30547, name.c_str(), 30500,
                                    MB_ICONEXCLAMATION | MB_TASKMODAL);
        });
    // A failed read leaves LoadPending set, so the next call tries the file again; the window's
    // text and the frame's font are unchanged.
    if (!text)
        return false;
    if (frame)
        frame->SetDocumentFont(font);
    SetWindowText(text->c_str());
    Play("Click.wav");
    LoadPending = false;
    return true;
}

// A null name falls back to FileName, and an empty path is reported without trying to write.
bool TZentorMathEditorWindow::Write(const char* fileName) {
    std::string path = fileName ? fileName : FileName;
    constexpr unsigned flags = MB_ICONEXCLAMATION | MB_TASKMODAL;
    TWindow* owner = App ? App->GetFrame() : nullptr;
    if (path.empty()) {
        if (App)
            App->DispMessageBox(owner, 21805, 21804, flags);
        return false;
    }
    // With the window closed the held text is written, or an empty text if none is held.
    std::string text = IsWindow() ? GetWindowText() : HeldText.value_or(std::string());
    TZentorComLineChild* frame = frameOf(Hub);
    TDocumentFont font = frame ? frame->GetDocumentFont() : DefaultDocumentFont();
    switch (DocumentFile.Write(path, *DocumentParser, text, font)) {
    case TWorksheetFile::TWriteResult::Written:
        // The modified mark belongs to the edit window, so it is cleared only while there is one,
        // and only after a successful write.
        if (IsWindow())
            ClearModify();
        return true;
    // A read-only file gets its own message, naming the path in capitals; any other failure leaves
    // the switch for the same message as an empty path.
    case TWorksheetFile::TWriteResult::ReadOnly: {
        if (App)
            App->DispMessageBox(owner, 21816, UpperCase(path).c_str(), 21804, flags);
        return false;
    }
    case TWorksheetFile::TWriteResult::Failed:
        break;
    }
    if (App)
        App->DispMessageBox(owner, 21805, 21804, flags);
    return false;
}

// Looks up each key under PARSER OPTIONS in the settings file; a missing key sets that option to
// its default instead of keeping the parser's current value. Without an application object the
// parser is left as it is.
void TZentorMathEditorWindow::ReadGlobalSettings() {
    if (!App)
        return;
    const std::string& settings = App->GetSettingsPath();
    ReadParserSettings(*DocumentParser, [&settings](const char* key) {
        return qv::win::readProfileValue(settings, "PARSER OPTIONS", key);
    });
}
