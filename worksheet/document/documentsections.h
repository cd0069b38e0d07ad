// The INI-format sections behind a document's worksheet text, written and read in memory
// so that a document file is built whole before it replaces the old one, and read in one
// pass however many keys it holds. They follow the rules of the private-profile services:
// every key name passes through IniFile::ReplaceChar with "=", line breaks inside a key or
// a value become blanks, names compare without regard to case, keys and values are read
// trimmed and a value loses one pair of quotes around it, and the first section and the
// first key of a name are the ones read; a key written in exactly the case asked for is
// preferred to one that differs in case. Nothing is written that reads back otherwise:
// values follow qvcommon/savedtext.h, as the settings file and graph files do.
#pragma once

#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/wintypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Builds the sections in the order in which they are written, lines ended by CR LF.
class SectionWriter {
public:
    // Starts a new section; the keys written next belong to it.
    void Section(std::string_view name);
    void Write(std::string_view key, std::string_view value);
    void WriteInt(std::string_view key, int value);
    // "red,green,blue".
    void WriteColor(std::string_view key, COLORREF color);
    // Nothing for a text that is none.
    void WriteText(std::string_view key, const std::optional<std::string>& text);

    const std::string& Text() const { return text; }

private:
    std::string text;
};

// The sections of a text, indexed once.
class SectionReader {
public:
    // The sections of the text, asking `stop` as qv::win::StopAsking says while a large
    // text is read and indexed; none when it said stop.
    static std::unique_ptr<SectionReader> Read(std::string_view sectionText,
                                               const qv::win::StopAsking& stop);

    bool HasSection(std::string_view section) const { return find(section) != nullptr; }
    // The number of sections of different names.
    std::size_t SectionCount() const { return sections.size(); }
    // The name of the text's last section header, as written; empty when it has none.
    const std::string& LastSectionName() const { return lastName; }
    // The entries of the section in file order, names as written (empty when missing).
    const std::vector<qv::win::IniEntry>& Entries(std::string_view section) const;
    // The value of the key; none when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The value, or the default when the key is missing.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // "red,green,blue" as IniFile::GetColor reads it; true when three parts were there.
    bool GetColor(std::string_view section, std::string_view key, COLORREF defaultColor,
                  COLORREF& color) const;

private:
    SectionReader() = default;

    struct Section {
        std::vector<qv::win::IniEntry> entries;
        // Name as written -> first entry: of two keys that differ only in case, each
        // finds its own value (the points of data sets "pts" and "PTS").
        std::unordered_map<std::string, std::size_t> exactKeys;
        // Lower-case name -> first entry, made when a name is first not found as written
        // (the keys of a file the program wrote always are).
        mutable std::optional<std::unordered_map<std::string, std::size_t>> keys;
    };
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> names; // lower-case name -> first section
    std::string lastName;

    const Section* find(std::string_view section) const;
};
