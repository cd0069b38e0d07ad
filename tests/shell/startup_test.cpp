// Start-up: the settings file and the registry after a start, the first start of a new
// version, the command line with the file association, and the clean-up of leftover
// temporary files.
#include "platform/owl/dialog.h"
#include "platform/owl/inputdelivery.h"
#include "platform/owl/pumpstate.h"
#include "platform/owl/splash.h"
#include "platform/owl/windowguard.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/profile/registry.h"
#include "platform/win/services/help.h"
#include "resources/commandids.h"
#include "resources/stringtable.h"
#include "shell/crashreport.h"
#include "shell/fileassociation.h"
#include "shell/tempfiles.h"
#include "shell/tipofday.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/filestate.h"
#include "tests/support/lockholder.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QTimer>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string registryText(const char* path, const char* name) {
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    std::string text = "(missing)";
    if (!registry.ReadRegistryText(path, name, text))
        text = "(missing)";
    return text;
}

bool associationWritten() {
    for (const std::string& file : FileAssociationFiles())
        if (!std::filesystem::exists(file))
            return false;
    return true;
}

TEST_F(ShellTest, TheFirstStartWritesSettingsAndRegistryAndOpensTheExample) {
    showTipsAtStart = true;
    script.then([](TModalRequest& request) {
        auto& dialog = dynamic_cast<TDialogRequest&>(request);
        EXPECT_EQ(int(dialog.Dialog.GetResId()), 18030); // the tip of the day
        return IDCANCEL;
    });
    script.then([](TModalRequest& request) {
        auto& box = dynamic_cast<TMessageBoxRequest&>(request);
        EXPECT_EQ(box.Text, qv::res::LoadString(31747));
        EXPECT_EQ(box.Flags, unsigned(MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO));
        return IDNO;
    });
    start();
    // The tutorial is not installed: its help page shows instead, in front, while the
    // worksheet keeps the keyboard. The question waits until the page is closed.
    ASSERT_NE(qv::win::GetHelpWindow(), nullptr);
    EXPECT_TRUE(qv::win::GetHelpWindow()->source().toLocalFile().endsWith("19476.html"));
    EXPECT_EQ(qv::win::GetHelpWindow()->window()->parentWidget(), frame().GetHandle());
    EXPECT_EQ(script.messages.size(), 0u);
    EXPECT_TRUE(app->HasStartupStepsLeft());
    closeWelcome();
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_FALSE(app->HasStartupStepsLeft());

    const std::pair<const char*, const char*> options[] = {
        {"Registry", "1"}, {"ShowCalcBar", "1"}, {"AutoCheckVersion", "0"}};
    for (auto [key, value] : options)
        EXPECT_EQ(setting("OPTIONS", key), value) << key;
    EXPECT_EQ(setting("TipOfTheDay", "Pos"), "0"); // the tip just shown
    EXPECT_EQ(setting("TipOfTheDay", "Startup"), "1");

    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    EXPECT_EQ(registry.ReadRegistryInt("Software\\Quarvel", "RegTest", 0), 1u);
    const std::string installed = stageFolder();
    const std::pair<const char*, std::string> values[] = {
        {"InstallDir", installed},
        {"Version", "1.5.0.3"},
        {"VersionNumber", "13"},
        {"ExeFilePath", installed + "Quarvel"},
        {"HelpFilePath", installed + "Help/index.html"}};
    for (const auto& [name, value] : values)
        EXPECT_EQ(registryText("Software\\Quarvel\\Quarvel", name), value) << name;

    ASSERT_EQ(documents(), 1);
    // The example opens as an untitled copy of the shipped file.
    EXPECT_EQ(current()->GetFileName(), "");
    EXPECT_EQ(caption(0), "1 - MATH EDITOR");
    std::string text = current()->GetMathEditor()->GetWindowText();
    EXPECT_NE(text.find("Getting Started"), std::string::npos);
    EXPECT_EQ(text.find("[SETUP]"), std::string::npos); // the sections stay out of the text
    EXPECT_TRUE(associationWritten());
}

TEST_F(ShellTest, ALaterStartOpensANewDocumentAndAsksNothing) {
    script.answer(IDYES);
    start();
    closeWelcome();
    app.reset();
    // A check was made a moment ago, so this start does not check again.
    IniFile(settingsPath()).WriteInt("AUTOCHECK", "AutoCheckTime", static_cast<int>(time(nullptr)));
    start();
    EXPECT_EQ(setting("OPTIONS", "AutoCheckVersion"), "1");
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(caption(0), "1 - MATH EDITOR");
    EXPECT_EQ(current()->GetFileName(), "");
}

