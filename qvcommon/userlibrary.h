// The user's own function library, "QuarvelUser.lib" in the user data folder. At start
// the program makes sure it exists: an older copy in the program's Library folder is
// moved there, and when there is none a new file with the editing instructions and a
// commented example is written.
#pragma once

#include <string>

// The text of a new user library file, with CR LF line ends.
std::string UserLibraryInstructions();

// Prepares the user library and returns the folder that holds it (with a trailing "/"):
// the user data folder, or the Library folder when an older copy there cannot be moved.
std::string PrepareUserLibrary(const std::string& libraryFolder, const std::string& userDataFolder);
