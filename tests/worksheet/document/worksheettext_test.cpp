/*
 * Checks the two scans that cut a worksheet file into text, sections and appended binary data, and
 * the conversion of the text to and from its form in the file. Hand-written cases come first and
 * fix the expected offsets. Then the namespace plainly states both scans again as slow, direct
 * code over a list of lines, and the last test compares the two on random files. A change to what
 * counts as a section or a binary tail therefore has to be made in the scans and in plainly alike.
 */
#include "worksheet/document/worksheettext.h"

#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/westerntext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct TextEndCase {
    const char* what;
    std::string file;
    std::string text; // the bytes in front of the sections
};

TEST(WorksheetText, EndsAtTheSectionsThatCloseTheFile) {
    const std::string setup = "[SETUP]\r\nAngleType=0\r\n[FONT]\r\nHeight=-13\r\n";
    const std::vector<TextEndCase> cases = {
        {"only text", "a = 1\r\nb = 2\r\n", "a = 1\r\nb = 2\r\n"},
        {"no text", setup, ""},
        {"setup behind the text", "a = 1\r\n" + setup, "a = 1\r\n"},
        {"both declaration sections",
         "a = 1\r\n[DECLARED VARIABLES]\r\na=1\r\n[DECLARED FUNCTIONS]\r\nf[x]=x\r\n" + setup,
         "a = 1\r\n"},
        {"functions only", "a = 1\r\n[DECLARED FUNCTIONS]\r\nf[x]=x\r\n" + setup, "a = 1\r\n"},
        {"variables only", "a = 1\r\n[DECLARED VARIABLES]\r\na=1\r\n" + setup, "a = 1\r\n"},
        {"header lines inside the text stay text",
         "[SETUP]\r\n[DECLARED VARIABLES]\r\nx = 1\r\n[GRAPHS]\r\n" + setup,
         "[SETUP]\r\n[DECLARED VARIABLES]\r\nx = 1\r\n[GRAPHS]\r\n"},
        {"a text line between a header line and the sections keeps it text",
         "[DECLARED FUNCTIONS]\r\n// note\r\n" + setup, "[DECLARED FUNCTIONS]\r\n// note\r\n"},
        {"line feeds alone", "a = 1\n[DECLARED VARIABLES]\na=1\n[SETUP]\nAngleType=0\n", "a = 1\n"},
        {"no setup: the known sections at the end",
         "a = 1\r\n[Notes]\r\nb = 2\r\n[FONT]\r\nHeight=1\r\n\r\n[Graph12]\r\nType=1\r\n",
         "a = 1\r\n[Notes]\r\nb = 2\r\n"},
        {"no setup, an unknown section last", "a = 1\r\n[FONT]\r\nHeight=1\r\n[Other]\r\n",
         "a = 1\r\n[FONT]\r\nHeight=1\r\n[Other]\r\n"},
        {"no setup, text after the sections", "[FONT]\r\nHeight=1\r\nplain text\r\n",
         "[FONT]\r\nHeight=1\r\nplain text\r\n"},
    };
    // The expected text is the front part of its file, so comparing the cut-off text also fixes
    // the offset the scan returned.
    for (const TextEndCase& c : cases)
        EXPECT_EQ(c.file.substr(0, FindWorksheetTextEnd(c.file)), c.text) << c.what;
}

