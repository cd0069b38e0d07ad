/*
 * Parses INI text into sections and entries, and keeps an editable copy of the text that can be
 * written out again. The document stores the raw lines, comments and blank ones included, beside
 * an index that maps folded section and key names to line numbers. Lookups go through the index
 * and parse the line they find, so the index must match the lines after each edit: an append
 * extends it, while an insertion or a removal shifts line numbers and rebuilds it. Listing the
 * sections scans the text or lines directly instead, and so also shows repeated sections that the
 * index passes over.
 */
#include "platform/win/profile/inidocument.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace qv::win {

namespace {

// The section name of a header line.
std::optional<std::string_view> headerName(std::string_view line) {
    // The result is a view into `line`, so it must not outlive it. Text behind the bracket is
    // ignored and a missing bracket is accepted: "[ Plot ] x" and "[Plot" both give "Plot".
    std::string_view rest = trimmed(line);
    if (rest.empty() || rest.front() != '[')
        return std::nullopt;
    rest.remove_prefix(1);
    return trimmed(rest.substr(0, rest.find(']')));
}

// Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". A line without one is
// a key with an empty value, and "=5" is no entry because its key is empty. A semicolon starts a
// comment only at the front of the line; in "a=1;b" it belongs to the value.
std::optional<IniEntry> parseEntry(std::string_view line) {
    std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '[')
        return std::nullopt;
    std::size_t equals = text.find('=');
    IniEntry entry;
    entry.key = trimmed(text.substr(0, equals));
    if (equals != std::string_view::npos)
        entry.value = trimmed(text.substr(equals + 1));
    if (entry.key.empty())
        return std::nullopt;
    return entry;
}

// Calls `take` with each line of the text (LF or CR LF), without its line end, asking
// `stop` as stopasking.h says; false when it said stop.
template <typename Take>
bool forEachLine(std::string_view text, Take take, const StopAsking& stop = {}) {
    const std::size_t size = text.size();
    StopAsker asker(stop);
    while (!text.empty()) {
        // The argument is the number of bytes already consumed, line ends included.
        if (asker.stopped(size - text.size()))
            return false;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        take(line);
        // Text without a final line end finishes here. With one, the loop condition ends it, so
        // "a\n" gives one line and not an extra empty one.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return true;
}

// Adds a line to the sections read so far: a header starts one, an entry joins the last.
void readSectionLine(std::vector<IniSection>& sections, std::string_view line) {
    // A repeated header starts a separate section here, and entries ahead of the first header are
    // dropped.
    if (auto name = headerName(line))
        sections.push_back({std::string(*name), {}});
    else if (auto entry = parseEntry(line); entry && !sections.empty())
        sections.back().entries.push_back(std::move(*entry));
}

} // namespace

std::string singleLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

std::string_view trimmed(std::string_view text) {
    // The cast matters: passing a negative char to isspace is undefined, and bytes above 127 are
    // negative where char is signed.
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    return equalsIgnoringCase(trimmed(a), trimmed(b));
}

// The index is keyed by this form. It trims and folds case byte by byte just as sameName does, so
// both agree on which names are equal.
std::string nameKey(std::string_view name) {
    std::string key(trimmed(name));
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

IniDocument::IniDocument(std::string_view text) {
    forEachLine(text, [this](std::string_view line) { lines.emplace_back(line); });
    reindex();
}

std::optional<IniDocument> IniDocument::read(std::string_view text, const StopAsking& stop) {
    IniDocument document;
    if (!forEachLine(
            text, [&document](std::string_view line) { document.lines.emplace_back(line); },
            stop) ||
        !document.reindex(stop)) {
        // Stopping during the split or the indexing discards the whole document, so a partly built
        // index never reaches the caller.
        errno = ECANCELED;
        return std::nullopt;
    }
    return document;
}

// Rebuilds from nothing, so any SectionLines pointer obtained earlier is invalid afterwards.
// `open` is the section that the following lines join, null before the first header.
bool IniDocument::reindex(const StopAsking& stop) {
    index.clear();
    lastSection.reset();
    SectionLines* open = nullptr;
    std::size_t indexed = 0; // bytes of the lines indexed, with their line ends
    StopAsker asker(stop);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (asker.stopped(indexed))
            return false;
        indexLine(i, open);
        indexed += lines[i].size() + 2;
    }
    return true;
}

void IniDocument::appendLine(std::string line) {
    lines.push_back(std::move(line));
    // The new line continues the section that the last line belongs to. With no such section, only
    // a header is indexed; other lines are merely stored.
    SectionLines* open = lastSection ? &index.at(*lastSection) : nullptr;
    indexLine(lines.size() - 1, open);
}

void IniDocument::indexLine(std::size_t at, SectionLines*& open) {
    if (auto name = headerName(lines[at])) {
        // The first section of a name wins. Under a repeated header `open` becomes null, so its
        // lines stay in the document but lookups do not see them.
        auto [found, added] = index.try_emplace(nameKey(*name), SectionLines{at, at + 1, {}});
        open = added ? &found->second : nullptr;
        lastSection = added ? std::optional(found->first) : std::nullopt;
    } else if (open) {
        // The end moves past blank and comment lines too, so they count as part of the section
        // above them.
        open->end = at + 1;
        // try_emplace keeps the first line of a repeated key, which is the one that lookups and
        // edits then use.
        if (auto entry = parseEntry(lines[at]))
            open->keys.try_emplace(nameKey(entry->key), at);
    }
}

