// Files that other tools wrote, or that older versions of the program wrote with control
// characters in their fields, open whole: every line and every value is kept, what was
// changed on the way is told in the one repaired notice (a well-formed UTF-16 file needs
// none), and the save that follows keeps it all in UTF-8.
#include "tests/support/encodedfiles.h"
#include "tests/worksheet/document/documenttest.h"
#include "worksheet/document/documentmessages.h"

namespace {

class FileDecoding : public DocumentTest {
protected:
    // The lines of the one repaired notice, or a message naming what else was shown.
    std::string repairedLines() {
        if (sink.messages.empty())
            return "";
        if (sink.messages.size() > 1)
            return "more than one message";
        const std::string& text = sink.messages.front().text;
        const std::size_t lines = text.find("\n\n");
        return lines == std::string::npos ? text : text.substr(lines + 2);
    }
};

// "Fläche = π·r²" and a graph named "Größe" in UTF-8.
const std::string flaeche = "// Fl\xc3\xa4"
                            "che = \xcf\x80\xc2\xb7r\xc2\xb2";
const std::string groesse = "Gr\xc3\xb6\xc3\x9f"
                            "e";

std::string utf16(const std::string& utf8, bool bigEndian) {
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (std::size_t i = 0; i < utf8.size();) {
        // The test's texts stay within the first plane.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t c = lead;
        std::size_t length = 1;
        if (lead >= 0xe0) {
            c = ((lead & 0x0f) << 12) | ((utf8[i + 1] & 0x3f) << 6) | (utf8[i + 2] & 0x3f);
            length = 3;
        } else if (lead >= 0xc0) {
            c = ((lead & 0x1f) << 6) | (utf8[i + 1] & 0x3f);
            length = 2;
        }
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xff);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        i += length;
    }
    return bytes;
}

struct OpenCase {
    const char* what;
    std::string bytes;
    std::string text;   // the worksheet text read
    std::string header; // of the graph; empty for a file without one
    std::string notice; // the lines of the repaired notice
};

