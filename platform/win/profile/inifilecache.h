// The parsed content of the INI-format files the program reads over and over (the settings
// file, the registry files, graph files read key by key): each file is read and parsed once
// and kept while the file on disk stays the same (same inode, size and times), so a long
// value in a settings file costs one read, not one per setting. The bytes are decoded as a
// document's are (textdecoding.h): UTF-16 and Western files read as text, and null and
// control characters are left out. A write through
// writeIniFile replaces the file as replaceFileContent does and keeps what it wrote; a file
// marked read only it leaves as it is.
#pragma once

#include "platform/win/profile/inidocument.h"

#include <memory>
#include <string>

namespace qv::win {

// The file's content; null with errno set when it cannot be read (ENOENT when it is
// missing) or `stop`, asked as stopasking.h says while it is read and parsed, said stop
// (ECANCELED). The document is shared: it stays valid while held, even when the file
// changes.
std::shared_ptr<const IniDocument> readIniFile(const std::string& path,
                                               const StopAsking& stop = {});
// The same, but an empty document when the file cannot be read: what a reader of settings
// sees of a missing or unreadable file.
std::shared_ptr<const IniDocument> readIniFileOrEmpty(const std::string& path);

// Replaces the file's content by the document's text (see replaceFileContent) and keeps
// the document as the file's content. A file marked read only is refused and kept, as
// replaceUserFile refuses it (kReadOnlyFile); a file that only this user may not write is
// replaced (readOnlyMarkRefusal). Returns 0 or the errno of the failed step.
int writeIniFile(const std::string& path, IniDocument document);

} // namespace qv::win