std::string IniDocument::text() const {
    std::string result;
    for (const std::string& line : lines) {
        result += line;
        // Line ends are normalised and the last line gets one too: "a\nb" comes back as
        // "a\r\nb\r\n".
        result += "\r\n";
    }
    return result;
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    for (const std::string& line : lines)
        if (auto name = headerName(line))
            names.emplace_back(*name);
    return names;
}

std::vector<IniSection> IniDocument::sections() const {
    std::vector<IniSection> result;
    for (const std::string& line : lines)
        readSectionLine(result, line);
    return result;
}

std::vector<IniSection> readSections(std::string_view text) {
    // Dereferencing relies on an empty `stop` never ending the reading early.
    return *readSections(text, {});
}

std::optional<std::vector<IniSection>> readSections(std::string_view text, const StopAsking& stop) {
    std::vector<IniSection> result;
    if (!forEachLine(
            text, [&result](std::string_view line) { readSectionLine(result, line); }, stop))
        return std::nullopt;
    return result;
}

bool IniDocument::hasSection(std::string_view section) const {
    return findSection(section) != nullptr;
}

std::vector<IniEntry> IniDocument::entries(std::string_view section) const {
    std::vector<IniEntry> result;
    // Walks the lines rather than the key index, so repeated keys are all returned, in file order.
    if (const SectionLines* found = findSection(section))
        for (std::size_t i = found->header + 1; i < found->end; ++i)
            if (auto entry = parseEntry(lines[i]))
                result.push_back(std::move(*entry));
    return result;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    const SectionLines* found = findSection(section);
    if (!found)
        return std::nullopt;
    auto line = findKey(*found, key);
    if (!line)
        return std::nullopt;
    // The index holds only lines that parsed as entries, so the result can be dereferenced. A key
    // without a value gives an empty string, unlike a missing key, which gives nullopt.
    return parseEntry(lines[*line])->value;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // Line breaks go first, since one inside a value would split it when the text is read again:
    // "1\nx=2" is stored as "1 x=2".
    const std::string cleanSection = singleLine(section);
    const std::string cleanKey = singleLine(key);
    const std::string cleanValue = singleLine(value);
    const SectionLines* found = findSection(cleanSection);
    if (!found) {
        // The header must be appended first: it becomes the last section, which the entry's line
        // then joins in the index.
        appendLine("[" + cleanSection + "]");
        appendLine(cleanKey + "=" + cleanValue);
        return;
    }
    if (auto line = findKey(*found, cleanKey)) {
        // Keeps the key's spelling from the file but drops the blanks around the equals sign:
        // setting "WIDTH" to 12 turns "Width = 10" into "Width=12". Neither the line number nor
        // the folded key changes, so the index stays valid.
        lines[*line] = parseEntry(lines[*line])->key + "=" + cleanValue;
        return;
    }
    // Behind the last non-blank line of the section, so blank lines that separate it from
    // the next section stay in front of that section.
    std::size_t insertAt = found->end;
    // With the lines "[A]", "x=1", "", "[B]", the end of A is 3 and the new entry goes in at 2.
    // The lower bound keeps it below the header when the section holds only blank lines.
    while (insertAt > found->header + 1 && trimmed(lines[insertAt - 1]).empty())
        --insertAt;
    // Only the last section can reach this point, so appending extends the right one and spares a
    // full rebuild.
    if (insertAt == lines.size()) {
        appendLine(cleanKey + "=" + cleanValue);
        return;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 cleanKey + "=" + cleanValue);
    reindex();
}

void IniDocument::addSection(std::string_view section) {
    const std::string cleanSection = singleLine(section);
    if (!findSection(cleanSection))
        appendLine("[" + cleanSection + "]");
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    const SectionLines* found = findSection(section);
    if (!found)
        return false;
    auto line = findKey(*found, key);
    if (!line)
        return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*line));
    // The lines below have moved up by one. If the section repeats the key, its next occurrence is
    // now the one found.
    reindex();
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    const SectionLines* found = findSection(section);
    if (!found)
        return false;
    // Takes the header and all lines up to the next header, comments and blanks included. A later
    // section of the same name stays, and the rebuild makes it the one that lookups find.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found->header),
                lines.begin() + static_cast<std::ptrdiff_t>(found->end));
    reindex();
    return true;
}

// The pointer leads into the index, so it must not be used after reindex.
const IniDocument::SectionLines* IniDocument::findSection(std::string_view section) const {
    auto found = index.find(nameKey(section));
    return found == index.end() ? nullptr : &found->second;
}

std::optional<std::size_t> IniDocument::findKey(const SectionLines& section, std::string_view key) {
    auto found = section.keys.find(nameKey(key));
    if (found == section.keys.end())
        return std::nullopt;
    return found->second;
}

} // namespace qv::win
