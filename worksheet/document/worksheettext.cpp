#include "worksheet/document/worksheettext.h"

#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/textdecoding.h"
#include "platform/win/profile/westerntext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>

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

// The stop of one scan of a file, asked once per qv::win::bytesBetweenStopAsks bytes that
// its walks over the file pass, forward or back; once it said stop, the walks end.
class ScanStop {
public:
    explicit ScanStop(const qv::win::StopAsking& stop) : asker(stop) {}
    // Counts `bytes` passed; true when the scan is to stop.
    bool Passed(std::size_t bytes) {
        passed += bytes;
        stopped = stopped || asker.stopped(passed);
        return stopped;
    }
    bool Stopped() const { return stopped; }

private:
    qv::win::StopAsker asker;
    std::size_t passed = 0;
    bool stopped = false;
};

// The lines of a file from its end towards its start, without a list of them all: a
// document's sections stand at its end behind a text that may have a million lines.
class LinesBackward {
public:
    LinesBackward(std::string_view file, ScanStop& scan,
                  std::size_t before = std::string_view::npos)
        : file(file), scan(scan), next(std::min(before, file.size())) {}
    // The line in front of the last one given (at first: in front of `before`); none at the
    // file's start or when the scan is to stop.
    std::optional<Line> Previous() {
        if (next == 0)
            return std::nullopt;
        const std::size_t end = next == file.size() && file.back() != '\n' ? file.size() : next - 1;
        // memrchr: the line feeds of millions of short lines are found by the library's fast
        // search, not by a loop over each byte.
        const void* lineFeed = end == 0 ? nullptr : memrchr(file.data(), '\n', end);
        const std::size_t start =
            lineFeed
                ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - file.data()) + 1
                : 0;
        if (scan.Passed(next - start))
            return std::nullopt;
        next = start;
        return lineAt(file, start, end);
    }

private:
    std::string_view file;
    ScanStop& scan;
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
                                  std::string_view wanted, ScanStop& scan) {
    LinesBackward lines(file, scan, before);
    std::optional<Line> line = lines.Previous();
    while (line && isSectionBody(line->text))
        line = lines.Previous();
    if (!line || line->text.substr(0, wanted.size()) != wanted)
        return std::nullopt;
    return line;
}

// The file's last line "[SETUP]" (in front of a CR LF, a line feed or the file's end, or
// a CR that ends the file), found by its "[": a document without one may have millions of
// lines.
std::optional<Line> lastSetupLine(std::string_view file, ScanStop& scan) {
    constexpr std::string_view setup = "[SETUP]";
    for (std::size_t end = file.size(); end > 0;) {
        const void* found = memrchr(file.data(), '[', end);
        if (found == nullptr)
            return std::nullopt;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - file.data());
        if (scan.Passed(end - at))
            return std::nullopt;
        end = at;
        const std::string_view rest = file.substr(at);
        if ((at > 0 && file[at - 1] != '\n') || !rest.starts_with(setup))
            continue;
        const std::string_view after = rest.substr(setup.size());
        if (after.empty() || after.front() == '\n' || after == "\r" || after.starts_with("\r\n"))
            return Line{at, rest.substr(0, setup.size())};
    }
    return std::nullopt;
}

std::size_t worksheetTextEnd(std::string_view file, ScanStop& scan) {
    if (const std::optional<Line> setup = lastSetupLine(file, scan)) {
        std::size_t start = setup->offset;
        for (std::string_view header : {"[DECLARED FUNCTIONS]", "[DECLARED VARIABLES]"})
            if (auto found = headerInFront(file, start, header, scan))
                start = found->offset;
        return start;
    }
    // Without a setup section: the known sections that close the file.
    std::optional<Line> start;
    for (LinesBackward lines(file, scan); auto line = lines.Previous();) {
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

} // namespace

std::size_t FindWorksheetTextEnd(std::string_view file) {
    return *FindWorksheetTextEnd(file, {});
}

std::optional<std::size_t> FindWorksheetTextEnd(std::string_view file,
                                                const qv::win::StopAsking& stop) {
    ScanStop scan(stop);
    const std::size_t end = worksheetTextEnd(file, scan);
    return scan.Stopped() ? std::nullopt : std::optional<std::size_t>(end);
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

// One step of a scan of the file's bytes: a UTF-8 sequence, or a single byte that is none.
struct Unit {
    std::size_t length;
    bool binary;  // a null or control character, or a byte that is no part of a UTF-8 sequence
    bool control; // a null or control character
};

Unit unitAt(std::string_view file, std::size_t at) {
    const auto byte = static_cast<unsigned char>(file[at]);
    if (byte < 0x80) {
        const bool control = qv::win::isUnstorable(byte);
        return {1, control, control};
    }
    const std::size_t length = qv::win::utf8SequenceLength(file, at);
    return length == 0 ? Unit{1, true, false} : Unit{length, false, false};
}

// The offset behind the file's last known section header (its line and the line feed that
// ends it); 0 without one.
std::size_t behindLastKnownHeader(std::string_view file, ScanStop& scan) {
    for (LinesBackward lines(file, scan); auto line = lines.Previous();)
        if (auto name = headerName(line->text); name && isKnownSection(*name))
            return std::min(file.size(), line->offset + line->text.size() + 1);
    return 0;
}

std::size_t binaryTail(std::string_view file, ScanStop& scan) {
    // A tail holds a null character: a file without one, as every file the program writes,
    // has none.
    const void* lastNullAt = memrchr(file.data(), '\0', file.size());
    if (lastNullAt == nullptr)
        return file.size();
    const auto lastNull =
        static_cast<std::size_t>(static_cast<const char*>(lastNullAt) - file.data());
    const std::size_t from = behindLastKnownHeader(file, scan); // where binary data may begin
    if (lastNull < from)
        return file.size();
    // The units that make binary data, from there to the file's end.
    std::size_t binary = 0;
    for (std::size_t i = from; i < file.size();) {
        const Unit unit = unitAt(file, i);
        binary += unit.binary ? 1 : 0;
        i += unit.length;
        if (scan.Passed(unit.length))
            return file.size();
    }
    // The earliest line start from which the rest of the file holds a null character and is
    // binary, and whose own line holds a null or control character (so a line of text in
    // front of binary data stays). A line ends at a line feed or at a CR of its own.
    std::size_t start = from;
    std::size_t binaryInFront = 0; // in front of the line at `start`
    std::size_t binarySoFar = 0;
    bool control = false; // in the line at `start`
    for (std::size_t i = from; i < file.size() && start <= lastNull;) {
        const char byte = file[i];
        const Unit unit = unitAt(file, i);
        binarySoFar += unit.binary ? 1 : 0;
        control = control || unit.control;
        i += unit.length;
        if (scan.Passed(unit.length))
            return file.size();
        if (i < file.size() && byte != '\n' && (byte != '\r' || file[i] == '\n'))
            continue;
        if (control && (binary - binaryInFront) * binaryShare >= file.size() - start &&
            !startsAnEntry(file, start))
            return start;
        start = i;
        binaryInFront = binarySoFar;
        control = false;
    }
    return file.size();
}

} // namespace

std::size_t FindBinaryTail(std::string_view file) {
    return *FindBinaryTail(file, {});
}

std::optional<std::size_t> FindBinaryTail(std::string_view file, const qv::win::StopAsking& stop) {
    ScanStop scan(stop);
    const std::size_t tail = binaryTail(file, scan);
    return scan.Stopped() ? std::nullopt : std::optional<std::size_t>(tail);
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
