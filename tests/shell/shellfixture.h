// The program started inside a test: HOME, the user's configuration and data folders and
// the temporary folder point into the test's scratch folder, the program's folders are
// those of the build's stage folder, and every modal step goes to the test's script.
#pragma once

#include "numerics/messagesink.h"
#include "platform/owl/application.h"
#include "platform/owl/editfile.h"
#include "platform/owl/listbox.h"
#include "platform/win/services/desktopmessages.h"
#include "platform/win/services/help.h"
#include "qvcommon/inifile.h"
#include "qvcommon/registryeditor.h"
#include "qvcommon/settingsfile.h"
#include "shell/documentclient.h"
#include "shell/documentframe.h"
#include "shell/documenthub.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/version.h"
#include "tests/support/modalscript.h"
#include "tests/support/scratchfolder.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        scratch.becomeHome();
        std::filesystem::create_directories(scratch.path("tmp"));
        setenv("TMPDIR", scratch.path("tmp").c_str(), 1);
        TApplication::EnsureQtApplication();
    }
    ~ShellTest() override {
        app.reset();
        temporaryFolder.reset();
        qv::setMessageSink(sinkBefore);
    }

    // The messages of the program's lower layers go to the desktop's boxes, as in the
    // program, and so to the test's script.
    void showMessagesInBoxes() const { qv::win::InstallDesktopMessageSink(); }

    static std::string stageFolder() { return std::string(QV_STAGE_DIR) + "/"; }
    std::string settingsPath() const { return LocateSettingsFile(GetAppDataDir(), stageFolder()); }

    // The program as this user left it after an earlier start of this version: no first
    // start, the update question answered.
    void beReturningUser() const {
        CRegistryEdit registry;
        registry.root = HKEY_CURRENT_USER;
        registry.WriteRegistryText("Software\\Quarvel\\Quarvel", "Version", qv::ProgramVersion);
        IniFile(settingsPath()).WriteInt("OPTIONS", "AutoCheckVersion", 0);
        keepTipsAway();
    }
    // Unless a test sets showTipsAtStart, the tip of the day does not show at start-up.
    void keepTipsAway() const {
        if (showTipsAtStart)
            return;
        IniFile settings(settingsPath());
        if (settings.GetString("TipOfTheDay", "Startup", "").empty())
            settings.WriteInt("TipOfTheDay", "Startup", 0);
    }

    // Constructs the application object (its start-up up to the message loop). The tip of
    // the day shows at start-up only in tests that set showTipsAtStart.
    TZentorApp& construct(std::vector<std::string> arguments = {}) {
        keepTipsAway();
        app = std::make_unique<TZentorApp>(settingsPath(), std::move(arguments), stageFolder());
        return *app;
    }
    // Constructs and sets up the program, as the message loop's start does.
    TZentorApp& start(std::vector<std::string> arguments = {}) {
        construct(std::move(arguments));
        app->InitInstance();
        QApplication::processEvents();
        return *app;
    }
    // Closes the first start's welcome page, so that the start-up steps held back until
    // then (the Quick Graph utility, the questions) run.
    void closeWelcome() const {
        qv::win::CloseHelpWindows();
        app->RunStartupSteps();
    }
    // A later start of a program that was used before.
    TZentorApp& startAgain(std::vector<std::string> arguments = {}) {
        beReturningUser();
        return start(std::move(arguments));
    }

    TZentorClient& client() const { return *app->GetClient(); }
    TZentorFrame& frame() const { return *app->GetFrame(); }
    TDocumentHub* current() const { return client().GetCurrentComLineWindow(); }
    int documents() const { return client().GetComLineCount(); }
    std::string caption(int index) const {
        TDocumentFrame* child = client().GetComLineChild(index);
        return child ? child->GetCaption() : std::string();
    }
    // Routes a command as the menu bar does: from the frame's command target.
    void command(int id) const { frame().GetCommandTarget()->RouteCommand(id); }
    // Lets the frame's idle work run (enablers, the line number).
    void idle() const {
        QApplication::processEvents();
        app->IdleAction(0);
    }
    std::string setting(const char* section, const char* key) const {
        return IniFile(settingsPath()).GetString(section, key, "(missing)");
    }

    // The temporary folder of the process comes back when the test ends.
    struct TemporaryFolderKeeper {
        const char* previous = std::getenv("TMPDIR");
        std::string saved = previous ? previous : "";
        void reset() const {
            if (previous)
                setenv("TMPDIR", saved.c_str(), 1);
            else
                unsetenv("TMPDIR");
        }
    } temporaryFolder;
    bool showTipsAtStart = false;
    qv::MessageSink* sinkBefore = qv::messageSink();
    ScratchFolder scratch;
    ModalScript script;
    std::unique_ptr<TZentorApp> app;
};
