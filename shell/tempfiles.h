// The worksheets' temporary files. They live in a private folder of the user inside the
// temporary folder and are named as the system names temporary files: the prefix "Qvd",
// four hexadecimal digits and the upper-case extension ".TMP". At start the program
// removes those a crashed run left behind, and nothing else.
#pragma once

#include <string>

// The private folder (made when missing, readable by the user only), with a trailing "/";
// empty when it cannot be made safely.
std::string DocumentTempFolder();
// Creates a new, empty temporary file for a worksheet and returns its path; empty when
// none can be made.
std::string CreateDocumentTempFile();
// True for the name of a worksheet temporary file: it matches "qvd*.tmp" without regard
// to case and holds neither ".tmp" nor "qvd" in lower case.
bool IsLeftoverTempFileName(const std::string& fileName);
// Deletes every worksheet temporary file of the private folder; returns how many.
int RemoveAllTempFiles();