TEST_F(ShellTest, EachStartShowsTheNextTipAndANewVersionBeginsAgainAtTheFirst) {
    showTipsAtStart = true;
    std::vector<int> shown;
    auto expectTip = [&] {
        script.then([&shown](TModalRequest& request) {
            auto& dialog = dynamic_cast<TDialogRequest&>(request).Dialog;
            shown.push_back(dynamic_cast<TTipOfTheDayDialog&>(dialog).GetShownTip());
            return IDCANCEL;
        });
    };
    expectTip();
    script.answer(IDNO); // no automatic version check
    start();
    closeWelcome();
    for (int later = 0; later < 2; ++later) {
        app.reset();
        expectTip();
        start();
    }
    app.reset();
    CRegistryEdit registry;
    registry.root = HKEY_CURRENT_USER;
    registry.WriteRegistryText("Software\\Quarvel\\Quarvel", "Version", "1.0.0.0");
    expectTip();
    start();
    closeWelcome();
    EXPECT_EQ(shown, std::vector<int>({0, 1, 2, 0}));
    EXPECT_EQ(setting("TipOfTheDay", "Pos"), "0");
}

TEST_F(ShellTest, ACrashReportIsOfferedOnceAtTheNextStart) {
    std::filesystem::create_directories(std::filesystem::path(CrashReportPath()).parent_path());
    std::ofstream(CrashReportPath()) << "//=====\r\nEnd of report.\r\n\r\n";
    script.answer(IDNO);
    startAgain();
    ASSERT_EQ(script.messages.size(), 1u);
    std::string offer = qv::res::LoadString(31754);
    offer.replace(offer.find("%s"), 2, CrashReportPath());
    EXPECT_EQ(script.messages[0], offer);

    // Told once: the next start asks nothing, until a new report is appended.
    app.reset();
    start();
    EXPECT_EQ(script.messages.size(), 1u);
    app.reset();
    std::ofstream(CrashReportPath(), std::ios::app) << "//=====\r\nEnd of report.\r\n\r\n";
    script.answer(IDNO);
    start();
    EXPECT_EQ(script.messages.size(), 2u);
}

TEST_F(ShellTest, TheSplashGoesAsSoonAsTheFirstDocumentIsOpen) {
    startAgain();
    EXPECT_EQ(app->GetSplash(), nullptr); // nothing waits for its gauge
    EXPECT_EQ(documents(), 1);
    command(qv::cmd::FileNew);
    EXPECT_EQ(documents(), 2);
}

// The first document's notices (and its progress dialog) are not hidden behind the splash:
// it has gone before the file is opened.
TEST_F(ShellTest, TheSplashHasGoneWhenTheFirstDocumentsNoticeShows) {
    beReturningUser();
    showMessagesInBoxes();
    for (const std::string& argument : {scratch.path("nowhere.qvd"), std::string("/dev/zero")}) {
        bool splashShown = true;
        script.then([&](TModalRequest&) {
            splashShown = app->GetSplash() && app->GetSplash()->IsWindow();
            return IDOK;
        });
        start({argument});
        EXPECT_EQ(script.messages.size(), 1u) << argument;
        EXPECT_FALSE(splashShown) << argument;
        script.messages.clear();
        app.reset();
    }
}

// Another program holds the settings folder locked as the program starts: the splash shows
// while it waits, names the file after a few seconds, and the start goes on once the
// folder is free.
TEST_F(ShellTest, AStartWaitingForTheSettingsFolderShowsTheSplashAndNamesTheFile) {
    beReturningUser();
    keepTipsAway();
    const std::string folder = std::filesystem::path(settingsPath()).parent_path().string();
    pid_t holder = processHoldingLock(folder);
    ASSERT_GT(holder, 0);
    std::string shownAtFirst, shownLater;
    bool splashAtFirst = false;
    QTimer::singleShot(500, [&] {
        TSplashWindow* splash = TZentorApp::GetZentorApp()->GetSplash();
        splashAtFirst = splash && splash->GetHandle() && splash->GetHandle()->isVisible();
        shownAtFirst = splash ? splash->GetText() : std::string();
    });
    QTimer::singleShot(3600, [&] {
        if (TSplashWindow* splash = TZentorApp::GetZentorApp()->GetSplash())
            shownLater = splash->GetText();
        endProcess(holder);
        holder = -1;
    });
    app = std::make_unique<TZentorApp>(settingsPath(), std::vector<std::string>{}, stageFolder());
    app->InitInstance();
    if (holder > 0)
        endProcess(holder);
    EXPECT_TRUE(splashAtFirst);
    EXPECT_EQ(shownAtFirst, "");
    EXPECT_NE(shownLater.find(std::filesystem::path(settingsPath()).filename().string()),
              std::string::npos)
        << shownLater;
    EXPECT_NE(shownLater.find("another program"), std::string::npos) << shownLater;
    EXPECT_EQ(documents(), 1);
    EXPECT_EQ(app->GetSplash(), nullptr);
}

