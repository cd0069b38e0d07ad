// Start-up of the application object: the main window with its splash, the instance
// set-up, the command line, the file association, the first document and the first start
// of a new version.
#include "numerics/messagesink.h"
#include "platform/mapm/m_apm.h"
#include "platform/owl/editfile.h"
#include "platform/owl/pumpstate.h"
#include "platform/owl/splash.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/registry.h"
#include "platform/win/services/help.h"
#include "resources/pictureids.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/crashoffer.h"
#include "shell/documentclient.h"
#include "shell/documenthub.h"
#include "shell/fileassociation.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTextBrowser>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// How long a start waits for a locked settings folder before the splash names the file.
constexpr int settingsLockNoticeMs = 3000;
constexpr const char* welcomeTutorial = "TUTORIAL_0-OPEN_TUTORIALS_EXAMPLES_AND_FIND_HELP.wmv";
// The program that opens a file with the program the desktop associates with it.
constexpr const char* desktopOpener = "/usr/bin/xdg-open";

// A settings or registry file that is there but cannot be read (`error`, see
// unreadableFileError) leaves the program without what it holds: the user is told which
// file it was and why, in notice `noticeId` ("%s" the file, then "%s" the reason).
void tellUnreadable(const std::string& path, int error, int noticeId) {
    if (error == 0)
        return;
    const std::string reason = qv::win::refusalReason(error);
    std::string notice;
    qv::res::FillTexts(qv::res::LoadString(noticeId),
                       {path.c_str(), reason.empty() ? "" : (" " + reason).c_str()}, notice);
    qv::showMessage(notice, qv::res::LoadString(qv::str::FileAccess), qv::MB_ICONEXCLAMATION);
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void TZentorApp::ShowSplash() {
    if (Splash)
        return;
    Splash = std::make_unique<TSplashWindow>(qv::pic::Splash, 250, 325,
                                             TSplashWindow::ShrinkToFit | TSplashWindow::MakeGauge |
                                                 TSplashWindow::MakeStatic,
                                             0, "Loading Quarvel");
    Splash->Create();
    if (QWidget* splash = Splash->GetHandle()) {
        splash->adjustSize();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            splash->move(screen->availableGeometry().center() - splash->rect().center());
    }
    Splash->Show(SW_SHOW);
}

bool TZentorApp::WaitForSettingsFolder(const std::string& file, int waitedMs) {
    // Once the start is over, a wait pumps nothing: the program's own work would run
    // inside whatever change of the settings is waiting.
    if (!StartingUp)
        return true;
    // A change of the settings is waiting: what waits for the program's own loop (a
    // deletion, a handed-over file) waits for this wait too, also while the splash first
    // shows, which lets waiting events run.
    TPumpingWaitingMessages pumping;
    ShowSplash();
    if (waitedMs >= settingsLockNoticeMs) {
        const std::filesystem::path path(file);
        const std::string text = "Waiting for " + path.filename().string() + " in " +
                                 path.parent_path().string() + ": another program is changing it.";
        if (Splash->GetText() != text)
            Splash->SetText(text.c_str());
    }
    // Drawn, while the keys and clicks wait for the program.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void TZentorApp::InitMainWindow() {
    // The splash advances while the client sets itself up, and goes when that is done.
    ShowSplash();
    QCoreApplication::processEvents(); // drawn now, before the frame is built

    if (CmdShow != SW_HIDE && CmdShow != SW_SHOWMINNOACTIVE)
        CmdShow = SW_SHOWMAXIMIZED;
    Client = new TZentorClient(*this);
    Frame = new TZentorFrame(GetName().c_str(), 1004, *Client, true);
    Frame->SetIcon(qv::pic::ProgramIcon);
    // The size a maximized frame has, also where no window manager maximizes it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        Frame->Attr.X = area.x();
        Frame->Attr.Y = area.y();
        Frame->Attr.W = area.width();
        Frame->Attr.H = area.height();
    }
    SetMainWindow(Frame);
}

