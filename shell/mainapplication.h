// TZentorApp: the program's application object. It owns the main frame and the settings
// file, knows the folders the program uses, runs start-up and shut-down, and carries the
// services every window reaches: message boxes from the string table, sounds, context
// help, the progress dialog with the stop flag, the computation-error notice and the
// custom colours. It sees every key first (the global keys).
#pragma once

#include "platform/owl/application.h"
#include "platform/owl/color.h"
#include "platform/owl/recentfiles.h"
#include "platform/owl/window.h"
#include "qvcommon/commontools.h"
#include "qvcommon/inifile.h"
#include "shell/crashreport.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDocumentHub;
class TListBox;
class TProgressDialog;
class TSplashWindow;
class TZentorClient;
class TZentorFrame;
namespace qv::win {
class SingleInstance;
}

// The command line, its tokens taken in order: the first name is the document to open
// (made absolute); an option that begins the word "unregister" (in any case) removes the
// file association and ends the line.
struct TCommandLine {
    std::string DocumentArgument;
    bool Unregister = false;
};
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

class TZentorApp : public TApplication, public TRecentFiles {
public:
    static constexpr int NumCustomColors = 16;
    // The program's file in its folder (GetExecutionDir).
    static constexpr const char* ProgramFileName = "Quarvel";

    // `settingsPath` is the settings file; `programFolder` the folder the program's
    // Help, Examples, Tutorials, Library, Bin and Sounds folders lie in (with a "/").
    explicit TZentorApp(const std::string& settingsPath, std::vector<std::string> arguments = {},
                        const std::string& programFolder = GetExecDir());
    ~TZentorApp() override;

    // The application object of the program, or null.
    static TZentorApp* GetZentorApp();

    // Start-up and shut-down.
    void InitMainWindow() override;
    void InitInstance() override;
    bool CanClose() override;
    void ProcessCmdLine(const std::vector<std::string>& arguments);
    void RegisterInfo();
    void UnRegisterInfo();
    bool TestRegistry();
    void WriteRegistryAppData();
    bool PlayWelcomeTutorial();
    void EvDropFiles(const TDropInfo& dropInfo);
    void AddFiles(const std::vector<std::string>& files);
    void CmFileSelected(int commandId);
    // From now on, a later start of the program hands its file argument over to this one;
    // false when another instance listens already.
    bool ListenForLaterStarts(qv::win::SingleInstance& instance);
    // Opens a file handed over by a later start (none: only comes to the front).
    void OpenHandedOverFile(const std::string& fileName);

    // Files asked for from outside the running work (handed over by a later start,
    // dropped, chosen from the recent files) open when the program is idle: while a load,
    // a save, a computation that processes waiting messages or a modal step runs, they
    // wait in turn. The files that will not open are told in one notice.
    void RequestOpenFiles(const std::vector<std::string>& files, bool comeToFront);
    // True while something runs that a newly opened document must not interrupt.
    bool IsBusy() const;
    std::size_t GetWaitingFileCount() const { return WaitingFiles.size(); }

    // Folders and files, each with a trailing "/".
    const std::string& GetExecutionDir() const { return ProgramFolder; }
    const std::string& GetHelpDir() const { return HelpFolder; }
    const std::string& GetExamplesDir() const { return ExamplesFolder; }   // no trailing "/"
    const std::string& GetTutorialsDir() const { return TutorialsFolder; } // no trailing "/"
    // The number of tutorial videos in the Tutorials folder (none ship with the program).
    int CountTutorials() const;
    const std::string& GetLibraryDir() const { return LibraryFolder; }
    const std::string& GetBinDir() const { return BinFolder; }
    const std::string& GetAppDataDir() const { return UserDataFolder; }
    const std::string& GetUserLibDir() const { return UserLibraryFolder; }
    const std::string& GetSettingsPath() const { return SettingsPath; }
    // True when the file lies in the program's own folders (also through a link to them):
    // those files belong to the installation, and the program never writes them.
    bool IsInstallationFile(const std::string& path) const;
    const IniFile& GetSettings() const { return *Settings; }