// The wait for a locked settings folder during start-up keeps windows drawn, but what waits
// for the program's own loop (a closed window's deletion) waits for the wait as well: it
// may run in the middle of a change of the settings.
TEST_F(ShellTest, WaitingForTheSettingsFolderRunsNothingThatWaitsForTheProgramsLoop) {
    beReturningUser();
    construct();
    // The waiter the application object set for its start.
    qv::win::FolderLockWaiter waiter = qv::win::setFolderLockWaiter({});
    qv::win::setFolderLockWaiter(waiter);
    ASSERT_TRUE(waiter);
    bool countedAsPumping = false;
    QMetaObject::invokeMethod(
        qApp, [&] { countedAsPumping = IsPumpingWaitingMessages(); }, Qt::QueuedConnection);
    auto* closed = new TWindow(nullptr);
    TWindowGuard going(closed);
    DeleteWindowLater(closed);

    EXPECT_TRUE(waiter(settingsPath(), 0));
    EXPECT_TRUE(countedAsPumping);
    EXPECT_NE(going.Get(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return going.Get() == nullptr; }, 10000));
}

TEST(CommandLine, TheFirstNameIsTheDocumentAndUnregisterEndsTheLine) {
    struct Case {
        std::vector<std::string> arguments;
        std::string document;
        bool unregister;
    };
    const Case cases[] = {
        {{}, "", false},
        {{"/u"}, "", true},
        {{"-UNREG", "/tmp/a.qvd"}, "", true},
        {{"/unregister"}, "", true},
        {{"/unregistered"}, "", false}, // not the beginning of the word
        {{"/tmp/a.qvd", "/tmp/b.qvd"}, "/tmp/a.qvd", false},
        {{"\"/tmp/with space.qvd\""}, "/tmp/with space.qvd", false},
        {{"/tmp/a.qvd", "-u"}, "/tmp/a.qvd", true},
        {{"-x", "/tmp/a.qvd"}, "/tmp/a.qvd", false},
    };
    for (const Case& c : cases) {
        TCommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.DocumentArgument, c.document) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(line.Unregister, c.unregister) << ::testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(ParseCommandLine({"notes.qvd"}).DocumentArgument,
              (std::filesystem::current_path() / "notes.qvd").string());
}

