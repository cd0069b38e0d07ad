// Access to an INI-format settings file (the program's settings, a document's sections).
// Nothing is cached: every read and write goes to the file at once, so a value written by
// one window is seen by the next reader. A missing file or key gives the default; the
// first write creates the file. Every key name is passed through ReplaceChar with "=",
// so a key may hold "=" (it is stored as "|"). Values are written and read as
// qvcommon/savedtext.h says, the convention of the document's sections.
#pragma once

#include "platform/win/profile/wintypes.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniFile {
public:
    explicit IniFile(std::string path);
    virtual ~IniFile() = default;

    // The integer value of the key, or the default when the key or the file is missing.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    // The value of the key (or the default), at most size - 1 characters.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue,
                          std::size_t size = std::numeric_limits<std::size_t>::max()) const;
    // The names of the section's keys, in file order.
    std::vector<std::string> GetKeyNames(std::string_view section) const;
    // Each true when the file was written.
    bool WriteInt(std::string_view section, std::string_view key, int value) const;
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;
    // Writes the keys and values in their order in one replace of the file.
    bool WriteStrings(std::string_view section,
                      std::vector<std::pair<std::string, std::string>> values) const;
    // The same for a file that the user named or opened (a graph file): a file marked read
    // only is refused and kept (qv::win::replaceUserFile). 0, or the error of the step that
    // failed, for qv::win::notWrittenText.
    int WriteUserStrings(std::string_view section,
                         std::vector<std::pair<std::string, std::string>> values) const;
    // The keys and values as the file holds them (key names through ReplaceChar, values as
    // savedtext.h writes them), for a writer that makes the file's text itself.
    static std::vector<std::pair<std::string, std::string>>
    StoredEntries(std::vector<std::pair<std::string, std::string>> values);

    // Reads "red,green,blue", three whole numbers from 0 to 255. True when the value is
    // one; otherwise (missing, or damaged) `color` is the default and the result false.
    bool GetColor(std::string_view section, std::string_view key, COLORREF defaultColor,
                  COLORREF& color) const;
    // Reads "x,y,z" (at most size - 1 characters) into three texts, leading blanks of each
    // part skipped, a part in quotes read as PointText wrote it; missing parts stay empty.
    // True when at least one part is not empty.
    bool GetPoint(std::string_view section, std::string_view key, std::string& x, std::string& y,
                  std::string& z, std::size_t size) const;

    // Replaces every `character` of the key by "|".
    static void ReplaceChar(std::string& key, char character);
    // The readings of GetColor and GetPoint applied to a value already read.
    static bool ParseColor(std::string_view text, COLORREF defaultColor, COLORREF& color);
    static bool ParsePoint(std::string_view text, std::string& x, std::string& y, std::string& z);
    // "x,y,z" as ParsePoint reads it back (savedtext.h: items of a list).
    static std::string PointText(const std::string& x, const std::string& y, const std::string& z);

protected:
    std::string path;

private:
    static std::string keyName(std::string_view key);
};
