/*
 * Builds and tears down the application object and binds the sound, help and recent-file commands
 * to their handlers. The constructor works in a fixed order: the folders come from the program
 * folder, the options from the settings file, and the version stored in the registry is read
 * before this start overwrites it. The outcome of the registry test decides both the stored
 * "Registry" option and whether this counts as the first start of a new version. The destructor
 * lets go of windows, cursors and help while the settings are still open, so the custom colours
 * can be saved on the way out.
 */
#include "shell/mainapplication.h"

#include "platform/mapm/m_apm.h"
#include "platform/owl/splash.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/privateprofile.h"
#include "platform/win/profile/registry.h"
#include "platform/win/services/help.h"
#include "qvcommon/registryeditor.h"
#include "qvcommon/settingsfile.h"
#include "qvcommon/userlibrary.h"
#include "resources/commandids.h"
#include "resources/helptopicids.h"
#include "resources/stringids.h"
#include "shell/mainframe.h"
#include "shell/progressdialog.h"
#include "shell/version.h"

namespace cmd = qv::cmd;

// The recent-file range includes both ends, hence the "- 1", and hands the command's id to
// CmFileSelected, so one handler serves the whole list.
DEFINE_RESPONSE_TABLE1(TZentorApp, TApplication)
EV_COMMAND(cmd::Sound, CmMessageBeep), EV_COMMAND_ENABLE(cmd::Sound, CeMessageBeep),
    EV_COMMAND(cmd::ContextHelp, CmContextHelp), EV_COMMAND(cmd::HelpContents, CmHelpContents),
    EV_COMMAND(cmd::HelpMathFunctions, CmHelpMathFunctions),
    EV_COMMAND(cmd::HelpIndex, CmHelpClick), EV_COMMAND(cmd::HelpKey, CmHelpClick),
    EV_COMMAND(cmd::HelpUsing, CmHelpClick), EV_COMMAND(cmd::HelpAbout, CmHelpAbout),
    EV_COMMAND_HELP(cmd::TipOfTheDay, CmTipOfTheDay, qv::help::TipOfTheDay),
    EV_COMMAND_HELP(cmd::CheckVersion, CmCheckVersion, qv::help::CheckVersion),
    EV_COMMAND_RANGE_AND_ID(cmd::RecentFile0, cmd::RecentFile0 + cmd::RecentFileCount - 1,
                            CmFileSelected),
    END_RESPONSE_TABLE;

namespace {

constexpr const char* registryKey = "Software\\Quarvel\\Quarvel";

// The recent-file list lives in the settings file, section "Recent Files", keys File1 ...
TRecentFiles::TStore recentFileStore(const std::string& settingsPath) {
    // The store is built for a base class, before the Settings member exists. Both functions
    // therefore keep their own copy of the path and open the file themselves at each call.
    return {[settingsPath] {
                IniFile settings(settingsPath);
                std::vector<std::string> files;
                for (int i = 1; i <= cmd::RecentFileCount; ++i) {
                    std::string file =
                        settings.GetString("Recent Files", "File" + std::to_string(i), "");
                    // Empty entries are skipped, so gaps close up: File1 "a", File2 missing and
                    // File3 "b" load as "a", "b".
                    if (!file.empty())
                        files.push_back(file);
                }
                return files;
            },
            [settingsPath](const std::vector<std::string>& files) {
                // The old section goes first. Otherwise, saving three files over a list of five
                // would leave the old File4 and File5 behind.
                qv::win::deleteProfileSection(settingsPath, "Recent Files");
                IniFile settings(settingsPath);
                for (std::size_t i = 0; i < files.size(); ++i)
                    settings.WriteString("Recent Files", "File" + std::to_string(i + 1), files[i]);
            }};
}

} // namespace

