/*
 * Builds INI text in memory and looks keys up in such text. The writer only appends, so a key
 * belongs to the section started before it, and each value goes through one function on its way
 * out. The reader parses and indexes the whole text once, undoing the value form as it goes.
 * Lookups then find the section without regard to case, and the key first as written and then in
 * lower case.
 */
#include "worksheet/document/documentsections.h"

#include "platform/win/profile/privateprofile.h"
#include "platform/win/profile/storabletext.h"
#include "qvcommon/inifile.h"
#include "qvcommon/savedtext.h"

#include <cctype>

namespace {

using qv::win::singleLine;

std::string lowerCase(std::string_view text) {
    std::string result(text);
    // The cast is needed because `tolower` is undefined for a negative char, which a byte above
    // 127 can be.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// A section, key or value as one line holds it: line breaks become blanks, characters
// that no saved text holds are left out.
std::string storableLine(std::string_view text) {
    std::string line = singleLine(text);
    qv::win::dropUnstorable(line);
    return line;
}

// Used for writing and for lookup, so a key that contains "=" is found under the name it was
// written with.
std::string keyName(std::string_view key) {
    std::string name = storableLine(key);
    IniFile::ReplaceChar(name, '=');
    return name;
}

} // namespace

void SectionWriter::Section(std::string_view name) {
    text += '[';
    text += storableLine(name);
    text += "]\r\n";
}

void SectionWriter::Write(std::string_view key, std::string_view value) {
    text += keyName(key);
    text += '=';
    text += qv::saved::ValueText(value);
    text += "\r\n";
}

void SectionWriter::WriteInt(std::string_view key, int value) {
    Write(key, std::to_string(value));
}

void SectionWriter::WriteColor(std::string_view key, COLORREF color) {
    Write(key, std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
                   std::to_string(GetBValue(color)));
}

void SectionWriter::WriteText(std::string_view key, const std::optional<std::string>& value) {
    if (value)
        Write(key, *value);
}

std::unique_ptr<SectionReader> SectionReader::Read(std::string_view sectionText,
                                                   const qv::win::StopAsking& stop) {
    std::optional<std::vector<qv::win::IniSection>> read = qv::win::readSections(sectionText, stop);
    if (!read)
        return nullptr;
    std::unique_ptr<SectionReader> reader(new SectionReader);
    qv::win::StopAsker asker(stop);
    std::size_t indexedBytes = 0;
    for (qv::win::IniSection& section : *read) {
        // Set before the check for duplicates, so it also names a last header whose section is
        // skipped.
        reader->lastName = section.name;
        // The index stored is the place that `push_back` fills at the end of this round. A
        // repeated name is skipped before that, so sections "A", "b", "a" and "C" give "c" index
        // 2.
        if (!reader->names.emplace(lowerCase(section.name), reader->sections.size()).second)
            continue;
        Section indexed;
        indexed.entries = std::move(section.entries);
        indexed.exactKeys.reserve(indexed.entries.size());
        for (std::size_t i = 0; i < indexed.entries.size(); ++i) {
            qv::win::IniEntry& entry = indexed.entries[i];
            entry.value = qv::saved::ValueRead(entry.value);
            // `emplace` keeps an entry already there, so the first of two equal keys wins.
            indexed.exactKeys.emplace(entry.key, i);
            // The total runs on across sections, so many small ones count as much as one large
            // one.
            indexedBytes += entry.key.size() + entry.value.size();
            if (asker.stopped(indexedBytes))
                return nullptr;
        }
        reader->sections.push_back(std::move(indexed));
    }
    return reader;
}

const SectionReader::Section* SectionReader::find(std::string_view section) const {
    auto found = names.find(lowerCase(section));
    return found == names.end() ? nullptr : &sections[found->second];
}

const std::vector<qv::win::IniEntry>& SectionReader::Entries(std::string_view section) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::vector<qv::win::IniEntry> none;
    const Section* found = find(section);
    return found ? found->entries : none;
}

std::optional<std::string> SectionReader::Value(std::string_view section,
                                                std::string_view key) const {
    const Section* found = find(section);
    if (found == nullptr)
        return std::nullopt;
    const std::string name = keyName(key);
    if (auto exact = found->exactKeys.find(name); exact != found->exactKeys.end())
        return found->entries[exact->second].value;
    // The lower-case index is built inside a const lookup, so even reading changes the reader;
    // threads that share one need a lock.
    if (!found->keys) {
        found->keys.emplace();
        for (std::size_t i = 0; i < found->entries.size(); ++i)
            found->keys->emplace(lowerCase(found->entries[i].key), i);
    }
    // With "NAME" and "name" in the file, asking for "Name" misses the exact index and finds
    // "NAME", the earlier one.
    auto entry = found->keys->find(lowerCase(name));
    if (entry == found->keys->end())
        return std::nullopt;
    return found->entries[entry->second].value;
}

std::string SectionReader::GetString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    // A key that is present but empty gives an empty string, not the default.
    return Value(section, key).value_or(std::string(defaultValue));
}

bool SectionReader::GetColor(std::string_view section, std::string_view key, COLORREF defaultColor,
                             COLORREF& color) const {
    return IniFile::ParseColor(GetString(section, key, ""), defaultColor, color);
}