TEST_F(FileDecoding, FilesOfOtherToolsOpenWholeWithOneNotice) {
    const std::string sections = "[DECLARED VARIABLES]\r\nr=2\r\n[SETUP]\r\nAngleType=1\r\n"
                                 "[GRAPHS]\r\nGraph1=" +
                                 groesse + "\r\n[Graph1]\r\nHeader=" + flaeche +
                                 "\r\nFunction1=f[x]=x^2\r\nXAxisVariable=x(0,1,5)\r\n";
    const std::string document = flaeche + "\r\nx = 1\r\n" + sections;
    // A first line of letters beyond U+00FF: in UTF-16 without a mark, no null in front of
    // the lines of ASCII.
    const std::string greek = "\xce\x9c\xce\xb1\xce\xb8\xce\xb7\xce\xbc\xce\xb1\xcf\x84"
                              "\xce\xb9\xce\xba\xce\xac";
    const std::string chinese = "\xe6\x95\xb0\xe5\xad\xa6\xe5\xb7\xa5\xe4\xbd\x9c\xe8\xa1"
                                "\xa8\xe4\xb8\x8a\xe4\xb8\x8d\xe4\xb8\xad";
    // Kana with an ideographic space (U+3000), whose unit holds a null byte.
    std::string japanese = "\xe3\x81\x91\xe3\x81\x84\xe3\x81\x95\xe3\x82\x93\xe3\x80\x80";
    for (int k = 0; k < 50; ++k)
        japanese += std::string("\xe3\x81") + static_cast<char>(0x81 + k % 60);
    const std::string formulas = "\r\na = 3\r\nb = a*4\r\nc = a+b";
    const std::string integers = encodedfiles::AppendedIntegers();
    const std::vector<OpenCase> cases = {
        // Its nulls alone would make the file read as UTF-16.
        {"a short document with a binary tail", "x = 1\r\n[SETUP]\r\n" + integers, "x = 1", "",
         "The file ends in 1600 bytes of binary data that no document holds: they were left "
         "out."},
        {"UTF-8 with one line of another tool in the Western set",
         flaeche + "\r\n25\xb0" + "C\r\n" + sections, flaeche + "\r\n25\xc2\xb0" + "C", flaeche,
         "The file holds a byte that is not UTF-8: read in the Western (Windows-1252) "
         "character set, every other letter as it was; the file is saved in UTF-8."},
        {"UTF-8 cut inside a letter of a line", flaeche + "\r\n\xcf\r\n" + sections,
         flaeche + "\r\n\xc3\x8f", flaeche,
         "The file holds a byte that is not UTF-8: read in the Western (Windows-1252) "
         "character set, every other letter as it was; the file is saved in UTF-8."},
        {"UTF-16, little endian", utf16(document, false), flaeche + "\r\nx = 1", flaeche, ""},
        {"UTF-16, big endian", utf16(document, true), flaeche + "\r\nx = 1", flaeche, ""},
        {"UTF-16, little endian, without its mark", utf16(document, false).substr(2),
         flaeche + "\r\nx = 1", flaeche, ""},
        {"UTF-16, big endian, without its mark", utf16(document, true).substr(2),
         flaeche + "\r\nx = 1", flaeche, ""},
        {"UTF-16, little endian, without its mark, a Greek first line",
         utf16(greek + "\r\n" + document, false).substr(2), greek + "\r\n" + flaeche + "\r\nx = 1",
         flaeche, ""},
        {"UTF-16, big endian, without its mark, a Greek first line",
         utf16(greek + "\r\n" + document, true).substr(2), greek + "\r\n" + flaeche + "\r\nx = 1",
         flaeche, ""},
        {"UTF-16, little endian, without its mark, a Chinese first line",
         utf16(chinese + "\r\n" + document, false).substr(2),
         chinese + "\r\n" + flaeche + "\r\nx = 1", flaeche, ""},
        {"UTF-16, big endian, without its mark, a Chinese first line",
         utf16(chinese + "\r\n" + document, true).substr(2),
         chinese + "\r\n" + flaeche + "\r\nx = 1", flaeche, ""},
        // The three formulas of a worksheet, too few to outweigh the title's kana.
        {"UTF-16, little endian, without its mark, a Japanese first line",
         utf16(japanese + formulas + "\r\n", false).substr(2), japanese + formulas, "", ""},
        {"UTF-16, big endian, without its mark, a Japanese first line",
         utf16(japanese + formulas + "\r\n", true).substr(2), japanese + formulas, "", ""},
        {"UTF-16 with a surrogate without its pair",
         "\xff\xfe\x3d\xd8" + utf16("x = 1\r\n[SETUP]\r\n", false).substr(2), "\xef\xbf\xbdx = 1",
         "",
         "It holds a UTF-16 unit that stands for no character: each became the replacement "
         "character."},
        {"UTF-16 with two",
         "\xff\xfe\x3d\xd8\x3d\xd8" + utf16("x = 1\r\n[SETUP]\r\n", false).substr(2),
         "\xef\xbf\xbd\xef\xbf\xbdx = 1", "",
         "It holds 2 UTF-16 units that stand for no character: each became the replacement "
         "character."},
        {"UTF-8 with its byte-order mark", "\xef\xbb\xbf" + document, flaeche + "\r\nx = 1",
         flaeche, ""},
        {"nulls in a short last line",
         std::string("x = 1\r\n[SETUP]\r\n[GRAPHS]\r\nGraph1=g\r\n"
                     "[Graph1]\r\nFunction1=f[x]=x\r\nHeader=T\0\0\0",
                     75),
         "x = 1", "T",
         "The file ends in the middle of a line: it was cut short, and the value of its last "
         "line may be incomplete.\n"
         "The file holds 3 null or control characters, which no text or value holds: left "
         "out, every line and value kept."},
        {"an escape sequence in the text, no sections", "x=1\r\n\x1b[1mbold\r\ny=2\r\nz=3\r\n",
         "x=1\r\n[1mbold\r\ny=2\r\nz=3", "",
         "The file holds a null or control character, which no text or value holds: left "
         "out, every line and value kept."},
        {"control characters that an older version wrote into the fields",
         "x^2+\x01\x1bx\r\n[SETUP]\r\n[GRAPHS]\r\nGraph1=" + groesse +
             "\r\n[Graph1]\r\nHeader=Top\x01Title\r\nFunction1=f[x]=x^2+\x01\x1bx\r\n"
             "XAxisVariable=x(0,1,5)\r\nNumNotes=1\r\nNoteText1=n\r\nNoteXPoint1=1\r\n"
             "NoteYPoint1=2\r\nNoteIsNote1=1\r\n",
         "x^2+x", "TopTitle",
         "The file holds 5 null or control characters, which no text or value holds: left "
         "out, every line and value kept."},
        {"null characters in section values",
         std::string("[DECLARED VARIABLES]\r\nr=1\0"
                     "2\r\n[SETUP]\r\n[GRAPHS]\r\nGraph1=g\r\n"
                     "[Graph1]\r\nHeader=Ti\0tle part two\r\nFunction1=f[x]=x\r\n",
                     110),
         "", "Title part two",
         "The file holds 2 null or control characters, which no text or value holds: left "
         "out, every line and value kept."},
    };
    for (const OpenCase& c : cases) {
        auto first = load(c.bytes);
        EXPECT_EQ(repairedLines(), c.notice) << c.what;
        EXPECT_EQ(first->text, c.text) << c.what;
        // The save keeps it all, and opens without a word.
        const std::string saved = save(*first);
        auto again = load(saved);
        EXPECT_EQ(repairedLines(), "") << c.what;
        EXPECT_EQ(again->text, c.text) << c.what;
        if (c.header.empty()) {
            EXPECT_EQ(again->graphs.count(), 0) << c.what;
            continue;
        }
        ASSERT_EQ(first->graphs.count(), 1) << c.what;
        EXPECT_EQ(first->graphs.gethead()->Header, c.header) << c.what;
        ASSERT_EQ(again->graphs.count(), 1) << c.what;
        EXPECT_EQ(again->graphs.gethead()->Header, c.header) << c.what;
        EXPECT_EQ(again->graphs.gethead()->Functions.filled,
                  first->graphs.gethead()->Functions.filled)
            << c.what;
    }
    auto declared = load(utf16(document, false));
    EXPECT_EQ(declared->parser->get_var_value("r"), (Complex{2, 0}));
    EXPECT_EQ(declared->parser->angle_mode, 1);
    EXPECT_EQ(declared->graphs.gethead()->Name, groesse);
    EXPECT_EQ(declared->graphs.gethead()->XAxisVariable->points, 5);
    auto nulls = load(cases.back().bytes);
    EXPECT_EQ(nulls->parser->get_var_value("r"), (Complex{12, 0})) << "no value is cut";
}

