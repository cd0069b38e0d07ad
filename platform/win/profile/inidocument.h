// An INI-format text held as its lines, read and changed the way the private-profile
// services of the system do it: a section header is a line whose first non-blank
// character is "["; an entry is "key=value" (key and value trimmed); lines starting with
// ";" are comments; lines before the first header belong to no section. Section and key
// names compare without regard to case; the first section of a name is the one used.
// Every line that is not changed is kept as it was, so a worksheet text in front of the
// sections or a comment survives every write. The text is written with CR LF line ends.
// The sections and their keys are indexed when the text is read, so a key is found in
// constant time however long the file: a graph file holds a key per data set.
#pragma once

#include "platform/win/profile/stopasking.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv::win {

struct IniEntry {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

class IniDocument {
public:
    // Splits `text` into lines (LF or CR LF).
    explicit IniDocument(std::string_view text = {});
    // The same, asking `stop` as stopasking.h says while the text is split and indexed;
    // none, with errno ECANCELED, when it said stop.
    static std::optional<IniDocument> read(std::string_view text, const StopAsking& stop);

    // The lines joined with CR LF, the last one ended too.
    std::string text() const;

    std::vector<std::string> sectionNames() const;
    // Every section with its entries, in file order, read in one pass; sections of the
    // same name are listed each on its own.
    std::vector<IniSection> sections() const;
    bool hasSection(std::string_view section) const;
    // The entries of the section, in file order (empty when it is missing).
    std::vector<IniEntry> entries(std::string_view section) const;
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Sets the value of the key: in place when the key exists, else as a new line behind
    // the section's last entry; a missing section is appended at the end with the key.
    // Line breaks in the section, key or value are written as blanks, so a value can never
    // add lines of its own to the file.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Appends an empty section when there is none of that name.
    void addSection(std::string_view section);
    // Each returns true when something was removed.
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);

private:
    // The first section of a name: where it lies and where its keys are.
    struct SectionLines {
        std::size_t header;
        std::size_t end;                                   // the line after its last one
        std::unordered_map<std::string, std::size_t> keys; // lower-case key -> first line
    };

    std::vector<std::string> lines;
    std::unordered_map<std::string, SectionLines> index; // lower-case name -> its lines
    // The indexed section that the last line belongs to, when there is one.
    std::optional<std::string> lastSection;

    // False when `stop` said stop.
    bool reindex(const StopAsking& stop = {});
    const SectionLines* findSection(std::string_view section) const;
    static std::optional<std::size_t> findKey(const SectionLines& section, std::string_view key);
    // Adds a line at the end and to the index.
    void appendLine(std::string line);
    // Indexes line `at`, the last one indexed so far: a header opens its section when it is
    // the first of its name (`open` then points at it, else is null), an entry joins the
    // section open.
    void indexLine(std::size_t at, SectionLines*& open);
};

// The sections of an INI text as IniDocument(text).sections() lists them, read in one pass
// without keeping the text or indexing it: for a reader that takes every section at once.
std::vector<IniSection> readSections(std::string_view text);
// The same, asking `stop` as stopasking.h says; none when it said stop.
std::optional<std::vector<IniSection>> readSections(std::string_view text, const StopAsking& stop);

// The text with its line breaks turned into blanks, as a section, key or value is written.
std::string singleLine(std::string_view text);

// Equality of ASCII texts without regard to case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The form in which a section name or a key is looked up: without the blanks around it
// and without regard to case, so that two names that find the same section or key have
// the same form. Readers of files that this document writes find names the same way.
std::string nameKey(std::string_view name);

// Whether two names have the same form: find the same section or key. Allocates nothing.
bool sameName(std::string_view a, std::string_view b);

// The text without the blanks around it, as names and values are read.
std::string_view trimmed(std::string_view text);

} // namespace qv::win
