/*
 * Runs the client area that holds the document windows and carries out the commands about them:
 * new, open, close, save, the calculator, tutorials and window arrangement. An opening goes from
 * the command through OpenFile and CheckOpenFile to OpenCheckedFile, which makes the document and
 * lets AddDocument give it a frame, load it and show it. The Documents list and CurrentChild are
 * the shared state: a document's index in the list is also its index in the main frame's combo
 * box, so both have to change together. Commands on a document reach it through
 * GetCurrentComLineWindow, which yields nothing while the current frame is closing. SetupWindow
 * has to run before the dialogs and the calculator are used, since it fills their data.
 */
#include "shell/documentclient.h"

#include "platform/owl/editfile.h"
#include "platform/owl/gadgetwindow.h"
#include "platform/owl/menu.h"
#include "platform/owl/splash.h"
#include "platform/owl/windowguard.h"
#include "platform/win/profile/filestore.h"
#include "qvcommon/commontools.h"
#include "resources/commandids.h"
#include "resources/helptopicids.h"
#include "resources/icons.h"
#include "resources/pictureids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/documentframe.h"
#include "shell/documenthub.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tutorialdownload.h"
#include "shell/worksheetfactory.h"

#include <QBrush>
#include <QMdiArea>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace cmd = qv::cmd;

// Ties each command to its Cm handler and, where there is one, to the Ce method that enables its
// menu item or button. Some share a test: Save As is enabled by CeFileClose and Fractions by
// CeCopyLastValue, so a change to either method reaches both commands.
DEFINE_RESPONSE_TABLE1(TZentorClient, TMDIClient)
EV_COMMAND_HELP(cmd::FileNew, CmFileNew, qv::help::FileNew),
    EV_COMMAND_HELP(cmd::FileOpen, CmFileOpen, qv::help::FileOpen),
    EV_COMMAND_HELP(cmd::FileClose, CmFileClose, qv::help::FileClose),
    EV_COMMAND_ENABLE(cmd::FileClose, CeFileClose), EV_COMMAND(cmd::FileSave, CmFileSave),
    EV_COMMAND_ENABLE(cmd::FileSave, CeFileSave), EV_COMMAND(cmd::FileSaveAs, CmFileSaveAs),
    EV_COMMAND_ENABLE(cmd::FileSaveAs, CeFileClose),
    EV_COMMAND_HELP(cmd::Examples, CmExamples, qv::help::Examples),
    EV_COMMAND_HELP(cmd::Tutorials, CmTutorials, qv::help::Tutorials),
    EV_COMMAND_HELP(cmd::Calculator, CmOpenCalculatorToolBox, qv::help::Calculator),
    EV_COMMAND_ENABLE(cmd::Calculator, CeOpenCalculatorToolBox),
    EV_COMMAND_HELP(cmd::RecallLastValue, CmCopyLastValue, qv::help::RecallLastValue),
    EV_COMMAND_ENABLE(cmd::RecallLastValue, CeCopyLastValue),
    EV_COMMAND_HELP(cmd::Fractions, CmFractionFormat, qv::help::Fractions),
    EV_COMMAND_ENABLE(cmd::Fractions, CeCopyLastValue),
    EV_COMMAND_HELP(cmd::CascadeChildren, CmCascade, qv::help::CascadeChildren),
    EV_COMMAND_HELP(cmd::TileChildren, CmTile, qv::help::TileChildren),
    EV_COMMAND_HELP(cmd::ArrangeIcons, CmArrange, qv::help::ArrangeIcons),
    EV_COMMAND(cmd::CloseChildren, CmCloseAll), EV_COMMAND(cmd::FilePrint, CmFilePrint),
    EV_COMMAND_ENABLE(cmd::FilePrint, CeFilePrint),
    EV_COMMAND_HELP(cmd::FilePrintSetup, CmFilePrintSetup, qv::help::FilePrintSetup),
    EV_COMMAND_HELP(cmd::FilePrintPreview, CmFilePrintPreview, qv::help::FilePrintPreview),
    EV_COMMAND_ENABLE(cmd::FilePrintPreview, CeFilePrintPreview),
    EV_COMMAND_HELP(cmd::Options, CmOptions, qv::help::Options),
    EV_COMMAND_ENABLE(cmd::Options, CeOptions),
    EV_COMMAND_HELP(cmd::PrecisionFormat, CmOptions, qv::help::PrecisionFormat),
    EV_COMMAND_ENABLE(cmd::PrecisionFormat, CeOptions), END_RESPONSE_TABLE;