TZentorApp::TZentorApp(const std::string& settingsPath, std::vector<std::string> arguments,
                       const std::string& programFolder)
    : TApplication("Quarvel", std::move(arguments)),
      TRecentFiles(10, recentFileStore(settingsPath)), SettingsPath(settingsPath),
      Settings(std::make_unique<IniFile>(settingsPath)), ExceptionHandler(CrashReportPath()),
      ProgramFolder(programFolder) {
    // The start writes settings and registry entries before its main window is up.
    qv::win::setFolderLockWaiter([this](const std::string& file, int waitedMs) {
        // The waiter holds `this`, so the destructor has to unset it.
        return WaitForSettingsFolder(file, waitedMs);
    });
    // DetermineFolders joins names by plain concatenation, so the slash must be in place before it
    // runs: "/opt/q" would otherwise give "/opt/qHelp/".
    CheckTrailingSlash(ProgramFolder);
    DetermineFolders();
    ReadOptions();
    // Reading as text with an empty default tells a missing key from a stored number, so a
    // position already saved is kept.
    if (Settings->GetString("TipOfTheDay", "Pos", "").empty())
        Settings->WriteInt("TipOfTheDay", "Pos", -1);
    // ShowStartupTip takes a missing key as 0, so this 1 is what turns the tip on for new
    // settings. A 0 already stored stays.
    if (Settings->GetString("TipOfTheDay", "Startup", "").empty())
        Settings->WriteInt("TipOfTheDay", "Startup", 1);
    GetCustomColors();

    // The version that ran last for this user, before this start writes its own.
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    std::string versionBefore;
    // Must come before WriteRegistryAppData, which overwrites this same value; read afterwards, it
    // would name the running version.
    registry.ReadRegistryText(registryKey, "Version", versionBefore);
    // A registry file that cannot be read (a folder, a pipe, a device, a file too large) is
    // left as it is and named in one notice once the main window is up: a test write would
    // only add the registry's own boxes, which do not name it.
    RegistryFileRefusal = qv::win::unreadableFileError(qv::win::registryFileOf(HKEY_CURRENT_USER));
    // A refused registry file short-circuits the test, so TestRegistry runs only when the file
    // could be read.
    bool registryWorks = RegistryFileRefusal == 0 && TestRegistry();
    if (registryWorks) {
        Settings->WriteInt("OPTIONS", "Registry", 1);
        WriteRegistryAppData();
    } else {
        Settings->WriteInt("OPTIONS", "Registry", 0);
        // Only a failed test is told here; a refused file has its own notice later.
        if (RegistryFileRefusal == 0)
            DispMessageBox(nullptr, qv::str::RegistryTestFailedComputer, qv::str::ProgramName,
                           MB_TASKMODAL | MB_ICONINFORMATION);
    }
    // Without a working registry the version cannot be remembered, and an empty versionBefore
    // would make every start look like the first.
    FirstStartOfNewVersion = registryWorks && DetermineFirstStart(versionBefore);
    if (FirstStartOfNewVersion)
        Settings->WriteInt("OPTIONS", "ShowCalcBar", 1);

    // The timers are only set up here, not started. They are members, so the connections, whose
    // lambdas hold `this`, end with the object.
    ProgressTimer.setInterval(50);
    QObject::connect(&ProgressTimer, &QTimer::timeout, [this] { IncProgressDialog(); });
    StartupTimer.setInterval(250);
    QObject::connect(&StartupTimer, &QTimer::timeout, [this] { RunStartupSteps(); });
    // Being single-shot, this timer must be started again for each further look at the waiting
    // files.
    WaitingFilesTimer.setSingleShot(true);
    QObject::connect(&WaitingFilesTimer, &QTimer::timeout, [this] { OpenWaitingFiles(); });
}

TZentorApp::~TZentorApp() {
    Closing = true;
    qv::win::setFolderLockWaiter(nullptr);
    KillProgressTimer();
    // The progress dialog is a child of the main window: it goes first.
    ProgressDialog.reset();
    Splash.reset();
    // Frame and Client are plain pointers to windows; they are cleared along with the main window
    // so that the steps below cannot reach it through them.
    SetMainWindow(nullptr);
    Frame = nullptr;
    Client = nullptr;
    // Settings is still alive here, since members are destroyed only after the destructor's body.
    SaveCustomColors();
    KillHelpCursor();
    KillNoteCursor();
    qv::win::CloseHelpWindows();
    FreeHtmlHelp();
    m_apm_free_all_mem();
}

TZentorApp* TZentorApp::GetZentorApp() {
    // The cast gives null when there is no application object or it is of another type, so callers
    // must be ready for null.
    return dynamic_cast<TZentorApp*>(GetApplicationObject());
}

