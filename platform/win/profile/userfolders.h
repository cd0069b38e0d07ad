// The folders the program keeps its files in, after the XDG base-directory rules. Each
// is worked out anew on every call from the environment, without a trailing slash.
#pragma once

#include <string>

namespace qv::win {

// $HOME, or the home folder of the user's account.
std::string homeFolder();
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config. It stands for the user's application-data folder.
std::string userConfigFolder();
// The user's data folder: $XDG_DATA_HOME when absolute, else ~/.local/share.
std::string userDataHome();
// Where links to web pages are kept: Quarvel/Favorites in the user's data folder.
std::string favoritesFolder();
// The desktop folder named by XDG_DESKTOP_DIR in user-dirs.dirs, else ~/Desktop.
std::string desktopFolder();
// $TMPDIR when set, else /tmp.
std::string temporaryFolder();
// The folder of the running program.
std::string executableFolder();

} // namespace qv::win
