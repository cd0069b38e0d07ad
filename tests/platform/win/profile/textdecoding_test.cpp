// A text file's bytes become the program's UTF-8 text: a byte-order mark decides UTF-16
// or leaves itself out, the rest is UTF-8 with stray bytes read in the Western set, the
// characters that no saved text holds are left out, and every line break is a CR LF.
#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/textdecoding.h"
#include "tests/support/encodedfiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using qv::win::TextEncoding;

TEST(TextDecoding, TheByteOrderMarkDecidesTheEncoding) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        TextEncoding encoding;
        std::size_t unreadable;
        std::size_t western;
    };
    // "a°€😀" with a line break, as each encoding writes it.
    const std::string utf8 = "a\xc2\xb0\xe2\x82\xac\xf0\x9f\x98\x80\r\n";
    // A short text with 400 little-endian 32-bit numbers behind it, each a digit's code: by
    // their nulls alone, most of the file reads like UTF-16.
    const std::string shortText = "x = 1\r\n[SETUP]\r\n";
    std::string numbers, digits;
    for (int k = 0; k < 400; ++k) {
        numbers += std::string{static_cast<char>('0' + k % 10), '\0', '\0', '\0'};
        digits += static_cast<char>('0' + k % 10);
    }
    const Case cases[] = {
        {"UTF-8 with its mark", "\xef\xbb\xbf" + utf8, utf8, TextEncoding::utf8, 0, 0},
        {"UTF-8 without", utf8, utf8, TextEncoding::utf8, 0, 0},
        {"UTF-16 little endian",
         std::string("\xff\xfe"
                     "a\0\xb0\0\xac\x20\x3d\xd8\x00\xde\r\0\n\0",
                     16),
         utf8, TextEncoding::utf16LittleEndian, 0, 0},
        {"UTF-16 big endian", std::string("\xfe\xff\0a\0\xb0\x20\xac\xd8\x3d\xde\x00\0\r\0\n", 16),
         utf8, TextEncoding::utf16BigEndian, 0, 0},
        {"UTF-16 with a lone surrogate and an odd last byte",
         std::string("\xff\xfe"
                     "a\0\x3d\xd8"
                     "b\0c",
                     9),
         "a\xef\xbf\xbd"
         "b\xef\xbf\xbd",
         TextEncoding::utf16LittleEndian, 2, 0},
        // Without a mark, told by the nulls of text that is mostly ASCII.
        {"UTF-16 little endian without its mark",
         std::string("x\0 \0=\0 \0"
                     "1\0;\0 \0"
                     "a\0\xb0\0\xac\x20\x3d\xd8\x00\xde\r\0\n\0",
                     28),
         "x = 1; " + utf8, TextEncoding::utf16LittleEndian, 0, 0},
        {"UTF-16 big endian without its mark",
         std::string("\0x\0 \0=\0 \0"
                     "1\0;\0 "
                     "\0a\0\xb0\x20\xac\xd8\x3d\xde\x00\0\r\0\n",
                     28),
         "x = 1; " + utf8, TextEncoding::utf16BigEndian, 0, 0},
        {"UTF-8 text with numbers behind it", shortText + numbers, shortText + digits,
         TextEncoding::utf8, 0, 0},
        // A few letters beyond U+00FF in front do not hide UTF-16 text.
        {"UTF-16 little endian without its mark, beginning beyond Latin-1",
         std::string("\xac\x20\xac\x20\xac\x20"
                     "x\0 \0=\0 \0"
                     "1\0;\0 \0y\0 \0=\0 \0"
                     "2\0\r\0\n\0",
                     34),
         "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"
         "x = 1; y = 2\r\n",
         TextEncoding::utf16LittleEndian, 0, 0},
        {"UTF-8 with a null among its letters", std::string("ab\0cd\r\n", 7), "abcd\r\n",
         TextEncoding::utf8, 0, 0},
        {"a Western byte among UTF-8", "x\xb0" + utf8, "x\xc2\xb0" + utf8, TextEncoding::utf8, 0,
         1},
        {"a mark alone", "\xff\xfe", "", TextEncoding::utf16LittleEndian, 0, 0},
        // A text that began with U+FEFF would begin a UTF-8 file with a mark.
        {"a mark behind the mark",
         std::string("\xff\xfe\xff\xfe"
                     "a\0",
                     6),
         "a", TextEncoding::utf16LittleEndian, 0, 0},
        {"UTF-8 marks",
         "\xef\xbb\xbf\xef\xbb\xbf"
         "a\xef\xbb\xbf",
         "a\xef\xbb\xbf", TextEncoding::utf8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qv::win::DecodedText decoded = qv::win::decodeText(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.what;
        EXPECT_EQ(decoded.unreadableUnits, c.unreadable) << c.what;
        EXPECT_EQ(decoded.westernBytes, c.western) << c.what;
    }
}

// UTF-16 without a mark whose first line is in a script beyond Latin-1 opens with a run of
// units that hold no null; the ASCII lines behind it tell the byte order. Among the letters
// are some whose low byte is a CR or LF (U+4E0A, U+4E0D) and quotes and a dash.
TEST(TextDecoding, UnmarkedUtf16IsFoundWhateverScriptItsFirstLineIsIn) {
    const struct Title {
        const char* script;
        std::string letters;
    } titles[] = {
        {"Greek", "\xce\x9c\xce\xb1\xce\xb8\xce\xb7\xce\xbc\xce\xb1\xcf\x84\xce\xb9\xce\xba\xce"
                  "\xac"},
        {"Cyrillic", "\xd0\x9c\xd0\xb0\xd1\x82\xd0\xb5\xd0\xbc\xd0\xb0\xd1\x82\xd0\xb8\xd0\xba"
                     "\xd0\xb0"},
        {"Cyrillic in quotes, with a dash",
         "\xe2\x80\x9e\xd0\x9c\xd0\xb0\xd1\x82\xd0\xb5\xd0\xbc\xd0\xb0\xd1\x82\xd0\xb8\xd0\xba"
         "\xd0\xb0\xe2\x80\x93\xd0\xa4\xd0\xb8\xd0\xb7\xd0\xb8\xd0\xba\xd0\xb0\xe2\x80\x9c"},
        // Every unit has a CR for its high byte (U+0Dxx), as a line of 8-bit text would.
        {"Malayalam", "\xe0\xb4\x97\xe0\xb4\xa3\xe0\xb4\xbf\xe0\xb4\xa4\xe0\xb4\xb6\xe0\xb4\xbe"
                      "\xe0\xb4\xb8\xe0\xb5\x8d\xe0\xb4\xa4\xe0\xb5\x8d\xe0\xb4\xb0\xe0\xb4\x82"},
        {"CJK", "\xe6\x95\xb0\xe5\xad\xa6\xe5\xb7\xa5\xe4\xbd\x9c\xe8\xa1\xa8\xe4\xb8\x8a\xe4\xb8"
                "\x8d\xe4\xb8\xad\xe5\x9b\xbd"},
    };
    const std::string lines = "\r\nx = 1\r\n[SETUP]\r\nAngleType=1\r\n";
    for (const Title& title : titles)
        for (int repeats : {1, 6}) // a title, and a first line longer than the rest
            for (encodedfiles::Encoding encoding :
                 {encodedfiles::Encoding::utf16LeMarked, encodedfiles::Encoding::utf16BeMarked}) {
                std::string first;
                for (int k = 0; k < repeats; ++k)
                    first += title.letters;
                const std::string text = first + lines;
                const bool bigEndian = encoding == encodedfiles::Encoding::utf16BeMarked;
                SCOPED_TRACE(std::string(title.script) + (bigEndian ? ", BE" : ", LE") + ", " +
                             std::to_string(repeats) + " times");
                // The marked form without its mark, and without padding behind the text.
                const std::string bytes =
                    encodedfiles::Encoded(text, {encoding, encodedfiles::LineEnd::crLf, ""})
                        .substr(2);
                const qv::win::DecodedText decoded = qv::win::decodeText(bytes);
                EXPECT_EQ(decoded.text, text);
                EXPECT_EQ(decoded.encoding, bigEndian ? TextEncoding::utf16BigEndian
                                                      : TextEncoding::utf16LittleEndian);
            }
}

// Every form another editor saves a text in reads as the same text. Without a mark, the
// nulls that pad a UTF-16 file count for neither byte order and are left out unannounced.
TEST(TextDecoding, EveryEncodingAndLineEndReadsAsTheSameText) {
    // "Größe = 25°C, € 3" and a line of a letter beyond the Western set where it is not one.
    const std::string western = "[Gr\xc3\xb6\xc3\x9f"
                                "e]\n"
                                "Wert = 25\xc2\xb0"
                                "C, \xe2\x82\xac 3\n\n"
                                "end\n";
    const std::string wider = western + "emoji=\xf0\x9f\x98\x80\n";
    for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
        SCOPED_TRACE(form.name);
        const std::string& text =
            form.encoding == encodedfiles::Encoding::western ? western : wider;
        std::string expected;
        for (char c : text)
            expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
        const qv::win::DecodedText decoded = qv::win::decodeText(encodedfiles::Encoded(text, form));
        EXPECT_EQ(decoded.text, expected);
        EXPECT_EQ(decoded.unreadableUnits, 0u);
        EXPECT_EQ(decoded.unstorable, 0u);
    }
}

