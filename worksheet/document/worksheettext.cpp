#include "worksheet/document/worksheettext.h"

#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/textdecoding.h"
#include "platform/win/profile/westerntext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace {

// A stretch is binary data when at least one in this many of its bytes is a null or
// control character or no part of a UTF-8 sequence, and it holds a null character: a text
// of another tool (in the Western set, with an escape sequence) never is.
constexpr std::size_t binaryShare = 4;

struct Line {
    std::size_t offset;
    std::string_view text; // without its CR LF or LF
};

// The line from `start` to `end` (its LF or the file's end), without a CR in front of its LF.
Line lineAt(std::string_view file, std::size_t start, std::size_t end) {
    std::string_view text = file.substr(start, end - start);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return {start, text};
}

// The lines of a file from its end towards its start, without a list of them all: a
// document's sections stand at its end behind a text that may have a million lines.
class LinesBackward {
public:
    explicit LinesBackward(std::string_view file, std::size_t before = std::string_view::npos)
        : file(file), next(std::min(before, file.size())) {}
    // The line in front of the last one given (at first: in front of `before`).
    std::optional<Line> Previous() {
        if (next == 0)
            return std::nullopt;
        const std::size_t end = next == file.size() && file.back() != '\n' ? file.size() : next - 1;
        const std::size_t lineFeed = end == 0 ? std::string_view::npos : file.rfind('\n', end - 1);
        const std::size_t start = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
        next = start;
        return lineAt(file, start, end);
    }

private:
    std::string_view file;
    std::size_t next; // where the line after the next one given starts
};

// The lines of a file from its start (or the line that starts at `from`) towards its end.
class LinesForward {
public:
    explicit LinesForward(std::string_view file, std::size_t from = 0) : file(file), next(from) {}
    std::optional<Line> Next() {
        if (next >= file.size())
            return std::nullopt;
        std::size_t end = file.find('\n', next);
        if (end == std::string_view::npos)
            end = file.size();
        const Line line = lineAt(file, next, end);
        next = end + 1;
        return line;
    }

private:
    std::string_view file;
    std::size_t next; // where the next line to give starts
};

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

// The header line of `wanted` right in front of the line at offset `before`, with nothing
// but section lines between them.
std::optional<Line> headerInFront(std::string_view file, std::size_t before,
                                  std::string_view wanted) {
    LinesBackward lines(file, before);
    std::optional<Line> line = lines.Previous();
    while (line && isSectionBody(line->text))
        line = lines.Previous();
    if (!line || line->text.substr(0, wanted.size()) != wanted)
        return std::nullopt;
    return line;
}

} // namespace

std::size_t FindWorksheetTextEnd(std::string_view file) {
    std::optional<Line> setup;
    for (LinesBackward lines(file); auto line = lines.Previous();)
        if (line->text == "[SETUP]") {
            setup = line;
            break;
        }
    if (setup) {
        std::size_t start = setup->offset;
        for (std::string_view header : {"[DECLARED FUNCTIONS]", "[DECLARED VARIABLES]"})
            if (auto found = headerInFront(file, start, header))
                start = found->offset;
        return start;
    }
    // Without a setup section: the known sections that close the file.
    std::optional<Line> start;
    for (LinesBackward lines(file); auto line = lines.Previous();) {
        if (auto name = headerName(line->text)) {
            if (!isKnownSection(*name))
                break;
            start = line;
        } else if (!isSectionBody(line->text)) {
            break;
        }
    }
    return start ? start->offset + (start->text.size() - withoutLeadingBlanks(start->text).size())
                 : file.size();
}

namespace {

// Whether the line at `at` starts with a key of text and its "=": such a line is an entry,
// whatever its value holds (a null there is left out like any other).
bool startsAnEntry(std::string_view file, std::size_t at) {
    std::size_t i = at;
    while (i < file.size() && file[i] != '=') {
        const std::size_t length = qv::win::utf8SequenceLength(file, i);
        if (length == 0 || qv::win::isUnstorable(static_cast<unsigned char>(file[i])) ||
            file[i] == '\r' || file[i] == '\n')
            return false;
        i += length;
    }
    return i < file.size() && i > at;
}

} // namespace

std::size_t FindBinaryTail(std::string_view file) {
    std::size_t from = 0; // where binary data may begin: behind the last known section header
    for (LinesBackward lines(file); auto line = lines.Previous();)
        if (auto name = headerName(line->text); name && isKnownSection(*name)) {
            from = std::min(file.size(), line->offset + line->text.size() + 1);
            break;
        }
    // The counts in front of each line start there, then the earliest line start whose
    // stretch to the file's end is binary and whose own line holds a null or control
    // character (so a line of text in front of binary data stays).
    struct LineStart {
        std::size_t offset, binary, controls, nulls;
        bool entry;
    };
    std::vector<LineStart> starts;
    std::size_t binary = 0;
    std::size_t controls = 0;
    std::size_t nulls = 0;
    bool lineStart = true;
    for (std::size_t i = from; i < file.size();) {
        if (lineStart)
            starts.push_back({i, binary, controls, nulls, startsAnEntry(file, i)});
        const auto byte = static_cast<unsigned char>(file[i]);
        lineStart = byte == '\n' || (byte == '\r' && (i + 1 == file.size() || file[i + 1] != '\n'));
        std::size_t length = qv::win::utf8SequenceLength(file, i);
        const bool control = qv::win::isUnstorable(byte);
        if (length == 0 || control) {
            ++binary;
            controls += control ? 1 : 0;
            nulls += byte == 0 ? 1 : 0;
            length = 1;
        }
        i += length;
    }
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const LineStart& start = starts[k];
        const std::size_t controlsAfter = k + 1 < starts.size() ? starts[k + 1].controls : controls;
        const std::size_t stretch = file.size() - start.offset;
        if (!start.entry && controlsAfter > start.controls && nulls > start.nulls &&
            (binary - start.binary) * binaryShare >= stretch)
            return start.offset;
    }
    return file.size();
}

std::string WorksheetTextFromFile(std::string bytes) {
    if (bytes.ends_with("\r\n"))
        bytes.resize(bytes.size() - 2);
    else if (bytes.ends_with('\n'))
        bytes.pop_back();
    return qv::win::withCrLfLineBreaks(std::move(bytes));
}

std::string_view WorksheetTextEnding(std::string_view text) {
    return text.empty() ? std::string_view() : std::string_view("\r\n");
}

bool HasHeaderLikeLine(std::string_view text) {
    for (LinesForward lines(text); auto line = lines.Next();)
        if (headerName(line->text))
            return true;
    return false;
}
