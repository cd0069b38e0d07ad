/*
 * Adds searching, replacing and file handling to the multi-line edit. The modeless search dialog
 * copies its controls into the edit's SearchData and then calls DoSearch or DoReplace, which work
 * from the current selection; Find Next uses the same data without the dialog. The file layer
 * reads its file once the window is set up and relies on the edit's modified mark, which loading
 * and a successful write clear. Closing asks CanClear, which may lead through Save and SaveAs to
 * Write, and a failure or cancel on that way keeps the window open.
 */
#include "platform/owl/editfile.h"

#include "platform/owl/application.h"
#include "platform/owl/button.h"
#include "platform/owl/childdisposal.h"
#include "platform/owl/dialog.h"
#include "platform/owl/editpositions.h"
#include "platform/owl/helptopic.h"
#include "platform/owl/messagebox.h"
#include "platform/owl/plaintextcontrol.h"
#include "platform/owl/replaceall.h"
#include "platform/win/profile/textdecoding.h"
#include "resources/commandids.h"
#include "resources/dialogtemplate.h"
#include "resources/helptopicids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <utility>

namespace {

// These numbers tie the templates to the control objects and the response table below, so a
// control must keep the same id in all three.
enum {
    IdFindWhat = 1001,
    IdReplaceWith = 1002,
    IdMatchCase = 1003,
    IdWholeWord = 1004,
    IdUp = 1005,
    IdFindNext = 1010,
    IdReplace = 1011,
    IdReplaceAll = 1012
};

using qv::res::ControlKind;

// The dialog keeps a reference to its template, so both templates live at namespace scope and
// outlast any dialog.
const qv::res::DialogTemplate findTemplate{
    0,
    "Find",
    360,
    120,
    {{ControlKind::Static, 0, "Find what:", 10, 12, 90, 22},
     {ControlKind::Edit, IdFindWhat, "", 100, 10, 160, 24},
     {ControlKind::CheckBox, IdMatchCase, "Match &case", 10, 44, 150, 22},
     {ControlKind::CheckBox, IdWholeWord, "Match &whole word only", 10, 68, 200, 22},
     {ControlKind::CheckBox, IdUp, "Search &up", 10, 92, 150, 22},
     {ControlKind::DefButton, IdFindNext, "&Find Next", 270, 10, 80, 26},
     {ControlKind::Button, IDCANCEL, "Cancel", 270, 42, 80, 26}}};

// Unlike the find template this has no "Search up" box; Take allows for that.
const qv::res::DialogTemplate replaceTemplate{
    0,
    "Replace",
    360,
    150,
    {{ControlKind::Static, 0, "Find what:", 10, 12, 90, 22},
     {ControlKind::Edit, IdFindWhat, "", 100, 10, 160, 24},
     {ControlKind::Static, 0, "Replace with:", 10, 42, 90, 22},
     {ControlKind::Edit, IdReplaceWith, "", 100, 40, 160, 24},
     {ControlKind::CheckBox, IdMatchCase, "Match &case", 10, 74, 150, 22},
     {ControlKind::CheckBox, IdWholeWord, "Match &whole word only", 10, 98, 200, 22},
     {ControlKind::DefButton, IdFindNext, "&Find Next", 270, 10, 80, 26},
     {ControlKind::Button, IdReplace, "&Replace", 270, 42, 80, 26},
     {ControlKind::Button, IdReplaceAll, "Replace &All", 270, 74, 80, 26},
     {ControlKind::Button, IDCANCEL, "Cancel", 270, 106, 80, 26}}};

// The modeless find and replace dialog: its buttons take the texts into the edit's
// search data and search or replace there.
class TSearchDialog : public TDialog {
public:
    // The Up object is made for both kinds of dialog, but in the replace dialog no control stands
    // behind it.
    TSearchDialog(TEditSearch& edit, bool replace)
        : TDialog(&edit, replace ? replaceTemplate : findTemplate), Edit(edit), Replace(replace),
          FindWhat(this, TResId(IdFindWhat)), MatchCase(this, IdMatchCase),
          WholeWord(this, IdWholeWord), Up(this, IdUp) {}

