/*
 * Hosts the editable text of a worksheet document, with the parser that belongs to it, and decides
 * when that document may be saved or closed. The object outlives its window: Destroy puts the text
 * aside when only the pane closes, and Create puts an untitled document's text back. Saving runs
 * through FileSave, Save or SaveAs to Write, with SaveAs taking over when there is no usable file
 * name. CanClose combines the load state, the text's modified flag and the hub's change flags,
 * asking the user where needed. App, Client and Hub may be null, and the code tests them before
 * use.
 */
#include "worksheet/matheditor.h"

#include "engine/parser.h"
#include "platform/owl/helptopic.h"
#include "platform/owl/plaintextcontrol.h"
#include "platform/owl/waitcursor.h"
#include "resources/commandids.h"
#include "resources/helptopicids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tempfiles.h"
#include "worksheet/document/documentmessages.h"
#include "worksheet/documentwindow.h"
#include "worksheet/worksheetframe.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdio>

namespace cmd = qv::cmd;

// FileSaveAs has only an enabler here; its command is not handled by this table, so the search
// goes on to TEditFile's.
DEFINE_RESPONSE_TABLE1(TZentorMathEditorWindow, TEditFile)
EV_COMMAND(cmd::FileSave, CmFileSave), EV_COMMAND_ENABLE(cmd::FileSave, CeFileSave),
    EV_COMMAND_ENABLE(cmd::FileSaveAs, CeFileSaveAs),
    EV_COMMAND_HELP(cmd::EditCut, CmEditCut, qv::help::EditCut),
    EV_COMMAND_HELP(cmd::EditCopy, CmEditCopy, qv::help::EditCopy),
    EV_COMMAND_HELP(cmd::EditPaste, CmEditPaste, qv::help::EditPaste),
    EV_COMMAND_HELP(cmd::EditFind, CmEditFind, qv::help::EditFind),
    EV_COMMAND_HELP(cmd::EditReplace, CmEditReplace, qv::help::EditReplace),
    EV_COMMAND_HELP(cmd::EditFindNext, CmEditFindNext, qv::help::EditFindNext),
    EV_COMMAND_HELP(cmd::EditUndo, CmEditUndo, qv::help::EditUndo),
    EV_COMMAND_HELP(cmd::EditClear, CmEditClear, qv::help::EditClear),
    EV_COMMAND_HELP(cmd::EditDelete, CmEditDelete, qv::help::EditDelete),
    EV_COMMAND(cmd::VariableManager, CmOpenVariableManager),
    EV_COMMAND(cmd::FunctionManager, CmOpenFunctionManager),
    EV_COMMAND(cmd::CalculusUtility, CmOpenCalculusUtility),
    EV_COMMAND(cmd::MathToolsUtility, CmOpenMathToolsUtility),
    EV_COMMAND(cmd::QuickGraphUtility, CmOpenQuickGraphUtility), END_RESPONSE_TABLE;

// Hub is null when the parent is not a TWorksheetHub. ParserHooks is built from App and Hub, so
// both must stay declared before it in the class.
TZentorMathEditorWindow::TZentorMathEditorWindow(TWindow* parent, int id, const char* text, int x,
                                                 int y, int w, int h, const char* fileName,
                                                 TModule* module)
    : TEditFile(parent, id, text, x, y, w, h, fileName, module), App(TZentorApp::GetZentorApp()),
      Client(App ? App->GetClient() : nullptr), Hub(dynamic_cast<TWorksheetHub*>(parent)),
      ContextMenuBar(1009), ParserHooks(App, Hub) {
    std::string libraryFolder = App ? App->GetLibraryDir() : std::string();
    std::string userFolder = App ? App->GetUserLibDir() : std::string();
    DocumentParser = std::make_unique<Parser>(libraryFolder, userFolder);
    // The parser gets the address of a member of this editor, so it must not be used once the
    // editor is gone.
    DocumentParser->calculus_hooks = &ParserHooks;
    // The document reaches its editor only once the editor has its parser: the parser says
    // in a box when a function library cannot be read, and the menus and the tool bar ask
    // the document what they may offer while that box is shown.
    if (Hub)
        Hub->SetMathEditorWindow(this);
    if (App) {
        DocumentParser->show_inc_vars = App->GetIncrementalVariables();
        DocumentParser->square_brackets = App->GetSquareFunctionBrackets();
    }
    ReadGlobalSettings();
    MakeTemporaryFile();
    // Without a first submenu in the menu resource the editor simply has no context menu.
    if (TMenu* popup = ContextMenuBar.GetSubMenu(0)) {
        ContextMenu = std::make_unique<TPopupMenu>(*popup);
        AssignContextMenu(ContextMenu.get());
    }
}

