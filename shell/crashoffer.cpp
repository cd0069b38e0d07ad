#include "shell/crashoffer.h"

#include "platform/owl/owldefinitions.h"
#include "platform/win/services/desktop.h"
#include "qvcommon/inifile.h"
#include "resources/stringids.h"
#include "shell/crashreport.h"
#include "shell/mainapplication.h"
#include "shell/mainframe.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace {

constexpr const char* seenSection = "OPTIONS";
// The size of the report file when it was last offered: any other size (a report
// appended, the file renamed when full) means a report the user has not seen.
constexpr const char* seenKey = "CrashReportSeenSize";

} // namespace

void OfferCrashReport(TZentorApp& app) {
    const std::string path = CrashReportPath();
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0)
        return;
    const int now = static_cast<int>(std::min<std::uintmax_t>(size, INT32_MAX));
    if (app.GetSettings().GetInt(seenSection, seenKey, 0) == now)
        return;
    app.GetSettings().WriteInt(seenSection, seenKey, now);
    if (app.DispMessageBox(app.GetFrame(), qv::str::EndedUnexpectedlyLastTime, path.c_str(),
                           qv::str::ProgramName,
                           MB_TASKMODAL | MB_ICONQUESTION | MB_YESNO) == IDYES)
        qv::win::OpenWithDesktop(path);
}