    // Options and state.
    bool IsSoundOn() const { return SoundOn; }
    bool GetIncrementalVariables() const { return IncrementalVariables; }
    void SetIncrementalVariables(bool on) { IncrementalVariables = on; }
    bool GetFlatButtons() const { return FlatButtons; }
    int GetCalculationMethod() const { return CalculationMethod; }
    void SetCalculationMethod(int method) { CalculationMethod = method; }
    bool GetSquareFunctionBrackets() const { return SquareFunctionBrackets; }
    void SetSquareFunctionBrackets(bool on) { SquareFunctionBrackets = on; }
    bool IsCalculatorShown() const { return CalculatorShown; }
    void SetCalculatorShown(bool shown) { CalculatorShown = shown; }
    bool IsFirstStartOfNewVersion() const { return FirstStartOfNewVersion; }
    const std::string& GetDocumentArgument() const { return DocumentArgument; }
    bool IsClosing() const { return Closing; }
    bool IsHtmlHelpAvailable() const { return HtmlHelpAvailable; }
    // Raised around each printing of a document and while a print preview is open.
    int GetPrintingCounter() const { return PrintingCounter; }
    void RaisePrintingCounter() { ++PrintingCounter; }
    void LowerPrintingCounter() { --PrintingCounter; }

    TZentorFrame* GetFrame() const { return Frame; }
    TZentorClient* GetClient() const { return Client; }
    TSplashWindow* GetSplash() const { return Splash.get(); }
    void CloseSplash();
    // While the program starts, a settings or registry folder that another process holds
    // locked is waited for with the splash shown; after a few seconds it names the file.
    bool WaitForSettingsFolder(const std::string& file, int waitedMs);

    // Message boxes: the text (or the string `textId`, filled with one to three texts or
    // a number) under the caption string `captionId`; the button pressed, or 0 when
    // nothing was shown. The owner is the main window when none is given.
    int DispMessageBox(TWindow* owner, const char* text, int captionId, unsigned flags);
    int DispMessageBox(TWindow* owner, int textId, int captionId, unsigned flags);
    int DispMessageBox(TWindow* owner, int textId, const char* text1, int captionId,
                       unsigned flags);
    int DispMessageBox(TWindow* owner, int textId, const char* text1, const char* text2,
                       int captionId, unsigned flags);
    int DispMessageBox(TWindow* owner, int textId, const char* text1, const char* text2,
                       const char* text3, int captionId, unsigned flags);
    int DispMessageBox(TWindow* owner, int textId, int number, int captionId, unsigned flags);

    // Sounds: a file of the Sounds folder, when sound is on.
    bool PlayWaveFile(TWindow* window, const char* fileName);
    void CmMessageBeep();
    void CeMessageBeep(TCommandEnabler& enabler);

    // Help.
    bool InitCSH();
    bool LoadHtmlHelp();
    enum THtmlHelpCommand { HH_DISPLAY_TOC = 1, HH_HELP_CONTEXT = 15, HH_CLOSE_ALL = 18 };
    bool RunHtmlHelp(THtmlHelpCommand command, int data = 0);
    bool CallContextHelp(int contextId);
    void CmContextHelp();
    void KillHelpCursor();
    void CreateNoteCursor();
    void KillNoteCursor();
    bool InNoteMode() const { return NoteMode; }
    void CmHelpContents();
    void CmHelpMathFunctions();
    void CmHelpClick();
    void FreeHtmlHelp();
    bool InHelpMode() const override { return HelpMode; }
    void ShowCommandHelp(int topic) override;

    // The progress dialog and the computation-error notice.
    void OpenProgressDialog(bool animated, bool hideCancel, bool hideGauge, int dialogId = 23410);
    void SetProgressDialogCaption(const char* text);
    void SetProgressDialogPercent(int percent);
    void SetProgressDialogText(const char* text);
    void SetProgressDialogInfo(const char* text, int percent);
    // Waits until the window system shows the dialog and it is painted with what it holds:
    // for a step that then works a while without processing messages.
    void DrawProgressDialogNow();
    bool ProgressCancelled() const;
    void IncProgressDialog();
    void KillProgressTimer();
    void CloseProgressDialog();
    void OpenErrorDialog(const char* text);
    void CloseErrorDialog();
    TProgressDialog* GetProgressDialog() const { return ProgressDialog.get(); }
    bool IsErrorNoticeShown() const { return ErrorNoticeShown; }
    // Set by the tools' Stop buttons, cleared when a tool starts, polled by long work.
    bool GetStopFlag() const { return StopFlag; }
    void SetStopFlag(bool stop) { StopFlag = stop; }