TEST_F(ShellTest, UnregisterRemovesTheAssociationAndRegistersNothing) {
    construct().ProcessCmdLine({});
    ASSERT_TRUE(associationWritten());
    std::string entry = scratch.read("data/applications/quarvel.desktop");
    EXPECT_NE(entry.find("Exec=\"" + stageFolder() + "Quarvel\" %f"), std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-quarvel-document;"), std::string::npos);
    EXPECT_NE(scratch.read("data/mime/packages/quarvel-document.xml").find("*.qvd"),
              std::string::npos);

    app->ProcessCmdLine({"/U"});
    for (const std::string& file : FileAssociationFiles())
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST_F(ShellTest, AMissingDocumentArgumentIsReportedAndANewDocumentOpens) {
    beReturningUser();
    std::string missing = scratch.path("nowhere.qvd");
    script.answer(IDOK);
    start({missing});
    EXPECT_EQ(script.messages,
              std::vector<std::string>{"The file \"" + missing + "\" could not be found!"});
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(caption(0), "1 - MATH EDITOR");
}

TEST_F(ShellTest, ADocumentArgumentThatIsNoFileIsRefusedAndANewDocumentOpens) {
    beReturningUser();
    showMessagesInBoxes();
    ASSERT_EQ(mkfifo(scratch.path("pipe.qvd").c_str(), 0600), 0);
    for (const std::string& argument : {std::string("/dev/zero"), scratch.path("pipe.qvd")}) {
        script.messages.clear();
        script.answer(IDOK);
        start({argument});
        EXPECT_EQ(script.messages,
                  std::vector<std::string>{"File \" " + argument +
                                           " \" Could Not Be Opened! It is not a regular file "
                                           "(it is a folder, a device or a pipe)."});
        ASSERT_EQ(documents(), 1) << argument;
        EXPECT_EQ(caption(0), "1 - MATH EDITOR");
        app.reset();
    }
}

// Makes `path` a pipe or a folder: a name that no reader takes for a file.
void makeNoRegularFile(const std::string& path, bool pipe) {
    std::filesystem::remove_all(path);
    if (pipe)
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else
        std::filesystem::create_directory(path);
}

// A settings file that is no regular file is not read: the program starts with its
// defaults and says which file it could not read, and why.
TEST_F(ShellTest, ASettingsFileThatIsNoRegularFileIsNamedInANoticeAndDefaultsAreUsed) {
    beReturningUser();
    showMessagesInBoxes();
    showTipsAtStart = true; // nothing may write the settings before the start
    const std::string settings = settingsPath();
    for (bool pipe : {true, false}) {
        makeNoRegularFile(settings, pipe);
        script.messages.clear();
        script.answer(IDOK);
        // Then what the defaults ask at start-up: whether to check for updates.
        script.answer(IDNO);
        start();
        ASSERT_EQ(script.messages.size(), 2u);
        EXPECT_EQ(script.messages.front(),
                  "The settings file \"" + settings +
                      "\" could not be read. It is not a regular file (it is a folder, a device "
                      "or a pipe). Quarvel starts with its default settings.");
        EXPECT_EQ(documents(), 1);
        app.reset();
        std::filesystem::remove_all(settings);
    }
}

// A settings file marked read only is the user's wish to keep the settings as they are: the
// start, a changed option, the saved options and the exit leave it as it was (its bytes, its
// inode, its mark), and say nothing about it, as the writers of the settings ignore a write
// that fails.
TEST_F(ShellTest, ASettingsFileMarkedReadOnlyIsLeftAsItIsFromStartToExit) {
    beReturningUser();
    showMessagesInBoxes();
    const std::string settings = settingsPath();
    ASSERT_EQ(chmod(settings.c_str(), 0444), 0);
    const FileState before = fileStateOf(settings);
    start();
    EXPECT_EQ(fileStateOf(settings), before) << "after the start";
    command(qv::cmd::Sound);
    client().SaveOptions();
    EXPECT_EQ(fileStateOf(settings), before) << "after the options were changed and saved";
    app.reset();
    EXPECT_EQ(fileStateOf(settings), before) << "after the exit";
    EXPECT_EQ(script.messages, std::vector<std::string>{});
}

// A registry file that is no regular file is neither read nor written: the program starts
// without the values it keeps there and says so in one notice that names the file, instead
// of the registry's own boxes and the failed test's.
TEST_F(ShellTest, ARegistryFileThatIsNoRegularFileIsNamedInOneNoticeAndLeftAsItIs) {
    beReturningUser();
    showMessagesInBoxes();
    const std::string registry = qv::win::registryFileOf(HKEY_CURRENT_USER);
    for (bool pipe : {true, false}) {
        makeNoRegularFile(registry, pipe);
        script.messages.clear();
        script.answer(IDOK);
        start();
        EXPECT_EQ(script.messages,
                  std::vector<std::string>{
                      "The registry file \"" + registry +
                      "\" could not be read. It is not a regular file (it is a folder, a device "
                      "or a pipe). Quarvel starts without the values it keeps there, and leaves "
                      "the file as it is."});
        EXPECT_EQ(documents(), 1);
        EXPECT_EQ(setting("OPTIONS", "Registry"), "0");
        EXPECT_EQ(std::filesystem::status(registry).type(),
                  pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
        app.reset();
    }
    std::filesystem::remove_all(registry);
}

TEST_F(ShellTest, StartUpRemovesTheTemporariesThatInterruptedSavesOfRecentFilesLeft) {
    scratch.write("work/orbit.qvd", "r = 2\r\n");
    IniFile(settingsPath()).WriteString("Recent Files", "File1", scratch.path("work/orbit.qvd"));
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string left = "work/.orbit.qvd." + std::to_string(gone) + ".3.tmp";
    // A save in progress holds its temporary's lock, whatever its name's process id.
    const std::string live = "work/.orbit.qvd." + std::to_string(gone) + ".4.tmp";
    scratch.write(left, "half a save");
    scratch.write(live, "a save in progress");
    const int saving = ::open(scratch.path(live).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(saving, LOCK_EX), 0);
    startAgain();
    EXPECT_FALSE(std::filesystem::exists(scratch.path(left)));
    EXPECT_EQ(scratch.read(live), "a save in progress");
    ::close(saving);
    EXPECT_EQ(scratch.read("work/orbit.qvd"), "r = 2\r\n");
}

TEST_F(ShellTest, AQuotedDocumentArgumentOpens) {
    scratch.write("my notes.qvd", "x = 5\r\n[SETUP]\r\nAngleType=0\r\n");
    startAgain({"\"" + scratch.path("my notes.qvd") + "\""});
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(current()->GetFileName(), scratch.path("my notes.qvd"));
    EXPECT_EQ(current()->GetMathEditor()->GetWindowText(), "x = 5\r\n");
    EXPECT_TRUE(associationWritten());
}

// A name that ends in a blank is the file's own name here, not one to be trimmed.
TEST_F(ShellTest, ADocumentArgumentWhoseNameEndsInABlankOpens) {
    scratch.write("notes.qvd ", "y = 6\r\n[SETUP]\r\nAngleType=0\r\n");
    startAgain({scratch.path("notes.qvd ")});
    EXPECT_EQ(script.messages, std::vector<std::string>());
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(current()->GetFileName(), scratch.path("notes.qvd "));
    EXPECT_EQ(current()->GetMathEditor()->GetWindowText(), "y = 6\r\n");
}

// Keys typed while the program starts, before its first document is open (the main window
// has them while nothing in it can take them), go into that document's editor once it is
// open, in their order.
TEST_F(ShellTest, KeysTypedBeforeTheFirstDocumentIsOpenGoIntoItsEditor) {
    scratch.write("typed.qvd", "x = 5\r\n");
    beReturningUser();
    construct({scratch.path("typed.qvd")});
    QWidget early; // what has the keyboard as the start begins
    for (QChar letter : QStringLiteral("y=1;")) {
        const int key = letter.toUpper().unicode();
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(&early,
                                        new QKeyEvent(type, key, Qt::NoModifier, QString(letter)));
    }
    app->InitInstance();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(documents(), 1);
    EXPECT_EQ(current()->GetMathEditor()->GetWindowText(), "y=1;x = 5\r\n");
}

TEST_F(ShellTest, OnlyTheWorksheetsLeftoverTemporaryFilesAreRemoved) {
    std::string folder = DocumentTempFolder();
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::string made = CreateDocumentTempFile();
    std::string name = std::filesystem::path(made).filename().string();
    EXPECT_TRUE(name.starts_with("Qvd") && name.ends_with(".TMP") && name.size() == 11) << name;

    const std::pair<const char*, bool> files[] = {{"Qvd1A2B.TMP", true},  {"QVDFFFF.TMP", true},
                                                  {"qvd1a2b.tmp", false}, {"Qvd1A2B.tmp", false},
                                                  {"qvd1A2B.TMP", false}, {"notes.TMP", false},
                                                  {"Qvd.txt", false}};
    for (auto [file, removed] : files) {
        std::ofstream(folder + file) << "x";
        EXPECT_EQ(IsLeftoverTempFileName(file), removed) << file;
    }
    std::filesystem::create_directory(folder + "Qvd0000.TMP"); // a folder stays
    std::ofstream(scratch.path("tmp/Qvd9999.TMP")) << "x";     // outside the private folder

    EXPECT_EQ(RemoveAllTempFiles(), 3);
    EXPECT_FALSE(std::filesystem::exists(made));
    for (auto [file, removed] : files)
        EXPECT_EQ(std::filesystem::exists(folder + file), !removed) << file;
    EXPECT_TRUE(std::filesystem::is_directory(folder + "Qvd0000.TMP"));
    EXPECT_TRUE(std::filesystem::exists(scratch.path("tmp/Qvd9999.TMP")));
}

TEST_F(ShellTest, ATemporaryFolderThatOthersCanEnterIsNotUsed) {
    std::string folder = scratch.path("tmp/Quarvel-" + std::to_string(getuid()));
    std::filesystem::create_directory(folder);
    chmod(folder.c_str(), 0777);
    EXPECT_EQ(DocumentTempFolder(), "");
    EXPECT_EQ(CreateDocumentTempFile(), "");
}

} // namespace
