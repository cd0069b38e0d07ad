/*
 * Builds the per-user settings path and settles which of two possible copies of the settings file
 * is used, moving or deleting the one beside the program.
 */
#include "qvcommon/settingsfile.h"

#include "qvcommon/commontools.h"

#include <unistd.h>

namespace {
constexpr const char* settingsFileName = "Quarvel.ini";
}

std::string GetAppDataDir() {
    std::string folder;
    GetUserAppDataDir(folder);
    CheckTrailingSlash(folder);
    return folder + "Quarvel/Quarvel/";
}

std::string GetIniFilePath() {
    return LocateSettingsFile(GetAppDataDir(), GetExecDir());
}

std::string LocateSettingsFile(const std::string& userDataFolder,
                               const std::string& programFolder) {
    const std::string newPlace = userDataFolder + settingsFileName;
    const std::string besideProgram = programFolder + settingsFileName;

    // The folder must exist before the move below can succeed. If the move still fails, the old
    // file's path is returned so that its settings stay in use.
    if (!DoesDirectoryExist(userDataFolder))
        CreatePath(userDataFolder);
    if (DoesFileExist(newPlace)) {
        if (DoesFileExist(besideProgram))
            ::unlink(besideProgram.c_str());
        return newPlace;
    }
    if (DoesFileExist(besideProgram))
        return MoveFileTo(besideProgram, newPlace) ? newPlace : besideProgram;
    return newPlace;
}