// A file that holds something of which nothing could be read as a document (no section,
// and more left out than the text kept) is told so in its own notice, with what was left
// out; a worksheet without sections, an empty file and a document with a binary tail are
// read as before. A file of which the reading left out or replaced anything (binary data,
// null and control characters, UTF-16 units that stand for no character), and one whose
// reading is not in a form the file declares (UTF-16 found without a mark, UTF-8 mixed with
// Western bytes, two forms), is not written back by a plain save, and its notice says so
// where it has one; nulls that pad UTF-16 are no loss.
TEST_F(FileDecoding, AFileOfWhichNothingCouldBeReadIsToldSo) {
    const std::string integers = encodedfiles::AppendedIntegers();
    const std::string tail = "The file ends in 1600 bytes of binary data that no document holds: "
                             "they were left out.";
    const std::string oneNull = "The file holds a null or control character, which no text or "
                                "value holds: left out, every line and value kept.";
    const std::string sections = "[SETUP]\r\n";
    const struct Case {
        const char* what;
        std::string bytes;
        bool nothingRead;
        bool saveAsksName;
        std::string text;
        std::string notice; // the lines behind the notice's first paragraph
    } cases[] = {
        {"binary data alone", integers, true, true, "", tail},
        {"a line of text in front of binary data", "x = 1\r\n" + integers, true, true, "x = 1",
         tail},
        {"a picture", "\x89PNG\r\n\x1a\n" + integers, true, true, "\xe2\x80\xb0PNG",
         "The file holds a byte that is not UTF-8: read in the Western (Windows-1252) character "
         "set, every other letter as it was; the file is saved in UTF-8.\nThe file ends in 1602 "
         "bytes of binary data that no document holds: they were left out."},
        {"nulls", std::string(64, '\0'), true, true, "",
         "The file ends in 64 bytes of binary data that no document holds: they were left out."},
        {"an empty file", "", false, false, "", ""},
        {"a worksheet without sections", "x = 1\r\ny = 2\r\n", false, false, "x = 1\r\ny = 2", ""},
        {"a short document with a binary tail", "x = 1\r\n" + sections + integers, false, true,
         "x = 1", tail},
        {"UTF-16 with a surrogate without its pair",
         "\xff\xfe\x3d\xd8" + utf16("x = 1\r\n" + sections, false).substr(2), false, true,
         "\xef\xbf\xbdx = 1",
         "It holds a UTF-16 unit that stands for no character: each became the replacement "
         "character."},
        {"a null among the letters of 8-bit text",
         std::string("x = 1\r\ny\0 = 2\r\n", 15) + sections, false, true, "x = 1\r\ny = 2",
         oneNull},
        {"a control character in 8-bit text", "x = 1\x1b\r\n" + sections, false, true, "x = 1",
         oneNull},
        {"a null unit among UTF-16 text",
         utf16("x = 1\r\n", false) + std::string(2, '\0') +
             utf16("y = 2\r\n" + sections, false).substr(2),
         false, true, "x = 1\r\ny = 2", oneNull},
        // Read whole, but by a guess or as a mixture: no plain save writes over them.
        {"UTF-16 without its mark, padded with nulls at both ends",
         std::string(4, '\0') + utf16("x = 1\r\n" + sections, true).substr(2) +
             std::string(64, '\0'),
         false, true, "x = 1", ""},
        {"UTF-8 with a byte of the Western set",
         flaeche +
             "\r\n25\xb0"
             "C\r\n" +
             sections,
         false, true,
         flaeche + "\r\n25\xc2\xb0"
                   "C",
         "The file holds a byte that is not UTF-8: read in the Western (Windows-1252) character "
         "set, every other letter as it was; the file is saved in UTF-8."},
        // Read whole in a form the file declares or the program writes: saved as before.
        {"UTF-16 with its mark", utf16("x = 1\r\n" + sections, false), false, false, "x = 1", ""},
        {"UTF-8", flaeche + "\r\nx = 1\r\n" + sections, false, false, flaeche + "\r\nx = 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("in.qvd", c.bytes);
        auto document = newDocument();
        DocumentFile file(document->content());
        EXPECT_TRUE(file.Read(folder.path("in.qvd")));
        EXPECT_EQ(file.NothingRead(), c.nothingRead);
        EXPECT_EQ(file.SaveAsksName(), c.saveAsksName);
        EXPECT_EQ(document->text, c.text);
        EXPECT_EQ(repairedLines(), c.notice);
        if (c.notice.empty())
            continue;
        const std::string& notice = sink.messages.front().text;
        const std::string said = c.nothingRead ? "could not be read as a Quarvel document"
                                               : "could not be completely loaded";
        EXPECT_NE(notice.find(said), std::string::npos) << notice;
        EXPECT_EQ(notice.find("Nothing is written back to it: Save asks for a name, as Save As "
                              "does.") != std::string::npos,
                  c.saveAsksName)
            << notice;
        EXPECT_EQ(folder.read("in.qvd"), c.bytes);
    }
}

// A document written in the Western set throughout is read whole: the notice is
// information. Western bytes among UTF-8 letters, or other damage besides, make it a
// damage notice, the encoding one of its lines.
TEST_F(FileDecoding, AWesternFileReadWholeIsToldAsInformation) {
    const std::string western = "// Fl\xe4"
                                "che = 25\xb0"
                                "C\r\nx = 1\r\n[DECLARED VARIABLES]\r\nr=2\r\n[SETUP]\r\n";
    auto document = load(western);
    EXPECT_EQ(sink.messages,
              (std::vector<RecordedMessage>{
                  {"The file \"" + folder.path("in.qvd") +
                       "\" was read as Western (Windows-1252) encoding, every letter as it was "
                       "written. It is saved in UTF-8, as every file Quarvel writes; nothing is "
                       "written back to it until the document is saved.",
                   "File Open", qv::MB_ICONINFORMATION | qv::MB_TASKMODAL}}));
    EXPECT_EQ(document->text, "// Fl\xc3\xa4"
                              "che = 25\xc2\xb0"
                              "C\r\nx = 1");
    EXPECT_EQ(document->parser->get_var_value("r"), (Complex{2, 0}));

    load("\x1b" + western);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].flags, qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL);
    EXPECT_EQ(repairedLines(),
              "The file holds 2 bytes that are not UTF-8: read in the Western (Windows-1252) "
              "character set, every other letter as it was; the file is saved in UTF-8.\n"
              "The file holds a null or control character, which no text or value holds: left "
              "out, every line and value kept.");
}

