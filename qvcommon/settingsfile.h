// Where the settings file lives: "Quarvel.ini" in the user data folder, the folder
// Quarvel/Quarvel/ in the user's application-data folder (which also holds the user's
// function library). An older copy beside the program is moved there.
#pragma once

#include <string>

// The user data folder, with a trailing "/".
std::string GetAppDataDir();

// Works out the settings file's path (creating the user data folder when missing); the
// program does this once at start.
std::string GetIniFilePath();

// The steps of GetIniFilePath with the two folders given (each with a trailing "/"):
// with the file in the user data folder, a copy beside the program is deleted; otherwise
// a copy beside the program is moved into the user data folder, or used where it lies
// when it cannot be moved; otherwise the file in the user data folder is used (the first
// write creates it).
std::string LocateSettingsFile(const std::string& userDataFolder, const std::string& programFolder);