TEST(TextDecoding, OddNullsAndLoneBreaks) {
    // A null odd last byte pads too; a lone CR before a CR LF is a break of its own.
    const qv::win::DecodedText padded = qv::win::decodeText(std::string("a\0=\0b\0\r\0\0\0\0", 11));
    EXPECT_EQ(padded.text, "a=b\r\n");
    EXPECT_EQ(padded.encoding, TextEncoding::utf16LittleEndian);
    EXPECT_EQ(padded.unreadableUnits, 0u);
    EXPECT_EQ(qv::win::withCrLfLineBreaks("a\r\r\nb\n\rc\r"), "a\r\n\r\nb\r\n\r\nc\r\n");
    EXPECT_EQ(qv::win::withCrLfLineBreaks("a\r\nb"), "a\r\nb");
}

// A long text is decoded in pieces, so that a reader can be stopped between them: what
// lies where a piece would end (a CR LF, a lone CR, a letter of several bytes, bytes of
// the Western set, a control character) reads as it does in a short text.
TEST(TextDecoding, ALongTextDecodesInPiecesToTheSameText) {
    const std::size_t piece = qv::win::bytesBetweenStopAsks;
    const struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        std::size_t western;
        std::size_t unstorable;
    } cases[] = {
        {"CR LF", "\r\n", "\r\n", 0, 0},
        {"a lone CR before CR LF", "\r\r\n", "\r\n\r\n", 0, 0},
        {"a lone CR", "\r", "\r\n", 0, 0},
        {"a letter of three bytes", "\xe2\x82\xac", "\xe2\x82\xac", 0, 0},
        {"a letter of four bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", 0, 0},
        {"a sequence cut short", "\xe2\x82", "\xc3\xa2\xe2\x80\x9a", 2, 0},
        {"a control character", "\x1b", "", 0, 1},
    };
    for (const Case& c : cases)
        for (std::size_t before = 0; before <= 4; ++before) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(before) + " bytes before");
            const std::string head(piece - before, 'a');
            const std::string tail = "b\n" + std::string(16, 'c');
            const qv::win::DecodedText decoded = qv::win::decodeText(head + c.bytes + tail);
            EXPECT_TRUE(decoded.text == head + c.text + "b\r\n" + std::string(16, 'c'));
            EXPECT_EQ(decoded.westernBytes, c.western);
            EXPECT_EQ(decoded.unstorable, c.unstorable);
        }
}