// A document that another editor saved, in any encoding and with any line ends, opens
// whole with one notice at most (the encoding it was read in), and its save opens again
// without a word.
TEST_F(FileDecoding, EveryEncodingAndLineEndOpensTheSameDocument) {
    // Letters of the Western set, so that every form can hold them.
    const std::string line = "// Fl\xc3\xa4"
                             "che = 25\xc2\xb0\xc2\xb7r\xc2\xb2 \xe2\x82\xac";
    const std::string sections = "[DECLARED VARIABLES]\nr=2\n[SETUP]\nAngleType=1\n"
                                 "[GRAPHS]\nGraph1=" +
                                 groesse + "\n[Graph1]\nHeader=" + line +
                                 "\nFunction1=f[x]=x^2\nXAxisVariable=x(0,1,5)\n";
    const std::string document = line + "\n\nx = 1\n" + sections;
    for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
        SCOPED_TRACE(form.name);
        auto first = load(encodedfiles::Encoded(document, form));
        EXPECT_LE(sink.messages.size(), 1u) << repairedLines();
        EXPECT_EQ(first->text, line + "\r\n\r\nx = 1");
        EXPECT_EQ(first->parser->get_var_value("r"), (Complex{2, 0}));
        ASSERT_EQ(first->graphs.count(), 1);
        EXPECT_EQ(first->graphs.gethead()->Name, groesse);
        EXPECT_EQ(first->graphs.gethead()->Header, line);
        auto again = load(save(*first));
        EXPECT_EQ(messageTexts(), std::vector<std::string>());
        EXPECT_EQ(again->text, first->text);
        ASSERT_EQ(again->graphs.count(), 1);
        EXPECT_EQ(again->graphs.gethead()->Header, line);
    }
}

