#include "worksheettext.h"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace {

struct Line {
    std::size_t offset;
    std::string_view text; // without its CR LF or LF
};

std::vector<Line> linesOf(std::string_view file) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view text = file.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        lines.push_back({start, text});
        start = end + 1;
    }
    return lines;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text;
}

// The section name of a line that the section reader takes as a header.
std::optional<std::string_view> headerName(std::string_view line) {
    line = withoutLeadingBlanks(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    std::size_t close = line.find(']');
    return line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1);
}

// A line that a section may hold: a key with its value, or a blank line.
bool isSectionBody(std::string_view line) {
    std::string_view text = withoutLeadingBlanks(line);
    return text.empty() || (text.front() != '[' && text.find('=') != std::string_view::npos);
}

bool isNumbered(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name.substr(prefix.size()))
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool isKnownSection(std::string_view name) {
    static constexpr std::array<std::string_view, 13> names = {"DECLARED VARIABLES",
                                                               "DECLARED FUNCTIONS",
                                                               "SETUP",
                                                               "FONT",
                                                               "INTEGRATION PARAMETERS",
                                                               "DIFFERENTIATION PARAMETERS",
                                                               "ROOT FINDER PARAMETERS",
                                                               "QUICK CALC PARAMETERS",
                                                               "CURVE FITTING PARAMETERS",
                                                               "STAT PLOTTING PARAMETERS",
                                                               "QUICK GRAPH PARAMETERS",
                                                               "MATRIX PARAMETERS",
                                                               "GRAPHS"};
    for (std::string_view known : names)
        if (name == known)
            return true;
    return isNumbered(name, "Matrix") || isNumbered(name, "Graph");
}

// The header line of `wanted` right in front of line `before`, with nothing but section
// lines between them.
std::optional<std::size_t> headerInFront(const std::vector<Line>& lines, std::size_t before,
                                         std::string_view wanted) {
    std::size_t i = before;
    while (i > 0 && isSectionBody(lines[i - 1].text))
        --i;
    if (i == 0 || lines[i - 1].text.substr(0, wanted.size()) != wanted)
        return std::nullopt;
    return i - 1;
}

} // namespace

std::size_t FindWorksheetTextEnd(std::string_view file) {
    const std::vector<Line> lines = linesOf(file);
    std::optional<std::size_t> setup;
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i].text == "[SETUP]") {
            setup = i;
            break;
        }
    if (setup) {
        std::size_t start = *setup;
        for (std::string_view header : {"[DECLARED FUNCTIONS]", "[DECLARED VARIABLES]"})
            if (auto found = headerInFront(lines, start, header))
                start = *found;
        return lines[start].offset;
    }
    // Without a setup section: the known sections that close the file.
    std::optional<std::size_t> start;
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (auto name = headerName(lines[i].text)) {
            if (!isKnownSection(*name))
                break;
            start = i;
        } else if (!isSectionBody(lines[i].text)) {
            break;
        }
    }
    return start ? lines[*start].offset +
                       (lines[*start].text.size() - withoutLeadingBlanks(lines[*start].text).size())
                 : file.size();
}

std::size_t FindBinaryTail(std::string_view file) {
    const std::vector<Line> lines = linesOf(file);
    std::size_t first = 0;
    for (std::size_t i = lines.size(); i-- > 0;)
        if (auto name = headerName(lines[i].text); name && isKnownSection(*name)) {
            first = i + 1;
            break;
        }
    auto isControl = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    };
    for (std::size_t i = first; i < lines.size(); ++i)
        for (char c : lines[i].text)
            if (isControl(c))
                return lines[i].offset;
    return file.size();
}

std::string WorksheetTextFromFile(std::string_view bytes) {
    if (bytes.ends_with("\r\n"))
        bytes.remove_suffix(2);
    else if (bytes.ends_with('\n'))
        bytes.remove_suffix(1);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            text += '\r';
        text += bytes[i];
    }
    return text;
}

std::string WorksheetTextForFile(std::string_view text) {
    std::string bytes(text);
    if (!bytes.empty())
        bytes += "\r\n";
    return bytes;
}

std::string WithCrLfLineBreaks(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            result += "\r\n";
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

bool HasHeaderLikeLine(std::string_view text) {
    for (const Line& line : linesOf(text))
        if (headerName(line.text))
            return true;
    return false;
}
