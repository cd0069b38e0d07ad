#include "shell/programentry.h"

#include "numerics/messagesink.h"
#include "platform/win/services/desktopmessages.h"
#include "platform/win/services/singleinstance.h"
#include "qvcommon/settingsfile.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tempfiles.h"

#include <fenv.h>
#include <iostream>

std::optional<int> HandOverToRunningProgram(const qv::win::SingleInstance& instance,
                                            const std::string& file) {
    using Result = qv::win::SingleInstance::HandOverResult;
    switch (instance.HandOver(file)) {
    case Result::NoProgram:
        return std::nullopt;
    case Result::HandedOver:
        return 0;
    case Result::NoAnswer:
        break;
    }
    // Running beside the program would open the file twice, and the last save would win.
    const std::string notice =
        "Quarvel is already running but did not answer" +
        (file.empty() ? std::string(".") : ", so \"" + file + "\" was not opened.") +
        " Try again when it has finished its work.";
    std::cerr << notice << '\n';
    qv::showMessage(notice, "Quarvel", qv::MB_ICONEXCLAMATION);
    return 1;
}

int OwlMain(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string settingsPath = GetIniFilePath();
    qv::win::InstallDesktopMessageSink();
    TZentorApp app(settingsPath, arguments);
    // Every platform this program is built for runs it: there is nothing to refuse.

    qv::win::SingleInstance instance(TZentorFrame::ClassName);
    if (std::optional<int> handedOver =
            HandOverToRunningProgram(instance, ParseCommandLine(arguments).DocumentArgument))
        return *handedOver;
    app.ListenForLaterStarts(instance);

    RemoveAllTempFiles();
    // Divisions by zero and invalid operations give infinities and NaNs, never traps.
    fedisableexcept(FE_ALL_EXCEPT);
    return app.Run();
}