namespace {

constexpr unsigned splashTimer = 1;
// The number of popups of the document menu that go to each TMenuDescr group, in the order of the
// groups. The counts add up to six and must stay in step with the popups of menu 1005.
constexpr int menuGroups[TMenuDescr::NumGroups] = {0, 2, 1, 2, 1, 0};

// Converts byte by byte. The cast to unsigned char is needed because toupper is undefined for the
// negative values a signed char can hold.
std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Resolves links and "." or ".." parts so that two spellings of one file compare equal. The weak
// form accepts a path whose last parts do not exist yet, as with a new file about to be saved. On
// an error the path comes back as it was given, and the comparison is then one of plain text.
std::string canonical(const std::string& path) {
    std::error_code error;
    std::filesystem::path result = std::filesystem::weakly_canonical(path, error);
    return error ? path : result.string();
}

} // namespace

// Both switches default to 1 when the settings lack them. They decide in SaveOptions whether the
// current document's formats and angle type become the stored ones.
TZentorClient::TZentorClient(TZentorApp& app) : App(app) {
    const IniFile& settings = app.GetSettings();
    ApplyPrecisionFormatToAll = settings.GetInt("PARSER OPTIONS", "ApplyPrecisionFormatToAll", 1);
    ApplyTrigOptionsToAll = settings.GetInt("PARSER OPTIONS", "ApplyTrigOptionsToAll", 1);
}

TZentorClient::~TZentorClient() {
    // The refusal installed by SetupWindow captures this client, so it is taken back before
    // anything of the client goes.
    SetSaveRefusal(nullptr);
    Destroy();
    // A document frame whose window outlived the client's (a closed one waits for the
    // input event that closed it to end) leaves the client's list as it goes: it must go
    // while the client is still whole.
    DeleteChildren();
}

// The base class comes first, as the MDI area used right after it belongs to the base. Everything
// that needs the window follows: the splash timer, the background, the dialog data, the refusal of
// saves and the calculator object.
void TZentorClient::SetupWindow() {
    TMDIClient::SetupWindow();
    QMdiArea* area = GetMdiArea();
    // With the history order, closing the active window brings the one used before it to the
    // front, and deleteComLineChildPtr then finds that one as the active child.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);

    // The splash shows the set-up advancing, one step every half second.
    if (TSplashWindow* splash = App.GetSplash()) {
        splash->SetText("Setting Up Client Window");
        splash->SetPercent(0);
        SplashPercent = 0;
        SetTimer(splashTimer, 500);
    }

    // A picture that cannot be loaded leaves a plain cyan background instead.
    QPixmap background = qv::res::LoadBitmap(qv::pic::ClientBackground);
    area->setBackground(background.isNull() ? QBrush(QColor(0, 255, 255)) : QBrush(background));
    // A stored width outside 120 to 450 is brought to the nearer limit: 20 becomes 120 and 900
    // becomes 450. CleanupWindow writes the value back under the same key.
    ListPaneWidth =
        std::clamp(App.GetSettings().GetInt("WINDOW ATTRIBUTES", "Window Width", 150), 120, 450);

    unsigned long documentFlags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // Documents and data point files are saved through these two: saving asks before it
    // replaces a file, and no save writes over the file of an open document but its own.
    const unsigned long saveFlags = documentFlags | OFN_OVERWRITEPROMPT;
    DocumentData = TOpenSaveDialog::TData(saveFlags, DocumentFilter, nullptr, "qvd");
    TextData = TOpenSaveDialog::TData(saveFlags, TextFilter, nullptr, "txt");
    // Returns the text of the refusal, or an empty string if neither rule applies. For example,
    // with a.qvd open, saving another document as a.qvd is refused, while a save by its own
    // document passes the first test because both paths resolve to the same file. An empty ownFile
    // means there is no own file to exempt.
    SetSaveRefusal([this](const std::string& path, const std::string& ownFile) {
        if (IsComLineWindowOpen(path) && (ownFile.empty() || canonical(path) != canonical(ownFile)))
            return qv::res::FormatText(qv::str::FileOpenInDocument, path);
        // The installation's files stay as shipped.
        if (App.IsInstallationFile(path))
            return qv::res::FormatText(qv::str::FolderBelongsInstallationWhose, path);
        return std::string();
    });
    // Examples and tutorials are just opened, so they take the flags without the overwrite prompt.
    ExamplesData = TOpenSaveDialog::TData(documentFlags, "Quarvel Files(*.qvd)|*.qvd",
                                          App.GetExamplesDir().c_str(), "qvd");
    TutorialsData = TOpenSaveDialog::TData(documentFlags, "Quarvel Tutorials(*.wmv)|*.wmv",
                                           App.GetTutorialsDir().c_str(), "wmv");
    ExamplesData.HelpTopic = qv::help::Examples;
    TutorialsData.HelpTopic = qv::help::Tutorials;
    std::string programs;
    GetProgramFilesDir(programs);
    // Programs here carry no extension: every file of the folder may be one.
    PlayerData = TOpenSaveDialog::TData(documentFlags, "Programs (*)|*", programs.c_str(), "");
    DragAcceptFiles(true);

    // Only the object is made here. Its window comes later, from OpenCalcBar or from the
    // calculator command, which is why the other methods test IsWindow as well as the pointer.
    Calculator = GetWorksheetFactory().MakeCalculator(this);
}