    void SetupWindow() override {
        // The base sets the window up first, because the lines below fill its controls.
        TDialog::SetupWindow();
        // F1 shows the dialog's own topic, not the one of the edit that holds it.
        SetHelpTopic(GetHandle(), Replace ? qv::help::EditReplace : qv::help::EditFind);
        FindWhat.SetText(Edit.SearchData.FindWhat);
        // The last search text is selected, so that what is typed replaces it.
        FindWhat.SetSelection(0, -1);
        SetDlgItemText(IdReplaceWith, Edit.SearchData.ReplaceWith.c_str());
        MatchCase.SetCheck(Edit.SearchData.Flags & FR_MATCHCASE ? BF_CHECKED : BF_UNCHECKED);
        WholeWord.SetCheck(Edit.SearchData.Flags & FR_WHOLEWORD ? BF_CHECKED : BF_UNCHECKED);
        // The box is the reverse of the flag: it is checked when FR_DOWN is missing.
        Up.SetCheck(Edit.SearchData.Flags & FR_DOWN ? BF_UNCHECKED : BF_CHECKED);
    }
    // Each button calls this first, so that the search uses what the dialog shows now. The flags
    // are built anew from 0, so a box that was cleared also clears its flag.
    void Take() {
        Edit.SearchData.FindWhat = FindWhat.GetText();
        Edit.SearchData.ReplaceWith = GetDlgItemText(IdReplaceWith);
        unsigned long flags = 0;
        if (MatchCase.GetCheck() == BF_CHECKED)
            flags |= FR_MATCHCASE;
        if (WholeWord.GetCheck() == BF_CHECKED)
            flags |= FR_WHOLEWORD;
        // The replace dialog has no Up box, so its searches go down. With "Match case" checked
        // there, the flags are FR_MATCHCASE and FR_DOWN.
        if (!Up.IsWindow() || Up.GetCheck() != BF_CHECKED)
            flags |= FR_DOWN;
        Edit.SearchData.Flags = flags;
    }
    void BnFindNext() {
        Take();
        Edit.DoSearch();
    }
    void BnReplace() {
        Take();
        Edit.DoReplace(false);
    }
    void BnReplaceAll() {
        Take();
        Edit.DoReplace(true);
    }

private:
    TEditSearch& Edit;
    bool Replace;
    TEdit FindWhat;
    TCheckBox MatchCase, WholeWord, Up;

    DECLARE_RESPONSE_TABLE(TSearchDialog);
};

DEFINE_RESPONSE_TABLE1(TSearchDialog, TDialog)
EV_BN_CLICKED(IdFindNext, BnFindNext), EV_BN_CLICKED(IdReplace, BnReplace),
    EV_BN_CLICKED(IdReplaceAll, BnReplaceAll), END_RESPONSE_TABLE;

// The title of the message boxes; empty when there is no application object.
std::string appName() {
    TApplication* app = TApplication::GetApplicationObject();
    return app ? app->GetName() : std::string();
}

} // namespace

DEFINE_RESPONSE_TABLE1(TEditSearch, TEdit)
EV_COMMAND(qv::cmd::EditFind, CmEditFind), EV_COMMAND(qv::cmd::EditReplace, CmEditReplace),
    EV_COMMAND(qv::cmd::EditFindNext, CmEditFindNext), END_RESPONSE_TABLE;

// Passes a text limit of 0 and asks for the multi-line widget, which Replace All depends on.
TEditSearch::TEditSearch(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                         TModule* module)
    : TEdit(parent, id, text, x, y, w, h, 0, true, module) {}

TEditSearch::~TEditSearch() = default;

void TEditSearch::SetupWindow() {
    // The find dialog went with the edit's earlier window (the graph window took its place,
    // say): closed or open then, it stays closed, where making the child windows again
    // would bring it back to take the keys.
    CloseSearchDialog();
    TEdit::SetupWindow();
}

// A new dialog is made each time, so its setup fills it from the current SearchData.
void TEditSearch::OpenSearchDialog(bool replace) {
    CloseSearchDialog(); // the other kind, or a closed one, goes
    SearchDialog = new TSearchDialog(*this, replace);
    SearchDialog->Create();
}

void TEditSearch::CloseSearchDialog() {
    // The member is cleared before the dialog is handed over, so no later call can reach a dialog
    // that is on its way out.
    DestroyChildLater(std::exchange(SearchDialog, nullptr));
}

void TEditSearch::CmEditFind() {
    OpenSearchDialog(false);
}

void TEditSearch::CmEditReplace() {
    OpenSearchDialog(true);
}

