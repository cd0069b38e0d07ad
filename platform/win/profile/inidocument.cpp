#include "platform/win/profile/inidocument.h"

#include <algorithm>
#include <cctype>

namespace qv::win {

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The section name of a header line.
std::optional<std::string_view> headerName(std::string_view line) {
    std::string_view rest = trimmed(line);
    if (rest.empty() || rest.front() != '[')
        return std::nullopt;
    rest.remove_prefix(1);
    return trimmed(rest.substr(0, rest.find(']')));
}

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

} // namespace

std::string singleLine(std::string_view text) {
    std::string line(text);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

IniDocument::IniDocument(std::string_view text) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

std::string IniDocument::text() const {
    std::string result;
    for (const std::string& line : lines) {
        result += line;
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
    for (const std::string& line : lines) {
        if (auto name = headerName(line))
            result.push_back({std::string(*name), {}});
        else if (auto entry = parseEntry(line); entry && !result.empty())
            result.back().entries.push_back(std::move(*entry));
    }
    return result;
}

bool IniDocument::hasSection(std::string_view section) const {
    return findSection(section).has_value();
}

std::vector<IniEntry> IniDocument::entries(std::string_view section) const {
    std::vector<IniEntry> result;
    if (auto header = findSection(section))
        for (std::size_t i = *header + 1; i < sectionEnd(*header); ++i)
            if (auto entry = parseEntry(lines[i]))
                result.push_back(std::move(*entry));
    return result;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
    auto header = findSection(section);
    if (!header)
        return std::nullopt;
    auto line = findKey(*header, key);
    if (!line)
        return std::nullopt;
    return parseEntry(lines[*line])->value;
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string cleanSection = singleLine(section);
    const std::string cleanKey = singleLine(key);
    const std::string cleanValue = singleLine(value);
    auto header = findSection(cleanSection);
    if (!header) {
        lines.push_back("[" + cleanSection + "]");
        lines.push_back(cleanKey + "=" + cleanValue);
        return;
    }
    if (auto line = findKey(*header, cleanKey)) {
        lines[*line] = parseEntry(lines[*line])->key + "=" + cleanValue;
        return;
    }
    // Behind the last non-blank line of the section, so blank lines that separate it from
    // the next section stay in front of that section.
    std::size_t insertAt = sectionEnd(*header);
    while (insertAt > *header + 1 && trimmed(lines[insertAt - 1]).empty())
        --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 cleanKey + "=" + cleanValue);
}

void IniDocument::addSection(std::string_view section) {
    const std::string cleanSection = singleLine(section);
    if (!findSection(cleanSection))
        lines.push_back("[" + cleanSection + "]");
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    auto header = findSection(section);
    if (!header)
        return false;
    auto line = findKey(*header, key);
    if (!line)
        return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool IniDocument::removeSection(std::string_view section) {
    auto header = findSection(section);
    if (!header)
        return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*header),
                lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(*header)));
    return true;
}

std::optional<std::size_t> IniDocument::findSection(std::string_view section) const {
    std::string_view wanted = trimmed(section);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (auto name = headerName(lines[i]); name && equalsIgnoringCase(*name, wanted))
            return i;
    return std::nullopt;
}

std::size_t IniDocument::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines.size() && !headerName(lines[i]))
        ++i;
    return i;
}

std::optional<std::size_t> IniDocument::findKey(std::size_t header, std::string_view key) const {
    std::string_view wanted = trimmed(key);
    for (std::size_t i = header + 1; i < sectionEnd(header); ++i)
        if (auto entry = parseEntry(lines[i]); entry && equalsIgnoringCase(entry->key, wanted))
            return i;
    return std::nullopt;
}

} // namespace qv::win
