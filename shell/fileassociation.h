// The association of worksheet documents (.qvd) with the program, in the desktop's own
// terms, all in the user's data folder: the MIME type "application/x-quarvel-document"
// for *.qvd (a package of the user's shared MIME database), a desktop entry that opens
// such files with the program, and the program's and the document's icons.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* DocumentMimeType = "application/x-quarvel-document";

// The files of the association, each a full path.
std::vector<std::string> FileAssociationFiles();
// Writes each file of the association that is missing or differs (the program may have
// moved); true when all are in place.
bool WriteFileAssociation(const std::string& programPath);
// Removes the files of the association.
void RemoveFileAssociation();