void TEditSearch::CmEditFindNext() {
    // With nothing to look for yet, Find Next asks for the text first.
    if (SearchData.FindWhat.empty())
        CmEditFind();
    else
        DoSearch();
}

// Selects the next match and returns true. When there is none in the whole text, it says so and
// leaves the selection as it was.
bool TEditSearch::DoSearch() {
    int start, end;
    GetSelection(start, end);
    bool down = SearchData.Flags & FR_DOWN;
    auto searchFrom = [&](int position) {
        return Search(position, SearchData.FindWhat.c_str(), SearchData.Flags & FR_MATCHCASE,
                      SearchData.Flags & FR_WHOLEWORD, !down);
    };
    // Starting behind the selection keeps a search down from finding the selected match again. In
    // "cat dog cat" with the first "cat" selected, it starts at 3 and finds 8. The next search
    // starts at 11, finds nothing, goes on from 0 and finds the first one again.
    int found = searchFrom(down ? end : start);
    // Past the end of the text (its start, searching up) the search goes on from the other end.
    if (found < 0)
        found = searchFrom(down ? 0 : GetTextLen());
    if (found < 0) {
        ShowMessageBox(GetHandle(), qv::res::FormatText(qv::str::CannotFind, SearchData.FindWhat),
                       appName(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    SetSelection(found, found + static_cast<int>(SearchData.FindWhat.size()));
    return true;
}

void TEditSearch::DoReplace(bool all) {
    // Tells whether the selection is itself a match under the current flags: a search from its
    // start must land on that start, and the length must be that of the search text. Text the user
    // selected for another reason is thus not replaced.
    auto selectionMatches = [this] {
        int start, end;
        GetSelection(start, end);
        return end > start &&
               Search(start, SearchData.FindWhat.c_str(), SearchData.Flags & FR_MATCHCASE,
                      SearchData.Flags & FR_WHOLEWORD) == start &&
               end - start == static_cast<int>(SearchData.FindWhat.size());
    };
    // The first press may just find a match; the next one replaces it and moves on. Insert leaves
    // the caret after the new text, so replacing "a" by "aa" going down does not pick up the
    // inserted letters next.
    if (!all) {
        if (selectionMatches())
            Insert(SearchData.ReplaceWith.c_str());
        DoSearch();
        return;
    }
    TPlainTextControl* control = TextEdit();
    if (!control)
        return;
    // The replacement gets Qt's one-character breaks because it goes straight into the document
    // and not through Insert.
    TReplaceAll replaceAll(
        *control,
        {QString::fromUtf8(SearchData.FindWhat),
         SearchData.Flags & FR_MATCHCASE ? Qt::CaseSensitive : Qt::CaseInsensitive,
         (SearchData.Flags & FR_WHOLEWORD) != 0},
        QtTextFromCrLf(QString::fromUtf8(SearchData.ReplaceWith)));
    int made = 0;
    if (!replaceAll.TakesLong()) {
        made = replaceAll.Run();
    } else {
        std::string line;
        qv::res::FillTexts(qv::res::LoadString(qv::str::ReplacingWith),
                           {SearchData.FindWhat.c_str(), SearchData.ReplaceWith.c_str()}, line);
        // The function refers to local variables of this method, so RunLongEdit must be done with
        // it before it returns. The count it stores is read right after.
        RunLongEdit(qv::res::LoadString(qv::str::ReplaceAll), line, qv::str::WaitUntilReplaced,
                    [&](const TEditProgress& progress) { made = replaceAll.Run(progress); });
    }
    // Fewer replacements than the total means that the run was stopped. After 40 of 100 the notice
    // gives both numbers; after none it uses the text without numbers.
    if (made < replaceAll.Total()) {
        std::string notice = qv::res::LoadString(qv::str::ReplaceAllStoppedAtOnce);
        if (made > 0)
            qv::res::FillTexts(
                qv::res::LoadString(qv::str::ReplaceAllStopped),
                {std::to_string(made).c_str(), std::to_string(replaceAll.Total()).c_str()}, notice);
        ShowMessageBox(GetHandle(), notice, appName(), MB_OK | MB_ICONINFORMATION);
    }
}

// Runs the edit at once with a default progress object and shows none of the texts it is given.
void TEditSearch::RunLongEdit(const std::string&, const std::string&, int,
                              const std::function<void(const TEditProgress&)>& edit) {
    edit({});
}

DEFINE_RESPONSE_TABLE1(TEditFile, TEditSearch)
EV_COMMAND(qv::cmd::FileSave, CmFileSave), EV_COMMAND_ENABLE(qv::cmd::FileSave, CeFileSave),
    EV_COMMAND(qv::cmd::FileSaveAs, CmFileSaveAs), END_RESPONSE_TABLE;

// A null name becomes an empty one, which stands for a text without a file throughout this class.
TEditFile::TEditFile(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                     const char* fileName, TModule* module)
    : TEditSearch(parent, id, text, x, y, w, h, module), FileName(fileName ? fileName : "") {}

// Changes the name alone; the text, the modified mark and the disk stay as they are.
void TEditFile::SetFileName(const char* fileName) {
    FileName = fileName ? fileName : "";
}

void TEditFile::SetupWindow() {
    TEditSearch::SetupWindow();
    // The control must exist before Read can fill it. When reading fails the name is dropped, so a
    // later Save asks for a name and does not write an empty text over the file that couldn't be
    // read.
    if (!FileName.empty() && !Read()) {
        ShowMessageBox(GetHandle(), qv::res::FormatText(qv::str::UnableReadFile, FileName),
                       appName(), MB_OK | MB_ICONEXCLAMATION);
        FileName.clear();
    }
}

// Null means the current FileName. When the file can't be opened, the control keeps its text.
// Otherwise SetWindowText also clears the modified mark.
bool TEditFile::Read(const char* fileName) {
    QFile file(QString::fromStdString(fileName ? fileName : FileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The program's files are UTF-8; older ones may be in the single-byte Western set or
    // in UTF-16.
    SetWindowText(qv::win::decodeText(file.readAll().toStdString()).text.c_str());
    return true;
}

// QSaveFile writes beside the target and replaces it at commit, so a failure leaves the old file
// whole. The text goes out as UTF-8 with CR LF breaks, whatever encoding it was read from.
bool TEditFile::Write(const char* fileName) {
    QSaveFile file(QString::fromStdString(fileName ? fileName : FileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::fromStdString(GetWindowText()));
    // commit also fails when an earlier write did, which is why the write above isn't tested. The
    // modified mark goes after it, so a failed save still counts as unsaved.
    if (!file.commit())
        return false;
    ClearModify();
    return true;
}

// True means that the text is on disk. A text without a name goes to SaveAs, which shows its own
// messages.
bool TEditFile::Save() {
    if (FileName.empty())
        return SaveAs();
    if (Write())
        return true;
    ShowMessageBox(GetHandle(), qv::res::FormatText(qv::str::UnableWriteFile, FileName), appName(),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// The chosen name stays in FileData; FileName is left for the caller to change.
bool TEditFile::ChooseSaveName(const std::string& title) {
    FileData.FileName = FileName;
    TFileSaveDialog dialog(this, FileData, 0, title.empty() ? nullptr : title.c_str());
    dialog.SetOwnFile(FileName);
    return dialog.Execute() == IDOK;
}

bool TEditFile::SaveAs() {
    if (!ChooseSaveName())
        return false;
    if (!Write(FileData.FileName.c_str())) {
        ShowMessageBox(GetHandle(),
                       qv::res::FormatText(qv::str::UnableWriteFile, FileData.FileName), appName(),
                       MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The new name is taken over after the write succeeded, so a failed Save As leaves the edit
    // with its old file.
    FileName = FileData.FileName;
    return true;
}

// Tells whether the text may be given up. Yes allows it only when the save succeeds, so cancelling
// the file dialog keeps the text; No gives up the changes; any other answer refuses.
bool TEditFile::CanClear() {
    if (!IsModified())
        return true;
    switch (ShowMessageBox(GetHandle(),
                           qv::res::FormatText(qv::str::TextFileChangedDo, DocumentName()),
                           appName(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return Save();
    case IDNO:
        return true;
    default:
        return false;
    }
}

// The name shown in the question about unsaved changes; a text without a file gets a title from
// the string table.
std::string TEditFile::DocumentName() const {
    if (!FileName.empty())
        return FileName;
    const char* untitled = qv::res::LoadString(qv::str::MathEditor);
    return untitled ? untitled : "";
}

bool TEditFile::CanClose() {
    // The base is asked first, so the user gets no question about saving when the window would
    // stay open anyway.
    return TEditSearch::CanClose() && CanClear();
}