// Only binary data is a binary tail: a stretch to the file's end, behind the sections,
// that holds a null character and is a quarter null or control characters and bytes that
// are no part of UTF-8. A line of text never is, whatever it holds.
TEST(WorksheetText, OnlyBinaryDataEndsTheFileEarly) {
    const std::string sections = "x = 1\r\n[SETUP]\r\nAngleType=0\r\n[Graph1]\r\nHeader=H\r\n";
    // The length is given because the data holds nulls, at which a plain literal would end. "\x7f"
    // stands apart from "ELF" because E is a hex digit and would join the escape. The "=" makes no
    // entry of this line, since the key in front of it holds control characters.
    const std::string elf("\x7f"
                          "ELF\x02\x01\x01\0\0\0\xff\xfe[GRAPHS]=\x03\r\nrest",
                          28);
    struct Case {
        const char* what;
        std::string file;
        std::size_t tail; // bytes left out
    };
    // The last-line case shows why entries are exempt: "Name=" and three nulls are 8 bytes, 3 of
    // them binary, and 3 * 4 >= 8 would pass the quarter rule. Without a key, the four nulls
    // behind "x=1" are a tail.
    const std::vector<Case> cases = {
        {"appended binary data", sections + elf, 28},
        {"a line with an escape sequence", sections + "Footer=\x1b[1mF\x01\r\n", 0},
        {"a worksheet without sections", "x=1\r\n\x1b[1mbold\r\ny=2\r\nz=3\r\n", 0},
        {"a line in the Western set", sections + "Footer=\xb0\xb5\xe4\r\n", 0},
        {"a null character inside a value", sections + std::string("Footer=Ti\0tle\r\n", 15), 0},
        {"nulls after the text of a worksheet", std::string("x=1\r\n\0\0\0\0", 9), 4},
        {"nulls in the value of a short last line", sections + std::string("Name=\0\0\0", 8), 0},
        {"binary data before the last header", elf + "\r\n" + sections, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.file.size() - FindBinaryTail(c.file), c.tail) << c.what;
}

TEST(WorksheetText, TheTextComesBackAsItWasWritten) {
    // The bytes a document holds in front of its sections.
    auto forFile = [](const std::string& text) {
        // The ending depends on the text, so it is asked for each one and not fixed here as a line
        // break.
        return text + std::string(WorksheetTextEnding(text));
    };
    for (std::string text : {"", "a", "a = 1\r\nb", "a\r\n", "\r\n\r\n", "[SETUP]"}) {
        EXPECT_EQ(WorksheetTextFromFile(forFile(text)), text) << text;
    }
    // Reading turns lone line feeds into CR LF and takes off the last line break, which belongs to
    // the file and not to the text.
    EXPECT_EQ(WorksheetTextFromFile("a\nb\r\nc\n"), "a\r\nb\r\nc");
    EXPECT_EQ(forFile("a\r\nb"), "a\r\nb\r\n");
}

// The definitions of the text's end and of a binary tail, read plainly over a list of the
// file's lines: the scans that find them without such a list (a document may have
// millions of lines) must find the same.
namespace plainly {

struct FileLine {
    std::size_t offset;
    std::string text; // without the CR in front of its line feed
};

// Splits at line feeds only, so a CR elsewhere stays in its line. A line feed at the very end
// starts no further empty line: "a\r\n" gives the single line "a" at offset 0.
std::vector<FileLine> linesOf(const std::string& file) {
    std::vector<FileLine> lines;
    for (std::size_t start = 0; start < file.size();) {
        const std::size_t end = std::min(file.find('\n', start), file.size());
        std::string text = file.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        lines.push_back({start, text});
        start = end + 1;
    }
    return lines;
}

std::size_t leadingBlanks(const std::string& text) {
    std::size_t blanks = 0;
    // The cast is needed because isspace is undefined for negative values, which bytes from 0x80
    // up have where char is signed.
    while (blanks < text.size() && std::isspace(static_cast<unsigned char>(text[blanks])))
        ++blanks;
    return blanks;
}

// The section name of a header line; the generated files hold no other known names.
std::optional<std::string> headerName(const std::string& line) {
    const std::string text = line.substr(leadingBlanks(line));
    if (text.empty() || text.front() != '[')
        return std::nullopt;
    const std::size_t close = text.find(']');
    // What follows the "]" is ignored, and without a "]" the rest of the line is the name. For
    // "[FONT]" close is 5, so 4 characters are taken.
    return text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}
bool isKnown(const std::string& name) {
    constexpr std::array<const char*, 5> known = {"SETUP", "FONT", "DECLARED VARIABLES",
                                                  "DECLARED FUNCTIONS", "Graph1"};
    return std::find(known.begin(), known.end(), name) != known.end();
}
// A blank line or a line with "=" that does not open with "[" can belong to a section. Other
// lines, such as "// note", end the walk back through it.
bool isSectionBody(const std::string& line) {
    const std::string text = line.substr(leadingBlanks(line));
    return text.empty() || (text.front() != '[' && text.find('=') != std::string::npos);
}

// The last line that is exactly "[SETUP]" decides. Only a file without one falls through to the
// search for known sections at its end.
std::size_t textEnd(const std::string& file) {
    const std::vector<FileLine> lines = linesOf(file);
    for (std::size_t k = lines.size(); k-- > 0;) {
        if (lines[k].text != "[SETUP]")
            continue;
        std::size_t at = k;
        // The walk goes backwards, so the functions, which stand behind the variables, come first.
        // For the lines "a = 1", "[DECLARED VARIABLES]", "a=1", "[DECLARED FUNCTIONS]", "f[x]=x",
        // "[SETUP]", at goes from 5 to 3 to 1. A header that is not found leaves at where it was,
        // so either section may be absent.
        for (const char* header : {"[DECLARED FUNCTIONS]", "[DECLARED VARIABLES]"}) {
            std::size_t j = at;
            while (j > 0 && isSectionBody(lines[j - 1].text))
                --j;
            if (j > 0 && lines[j - 1].text.starts_with(header))
                at = j - 1;
        }
        return lines[at].offset;
    }
    // Each known header moves the start further forward in the file, until an unknown header or a
    // plain line breaks the run of sections.
    std::optional<std::size_t> start;
    for (std::size_t k = lines.size(); k-- > 0;) {
        if (auto name = headerName(lines[k].text)) {
            if (!isKnown(*name))
                break;
            // Blanks in front of the header stay with the text. A header such as " [SETUP]" is
            // taken only here, as the search above wants the bare line.
            start = lines[k].offset + leadingBlanks(lines[k].text);
        } else if (!isSectionBody(lines[k].text)) {
            break;
        }
    }
    return start.value_or(file.size());
}

// A key of text, UTF-8 without a control character or a line break, and its "=".
bool startsAnEntry(const std::string& file, std::size_t at) {
    const std::size_t equals = file.find('=', at);
    // The "=" found may stand in a later line; the key then holds a line break and is turned down
    // below.
    if (equals == std::string::npos || equals == at)
        return false;
    const std::string key = file.substr(at, equals - at);
    return qv::win::isUtf8(key) && std::none_of(key.begin(), key.end(), [](char c) {
               return qv::win::isUnstorable(static_cast<unsigned char>(c)) || c == '\r' ||
                      c == '\n';
           });
}

// Looks only behind the last known header, or through the whole file if there is none, and returns
// the earliest line start that meets the conditions.
std::size_t binaryTail(const std::string& file) {
    std::size_t from = 0;
    const std::vector<FileLine> lines = linesOf(file);
    for (std::size_t k = lines.size(); k-- > 0;)
        if (auto name = headerName(lines[k].text); name && isKnown(*name)) {
            // The limit matters when the header is the last line and has no line feed, where the
            // sum would be one past the end.
            from = std::min(file.size(), lines[k].offset + lines[k].text.size() + 1);
            break;
        }
    // Each UTF-8 sequence, or byte that is none, from there on; lines end at a line feed
    // or a CR of their own.
    struct Unit {
        std::size_t at;
        bool binary, control;
    };
    std::vector<Unit> units;
    std::vector<std::size_t> starts;
    for (std::size_t i = from; i < file.size();) {
        if (i == from || file[i - 1] == '\n' || (file[i - 1] == '\r' && file[i] != '\n'))
            starts.push_back(i);
        const std::size_t length = qv::win::utf8SequenceLength(file, i);
        const bool control = qv::win::isUnstorable(static_cast<unsigned char>(file[i]));
        units.push_back({i, length == 0 || control, control});
        // A binary byte is stepped over alone, so every binary unit is one byte and counting units
        // counts bytes. A whole "\xe2\x82\xac" is one unit that is not binary; cut short, its
        // bytes count singly.
        i += length == 0 || control ? 1 : length;
    }
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t start = starts[k];
        const std::size_t next = k + 1 < starts.size() ? starts[k + 1] : file.size();
        bool control = false;
        std::size_t binary = 0;
        // The control character must be in the line itself, while the binary bytes are counted
        // from its start to the file's end. Going through all units for each line is quadratic,
        // which suits only small files like those generated here.
        for (const Unit& unit : units) {
            control = control || (unit.at >= start && unit.at < next && unit.control);
            binary += unit.at >= start && unit.binary ? 1 : 0;
        }
        // Multiplying by 4 keeps the quarter exact in whole numbers: 7 binary bytes are enough for
        // a stretch of 28, but not for one of 29.
        if (!startsAnEntry(file, start) && control && file.find('\0', start) != std::string::npos &&
            binary * 4 >= file.size() - start)
            return start;
    }
    return file.size();
}

} // namespace plainly