void TZentorApp::InitInstance() {
    {
        // Keys typed from the moment the main window shows until the first document is
        // open are meant for that document: they wait for its editor, also while it loads.
        HoldTypedKeys();
        const auto released = qScopeGuard([this] { ReleaseTypedKeys(); });
        TApplication::InitInstance();
        qv::win::SetHelpWindowOwner(Frame->GetHandle());
        InitCSH();
        HtmlHelpAvailable = LoadHtmlHelp();
        PlayWaveFile(Frame, "Quarvel.wav");
        if (const char* caption = qv::res::LoadString(qv::str::ProgramName))
            Frame->SetCaption(caption);
        // The main window is up: the splash goes before anything asks the user or shows the
        // first file's progress (it stays in front of every window), and nothing waits for its
        // gauge.
        CloseSplash();
        ProcessCmdLine(GetArguments());
        // Saves that were cut off leave their temporaries beside the documents they replaced.
        for (const std::string& file : GetFiles())
            qv::win::removeAbandonedTemporaries(file);
        OpenFirstDocument();
    }
    tellUnreadable(GetSettingsPath(), qv::win::unreadableFileError(GetSettingsPath()),
                   qv::str::SettingsFileCouldNotRead);
    tellUnreadable(qv::win::registryFileOf(HKEY_CURRENT_USER), RegistryFileRefusal,
                   qv::str::RegistryFileCouldNotRead);
    // A new version starts its tips from the first one; the tip shown now moves the
    // position on, so the next start shows the tip after it.
    if (FirstStartOfNewVersion)
        Settings->WriteInt("TipOfTheDay", "Pos", -1);
    ShowStartupTip();
    if (FirstStartOfNewVersion)
        RunFirstStartSteps();
    m_apm_trim_mem_usage();
    StartupSteps.push_back([this] { OfferCrashReport(*this); });
    StartupSteps.push_back([this] { AskAutoCheckVersion(); });
    OpenWaitingFiles(); // handed over while the program was starting
    StartingUp = false;
    CloseSplash(); // brought back by a wait for the settings folder since
    RunStartupSteps();
}

void TZentorApp::RunStartupSteps() {
    while (!StartupSteps.empty() && !Closing) {
        if (StartupStepOpen && StartupStepOpen()) {
            StartupTimer.start();
            return;
        }
        StartupStepOpen = nullptr;
        std::function<void()> step = std::move(StartupSteps.front());
        StartupSteps.pop_front();
        step();
    }
    StartupTimer.stop();
}

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TCommandLine result;
    TCmdLine line(arguments);
    for (auto kind = line.NextToken(); kind != TCmdLine::Done; kind = line.NextToken()) {
        if (kind == TCmdLine::Option) {
            std::string option = lowerCase(line.GetToken());
            if (!option.empty() && std::string_view("unregister").starts_with(option)) {
                result.Unregister = true;
                return result;
            }
        } else if (kind == TCmdLine::Name && result.DocumentArgument.empty()) {
            std::string name = line.GetToken();
            if (!name.empty() && name.front() == '"')
                name.erase(0, 1);
            if (!name.empty() && name.back() == '"')
                name.pop_back();
            std::error_code error;
            std::filesystem::path absolute = std::filesystem::absolute(name, error);
            result.DocumentArgument = error || name.empty() ? name : absolute.string();
        }
    }
    return result;
}

void TZentorApp::ProcessCmdLine(const std::vector<std::string>& arguments) {
    TCommandLine line = ParseCommandLine(arguments);
    DocumentArgument = line.DocumentArgument;
    if (line.Unregister)
        UnRegisterInfo();
    else
        RegisterInfo();
}

void TZentorApp::RegisterInfo() {
    WriteFileAssociation(ProgramFolder + ProgramFileName);
}

void TZentorApp::UnRegisterInfo() {
    RemoveFileAssociation();
}

