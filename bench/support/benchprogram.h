// The program started inside a benchmark, offscreen, as a returning user: HOME and the
// user's folders lie in a temporary folder, nothing waits for a person (every box and
// dialog is answered at once) and no sound plays. A benchmark keeps one to the end of the
// process (see keptToExit).
#pragma once

#include "platform/owl/modalhook.h"
#include "platform/win/services/desktopmessages.h"
#include "platform/win/services/sound.h"
#include "qvcommon/inifile.h"
#include "qvcommon/registryeditor.h"
#include "qvcommon/settingsfile.h"
#include "shell/documentclient.h"
#include "shell/mainapplication.h"
#include "shell/version.h"
#include "tools/programparts.h"
#include "worksheet/documentwindow.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class BenchProgram {
public:
    // `stage`: the folder of the staged program (its shipped files), with a final slash.
    explicit BenchProgram(const std::string& stage) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root = pattern;
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::filesystem::create_directories(root / "home");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TApplication::EnsureQtApplication();
        InstallProgramParts();
        qv::setMessageSink(&sink);
        SetModalHook([](TModalRequest&) { return IDOK; });
        qv::win::SetWaveObserver([](const std::string&) {});

        const std::string settings = LocateSettingsFile(GetAppDataDir(), stage);
        CRegistryEdit registry;
        registry.root = HKEY_CURRENT_USER;
        registry.WriteRegistryText("Software\\Quarvel\\Quarvel", "Version", qv::ProgramVersion);
        IniFile(settings).WriteInt("OPTIONS", "AutoCheckVersion", 0);
        app = std::make_unique<TZentorApp>(settings, std::vector<std::string>{}, stage);
        app->InitInstance();
        QApplication::processEvents();
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    TZentorApp& App() const { return *app; }
    // The document shown; the program starts with a new one.
    TZentorComLineWindow& CurrentDocument() const {
        return dynamic_cast<TZentorComLineWindow&>(*app->GetClient()->GetCurrentComLineWindow());
    }
    // A path in the temporary folder.
    std::string Path(const std::string& name) const { return (root / name).string(); }
    void RemoveFolder() const {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The one program of the benchmark, started at its first use and kept to the end of
    // the process: taken down while Qt's own statics go away at exit, the program would
    // crash; only its temporary folder is removed then.
    template <typename Program> static Program& keptToExit() {
        static Program* started = [] {
            auto* made = new Program;
            std::atexit([] { keptToExit<Program>().RemoveFolder(); });
            return made;
        }();
        return *started;
    }

private:
    std::filesystem::path root;
    qv::win::DesktopMessageSink sink;
    std::unique_ptr<TZentorApp> app;
};