TZentorMathEditorWindow::~TZentorMathEditorWindow() {
    // Destroy runs first because a closing pane may still write its text to the temporary file,
    // which is removed afterwards.
    Destroy();
    if (!TempFile.empty())
        std::remove(TempFile.c_str());
}

void TZentorMathEditorWindow::MakeTemporaryFile() {
    TempFile = CreateDocumentTempFile();
    // A failure is reported but does not stop the editor: TempFile stays empty, and Create,
    // Destroy and the destructor skip the file.
    if (TempFile.empty() && App)
        App->DispMessageBox(App->GetFrame(), qv::str::ThereErrorCreatingTemporary,
                            qv::str::FileOpen, MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void TZentorMathEditorWindow::SetupWindow() {
    // The file is read here rather than by TEditFile::SetupWindow, whose box after a failed
    // read would repeat the reader's own message: a document that was not read whole is
    // closed by the client that opened it.
    TEditSearch::SetupWindow();
    SetHelpTopic(GetHandle(), 19400);
    if (!FileName.empty())
        Read();
    if (Client)
        FileData = Client->DocumentData;
    // An agreed close stands only while the text stays as it was when it was agreed.
    if (TPlainTextControl* edit = TextEdit())
        QObject::connect(edit->document(), &QTextDocument::contentsChanged, GetSignalContext(),
                         [this] { CloseState = false; });
}

bool TZentorMathEditorWindow::Create() {
    TWaitCursor wait;
    bool created = TEditFile::Create();
    // This covers untitled documents only; one with a file name is read in SetupWindow.
    if (created && FileName.empty() && !DocumentTitle.empty()) {
        if (Hub && Hub->GetComLineChild())
            Hub->GetComLineChild()->SetCaption(DocumentTitle);
        // HeldText exists once a pane has been closed, and it takes precedence. The temporary file
        // is read only when no text is held, as on the first opening.
        if (HeldText)
            SetWindowText(HeldText->c_str());
        else if (!TempFile.empty())
            TEditFile::Read(TempFile.c_str());
        // Putting the text back is no agreement to close, so the new window starts without one.
        CloseState = false;
    }
    return created;
}

void TZentorMathEditorWindow::Destroy(int retVal) {
    // Everything in this block needs the living window, so it must come before TEditFile::Destroy.
    // Without PaneClosing nothing is put aside.
    if (PaneClosing && IsWindow()) {
        // A document with no file read yet counts as complete from here on, because its text is
        // now the held one.
        if (Load == TLoad::Pending)
            Load = TLoad::Whole;
        // Cleared at once, so that a later Destroy, such as the destructor's, does not put the
        // text aside again.
        PaneClosing = false;
        // The modified flag can be asked only while the window exists, so the change is handed to
        // the hub, which IsModifiedAnyhow asks as well.
        if (IsModified() && Hub)
            Hub->SetTextChanged();
        // The text waits in memory for the pane's next opening, and in the temporary file;
        // the caret and the view come back with it.
        SaveCursorPos();
        HeldText = GetWindowText();
        if (!TempFile.empty())
            TEditFile::Write(TempFile.c_str());
    }
    TEditFile::Destroy(retVal);
}

void TZentorMathEditorWindow::SetTitleString(const char* title) {
    if (title)
        DocumentTitle = title;
}

std::string TZentorMathEditorWindow::GetWindowCaption() const {
    // The path as it is: file names differ by case here, so capitals would name another file.
    return FileName.empty() ? DocumentTitle : "MATH EDITOR - " + FileName;
}

// Gives the width of UTF-8 text in the editor's current font, or 0 for null or empty text or when
// there is no window.
int TZentorMathEditorWindow::GetCharWidthA(const char* text) const {
    if (!text || !*text || !GetHandle())
        return 0;
    return QFontMetrics(GetHandle()->font()).horizontalAdvance(QString::fromUtf8(text));
}

void TZentorMathEditorWindow::Play(const char* wave) const {
    if (App)
        App->PlayWaveFile(nullptr, wave);
}

// The text's own flag counts only while the window exists. Unsaved variables or functions in the
// parser, or a change flag in the hub, are each enough to make the document modified.
bool TZentorMathEditorWindow::IsModifiedAnyhow() const {
    return (IsWindow() && IsModified()) || !DocumentParser->vars_saved ||
           !DocumentParser->funcs_saved ||
           (Hub && (Hub->GetTextChanged() || Hub->GetSetupChanged() || Hub->GetGraphsChanged() ||
                    Hub->GetDocumentModified()));
}

// True means refused, and the caller must stop. It refuses while the load state is Loading or
// Partial; Pending and Whole pass.
bool TZentorMathEditorWindow::RefuseSaveOfPart() {
    if (HoldsWholeDocument())
        return false;
    if (App)
        App->DispMessageBox(App->GetFrame(), qv::str::DocumentStillOpeningNotSaved,
                            qv::str::SaveFile, MB_TASKMODAL | MB_ICONEXCLAMATION);
    return true;
}

bool TZentorMathEditorWindow::FileSave() {
    Play("QClick.wav");
    // In help mode the command explains itself instead of saving. The false result makes
    // CheckAndSave treat this as a cancelled close.
    if (App && App->InHelpMode()) {
        App->CallContextHelp(19429);
        return false;
    }
    // SaveAs clears the hub's change flags itself, so its result can be returned directly.
    if (FileName.empty() || SaveAsksName())
        return SaveAs();
    if (!Write())
        return false;
    if (Hub)
        Hub->ClearChangeFlags();
    return true;
}

bool TZentorMathEditorWindow::SaveAs() {
    // The file dialog, then the document file: Write reports its own failure.
    if (RefuseSaveOfPart())
        return false;
    if (!ChooseSaveName(SaveAsksName() ? docmsg::SaveAsTitle(ReadDoubt, FileName) : std::string()))
        return false;
    // The new name is adopted only after a successful write, so a failure leaves the document with
    // its old name and its change flags.
    if (!Write(FileData.FileName.c_str()))
        return false;
    FileName = FileData.FileName;
    // The user has now named the file to write, so later saves go to it without asking again.
    ReadDoubt = qv::win::ReadingDoubt::none;
    if (Hub)
        Hub->ShowPaneCaption();
    if (App)
        App->SaveMenuChoice(FileName.c_str());
    if (Hub)
        Hub->ClearChangeFlags();
    return true;
}

// Unlike FileSave, this plays no sound and does not look at help mode.
bool TZentorMathEditorWindow::Save() {
    return FileName.empty() || SaveAsksName() ? SaveAs() : Write();
}

std::string TZentorMathEditorWindow::DocumentName() const {
    if (FileName.empty() && !DocumentTitle.empty())
        return DocumentTitle;
    return TEditFile::DocumentName();
}

int TZentorMathEditorWindow::CheckAndSave() {
    constexpr unsigned flags = MB_YESNOCANCEL | MB_ICONQUESTION;
    // Without an application nobody can be asked, so the answer stays IDNO: nothing is saved and a
    // close may go on.
    int answer = IDNO;
    if (App) {
        TWindow* owner = App->GetFrame();
        const std::string name = DocumentName();
        answer = name.empty() ? App->DispMessageBox(owner, qv::str::AttributesChangedSaveFile,
                                                    qv::str::SaveFile, flags)
                              : App->DispMessageBox(owner, qv::str::AttributesChangedSaveNamedFile,
                                                    name.c_str(), qv::str::SaveFile, flags);
    }
    // A Yes whose save fails or is abandoned in the file dialog becomes IDCANCEL, so the document
    // is not closed with its changes unsaved.
    if (answer == IDYES && !FileSave())
        answer = IDCANCEL;
    if (answer == IDCANCEL)
        CloseState = false;
    return answer;
}

bool TZentorMathEditorWindow::CanClose() {
    // A close during the read stops the read; the document then goes without a question,
    // as one that holds part of its file does: nothing of it was changed or may be saved.
    if (Load == TLoad::Loading) {
        // The close is refused for now and only noted, because the read is still running further
        // up the call stack.
        LoadCancelAsked = true;
        return false;
    }
    if (Load == TLoad::Partial)
        return true;
    // Taken before CanClear, which may save the text and so reset the flag; the test further down
    // needs the state from before the question.
    bool textModified = IsWindow() && IsModified();
    SaveCursorPos();
    // A close already agreed to, or one of the pane alone, asks nothing.
    if (CloseState || PaneClosing) {
        CloseState = true;
        return true;
    }
    // A question about this document shows it first: with several changed, the user
    // sees which one is meant.
    if ((textModified || IsModifiedAnyhow()) && Hub && Hub->GetComLineChild())
        Hub->GetComLineChild()->Activate();
    CloseState = CanClear();
    if (!CloseState)
        return false;
    if (App)
        App->CloseErrorDialog();
    // With changed text CanClear has already put the question, so a No there is not followed by a
    // second one. If only a variable changed, textModified is false and IsModifiedAnyhow true, and
    // CheckAndSave asks below.
    if (textModified || !IsModifiedAnyhow())
        return CloseState;
    // Something besides the text changed: its own question.
    if (CheckAndSave() == IDCANCEL)
        CloseState = false;
    return CloseState;
}

// Answers true even when there is no application to show the message.
bool TZentorMathEditorWindow::Exception(int stringId) {
    if (App)
        App->OpenErrorDialog(qv::res::LoadString(stringId));
    return true;
}

// Returns the message box's answer, or 0 without an application. A non-null text is passed along
// with the message id.
int TZentorMathEditorWindow::ShowCalculatorMessage(int textId, unsigned icon, const char* text) {
    if (!App)
        return 0;
    constexpr int caption = qv::str::Calculator;
    return text ? App->DispMessageBox(this, textId, text, caption, icon | MB_TASKMODAL)
                : App->DispMessageBox(this, textId, caption, icon | MB_TASKMODAL);
}

// Commands.

void TZentorMathEditorWindow::CmFileSave() {
    FileSave();
}

void TZentorMathEditorWindow::CeFileSave(TCommandEnabler& enabler) {
    // Save needs a complete document and some change, whereas Save As needs only the complete
    // document. Both are off in the states RefuseSaveOfPart turns down.
    enabler.Enable(HoldsWholeDocument() && IsModifiedAnyhow());
}

void TZentorMathEditorWindow::CeFileSaveAs(TCommandEnabler& enabler) {
    enabler.Enable(HoldsWholeDocument());
}

void TZentorMathEditorWindow::CmEditCut() {
    Play("QClick.wav");
    Cut();
}

void TZentorMathEditorWindow::CmEditCopy() {
    Play("QClick.wav");
    Copy();
}

void TZentorMathEditorWindow::CmEditPaste() {
    Play("QClick.wav");
    Paste();
}

void TZentorMathEditorWindow::CmEditFind() {
    Play("QClick.wav");
    // The base class must be named here, since a plain call would enter this override again
    // without end.
    TEditFile::CmEditFind();
}

void TZentorMathEditorWindow::CmEditReplace() {
    Play("QClick.wav");
    TEditFile::CmEditReplace();
}

void TZentorMathEditorWindow::CmEditFindNext() {
    Play("QClick.wav");
    TEditFile::CmEditFindNext();
}

void TZentorMathEditorWindow::CmEditUndo() {
    Play("QClick.wav");
    Undo();
}

void TZentorMathEditorWindow::CmEditClear() {
    Play("QClick.wav");
    Clear();
}

void TZentorMathEditorWindow::CmEditDelete() {
    Play("QClick.wav");
    DeleteSelection();
}

void TZentorMathEditorWindow::CmOpenVariableManager() {
    // The hub opens the tool windows, so without one this command and those after it do nothing.
    if (Hub)
        Hub->CmOpenVariableManager();
}

void TZentorMathEditorWindow::CmOpenFunctionManager() {
    if (Hub)
        Hub->CmOpenFunctionManager();
}

void TZentorMathEditorWindow::CmOpenCalculusUtility() {
    if (Hub)
        Hub->CmOpenCalculusUtility();
}

void TZentorMathEditorWindow::CmOpenMathToolsUtility() {
    if (Hub)
        Hub->CmOpenMathToolsUtility();
}

void TZentorMathEditorWindow::CmOpenQuickGraphUtility() {
    if (Hub)
        Hub->CmOpenQuickGraphUtility();
}

// Focus and mouse.

void TZentorMathEditorWindow::EvSetFocus(HWND lostFocus) {
    // In help mode the base handler is skipped and the hub's focused pane stays as it was.
    if (App && App->InHelpMode()) {
        App->CallContextHelp(19400);
        return;
    }
    TEditFile::EvSetFocus(lostFocus);
    // Returning to the text dismisses an error dialog left open by Exception.
    if (App)
        App->CloseErrorDialog();
    if (Hub)
        Hub->SetFocusedPane(this);
}

void TZentorMathEditorWindow::EvLButtonDown(unsigned modKeys, const TPoint& point) {
    // The click asks for help only; as the base class never sees it, it does not reach the text.
    if (App && App->InHelpMode()) {
        App->CallContextHelp(19400);
        return;
    }
    TEditFile::EvLButtonDown(modKeys, point);
}

void TZentorMathEditorWindow::EvLButtonDblClk(unsigned modKeys, const TPoint& point) {
    // The base class handles the double click first, so its effect on the selection is in place
    // before the tools open.
    TEditFile::EvLButtonDblClk(modKeys, point);
    if (Hub)
        Hub->CmOpenMathToolsUtility();
}
