#include "shell/programentry.h"

#include "numerics/messagesink.h"
#include "platform/win/profile/filestore.h"
#include "platform/win/services/desktopmessages.h"
#include "platform/win/services/singleinstance.h"
#include "qvcommon/settingsfile.h"
#include "resources/stringids.h"
#include "resources/stringtable.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"
#include "shell/tempfiles.h"

#include <fenv.h>
#include <iostream>
#include <string>

namespace {

// A file name as a notice shows it: one too long for a line of the box keeps its start and
// its end (cut between characters), so that the box fits on the screen.
std::string shownName(const std::string& name) {
    constexpr std::size_t kKept = 60;
    if (name.size() <= 3 * kKept)
        return name;
    auto characterStart = [&](std::size_t at) {
        while (at > 0 && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80)
            --at;
        return at;
    };
    const std::size_t head = characterStart(2 * kKept);
    const std::size_t tail = characterStart(name.size() - kKept);
    return name.substr(0, head) + "..." + name.substr(tail);
}

} // namespace

std::optional<int> HandOverToRunningProgram(const qv::win::SingleInstance& instance,
                                            const std::string& file) {
    using Result = qv::win::SingleInstance::HandOverResult;
    int noticeId = 0;
    switch (instance.HandOver(file)) {
    case Result::NoProgram:
        return std::nullopt;
    case Result::HandedOver:
        return 0;
    case Result::NoAnswer:
        noticeId = file.empty() ? qv::str::RunningProgramDidNotAnswer
                                : qv::str::RunningProgramDidNotAnswerFile;
        break;
    case Result::NameNotCarried:
        noticeId = qv::str::NameTooLongHandOver;
        break;
    }
    // Running beside the program would open the file twice, and the last save would win.
    std::string notice;
    qv::res::FillTexts(qv::res::LoadString(noticeId), {shownName(file).c_str()}, notice);
    std::cerr << notice << '\n';
    qv::showMessage(notice, qv::res::LoadString(qv::str::ProgramName), qv::MB_ICONEXCLAMATION);
    return 1;
}

int OwlMain(int argc, char* argv[]) {
    // A save beyond the file size limit is told as a file too large, and the program goes on.
    qv::win::reportFileSizeLimitAsError();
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
