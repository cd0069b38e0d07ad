#include "worksheet/document/worksheettext.h"

#include <gtest/gtest.h>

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
    for (const TextEndCase& c : cases)
        EXPECT_EQ(c.file.substr(0, FindWorksheetTextEnd(c.file)), c.text) << c.what;
}

// Only binary data is a binary tail: a stretch to the file's end, behind the sections,
// that holds a null character and is a quarter null or control characters and bytes that
// are no part of UTF-8. A line of text never is, whatever it holds.
TEST(WorksheetText, OnlyBinaryDataEndsTheFileEarly) {
    const std::string sections = "x = 1\r\n[SETUP]\r\nAngleType=0\r\n[Graph1]\r\nHeader=H\r\n";
    const std::string elf("\x7f"
                          "ELF\x02\x01\x01\0\0\0\xff\xfe[GRAPHS]=\x03\r\nrest",
                          28);
    struct Case {
        const char* what;
        std::string file;
        std::size_t tail; // bytes left out
    };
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
        return text + std::string(WorksheetTextEnding(text));
    };
    for (std::string text : {"", "a", "a = 1\r\nb", "a\r\n", "\r\n\r\n", "[SETUP]"}) {
        EXPECT_EQ(WorksheetTextFromFile(forFile(text)), text) << text;
    }
    EXPECT_EQ(WorksheetTextFromFile("a\nb\r\nc\n"), "a\r\nb\r\nc");
    EXPECT_EQ(forFile("a\r\nb"), "a\r\nb\r\n");
}

} // namespace
