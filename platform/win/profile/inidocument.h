// An INI-format text held as its lines, read and changed the way the private-profile
// services of the system do it: a section header is a line whose first non-blank
// character is "["; an entry is "key=value" (key and value trimmed); lines starting with
// ";" are comments; lines before the first header belong to no section. Section and key
// names compare without regard to case; the first section of a name is the one used.
// Every line that is not changed is kept as it was, so a worksheet text in front of the
// sections or a comment survives every write. The text is written with CR LF line ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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
    std::vector<std::string> lines;

    std::optional<std::size_t> findSection(std::string_view section) const;
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::size_t header, std::string_view key) const;
};

// The text with its line breaks turned into blanks, as a section, key or value is written.
std::string singleLine(std::string_view text);

// Equality of ASCII texts without regard to case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace qv::win