// Between the pieces, of UTF-16 units as of the rest, `stop` is asked: an answer of stop
// ends the decoding at once with ECANCELED; a text is asked about once a piece.
TEST(TextDecoding, AStopEndsTheDecodingOfALongText) {
    const std::string line = "x = 25\xc2\xb0 \xe2\x82\xac \xf0\x9f\x98\x80\n";
    std::string text;
    while (text.size() < 2 * qv::win::bytesBetweenStopAsks + line.size())
        text += line;
    for (encodedfiles::Encoding encoding :
         {encodedfiles::Encoding::utf8, encodedfiles::Encoding::utf16LeMarked}) {
        const encodedfiles::Form form{encoding, encodedfiles::LineEnd::lf, "form"};
        const std::string bytes = encodedfiles::Encoded(text, form);
        SCOPED_TRACE(bytes.size());
        int asked = 0;
        const std::optional<qv::win::DecodedText> whole =
            qv::win::decodeText(bytes, [&asked] { return ++asked < 0; });
        ASSERT_TRUE(whole.has_value());
        EXPECT_TRUE(whole->text == qv::win::decodeText(bytes).text);
        const int pieces = static_cast<int>(text.size() / qv::win::bytesBetweenStopAsks);
        EXPECT_GE(asked, pieces);
        EXPECT_LE(asked, 2 * (pieces + 1)) << "UTF-16 units, then UTF-8 pieces";
        for (int stopAt = 1; stopAt <= asked; ++stopAt) {
            int count = 0;
            errno = 0;
            EXPECT_FALSE(qv::win::decodeText(bytes, [&] { return ++count == stopAt; }));
            EXPECT_EQ(errno, ECANCELED);
            EXPECT_EQ(count, stopAt);
        }
    }
}

TEST(TextDecoding, OnlyTabAndLineBreaksOfTheControlCharactersAreStored) {
    std::string text("a\tb\r\nc\x01\x1b[1m\x7f\0d\xc2\x81\xc2\x9f", 18);
    EXPECT_EQ(qv::win::dropUnstorable(text), 4u);
    EXPECT_EQ(text, "a\tb\r\nc[1md\xc2\x81\xc2\x9f") << "C1 letters of UTF-8 are no bytes";
    for (char32_t c = 0; c < 0x20; ++c)
        EXPECT_EQ(qv::win::isUnstorable(c), c != '\t' && c != '\r' && c != '\n') << int(c);
    EXPECT_TRUE(qv::win::isUnstorable(0x7f));
    EXPECT_FALSE(qv::win::isUnstorable(0x80));
}

} // namespace
