/*
 * Checks which folders the program reports for settings, data, favorites and the desktop, given
 * the environment and the user's folder list. The tests change process-wide variables or files
 * first, then ask, so each answer depends on the state set just before.
 */
#include "platform/win/profile/userfolders.h"

#include "tests/support/scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(UserFolders, FollowTheXdgVariables) {
    ScratchFolder folder;
    const std::string home = folder.path("home");
    setenv("HOME", home.c_str(), 1);

    struct Case {
        const char* config;
        const char* data;
        std::string expectedConfig;
        std::string expectedData;
    };
    // A trailing slash is dropped: "/xdg/config/" gives "/xdg/config".
    const Case cases[] = {
        {"/xdg/config/", "/xdg/data", "/xdg/config", "/xdg/data"},
        {nullptr, nullptr, home + "/.config", home + "/.local/share"},
        // Relative values are ignored, as the XDG rules say.
        {"relative/config", "", home + "/.config", home + "/.local/share"},
    };
    for (const Case& c : cases) {
        // A null case must unset the variable, or the value of the case before would remain.
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.data ? setenv("XDG_DATA_HOME", c.data, 1) : unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(qv::win::userConfigFolder(), c.expectedConfig);
        EXPECT_EQ(qv::win::userDataHome(), c.expectedData);
    }
    // Relies on the last case, whose empty XDG_DATA_HOME leads to the folder under home.
    EXPECT_EQ(qv::win::favoritesFolder(), home + "/.local/share/Quarvel/Favorites");
}

TEST(UserFolders, TheDesktopComesFromTheUsersFolderList) {
    ScratchFolder folder;
    folder.becomeHome();
    const std::string home = folder.path("home");
    EXPECT_EQ(qv::win::desktopFolder(), home + "/Desktop");

    folder.write("config/user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                                          "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                                          "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    // The second call must read the new list, not repeat its first answer, and expand $HOME.
    EXPECT_EQ(qv::win::desktopFolder(), home + "/Schreibtisch");
}

} // namespace
