// TZentorClient: the MDI client of the main frame, the area that holds the documents. It
// keeps the list of open documents (at most 50) and which one is current, makes new and
// opened documents through the worksheet factory, and carries the file, examples,
// tutorials, calculator and fraction commands. It writes the current document's number
// formats into the settings file when the options are applied, and keeps the width of the
// documents' list panes.
#pragma once

#include "platform/owl/commondialogs.h"
#include "platform/owl/mdi.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class TBmpMenu;
class TLinePrintout;
class TDocumentFrame;
class TDocumentHub;
class TZentorApp;

class TZentorClient : public TMDIClient {
public:
    static constexpr int MaxDocuments = 50;
    static constexpr const char* DocumentFilter =
        "Quarvel Files(*.qvd)|*.qvd|2-D Graph Files(*.g2d)|*.g2d|3-D Graph Files(*.g3d)|*.g3d|"
        "Text Files(*.txt)|*.txt|All Files (*.*)|*.*|";
    static constexpr const char* TextFilter = "Text Files(*.txt)|*.txt|All Files (*.*)|*.*|";

    explicit TZentorClient(TZentorApp& app);
    ~TZentorClient() override;

    // The open documents, in the order they were opened.
    void addComLineChildPtr(TDocumentFrame* child);
    void deleteComLineChildPtr(TDocumentFrame* child);
    int getComLineWindowIdx(const TDocumentHub* hub) const; // -1 when not listed
    int GetComLineCount() const { return static_cast<int>(Documents.size()); }
    TDocumentFrame* GetComLineChild(int index) const;
    TDocumentHub* GetComLineHub(int index) const; // the document window at `index`, or null
    // The current document; none while it is closing (asking whether it may, or going), so
    // that a command queued behind its close passes it over.
    TDocumentFrame* GetCurrentComLineChild() const;
    TDocumentHub* GetCurrentComLineWindow() const;
    void SetCurrentComLineChild(TDocumentFrame* child) { CurrentChild = child; }
    // Brings the document at `index` to the front, active (maximized when the active one
    // was); the others stay as they are.
    void setComLineWindowFocus(int index);
    void setComLineWindowFocus(TDocumentHub* hub);
    // True (after saying so) when no further document may open.
    bool MaxComLineWindow();
    // True when a document holds the file (the same file by its canonical path).
    bool IsComLineWindowOpen(const std::string& fileName) const;
    enum class TDialogKind { MathLibrary, FunctionManager, VariableManager };
    // Captions a document's dialog "%s : %s" with its kind and the document's caption.
    void SetNewDialogCaption(TWindow& dialog, TDialogKind kind, TWindow* owner) const;
    TBmpMenu* GetBmpMenu() const;

    // Documents.
    void CmFileNew();
    void CmFileOpen();
    // Opens the file (none: the one in the document dialog's data); false when refused or
    // not read, after saying why. A file of the installation (a shipped example) opens as an
    // untitled copy.
    bool OpenFile(const char* fileName = nullptr);
    // Why a file would not open now.
    enum class TOpenRefusal { None, AlreadyOpen, Missing, Unreadable, TooMany };
    TOpenRefusal CheckOpenFile(const std::string& fileName) const;
    // Opens the file, or says nothing and gives the reason it would not open.
    TOpenRefusal OpenFileQuietly(const std::string& fileName);
    // Says why the files would not open: the notice of the one file, or one notice that
    // lists them all.
    void ShowOpenRefusals(const std::vector<std::pair<TOpenRefusal, std::string>>& refusals);
    void OpenCalcBar();
    int GetUntitledCounter() const { return UntitledCounter; }

    // Commands.
    void CmFileClose();
    void CeFileClose(TCommandEnabler& enabler);
    void CmFileSave();
    void CeFileSave(TCommandEnabler& enabler);
    void CmFileSaveAs();
    void CmExamples();
    void CmTutorials();
    bool FindMediaPlayer(std::string& player);
    void CmOpenCalculatorToolBox();
    void CeOpenCalculatorToolBox(TCommandEnabler& enabler);
    void CloseCalculator();
    TWindow* GetCalculator() const { return Calculator; }
    void CmCopyLastValue();
    void CeCopyLastValue(TCommandEnabler& enabler);
    void CmFractionFormat();
    void CmCascade();
    void CmTile();
    void CmArrange();
    void CmCloseAll();

    // Printing and the Options sheet (documentclient_print.cpp).
    void Print(TWindow* pane);
    void CmFilePrint();
    void CeFilePrint(TCommandEnabler& enabler);
    void CmFilePrintSetup();
    void CmFilePrintPreview();
    void CeFilePrintPreview(TCommandEnabler& enabler);
    void CmOptions();
    void CeOptions(TCommandEnabler& enabler);
    // The printer, made on first use.
    QPrinter& GetPrinter();
    // The pane that Print and Print Preview take: the one that last had the focus.
    TWindow* GetPrintPane() const;

    // Writes the options of the current document and of the application.
    void SaveOptions();
    bool GetApplyPrecisionFormatToAll() const { return ApplyPrecisionFormatToAll; }
    void SetApplyPrecisionFormatToAll(bool all) { ApplyPrecisionFormatToAll = all; }
    bool GetApplyTrigOptionsToAll() const { return ApplyTrigOptionsToAll; }
    void SetApplyTrigOptionsToAll(bool all) { ApplyTrigOptionsToAll = all; }
    int GetListPaneWidth() const { return ListPaneWidth; }
    void SetListPaneWidth(int width) { ListPaneWidth = width; }

    TOpenSaveDialog::TData DocumentData;
    TOpenSaveDialog::TData TextData;
    TOpenSaveDialog::TData ExamplesData;
    TOpenSaveDialog::TData TutorialsData;
    TOpenSaveDialog::TData PlayerData;

protected:
    void SetupWindow() override;
    void CleanupWindow() override;
    void EvTimer(unsigned timerId) override;
    void EvDropFiles(TDropInfo dropInfo) override;

private:
    // Makes a document frame around `hub` (maximized when it is the first or the active one
    // is), opens its editor, which reads its file, then its lists, and gives the editor the
    // focus. Null when the file was not read whole: no frame is left, and the document that
    // was active is active again, in the state it had.
    TDocumentFrame* AddDocument(TDocumentHub* hub, const std::string& caption);
    bool CanHoldDocuments() const;
    void ReactivateAsBefore(const TWindowGuard& previous, bool maximized);
    void PrepareFirstDocument();
    // Opens the file that passed the checks; false when it could not be read whole (the
    // reader said why) or the user cancelled, and no window is left for it.
    bool OpenCheckedFile(const std::string& path);
    // The caption of the next untitled document: "3 - MATH EDITOR".
    std::string NextUntitledTitle();
    // The current document has an editor to work on (a document still loading has none).
    bool HasEditor() const;
    bool IsCurrentLoading() const;

    TZentorApp& App;
    std::vector<TDocumentFrame*> Documents;
    TDocumentFrame* CurrentChild = nullptr;
    int UntitledCounter = 0;
    bool FirstDocumentPending = true;
    bool ApplyPrecisionFormatToAll = true;
    bool ApplyTrigOptionsToAll = true;
    int ListPaneWidth = 150;
    TWindow* Calculator = nullptr;
    int SplashPercent = 0;
    std::unique_ptr<QPrinter> Printer;
    // The printout of a pane; null when the pane prints nothing.
    std::unique_ptr<TLinePrintout> MakePrintout(TWindow* pane) const;

    DECLARE_RESPONSE_TABLE(TZentorClient);
};
