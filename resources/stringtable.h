// The program's string table: user-visible texts looked up by resource number. Each part
// of the program keeps its strings in a table file of its own (strings_<part>.cpp) and
// lists it once in stringtable.cpp.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

namespace qv::res {

struct StringEntry {
    int id;
    const char* text;
};

// The text of string `id`, or null when the table has no such string.
const char* LoadString(int id);

// `format` with the texts in place of its first "%s", one after the other (a null text as
// an empty one); false when the format has fewer.
bool FillTexts(const char* format, std::initializer_list<const char*> texts, std::string& out);
// String `id` with `text` in place of its first "%s".
std::string FormatText(int id, const std::string& text);

// The table files; each returns its entries, sorted or not.
std::span<const StringEntry> shellStrings();
std::span<const StringEntry> worksheetStrings();
std::span<const StringEntry> calculusStrings();
std::span<const StringEntry> dataToolsStrings();
std::span<const StringEntry> graphsStrings();
std::span<const StringEntry> graphSetupStrings();
std::span<const StringEntry> shellPageStrings();
std::span<const StringEntry> companionsStrings();
std::span<const StringEntry> quickStrings();

} // namespace qv::res