// What a plain save may do after each reading: write over the file only after a clean
// reading in a form that the file declares or that the program writes. A worksheet with
// lines appended in UTF-16, a UTF-16 worksheet with a line appended by echo, and bytes of
// Shift-JIS read partly as UTF-8 open with a notice that says so and why; a clean UTF-16
// file without a mark opens without one, its doubt left for the Save As title to tell.
TEST_F(FileDecoding, APlainSaveWritesOverOnlyAFileReadCleanInADeclaredForm) {
    using qv::win::ReadingDoubt;
    const std::string sections = "[SETUP]\r\n";
    const std::string worksheet = "// my worksheet\na = 3\nb = a*4\nc = a+b\n";
    const std::string appendedLine = utf16("d = c*2\r\n", false).substr(2);
    const std::string asksName = "Nothing is written back to it: Save asks for a name, as Save "
                                 "As does.";
    const std::string western =
        "The file holds 3 bytes that are not UTF-8: read in the Western (Windows-1252) "
        "character set, every other letter as it was; the file is saved in UTF-8.";
    const struct Case {
        const char* what;
        std::string bytes;
        ReadingDoubt doubt;
        std::string text;
        std::string notice; // the lines behind the notice's first paragraph
    } cases[] = {
        {"a worksheet with a line appended in UTF-16", worksheet + appendedLine,
         ReadingDoubt::twoForms, "// my worksheet\r\na = 3\r\nb = a*4\r\nc = a+b\r\nd = c*2",
         "The file is written in two encodings, lines of 8-bit text and lines of UTF-16 (little "
         "endian): each part was read in its own, and the file is saved in UTF-8."},
        {"a UTF-16 worksheet with a line appended by echo",
         utf16("x = 1\r\ny = 2\r\n", true) + "d = c*2\n", ReadingDoubt::twoForms,
         "x = 1\r\ny = 2\r\nd = c*2",
         "The file is written in two encodings, lines of 8-bit text and lines of UTF-16 (big "
         "endian): each part was read in its own, and the file is saved in UTF-8."},
        // "ﾃｽﾄ 計算" in Shift-JIS: C3 BD reads as UTF-8, the other three high bytes do not.
        {"Shift-JIS bytes", "// \xc3\xbd\xc4 \x8c\x76\x8e\x5a\r\nx = 1\r\n" + sections,
         ReadingDoubt::mixed, "// \xc3\xbd\xc3\x84 \xc5\x92v\xc5\xbdZ\r\nx = 1", western},
        {"UTF-16 without a mark", utf16("x = 1\r\n" + sections, false).substr(2),
         ReadingDoubt::utf16Unmarked, "x = 1", ""},
        {"UTF-8", "x = \xcf\x80\r\n" + sections, ReadingDoubt::none, "x = \xcf\x80", ""},
        {"UTF-16 with its mark", utf16("x = 1\r\n" + sections, true), ReadingDoubt::none, "x = 1",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.messages.clear();
        folder.write("in.qvd", c.bytes);
        auto document = newDocument();
        DocumentFile file(document->content());
        EXPECT_TRUE(file.Read(folder.path("in.qvd")));
        EXPECT_EQ(file.Doubt(), c.doubt);
        EXPECT_EQ(file.SaveAsksName(), c.doubt != ReadingDoubt::none);
        EXPECT_EQ(document->text, c.text);
        EXPECT_EQ(repairedLines(), c.notice);
        if (!c.notice.empty()) {
            ASSERT_FALSE(sink.messages.empty());
            EXPECT_NE(sink.messages.front().text.find(asksName), std::string::npos);
        }
        const std::string title = docmsg::SaveAsTitle(c.doubt, folder.path("in.qvd"));
        if (c.doubt == ReadingDoubt::utf16Unmarked)
            EXPECT_EQ(title, "Save As - \"in.qvd\" was read as UTF-16 by a guess (it has no "
                             "byte-order mark) and is written in UTF-8");
        else if (c.doubt == ReadingDoubt::none)
            EXPECT_EQ(title, "Save As");
        else
            EXPECT_TRUE(title.starts_with("Save As - \"in.qvd\" ")) << title;
        EXPECT_EQ(folder.read("in.qvd"), c.bytes);
    }
}

// A text without a final line break and without sections is a worksheet as many editors
// write it, or a document of one line: it opens without a notice. A file whose sections are
// cut short is still told.
TEST_F(FileDecoding, ATextWithoutAFinalLineBreakIsNotCalledCutShort) {
    const struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        bool told;
    } cases[] = {
        {"UTF-8 without a final LF", "a = 3\nb = a*4\nc = a+b", "a = 3\r\nb = a*4\r\nc = a+b",
         false},
        {"one line of UTF-16", utf16("a = 3", false), "a = 3", false},
        {"one line of UTF-16 without a mark", utf16("a = 3 // \xce\xb1", false).substr(2),
         "a = 3 // \xce\xb1", false},
        {"sections without [SETUP]", "a = 3\r\n[DECLARED VARIABLES]\r\nr=2", "a = 3", true},
        {"[SETUP] cut inside a line", "a = 3\r\n[SETUP]\r\nAngleType=1\r\nAnsFor", "a = 3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.messages.clear();
        auto document = load(c.bytes);
        EXPECT_EQ(document->text, c.text);
        EXPECT_EQ(!sink.messages.empty(), c.told) << repairedLines();
        if (c.told) {
            EXPECT_NE(repairedLines().find("cut short"), std::string::npos) << repairedLines();
        }
    }
}

} // namespace