// Each tick adds 10 to SplashPercent. The tenth reaches 100 and changes the text, the eleventh
// goes to 110 without touching the bar, and the twelfth finds a value above 100 and closes the
// splash, about six seconds after the start.
void TZentorClient::EvTimer(unsigned timerId) {
    if (timerId != splashTimer)
        return;
    TSplashWindow* splash = App.GetSplash();
    // A splash that has already gone ends the timer too, so the pointer is not used below when it
    // is null.
    if (!splash || SplashPercent > 100) {
        KillTimer(splashTimer);
        App.CloseSplash();
        return;
    }
    SplashPercent += 10;
    if (SplashPercent <= 100)
        splash->SetPercent(SplashPercent);
    if (SplashPercent == 100)
        splash->SetText("Please Wait...");
}

// Saves the state while the window still exists, then lets the base class clean up. Closing the
// calculator here leaves the application's shown flag alone, so the value written below is still
// the user's choice and not the effect of the shutdown.
void TZentorClient::CleanupWindow() {
    KillTimer(splashTimer);
    App.PlayWaveFile(this, "Click.wav");
    CloseCalculator();
    App.GetSettings().WriteInt("WINDOW ATTRIBUTES", "Window Width", ListPaneWidth);
    App.GetSettings().WriteInt("OPTIONS", "ShowCalcBar", App.IsCalculatorShown() ? 1 : 0);
    TMDIClient::CleanupWindow();
}

void TZentorClient::EvDropFiles(TDropInfo dropInfo) {
    App.EvDropFiles(dropInfo);
}

// A frame already in the list, or one beyond MaxDocuments, is ignored without notice. CurrentChild
// is not changed here.
void TZentorClient::addComLineChildPtr(TDocumentFrame* child) {
    if (GetComLineCount() < MaxDocuments &&
        std::find(Documents.begin(), Documents.end(), child) == Documents.end())
        Documents.push_back(child);
}

// Takes a frame out of the list, chooses the next current document and brings the combo box in
// line. A frame that is not listed is ignored, so a second call for the same one does no harm.
void TZentorClient::deleteComLineChildPtr(TDocumentFrame* child) {
    auto at = std::find(Documents.begin(), Documents.end(), child);
    if (at == Documents.end())
        return;
    // Kept from before the erase, because the choice of the neighbour and the combo box entry both
    // need the old position.
    auto index = static_cast<std::size_t>(at - Documents.begin());
    Documents.erase(at);
    // The document that came to the front as this one went is the current one; without
    // one, its neighbour in the list comes to the front.
    auto* front = dynamic_cast<TDocumentFrame*>(GetActiveMDIChild());
    // The active child counts only if it is another frame that is still listed. One that has left
    // the list must not become current again.
    if (front && front != child &&
        std::find(Documents.begin(), Documents.end(), front) != Documents.end()) {
        CurrentChild = front;
    } else if (Documents.empty()) {
        CurrentChild = nullptr;
    } else {
        // After the erase the old index points at the next document, or past the end if the last
        // one went. From A, B, C, removing B (index 1) gives C, while removing C (index 2) gives
        // min(2, 1) = 1, which is B.
        CurrentChild = Documents[std::min(index, Documents.size() - 1)];
        CurrentChild->Activate();
    }
    if (TZentorFrame* frame = App.GetFrame()) {
        // The entry is deleted by the old index before the new one is selected, since
        // getComLineWindowIdx already counts without the removed document.
        frame->DelWindowInComboBox(static_cast<int>(index));
        if (CurrentChild)
            frame->SetWindowInComboBox(getComLineWindowIdx(CurrentChild->GetComLineWindow()));
    }
}

// Gives -1 for a null hub or one that no listed frame holds. The result doubles as the combo box
// index.
int TZentorClient::getComLineWindowIdx(const TDocumentHub* hub) const {
    for (std::size_t i = 0; i < Documents.size(); ++i)
        if (hub && Documents[i]->GetComLineWindow() == hub)
            return static_cast<int>(i);
    return -1;
}

// An index outside the list gives nullptr, so callers can pass on -1 from a failed search.
TDocumentFrame* TZentorClient::GetComLineChild(int index) const {
    return index >= 0 && index < GetComLineCount() ? Documents[index] : nullptr;
}

TDocumentHub* TZentorClient::GetComLineHub(int index) const {
    TDocumentFrame* child = GetComLineChild(index);
    return child ? child->GetComLineWindow() : nullptr;
}