    // The custom colours of the colour-choice dialog.
    TColor* GetCustomColorArray() { return CustomColors; }
    void GetCustomColors();
    void SaveCustomColors() const;
    // Fits the list box's horizontal scroll extent to its widest item (plus 10 pixels).
    void SetListBoxHScrollWidth(TListBox& listBox, const QFont* font = nullptr) const;
    // Widens the extent to fit `text`, an item just added, without measuring the others:
    // a list that grows item by item costs one measure per item.
    void WidenListBoxHScroll(TListBox& listBox, const std::string& text) const;

    // The Help menu's dialogs and the update check.
    void CmHelpAbout();
    void CmTipOfTheDay();
    void ShowStartupTip();
    // The update check: with its cache and its spacing in days when `automatic`, else at
    // once (the Check Version command).
    void CheckNewVersion(bool automatic);
    // One check with the version server.
    void CheckNewVersion();
    void CmCheckVersion();
    void OpenVersionCheckDialog(const std::string& latest, const std::string& info,
                                const std::string& url);

    // The global keys.
    bool ProcessAppMsg(TMsg& msg) override;

    // What start-up shows or asks after the first document comes one step at a time: a
    // step that leaves a window open (the welcome page, the Quick Graph utility) holds the
    // next one back until the user has closed it. Runs the steps that may run now; a
    // timer runs the rest as their turn comes.
    void RunStartupSteps();
    bool HasStartupStepsLeft() const { return !StartupSteps.empty(); }

private:
    void DetermineFolders();
    void ReadOptions();
    bool DetermineFirstStart(const std::string& versionBefore) const;
    void OpenFirstDocument();
    void RunFirstStartSteps();
    void ShowSplash();
    void ShowWelcomeBesideWorksheet();
    void AskAutoCheckVersion();
    // Opens the waiting files when the program is idle, else looks again a little later.
    void OpenWaitingFiles();
    // Once the program is ending: later starts run themselves, and the files that came from
    // one meanwhile open in a program started anew, where the user sees them.
    void EndHandOvers();
    bool HandleKeyDown(TMsg& msg);
    TDocumentHub* CurrentDocument() const;

    std::string SettingsPath;
    std::unique_ptr<IniFile> Settings;
    CMyExceptionHandler ExceptionHandler;
    std::string ProgramFolder, HelpFolder, ExamplesFolder, TutorialsFolder, LibraryFolder,
        BinFolder, UserDataFolder, UserLibraryFolder;

    bool SoundOn = true;
    bool IncrementalVariables = true;
    bool FlatButtons = false;
    int CalculationMethod = 1;
    bool SquareFunctionBrackets = false;
    bool CalculatorShown = false;
    TColor CustomColors[NumCustomColors];
    bool HelpMode = false;
    bool HelpCursorShown = false;
    bool NoteMode = false;
    bool HelpOpened = false;
    bool HtmlHelpAvailable = false;
    bool Closing = false;
    bool StartingUp = true; // until the first document and the start's notices are done
    bool FirstStartOfNewVersion = false;
    // Why the user's registry file could not be read at start (0: it could, or it was
    // missing); told once the main window is up.
    int RegistryFileRefusal = 0;
    std::string DocumentArgument;
    int PrintingCounter = 0;
    bool StopFlag = false;

    std::unique_ptr<TSplashWindow> Splash;
    TZentorClient* Client = nullptr;
    TZentorFrame* Frame = nullptr;

    std::unique_ptr<TProgressDialog> ProgressDialog;
    QTimer ProgressTimer;
    int GaugeStep = 0;
    bool ErrorNoticeShown = false;
    bool ClosingProgress = false;

    std::deque<std::string> WaitingFiles;
    bool ComeToFrontWaiting = false;
    // Where later starts hand over their files; told to stop once the program is ending.
    qv::win::SingleInstance* HandOvers = nullptr;
    bool OpeningWaitingFiles = false;
    QTimer WaitingFilesTimer;

    std::deque<std::function<void()>> StartupSteps;
    std::function<bool()> StartupStepOpen; // true while the last step's window is open
    QTimer StartupTimer;

    DECLARE_RESPONSE_TABLE(TZentorApp);
};
