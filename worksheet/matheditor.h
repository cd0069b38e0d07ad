// TZentorMathEditorWindow: the math editor, the text pane of one worksheet document. It
// owns the document's Parser, evaluates the caret's line into the text (Enter, Shift+Enter,
// "=" or F4, as configured), carries the calculator keys and the one-entry memory, and
// reads and writes the document file. The object lives as long as its document; its
// window comes and goes with the pane, the text waiting meanwhile in memory and in the
// document's temporary file.
//
// Files: matheditor.cpp (life, captions, commands, saving and the close check),
// matheditor_evaluation.cpp (keys and line evaluation), matheditor_calculator.cpp (calculator keys
// and memory), matheditor_file.cpp (the document file).
//
// Text positions count every line break as the two characters CR LF (the edit adapter's
// positions), so a line ends at GetCharLength(line) - 2.
#pragma once

#include "platform/owl/editfile.h"
#include "platform/owl/menu.h"
#include "platform/win/profile/textdecoding.h"
#include "worksheet/document/keptdeclarations.h"
#include "worksheet/document/toolparameters.h"
#include "worksheet/documentcalculushooks.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class DocumentProgress;
class Parser;
class TZentorApp;
class TZentorClient;
class TZentorComLineChild;
class TWorksheetHub;

class TZentorMathEditorWindow : public TEditFile {
public:
    // `parent` is the document window, which the editor registers with; `fileName` the
    // document file, or null for a new document.
    TZentorMathEditorWindow(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                            const char* fileName = nullptr, TModule* module = nullptr);
    ~TZentorMathEditorWindow() override;

    bool Create() override;
    void Destroy(int retVal = 0) override;
    bool CanClose() override;

    Parser& GetParser() const { return *DocumentParser; }
    // The user declared, changed or deleted variables or functions: the kept entries of the
    // document file follow (an entry for a name declared or deleted goes, one that
    // evaluates now is declared). True when that declared a variable.
    bool DeclarationsChanged() { return KeptEntries.UserChanged(*DocumentParser); }
    // The inputs and last results of the document's tool pages.
    ToolParameters& GetToolParameters() { return Parameters; }
    TWorksheetHub* GetHub() const { return Hub; }

    // Captions.
    void SetTitleString(const char* title);
    const std::string& GetTitleString() const { return DocumentTitle; }
    // "MATH EDITOR - " and the file's path, or the title of an unnamed document.
    std::string GetWindowCaption() const;
    int GetCharWidthA(const char* text) const;

    // Saving and the close check.
    bool FileSave();
    bool Save() override;
    bool SaveAs() override;
    int CheckAndSave();
    // The file's path, or the caption of an untitled document ("3 - MATH EDITOR").
    std::string DocumentName() const override;
    bool Exception(int stringId);
    void SetPaneClosing() { PaneClosing = true; }
    bool IsModifiedAnyhow() const;

    // The document file (matheditor_file.cpp).
    bool Read(const char* fileName = nullptr) override;
    bool Write(const char* fileName = nullptr) override;
    void ReadGlobalSettings();
    // While the document file is read into the editor (which processes waiting messages
    // as its progress moves on), nothing may act on the document; a read that failed or
    // was cancelled leaves the editor with part of the document at most, which is never
    // saved: the document is closed by whoever opened it.
    bool IsLoading() const { return Load == TLoad::Loading; }
    bool IsPartial() const { return Load == TLoad::Partial; }
    bool HoldsWholeDocument() const { return Load == TLoad::Pending || Load == TLoad::Whole; }
    // Test seam: called between the pieces of a loaded text going into the editor, after
    // the waiting messages were processed.
    static void SetLoadPieceHook(std::function<void()> hook);

    // Line evaluation (matheditor_evaluation.cpp).
    void ProcessComLine(bool newLine, bool reportEmpty, bool inPlace);
    bool Calculate(std::string& statement);
    bool IsRecalculating(const std::string& statement);
    unsigned GetCharLength(int line) const;
    void SetCursorAtLineStart(int line);
    void SetCursorAtLineEnd(int line, int back);
    void SaveCursorPos();
    void ResetCursorPos();
    bool IsCharBeforeCursor(char c, int line) const;
    bool IsAnOperatorOnLine(int line) const;
    static bool IsAnOperatorOnLine(const char* text);

    // Fractions and the last answer.
    bool GetFractionDisplay() const { return FractionDisplay; }
    void SetFractionDisplay(bool on) { FractionDisplay = on; }
    const std::optional<std::string>& GetLastAnswer() const { return LastAnswer; }
    const std::optional<std::string>& GetMemoryString() const { return MemoryString; }

    // Calculator keys and memory (matheditor_calculator.cpp).
    void ExecuteFunction(const char* name, int type, bool listArgs, bool evaluate);
    void ExecuteFunctionEx(const char* text, bool prefix);
    void ExecuteRECIP();
    void Execute10X();
    void ExecuteSQR();
    void ExecuteCUBE();
    void ExecuteINVPOW();
    void ExecuteFACT();
    void ExecuteSIGN();
    void ExecutePAREN();
    void ExecuteSPACERT();
    void ExecuteSPACELT();
    void ExecuteBACK();
    void ExecuteDELETE();
    void ExecuteMEMCLEAR();
    void ExecuteMEMSAVE(bool append);
    void ExecuteMEMPLUS();
    void ExecuteMEMMINUS();
    void ExecuteMEMRECALL();
    void ExecuteMEMLAST();
    void ExecuteRAD();
    void ExecuteDEG();
    void ExecuteUP();
    void ExecuteDOWN();
    void ExecuteBEGIN();
    void ExecuteEND();
    // Deletes the caret's line (the calculator's delete-line button).
    void DeleteCurrentLine();