void TZentorApp::OpenFirstDocument() {
    if (!DocumentArgument.empty()) {
        // A file that is refused (reported by OpenFile) leaves a new document, as a
        // missing one does.
        if (DoesFileExist(DocumentArgument)) {
            if (Client->OpenFile(DocumentArgument.c_str()))
                return;
        } else {
            DispMessageBox(Frame, qv::str::FileCouldNotFound, DocumentArgument.c_str(),
                           qv::str::FindFile, MB_TASKMODAL | MB_ICONEXCLAMATION);
        }
    } else if (FirstStartOfNewVersion) {
        std::string example = ExamplesFolder + "/Getting Started.qvd";
        if (DoesFileExist(example)) {
            Client->OpenFile(example.c_str());
            return;
        }
    }
    Client->CmFileNew();
}

void TZentorApp::RunFirstStartSteps() {
    if (Settings->GetInt("OPTIONS", "PlayedWelcomeTutorial", 0) != 0)
        return;
    // The welcome page and the Quick Graph utility come up together; the questions after
    // them wait until both are closed. Closing the page opens nothing.
    StartupSteps.push_back([this] {
        if (!PlayWelcomeTutorial()) {
            qv::win::ShowNextHelpWithoutActivating();
            if (CallContextHelp(19476))
                ShowWelcomeBesideWorksheet();
        }
        if (TDocumentHub* document = CurrentDocument())
            document->OpenQuickGraphUtility(nullptr, -1);
        StartupStepOpen = [this] {
            QTextBrowser* welcome = qv::win::GetHelpWindow();
            TDocumentHub* current = CurrentDocument();
            return (welcome && welcome->isVisible()) || (current && current->IsQuickGraphOpen());
        };
    });
}

void TZentorApp::ShowWelcomeBesideWorksheet() {
    QTextBrowser* welcome = qv::win::GetHelpWindow();
    QWidget* main = Frame ? Frame->GetHandle() : nullptr;
    if (!welcome || !main)
        return;
    // In front of the main window at its right, where the worksheet's lines are shortest;
    // the worksheet keeps the keyboard, so that the user can start typing at once.
    QRect area = main->geometry();
    welcome->move(std::max(area.left(), area.right() - welcome->frameGeometry().width() - 24),
                  area.top() + std::min(120, area.height() / 8));
    main->activateWindow();
    if (TDocumentHub* document = CurrentDocument())
        if (TEditFile* editor = document->GetMathEditor())
            editor->SetFocus();
}

int TZentorApp::CountTutorials() const {
    return DoesDirectoryExist(TutorialsFolder) ? GetNumFilesInPath(TutorialsFolder, "*.wmv") : 0;
}

bool TZentorApp::PlayWelcomeTutorial() {
    if (CountTutorials() == 0 || !DoesFileExist(desktopOpener))
        return false;
    if (DispMessageBox(Frame, qv::str::WouldLikeWatchBrief, qv::str::ProgramName,
                       MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) != IDYES) {
        Settings->WriteInt("OPTIONS", "PlayedWelcomeTutorial", 1);
        return false;
    }
    if (!ExecuteProcess(desktopOpener, {TutorialsFolder + "/" + welcomeTutorial}, 0))
        return false;
    Settings->WriteInt("OPTIONS", "PlayedWelcomeTutorial", 1);
    return true;
}

void TZentorApp::AskAutoCheckVersion() {
    int autoCheck = Settings->GetInt("OPTIONS", "AutoCheckVersion", -1);
    if (autoCheck == 1)
        CheckNewVersion(true);
    if (autoCheck != -1)
        return;
    int answer = DispMessageBox(Frame, qv::str::WouldLikeCheckPeriodically, qv::str::ProgramName,
                                MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO);
    Settings->WriteInt("OPTIONS", "AutoCheckVersion", answer == IDYES ? 1 : 0);
}

TDocumentHub* TZentorApp::CurrentDocument() const {
    return Client ? Client->GetCurrentComLineWindow() : nullptr;
}
