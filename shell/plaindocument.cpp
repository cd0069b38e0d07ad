/*
 * Edits the leading worksheet text of a document file while holding the rest of the file aside.
 * Reading decodes the file, cuts it where the declarations start, passes the first part to the
 * base editor through a temporary file and keeps the remainder in Sections; writing joins the two
 * again. The document window forwards its file commands to this editor. A reading that left a
 * doubt sends Save to SaveAs until the text has been saved under a chosen name.
 */
#include "shell/plaindocument.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/textdecoding.h"
#include "qvcommon/functionfiles.h"
#include "shell/documentclient.h"
#include "shell/documentframe.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tempfiles.h"

#include <QSaveFile>

#include <cstdio>

TPlainWorksheetEditor::TPlainWorksheetEditor(TWindow* parent, const char* fileName)
    : TEditFile(parent, 0, nullptr, 0, 0, 0, 0, fileName) {
    // Without a running application or its client, FileData keeps what the base class gave it.
    if (TZentorApp* app = TZentorApp::GetZentorApp(); app && app->GetClient())
        FileData = app->GetClient()->DocumentData;
}

TPlainWorksheetEditor::~TPlainWorksheetEditor() {
    if (!TempFile.empty())
        std::remove(TempFile.c_str());
}

bool TPlainWorksheetEditor::Read(const char* fileName) {
    std::string path = fileName ? fileName : FileName;
    // Decoded as every text file is: a document another editor saved in UTF-16, in the
    // Western set or with other line ends reads as its text, and is written back in UTF-8
    // with CR LF.
    std::optional<qv::win::DecodedText> decoded = qv::win::readTextFile(path);
    if (!decoded)
        return false;
    Doubt = qv::win::readingDoubt(*decoded);
    const std::string& text = decoded->text;
    // The worksheet text ends where the first declaration section begins; its length
    // counts a CR LF of the decoded text as one character.
    int characters = VarFunIniFile(path).GetStartOfDecs();
    std::size_t end = 0;
    // Carriage returns are stepped over without being counted. For "a\r\nb\r\n[x]" and a count of
    // 4, the loop stops at index 6, so Sections starts with "[x]".
    for (int counted = 0; end < text.size() && counted < characters; ++end)
        if (text[end] != '\r')
            ++counted;
    Sections = text.substr(end);
    // The temporary file is made once, reused by later reads and removed in the destructor.
    if (TempFile.empty())
        TempFile = CreateDocumentTempFile();
    if (TempFile.empty() || qv::win::replaceFileContent(TempFile, text.substr(0, end)) != 0)
        return false;
    if (!TEditFile::Read(TempFile.c_str()))
        return false;
    if (auto* hub = dynamic_cast<TDocumentHub*>(Parent); hub && hub->GetComLineChild())
        hub->GetComLineChild()->SetCaption(path);
    return true;
}

bool TPlainWorksheetEditor::Write(const char* fileName) {
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // the old document whole.
    QSaveFile file(QString::fromStdString(fileName ? fileName : FileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::fromStdString(GetWindowText() + Sections));
    // Commit also fails when an earlier write did, so the write needs no check of its own; the
    // text stays marked modified then.
    if (!file.commit())
        return false;
    ClearModify();
    return true;
}

bool TPlainWorksheetEditor::Save() {
    return Doubt != qv::win::ReadingDoubt::none ? SaveAs() : TEditFile::Save();
}

bool TPlainWorksheetEditor::SaveAs() {
    if (!TEditFile::SaveAs())
        return false;
    // The file just written came from this editor, so later saves may go straight over it. A
    // cancelled or failed SaveAs returns earlier and keeps the doubt.
    Doubt = qv::win::ReadingDoubt::none;
    // The document now goes by its new name: in its caption and in the tool bar's list.
    auto* hub = dynamic_cast<TDocumentHub*>(Parent);
    TDocumentFrame* frame = hub ? hub->GetComLineChild() : nullptr;
    TZentorApp* app = TZentorApp::GetZentorApp();
    if (frame && app && app->GetFrame()) {
        frame->SetCaption(FileName);
        app->GetFrame()->ReplaceWindowInComboBox(frame->GetClient().getComLineWindowIdx(hub),
                                                 FileName);
    }
    return true;
}

TPlainDocument::TPlainDocument(const char* fileName)
    : Editor(new TPlainWorksheetEditor(this, fileName)) {
    // The style has to be set before the window is created from it.
    Editor->Attr.Style |= WS_VISIBLE;
}

void TPlainDocument::SetupWindow() {
    TDocumentHub::SetupWindow();
    SplitPane(Editor, nullptr, psNone);
}

void TPlainDocument::CmOpenMathEditorWindow() {
    // The editor object outlives its window, so a missing window is created again here.
    if (!Editor->IsWindow())
        Editor->Create();
    Editor->Show(SW_SHOW);
}

TEditFile* TPlainDocument::GetMathEditor() const {
    // Callers get null while the editor has no window.
    return Editor->IsWindow() ? Editor : nullptr;
}

void TPlainDocument::SetTitleString(const char* title) {
    if (title)
        TitleString = title;
}

void TPlainDocument::DetachFromFile(const char* title) {
    // The file name is dropped even when the title is null; title and caption then stay as they
    // are.
    Editor->SetFileName(nullptr);
    SetTitleString(title);
    if (GetComLineChild() && title)
        GetComLineChild()->SetCaption(title);
}

void TPlainDocument::CmFileSave() {
    Editor->Save();
}

void TPlainDocument::CmFileSaveAs() {
    Editor->SaveAs();
}

void TPlainDocument::CeFileSave(TCommandEnabler& enabler) {
    enabler.Enable(Editor->IsWindow() && Editor->IsModified());
}

TDocumentHub* TPlainDocumentFactory::MakeDocument(const char* fileName) {
    return new TPlainDocument(fileName);
}
