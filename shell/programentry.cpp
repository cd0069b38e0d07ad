#include "shell/programentry.h"

#include "platform/win/services/desktopmessages.h"
#include "platform/win/services/singleinstance.h"
#include "qvcommon/settingsfile.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tempfiles.h"

#include <fenv.h>

int OwlMain(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string settingsPath = GetIniFilePath();
    qv::win::InstallDesktopMessageSink();
    TZentorApp app(settingsPath, arguments);
    // Every platform this program is built for runs it: there is nothing to refuse.

    qv::win::SingleInstance instance(TZentorFrame::ClassName);
    if (instance.HandOver(ParseCommandLine(arguments).DocumentArgument))
        return 0;
    app.ListenForLaterStarts(instance);

    RemoveAllTempFiles();
    // Divisions by zero and invalid operations give infinities and NaNs, never traps.
    fedisableexcept(FE_ALL_EXCEPT);
    return app.Run();
}