    // Commands.
    void CmFileSave();
    void CeFileSave(TCommandEnabler& enabler);
    void CeFileSaveAs(TCommandEnabler& enabler);
    void CmEditCut();
    void CmEditCopy();
    void CmEditPaste();
    void CmEditFind() override;
    void CmEditReplace() override;
    void CmEditFindNext() override;
    void CmEditUndo();
    void CmEditClear();
    void CmEditDelete();
    void CmOpenVariableManager();
    void CmOpenFunctionManager();
    void CmOpenCalculusUtility();
    void CmOpenMathToolsUtility();
    void CmOpenQuickGraphUtility();

    void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvChar(unsigned key, unsigned repeatCount, unsigned flags) override;
    void EvSetFocus(HWND lostFocus) override;
    void EvLButtonDown(unsigned modKeys, const TPoint& point) override;
    void EvLButtonDblClk(unsigned modKeys, const TPoint& point) override;

protected:
    void SetupWindow() override;
    // Under the application's progress dialog, as a load or save is (matheditor_file.cpp).
    void RunLongEdit(const std::string& caption, const std::string& line, int waitNoticeId,
                     const std::function<void(const TEditProgress&)>& edit) override;

private:
    // Where a calculator key works: the caret's line, its end, and the selection.
    struct TKeyPlace {
        int Line = 0;
        int LineEnd = 0;
        int Start = 0;
        int End = 0;
    };
    TKeyPlace TakeKeyPlace(bool closeNotice);
    // Puts `before` and `after` around the argument (the selection, or the rest of the
    // line), in parentheses when `parenthesize` and it holds an operator; true when the
    // argument reached the line's end.
    bool WrapArgument(const char* before, const char* after, bool parenthesize);
    // The caret's line and where it ends.
    int CaretLine() const;
    int LineEnd(int line) const { return static_cast<int>(GetCharLength(line)) - 2; }
    std::string TextBetween(int start, int end) const;
    void SetCaret(int position) { SetSelection(position, position); }
    // Plays a sound of the Sounds folder through the application.
    void Play(const char* wave) const;
    int ShowCalculatorMessage(int textId, unsigned icon, const char* text = nullptr);
    // Inserts the text at the caret, the caret then at the line's end; message
    // `missingId` when there is none.
    void Recall(const std::optional<std::string>& text, int missingId);
    // Makes the document temporary file (message 21815 when none can be made).
    void MakeTemporaryFile();
    // While the editor lacks part of its document: says that it cannot be saved and
    // answers true.
    bool RefuseSaveOfPart();
    // Reads or writes the document file `path` with `text` as the worksheet text, showing
    // how far it has come through `progress`.
    bool RunDocumentFile(bool reading, const std::string& path, std::string& text,
                         DocumentProgress& progress);

    TZentorApp* App;
    TZentorClient* Client;
    TWorksheetHub* Hub;
    bool CloseState = false;
    // The document's text: its file is still to be read (a new document never reads one),
    // is being read, the editor (or the text kept while its pane is closed) holds all of
    // it, or a read failed or was cancelled.
    enum class TLoad { Pending, Loading, Whole, Partial };
    TLoad Load = TLoad::Pending;
    // A close asked for during the read: the read stops and the document goes.
    bool LoadCancelAsked = false;
    // The reading of the document's file is not one the program may write over (it left
    // out or replaced some of its bytes, nothing of it could be read, or it took the bytes
    // in a form the file does not declare: qv::win::readingDoubt): Save asks for a name, as
    // Save As does, so that the file is written over only when the user names it, and the
    // dialog's title (docmsg::SaveAsTitle) says why.
    qv::win::ReadingDoubt ReadDoubt = qv::win::ReadingDoubt::none;
    bool SaveAsksName() const { return ReadDoubt != qv::win::ReadingDoubt::none; }
    bool PaneClosing = false;
    std::string TempFile; // empty when none could be made
    std::optional<std::string> MemoryString;
    std::optional<std::string> LastAnswer;
    std::optional<std::string> LastMemoryEntry;
    TMenu ContextMenuBar;
    std::unique_ptr<TPopupMenu> ContextMenu;
    // Where the editor stood when its pane closed (the selection's anchor and caret, the
    // scroll position), for its next opening.
    int SavedSelStart = 0, SavedSelEnd = 0;
    int SavedScrollX = 0, SavedScrollY = 0;
    std::unique_ptr<Parser> DocumentParser;
    TDocumentCalculusHooks ParserHooks; // the parser's calculus routines reach the program
    bool FractionDisplay = false;
    std::string DocumentTitle;
    ToolParameters Parameters;
    // Declarations of the document file that could not be loaded, saved back as they were.
    KeptDeclarations KeptEntries;
    // The text while the pane is closed, and whether it had unsaved changes.
    std::optional<std::string> HeldText;
    // Line evaluation: the statement is its line's last, where it starts in the line, and
    // how many characters the earlier statements of the line removed from the text.
    bool LastStatement = false;
    int StatementOffset = 0;
    int RemovedFromLine = 0;
    // The character of a key that the key handler took for itself.
    bool SwallowChar = false;

    DECLARE_RESPONSE_TABLE(TZentorMathEditorWindow);
};