// Compares CurrentChild as a bare pointer with the list before using it. A frame that is closing
// counts as none, so commands arriving during a close find no document and do nothing.
TDocumentFrame* TZentorClient::GetCurrentComLineChild() const {
    // Listed first: only a listed frame is sure to be there to ask.
    bool listed = std::find(Documents.begin(), Documents.end(), CurrentChild) != Documents.end();
    return listed && !CurrentChild->IsClosing() ? CurrentChild : nullptr;
}

TDocumentHub* TZentorClient::GetCurrentComLineWindow() const {
    TDocumentFrame* child = GetCurrentComLineChild();
    return child ? child->GetComLineWindow() : nullptr;
}

void TZentorClient::setComLineWindowFocus(int index) {
    if (TDocumentFrame* chosen = GetComLineChild(index))
        BringForward(*chosen);
}

// Unlike the version that takes an index, this one also gives the chosen frame the input focus.
void TZentorClient::setComLineWindowFocus(TDocumentHub* hub) {
    TDocumentFrame* chosen = hub ? hub->GetComLineChild() : nullptr;
    if (!chosen)
        return;
    BringForward(*chosen);
    chosen->SetFocus();
}

// True means that the limit is reached and the user has been told. CheckOpenFile makes the same
// test without the message, for callers that report refusals themselves.
bool TZentorClient::MaxComLineWindow() {
    if (GetComLineCount() < MaxDocuments)
        return false;
    App.DispMessageBox(App.GetFrame(), qv::str::ReachedMathEditorWindowLimit,
                       qv::str::ClientWindowManager, MB_TASKMODAL | MB_ICONEXCLAMATION);
    return true;
}

// Compares resolved paths, so a link to an open file or a path with ".." in it counts as that
// file. Documents without a file name are skipped, as there is nothing to compare.
bool TZentorClient::IsComLineWindowOpen(const std::string& fileName) const {
    std::string wanted = canonical(fileName);
    return std::any_of(Documents.begin(), Documents.end(), [&](TDocumentFrame* document) {
        TDocumentHub* hub = document->GetComLineWindow();
        std::string name = hub ? hub->GetFileName() : std::string();
        return !name.empty() && canonical(name) == wanted;
    });
}

void TZentorClient::SetNewDialogCaption(TWindow& dialog, TDialogKind kind, TWindow* owner) const {
    // Indexed by the value of TDialogKind, so the order here has to match that of the enumeration.
    static const char* const kinds[] = {"MATH LIBRARY", "FUNCTION MANAGER", "VARIABLE MANAGER"};
    TWindow* frame = owner;
    // A document hub as owner is replaced by its frame, whose caption names the document. Any
    // other owner gives its own caption, and without an owner the part after the colon stays
    // empty.
    if (auto* hub = dynamic_cast<TDocumentHub*>(owner); hub && hub->GetComLineChild())
        frame = hub->GetComLineChild();
    std::string caption = kinds[static_cast<int>(kind)];
    caption += " : " + (frame ? frame->GetCaption() : std::string());
    dialog.SetCaption(caption);
}

TBmpMenu* TZentorClient::GetBmpMenu() const {
    TZentorFrame* frame = App.GetFrame();
    return frame ? &frame->GetBmpMenu() : nullptr;
}

// Called before each new document, but acts only while the list is empty, so it runs again after
// the last one has been closed.
void TZentorClient::PrepareFirstDocument() {
    if (!Documents.empty())
        return;
    if (TZentorFrame* frame = App.GetFrame())
        frame->InsertComLineGadgets();
    OpenCalcBar();
    // Cleared after OpenCalcBar, which reads the flag to decide whether the stored calculator
    // setting applies. Cleared earlier, the setting would not be read.
    FirstDocumentPending = false;
}