TEST(WorksheetText, TheScansFindWhatTheDefinitionsSayInRandomFiles) {
    // The pieces join into whole, indented and broken headers, entries, mixed line ends and cut
    // UTF-8 sequences, which bytes drawn singly would rarely form.
    const std::vector<std::string> pieces = {"[SETUP]",
                                             "[DECLARED VARIABLES]",
                                             "[DECLARED FUNCTIONS]",
                                             "[FONT]",
                                             "[Graph1]",
                                             " [SETUP]",
                                             "[Other]",
                                             "a=1",
                                             "Name=",
                                             "x",
                                             "=",
                                             "[",
                                             "]",
                                             " ",
                                             "\r\n",
                                             "\n",
                                             "\r",
                                             std::string("\0", 1),
                                             std::string("\0\0\0\0", 4),
                                             "\x01\x1b",
                                             "\x7f",
                                             "\xff",
                                             "\xe2\x82\xac",
                                             "\xe2\x82"};
    // The fixed seed, used without a distribution, gives the same files in each run, so a mismatch
    // can be repeated.
    std::mt19937 random(7);
    for (int n = 0; n < 100000; ++n) {
        std::string file;
        for (std::size_t k = random() % 24; k > 0; --k)
            file += pieces[random() % pieces.size()];
        // About one file in four also gets up to 39 bytes of any value, to reach tails that the
        // pieces do not make.
        if (random() % 4 == 0)
            for (std::size_t k = random() % 40; k > 0; --k)
                file += static_cast<char>(random());
        // The assertion stops at the first mismatch, and PrintToString shows the file's nulls and
        // control characters as escapes.
        ASSERT_EQ(FindWorksheetTextEnd(file), plainly::textEnd(file))
            << ::testing::PrintToString(file);
        ASSERT_EQ(FindBinaryTail(file), plainly::binaryTail(file))
            << ::testing::PrintToString(file);
    }
}

} // namespace
