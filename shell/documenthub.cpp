/*
 * Passes a document's caption to its frame and its tool bar entry, and answers questions about the
 * caret and the file name from the editor that GetMathEditor gives, with 0, false or an empty
 * string when there is none.
 */
#include "shell/documenthub.h"

#include "platform/owl/editfile.h"
#include "shell/documentclient.h"
#include "shell/documentframe.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

void TDocumentHub::ShowCaption(const std::string& caption, const std::string& frameCaption) {
    if (!ComLineChild)
        return;
    ComLineChild->SetCaption(frameCaption.empty() ? caption : frameCaption);
    TZentorApp* app = TZentorApp::GetZentorApp();
    TZentorFrame* frame = app ? app->GetFrame() : nullptr;
    // Without a caption of its own the document keeps its entry.
    if (!frame || caption.empty())
        return;
    const int index = ComLineChild->GetClient().getComLineWindowIdx(this);
    frame->ShowWindowInComboBox(index, TZentorFrame::ListName(caption));
}

int TDocumentHub::GetCurrentLine() const {
    TEditFile* editor = GetMathEditor();
    return editor && editor->IsWindow() ? editor->GetLineFromPos(-1) + 1 : 0;
}

bool TDocumentHub::IsCharBeforeCursor(char character) const {
    TEditFile* editor = GetMathEditor();
    if (!editor || !editor->IsWindow())
        return false;
    int start = 0, end = 0;
    editor->GetSelection(start, end);
    int line = editor->GetLineFromPos(start);
    // The offset within the line: a selection starting at 12 in a line that begins at 10 gives
    // column 2, so text[1] is compared. Column 0 has nothing before it on its line and gives
    // false.
    int column = start - editor->GetLineIndex(line);
    std::string text = editor->GetLine(line);
    return column > 0 && column <= static_cast<int>(text.size()) && text[column - 1] == character;
}

std::string TDocumentHub::GetFileName() const {
    TEditFile* editor = GetMathEditor();
    const char* name = editor ? editor->GetFileName() : nullptr;
    return name ? name : "";
}