// Makes the frame for a hub, shows it, loads the document and opens its variables and functions
// windows. Returns nullptr if the load was not completed; the frame is then gone and the window
// active before is back in front.
TDocumentFrame* TZentorClient::AddDocument(TDocumentHub* hub, const std::string& caption) {
    // The only document fills the area; another takes the state of the active one, and
    // otherwise most of the area.
    TMDIChild* active = GetActiveMDIChild();
    // The load may let other events run, so the window active before is held through a guard and
    // looked up again when it is needed.
    const TWindowGuard previous(active);
    const bool activeMaximized = active && active->IsZoomed();
    bool maximize = Documents.empty() || activeMaximized;
    TDocumentFrame* frame = GetWorksheetFactory().MakeFrame(*this, caption.c_str(), hub);
    frame->SetIcon(qv::pic::DocumentIcon);
    frame->SetMenuDescr(TMenuDescr(TMenu(1005), menuGroups));
    // Three quarters of the area, but at least 640 by 420. An area of 1200 by 800 gives 900 by
    // 600, and one of 800 by 500 gives 640 by 420. Without a window the size is invalid and the
    // minimum applies.
    QSize area = GetHandle() ? GetHandle()->size() : QSize();
    frame->Attr.W = std::max(640, area.width() * 3 / 4);
    frame->Attr.H = std::max(420, area.height() * 3 / 4);
    frame->Create();
    if (active && !maximize)
        PlaceBeside(*frame, *active);
    frame->Show(maximize ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    frame->Activate();
    frame->SetWindowFocus();
    // The result of the load is read through IsPartial right after this call, so the other two
    // windows are opened only for a document that was read whole.
    hub->CmOpenMathEditorWindow();
    if (hub->IsPartial()) {
        // Its file was not read whole (the reader said why, or the user cancelled): the
        // document goes without a question, since nothing of it was changed.
        frame->Destroy();
        Condemn(frame);
        ReactivateAsBefore(previous, activeMaximized);
        return nullptr;
    }
    hub->CmOpenVariablesWindow();
    hub->CmOpenFunctionsWindow();
    if (TEditFile* editor = hub->GetMathEditor())
        editor->SetFocus();
    return frame;
}

// Brings back the window that was active before a failed opening, unless it has closed in the
// meantime.
void TZentorClient::ReactivateAsBefore(const TWindowGuard& previous, bool maximized) {
    // The new frame took the maximized state from it and gave it up when it went.
    TMDIChild* child = StillOpen(previous);
    if (!child)
        return;
    child->Activate();
    if (maximized)
        child->Show(SW_SHOWMAXIMIZED);
}

// The checks come before NextUntitledTitle, so a refused command uses up no number.
void TZentorClient::CmFileNew() {
    App.PlayWaveFile(this, "QClick.wav");
    if (!CanHoldDocuments() || MaxComLineWindow())
        return;
    PrepareFirstDocument();
    std::string caption = NextUntitledTitle();
    TDocumentHub* hub = GetWorksheetFactory().MakeDocument(nullptr);
    hub->SetTitleString(caption.c_str());
    TDocumentFrame* frame = AddDocument(hub, caption);
    if (TZentorFrame* main = App.GetFrame()) {
        main->AddWindowToComboBox(frame->GetCaption());
        // The entry has to be added before it can be selected, and its index is the document's
        // place in the list.
        main->SetWindowInComboBox(getComLineWindowIdx(hub));
    }
}

// Counts up first and does not reuse numbers: with the counter at 2 the next title begins "3 - ",
// even if the earlier documents are closed. OpenCheckedFile draws from the same counter for copies
// of installation files.
std::string TZentorClient::NextUntitledTitle() {
    ++UntitledCounter;
    const char* editorName = qv::res::LoadString(qv::str::MathEditor);
    return upperCase(std::to_string(UntitledCounter) + " - " + (editorName ? editorName : ""));
}

void TZentorClient::CmFileOpen() {
    App.PlayWaveFile(this, "QClick.wav");
    // The documents' own Save As dialogs start from the same data, without this topic.
    TOpenSaveDialog::TData data = DocumentData;
    data.FileName.clear();
    data.HelpTopic = qv::help::FileOpen;
    if (TFileOpenDialog(App.GetFrame(), data, 0, "Open Quarvel File").Execute() != IDOK)
        return;
    // The chosen filter is carried over only after OK, so a cancelled dialog leaves DocumentData
    // as it was.
    DocumentData.FilterIndex = data.FilterIndex;
    OpenFile(data.FileName.c_str());
}

// Opens a file and tells the user of a refusal. With a null fileName the name in DocumentData is
// used, and of the checks only the document limit is made.
bool TZentorClient::OpenFile(const char* fileName) {
    // The keys typed behind what began the opening (the Return that closed the Open dialog,
    // the recent file chosen by its key) are the document's, also while a refusal is told:
    // its notice takes only the keys typed while it is open, and as the opening makes no
    // document, those typed before it go nowhere.
    App.HoldTypedKeys();
    bool opened = false;
    // Runs at every return, after any refusal notice has been shown, and lets the held keys go or
    // drops them according to the outcome.
    const auto released = qScopeGuard([&] {
        if (opened)
            App.ReleaseTypedKeys();
        else
            App.DropTypedKeys();
    });
    if (fileName) {
        TOpenRefusal refusal = CheckOpenFile(fileName);
        if (refusal != TOpenRefusal::None) {
            ShowOpenRefusals({{refusal, fileName}});
            return false;
        }
    } else if (MaxComLineWindow()) {
        return false;
    }
    opened = OpenCheckedFile(fileName ? std::string(fileName) : DocumentData.FileName);
    return opened;
}

// The order decides which reason is given when several apply. A file that is open but has since
// been deleted is reported as already open, and a missing file as missing even when no further
// document would fit.
TZentorClient::TOpenRefusal TZentorClient::CheckOpenFile(const std::string& fileName) const {
    if (IsComLineWindowOpen(fileName))
        return TOpenRefusal::AlreadyOpen;
    if (!DoesFileExist(fileName))
        return TOpenRefusal::Missing;
    // A folder, a device, a pipe or an oversized file is refused before any window opens
    // for it.
    if (qv::win::checkReadableFile(fileName) != 0)
        return TOpenRefusal::Unreadable;
    if (GetComLineCount() >= MaxDocuments)
        return TOpenRefusal::TooMany;
    return TOpenRefusal::None;
}

// Shows no message for a refusal and hands the reason back, so a caller can collect several. None
// says only that the checks passed: a load that was cancelled or failed gives None too.
TZentorClient::TOpenRefusal TZentorClient::OpenFileQuietly(const std::string& fileName) {
    TOpenRefusal refusal = CheckOpenFile(fileName);
    if (refusal == TOpenRefusal::None)
        OpenCheckedFile(fileName);
    return refusal;
}

bool TZentorClient::CanHoldDocuments() const {
    // Once the program's close has taken the client's window, a new or opened document
    // (asked for by a key typed ahead of the close) would get a window of its own outside
    // the main window, and outlive the client.
    return GetMdiArea() != nullptr;
}

// Does the opening itself and repeats none of the checks in CheckOpenFile, so callers make them
// first. Returns false if no document came of it.
bool TZentorClient::OpenCheckedFile(const std::string& path) {
    if (!CanHoldDocuments())
        return false;
    // The keys typed while the document opens (and those held for it before, behind the
    // key or the answer that began the opening) are meant for it: they wait until it is
    // shown with the caret where its load puts it (at the start of its text), and then go
    // into its editor in their order. Typed into the window in front meanwhile (another
    // document, the progress dialog), they would act before the load ends. An opening that
    // makes no document (cancelled, or its file failed to read) takes them with it.
    App.HoldTypedKeys();
    // Becomes null by itself if the editor's widget is deleted before the guard below uses it.
    QPointer<QWidget> editorWidget;
    bool made = false;
    const auto released = qScopeGuard([&] {
        if (made)
            App.ReleaseTypedKeys(editorWidget.data());
        else
            App.DropTypedKeys();
    });
    DocumentData.FileName = path;
    PrepareFirstDocument();
    TZentorFrame* main = App.GetFrame();
    if (main) {
        main->GetStatusBar()->SetText("Loading Quarvel File, Please Wait!");
        // Lets the status text be painted before the load occupies the program.
        App.PumpWaitingMessages();
    }
    TDocumentHub* hub = GetWorksheetFactory().MakeDocument(path.c_str());
    TDocumentFrame* frame = AddDocument(hub, "");
    if (!frame) {
        if (main)
            main->GetStatusBar()->SetText("");
        return false;
    }
    made = true;
    if (TEditFile* editor = hub->GetMathEditor())
        editorWidget = editor->GetHandle();
    // The installation's files stay as shipped: the user works on a copy and names it.
    if (App.IsInstallationFile(path))
        hub->DetachFromFile(NextUntitledTitle().c_str());
    // Records the path the user chose, even if the document has just been detached from it.
    App.SaveMenuChoice(path.c_str());
    if (main) {
        main->GetStatusBar()->SetText("");
        // The caption is read only now, after the load and a possible detach, because the frame
        // was made with an empty one.
        main->AddWindowToComboBox(frame->GetCaption());
        main->SetWindowInComboBox(getComLineWindowIdx(hub));
    }
    return true;
}

// The stored setting is applied for the first document only; later calls follow what the user has
// chosen since. SW_SHOWNA shows the calculator without taking the activation from the document.
void TZentorClient::OpenCalcBar() {
    if (FirstDocumentPending)
        App.SetCalculatorShown(App.GetSettings().GetInt("OPTIONS", "ShowCalcBar", 1) != 0);
    if (App.IsCalculatorShown() && Calculator && !Calculator->IsWindow()) {
        Calculator->Create();
        Calculator->Show(SW_SHOWNA);
    }
}

// The common test of several command enablers. It fails while the document loads, so those
// commands stay disabled until the editor is complete.
bool TZentorClient::HasEditor() const {
    TDocumentHub* hub = GetCurrentComLineWindow();
    return hub && !hub->IsLoading() && hub->GetMathEditor() && hub->GetMathEditor()->IsWindow();
}

bool TZentorClient::IsCurrentLoading() const {
    TDocumentHub* hub = GetCurrentComLineWindow();
    return hub && hub->IsLoading();
}

void TZentorClient::CmFileClose() {
    App.PlayWaveFile(this, "QClick.wav");
    if (TDocumentFrame* child = GetCurrentComLineChild())
        child->CloseWindow();
}

void TZentorClient::CeFileClose(TCommandEnabler& enabler) {
    enabler.Enable(HasEditor());
}

void TZentorClient::CmFileSave() {
    if (TDocumentHub* hub = GetCurrentComLineWindow())
        hub->CmFileSave();
}

void TZentorClient::CeFileSave(TCommandEnabler& enabler) {
    if (TDocumentHub* hub = GetCurrentComLineWindow())
        hub->CeFileSave(enabler);
    else
        enabler.Enable(false);
}

void TZentorClient::CmFileSaveAs() {
    if (TDocumentHub* hub = GetCurrentComLineWindow())
        hub->CmFileSaveAs();
}

// The chosen file goes through OpenFile like any other, so an example in the installation's folder
// opens as an untitled copy.
void TZentorClient::CmExamples() {
    App.PlayWaveFile(this, "QClick.wav");
    ExamplesData.FileName.clear();
    if (TFileOpenDialog(App.GetFrame(), ExamplesData, 0, "Open Quarvel Example File").Execute() ==
        IDOK)
        OpenFile(ExamplesData.FileName.c_str());
}

// Offers the download dialog while there are few tutorials, asks for a file, then finds a player
// and starts it.
void TZentorClient::CmTutorials() {
    App.PlayWaveFile(this, "QClick.wav");
    constexpr unsigned warning = MB_TASKMODAL | MB_ICONEXCLAMATION;
    // None ship with the program: say so plainly, with where to start instead.
    const int count = App.CountTutorials();
    if (count == 0) {
        App.DispMessageBox(App.GetFrame(), qv::str::NoTutorialVideosInstalled,
                           qv::str::PlayTutorialMediaFile, MB_TASKMODAL | MB_ICONINFORMATION);
        return;
    }
    // Shown for one to seven tutorials, unless the stored option has been set to something other
    // than 1.
    if (count <= 7 && App.GetSettings().GetInt("OPTIONS", "ShowTutorialDownloadDialog", 1) == 1)
        TTutorialDownload(App.GetFrame(), App).Execute();
    TutorialsData.FileName.clear();
    if (TFileOpenDialog(App.GetFrame(), TutorialsData, 0, "Open Quarvel Tutorial File").Execute() !=
        IDOK)
        return;
    std::string player = App.GetSettings().GetString("OPTIONS", "MediaPlayerPath", "");
    // This fallback is not written to the settings, so it is looked up anew each time. Only a
    // player the user picked is stored.
    if (player.empty() && DoesFileExist("/usr/bin/xdg-open"))
        player = "/usr/bin/xdg-open"; // starts the program the desktop plays such files with
    if (player.empty()) {
        if (!FindMediaPlayer(player))
            return;
        App.GetSettings().WriteString("OPTIONS", "MediaPlayerPath", player);
    }
    // Repeats until a player starts or the user declines to pick another. Each new choice replaces
    // the stored one, so a path that failed is not kept.
    while (!ExecuteProcess(player, {TutorialsData.FileName}, 0)) {
        App.DispMessageBox(App.GetFrame(), qv::str::MediaPlayerSelectedCould,
                           qv::str::PlayTutorialMediaFile, warning);
        if (!FindMediaPlayer(player))
            return;
        App.GetSettings().WriteString("OPTIONS", "MediaPlayerPath", player);
    }
}

// Changes player only after the user has agreed and confirmed a file. On false from a declined
// question or a cancelled dialog it still holds its old value.
bool TZentorClient::FindMediaPlayer(std::string& player) {
    if (App.DispMessageBox(App.GetFrame(), qv::str::DefaultMediaPlayerCouldNotOpened,
                           qv::str::PlayTutorialMediaFile,
                           MB_TASKMODAL | MB_ICONEXCLAMATION | MB_YESNO) != IDYES)
        return false;
    PlayerData.FileName.clear();
    if (TFileOpenDialog(App.GetFrame(), PlayerData, 0, "Media Player Executable").Execute() != IDOK)
        return false;
    player = PlayerData.FileName;
    return !player.empty();
}

// Switches the calculator on or off by whether its window exists, and keeps the shown flag in step
// for the check mark and the stored setting. After opening, the focus goes to the editor so that
// typing continues there.
void TZentorClient::CmOpenCalculatorToolBox() {
    App.PlayWaveFile(this, "QClick.wav");
    if (!Calculator)
        return;
    if (Calculator->IsWindow()) {
        Calculator->Destroy();
        App.SetCalculatorShown(false);
        return;
    }
    Calculator->Create();
    Calculator->Show(SW_SHOWNA);
    App.SetCalculatorShown(true);
    if (TDocumentHub* hub = GetCurrentComLineWindow())
        if (TEditFile* editor = hub->GetMathEditor())
            editor->SetFocus();
}

void TZentorClient::CeOpenCalculatorToolBox(TCommandEnabler& enabler) {
    if (!HasEditor() || !Calculator || App.IsClosing()) {
        enabler.Enable(false);
        return;
    }
    enabler.Enable(true);
    enabler.SetCheck(App.IsCalculatorShown() ? TCommandEnabler::Checked
                                             : TCommandEnabler::Unchecked);
}

// Leaves the shown flag as it is, unlike the command that hides the calculator; CleanupWindow
// relies on that.
void TZentorClient::CloseCalculator() {
    if (Calculator && Calculator->IsWindow())
        Calculator->Destroy();
}

void TZentorClient::CmCopyLastValue() {
    App.PlayWaveFile(this, "QClick.wav");
    if (TDocumentHub* hub = GetCurrentComLineWindow())
        hub->ExecuteMEMLAST();
}

void TZentorClient::CeCopyLastValue(TCommandEnabler& enabler) {
    enabler.Enable(HasEditor() && !App.IsClosing());
}

void TZentorClient::CmFractionFormat() {
    App.PlayWaveFile(this, "QClick.wav");
    TDocumentHub* hub = GetCurrentComLineWindow();
    if (!hub)
        return;
    // The fraction display belongs to each document, so the new state is the reverse of the
    // current document's. The toolbar button is then set to match, if the toolbar has one.
    bool on = !hub->GetFractionDisplay();
    hub->SetFractionDisplay(on);
    if (TZentorFrame* frame = App.GetFrame())
        if (auto* button =
                dynamic_cast<TButtonGadget*>(frame->GetToolBar()->GadgetWithId(cmd::Fractions)))
            button->SetButtonState(on ? TButtonGadget::Down : TButtonGadget::Up);
}

void TZentorClient::CmCascade() {
    App.PlayWaveFile(this, "QClick.wav");
    CascadeChildren();
}

void TZentorClient::CmTile() {
    App.PlayWaveFile(this, "QClick.wav");
    TileChildren();
}

void TZentorClient::CmArrange() {
    App.PlayWaveFile(this, "QClick.wav");
    ArrangeIcons();
}

void TZentorClient::CmCloseAll() {
    // This command is bound without a help topic in the response table, so it answers help mode
    // itself instead of closing the windows.
    if (App.InHelpMode()) {
        App.CallContextHelp(19440);
        return;
    }
    CloseChildren();
}

// Stores the switches and the application's settings in any case. The formats and the angle type
// come from the current document and are written only if there is one that has options and the
// matching switch is on; otherwise the stored values stay.
void TZentorClient::SaveOptions() {
    const IniFile& settings = App.GetSettings();
    settings.WriteInt("PARSER OPTIONS", "ApplyPrecisionFormatToAll", ApplyPrecisionFormatToAll);
    settings.WriteInt("PARSER OPTIONS", "ApplyTrigOptionsToAll", ApplyTrigOptionsToAll);
    settings.WriteInt("OPTIONS", "CalculationMethod", App.GetCalculationMethod());
    settings.WriteInt("OPTIONS", "UseSquareFunctionBrackets", App.GetSquareFunctionBrackets());
    TDocumentHub* hub = GetCurrentComLineWindow();
    std::optional<TParserOptions> options = hub ? hub->GetParserOptions() : std::nullopt;
    if (!options)
        return;
    if (ApplyPrecisionFormatToAll) {
        const TParserOptions::TFormat& answer = options->Answer;
        const TParserOptions::TFormat& variable = options->Variable;
        for (auto [key, value] : {std::pair{"AnsZeroPrecision", answer.ZeroPrecision},
                                  std::pair{"VarZeroPrecision", variable.ZeroPrecision}}) {
            char text[32];
            // Keeps one digit after the point, so the value is rounded to two significant digits:
            // 0.00025 becomes "2.5e-04" and 1e-12 becomes "1.0e-12".
            std::snprintf(text, sizeof text, "%1.1e", value);
            settings.WriteString("PARSER OPTIONS", key, text);
        }
        // Writes one field of both formats under a shared key ending: "Precision" gives
        // AnsPrecision from the answer format and VarPrecision from the variable format.
        auto both = [&](const std::string& key, int TParserOptions::TFormat::*field) {
            settings.WriteInt("PARSER OPTIONS", "Ans" + key, answer.*field);
            settings.WriteInt("PARSER OPTIONS", "Var" + key, variable.*field);
        };
        both("Precision", &TParserOptions::TFormat::Precision);
        both("Format", &TParserOptions::TFormat::Format);
        both("DecPoint", &TParserOptions::TFormat::DecPoint);
        both("LeadSign", &TParserOptions::TFormat::LeadSign);
    }
    if (ApplyTrigOptionsToAll)
        settings.WriteInt("PARSER OPTIONS", "AngleType", options->AngleType);
}