void TZentorApp::DetermineFolders() {
    HelpFolder = ProgramFolder + "Help/";
    ExamplesFolder = ProgramFolder + "Examples";
    TutorialsFolder = ProgramFolder + "Tutorials";
    LibraryFolder = ProgramFolder + "Library/";
    BinFolder = ProgramFolder + "Bin/";
    // The "::" matters: the member of the same name returns UserDataFolder itself, which is still
    // empty at this point.
    UserDataFolder = ::GetAppDataDir();
    // The folder must exist before PrepareUserLibrary is given it.
    if (!DoesDirectoryExist(UserDataFolder))
        CreatePath(UserDataFolder);
    UserLibraryFolder = PrepareUserLibrary(LibraryFolder, UserDataFolder);
}

bool TZentorApp::IsInstallationFile(const std::string& path) const {
    // The subfolders are tested separately, although their names lie under ProgramFolder, because
    // one may be a link to a place outside it.
    for (const std::string* folder : {&ProgramFolder, &HelpFolder, &ExamplesFolder,
                                      &TutorialsFolder, &LibraryFolder, &BinFolder})
        if (IsPathInside(path, *folder))
            return true;
    return false;
}

void TZentorApp::ReadOptions() {
    SoundOn = Settings->GetInt("OPTIONS", "Sound", 1) != 0;
    IncrementalVariables = Settings->GetInt("OPTIONS", "IncrementalVariables", 1) != 0;
    FlatButtons = Settings->GetInt("OPTIONS", "FlatButtons", 0) != 0;
    // HandleKeyDown lets "=" evaluate a worksheet line only when this is 2.
    CalculationMethod = Settings->GetInt("OPTIONS", "CalculationMethod", 1);
    SquareFunctionBrackets = Settings->GetInt("OPTIONS", "UseSquareFunctionBrackets", 0) != 0;
}

// The first start of this version for this user: the registry names no version yet, or an
// older one.
bool TZentorApp::DetermineFirstStart(const std::string& versionBefore) const {
    // The empty text is tested first, so IsNewerVersion is only asked about a version that was
    // really stored.
    return versionBefore.empty() || IsNewerVersion(versionBefore, qv::ProgramVersion);
}

bool TZentorApp::TestRegistry() {
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    return registry.TestRegistry();
}

void TZentorApp::WriteRegistryAppData() {
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    std::string helpFile = HelpFolder + "index.html";
    registry.WriteRegistryText(registryKey, "InstallDir", ProgramFolder);
    registry.WriteRegistryText(registryKey, "Version", qv::ProgramVersion);
    registry.WriteRegistryText(registryKey, "VersionNumber", qv::ProgramVersionNumber);
    registry.WriteRegistryText(registryKey, "ExeFilePath", ProgramFolder + ProgramFileName);
    // An empty path is written when the help file is missing, replacing one left by an earlier
    // start.
    registry.WriteRegistryText(registryKey, "HelpFilePath",
                               DoesFileExist(helpFile) ? helpFile : std::string());
}

bool TZentorApp::CanClose() {
    // The base class may refuse; nothing has been changed by then, and the program runs on as
    // before.
    if (!TApplication::CanClose())
        return false;
    Closing = true;
    EndHandOvers();
    if (HelpOpened)
        RunHtmlHelp(HH_CLOSE_ALL);
    return true;
}

void TZentorApp::CloseSplash() {
    Splash.reset();
}

void TZentorApp::GetCustomColors() {
    for (int i = 0; i < NumCustomColors; ++i) {
        COLORREF color = RGB(255, 255, 255);
        // White serves both as the default for a missing key and as the starting value. Keys count
        // from 1, so CustomColors[0] is CustColor1 and the last, index 15, is CustColor16.
        Settings->GetColor("Custom Colors", "CustColor" + std::to_string(i + 1), RGB(255, 255, 255),
                           color);
        CustomColors[i] = TColor(color);
    }
}

void TZentorApp::SaveCustomColors() const {
    for (int i = 0; i < NumCustomColors; ++i) {
        const TColor& color = CustomColors[i];
        // Stored as decimal "red,green,blue", so white becomes "255,255,255". The method can be
        // const because only the object behind the Settings pointer changes.
        Settings->WriteString("Custom Colors", "CustColor" + std::to_string(i + 1),
                              std::to_string(color.Red()) + "," + std::to_string(color.Green()) +
                                  "," + std::to_string(color.Blue()));
    }
}
