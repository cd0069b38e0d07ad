// A text file's bytes become the program's UTF-8 text: a byte-order mark decides UTF-16
// or leaves itself out, the rest is UTF-8 with stray bytes read in the Western set, the
// characters that no saved text holds are left out, and every line break is a CR LF.
#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/textdecoding.h"
#include "platform/win/profile/utf8encoding.h"
#include "tests/support/encodedfiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The UTF-8 form of code points.
std::string utf8Of(std::u32string_view points) {
    std::string text;
    for (char32_t c : points)
        qv::win::appendUtf8(text, c);
    return text;
}

// `count` letters from `first` on, each `step` after the one before.
std::u32string run(char32_t first, int count, int step = 1) {
    std::u32string letters;
    for (int k = 0; k < count; ++k)
        letters += static_cast<char32_t>(first + k * step);
    return letters;
}

// UTF-16 without a mark whose first line is in any script: the line breaks and the ASCII of
// the lines behind it tell the byte order, whatever the letters of the first line hold: a
// null byte (U+3000, U+4E00, an emoji's low surrogate U+DE00), a CR or LF byte (U+4E0A,
// U+4E0D, the letters of U+0A00 to U+0DFF), both (a joiner or a danda among those letters).
// The same text in UTF-8, marked UTF-16, null-padded UTF-16 and the Western set reads the
// same, and UTF-8 or Western text with binary data behind it is not taken for UTF-16.
TEST(TextDecoding, UnmarkedUtf16IsFoundWhateverItsFirstLineHolds) {
    const std::u32string kana = run(U'\u3041', 50);
    std::u32string homework;
    while (homework.size() < 70)
        homework += U"宿題\u3000計算\u3000問題\u3000";
    homework.resize(70);
    std::u32string alphabets;
    while (alphabets.size() < 520)
        alphabets += run(U'\u0410', 32) + run(U'\u0430', 32);
    const struct Title {
        const char* what;
        std::u32string letters;
    } titles[] = {
        {"Greek", U"Μαθηματικά"},
        {"Cyrillic", U"Математика"},
        {"Cyrillic in quotes, with a dash", U"„Математика–Физика“"},
        {"Malayalam: a CR for every high byte", U"ഗണിതശാസ്ത്രം"},
        {"CJK with a CR and an LF for low bytes", U"数学工作表上不中国"},
        {"Japanese, an ideographic space among kana", U"けいさん\u3000" + kana},
        {"a homework line of 70 letters with ideographic spaces", homework},
        {"8 emoji from U+1F600 on", run(U'\U0001F600', 8)},
        {"12 emoji, each U+1F600", std::u32string(12, U'\U0001F600')},
        {"20 CJK letters, 一 the second", U"第一" + run(U'\u6570', 18, 3)},
        {"a Latin word before 20 Greek letters", U"Homework " + run(U'\u03b1', 20)},
        {"a Latin word before 24 CJK letters", U"Homework " + run(U'\u5b66', 24, 5)},
        {"a first line of 576 letters", alphabets},
        {"a Greek worksheet with Greek comment lines",
         U"Άσκηση\r\n// τρία για το α\r\n// δώδεκα για το β\r\n// το άθροισμα"},
        {"Gurmukhi and Devanagari without a blank", U"ਗਣਿਤगणित"},
        {"Sinhala with a zero-width joiner", U"ශ්\u200Dරී"},
        {"Malayalam chillu letters, with a joiner and a non-joiner",
         U"അവൻ\u0D7Bൽ\u0D28\u0D4D\u200D\u0D32\u0D4D\u200C"},
        {"a danda beside Gurmukhi letters", U"ਗਣਿਤ।ਗਣਿਤ।"},
        {"a rupee sign beside Malayalam digits", U"₹൧൦൦"},
        {"a rupee sign beside Gurmukhi letters", U"₹ਸੌ"},
    };
    const struct Body {
        const char* what;
        std::string lines;
    } bodies[] = {
        {"a worksheet", "\r\na = 3\r\nb = a*4\r\nc = a+b\r\n"},
        {"a document", "\r\nx = 1\r\n[SETUP]\r\nAngleType=1\r\n"},
    };
    using encodedfiles::Encoding;
    for (const Title& title : titles)
        for (const Body& body : bodies)
            for (int repeats : {1, 6}) { // a title, and a first line longer than the rest
                std::string first;
                for (int k = 0; k < repeats; ++k)
                    first += utf8Of(title.letters);
                const std::string text = first + body.lines;
                for (const auto& [encoding, expected] :
                     {std::pair{Encoding::utf16LeMarked, TextEncoding::utf16LittleEndian},
                      std::pair{Encoding::utf16BeMarked, TextEncoding::utf16BigEndian},
                      std::pair{Encoding::utf16Le, TextEncoding::utf16LittleEndian},
                      std::pair{Encoding::utf16Be, TextEncoding::utf16BigEndian},
                      std::pair{Encoding::utf8, TextEncoding::utf8},
                      std::pair{Encoding::utf8Marked, TextEncoding::utf8}}) {
                    const std::string bytes =
                        encodedfiles::Encoded(text, {encoding, encodedfiles::LineEnd::crLf, ""});
                    SCOPED_TRACE(std::string(title.what) + ", " + body.what + ", " +
                                 std::to_string(repeats) + " times, encoding " +
                                 std::to_string(static_cast<int>(encoding)));
                    for (bool marked : {true, false}) {
                        const bool utf16Marked = encoding == Encoding::utf16LeMarked ||
                                                 encoding == Encoding::utf16BeMarked;
                        if (!marked && !utf16Marked)
                            continue;
                        const qv::win::DecodedText decoded =
                            qv::win::decodeText(marked ? bytes : bytes.substr(2));
                        EXPECT_EQ(decoded.text, text) << (marked ? "marked" : "without its mark");
                        EXPECT_EQ(decoded.encoding, expected);
                    }
                    if (expected != TextEncoding::utf8)
                        continue;
                    // With binary data behind it: still UTF-8, the text in front whole.
                    const qv::win::DecodedText tailed =
                        qv::win::decodeText(bytes + encodedfiles::AppendedIntegers());
                    EXPECT_EQ(tailed.encoding, TextEncoding::utf8);
                    EXPECT_TRUE(tailed.text.starts_with(text));
                }
            }
    // Letters of the Western set, written in it, with binary data behind them.
    const std::string western = "Gr\xf6\xdf"
                                "e \xb0 Fl\xe4"
                                "che\r\na = 3\r\nb = a*4\r\nc = a+b\r\n";
    const qv::win::DecodedText read =
        qv::win::decodeText(western + encodedfiles::AppendedIntegers());
    EXPECT_EQ(read.encoding, TextEncoding::utf8);
    EXPECT_TRUE(read.text.starts_with("Gr\xc3\xb6\xc3\x9f"
                                      "e \xc2\xb0 Fl\xc3\xa4"
                                      "che\r\na = 3\r\n"));
}

// Titles drawn at random from many scripts, with letters whose units hold a null byte or a
// CR or LF byte and with blanks and joiners among them, before the lines of a worksheet:
// every one reads back as it was in UTF-16 of either order, with and without its mark.
TEST(TextDecoding, RandomTitlesInUnmarkedUtf16ReadBackWhole) {
    const struct Letters {
        char32_t first, last;
    } scripts[] = {
        {0x00C0, 0x00FF},   {0x0100, 0x017F},   {0x0391, 0x03C9},   {0x0400, 0x044F},
        {0x05D0, 0x05EA},   {0x0621, 0x064A},   {0x0901, 0x0970},   {0x0A01, 0x0A75},
        {0x0A81, 0x0AEF},   {0x0B82, 0x0BFA},   {0x0C01, 0x0C6F},   {0x0D02, 0x0D7F},
        {0x0D82, 0x0DF4},   {0x0E01, 0x0E5B},   {0x1000, 0x109F},   {0x2000, 0x206F},
        {0x20A0, 0x20BF},   {0x3000, 0x30FF},   {0x4E00, 0x9FFF},   {0xAC00, 0xD7A3},
        {0x1F600, 0x1F64F}, {0x1F300, 0x1F5FF}, {0x20000, 0x2A6DF},
    };
    // Letters that the guess looked past before: a null or a line-break byte in a unit.
    const std::u32string pointed = U"\u3000\u4E00\u5000\u0100\u0400\uAC00\U0001F600\u4E0A\u4E0D"
                                   U"\u0D0A\u0A0A\u200C\u200D\u0964\u20B9 ";
    std::mt19937 random(88);
    auto below = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int k = 0; k < 400; ++k) {
        // A few scripts a title, letters of every one its own word.
        const std::size_t length = 1 + below(k % 10 == 0 ? 700 : 80);
        std::vector<Letters> mixed;
        for (std::size_t n = 1 + below(3); n > 0; --n)
            mixed.push_back(scripts[below(std::size(scripts))]);
        std::u32string title;
        while (title.size() < length) {
            if (below(4) == 0) {
                title += pointed[below(pointed.size())];
                continue;
            }
            const Letters& from = mixed[below(mixed.size())];
            title += static_cast<char32_t>(from.first + below(from.last - from.first + 1));
        }
        // A title that ends in a blank would read back without it: no worksheet line does.
        if (title.back() == U' ')
            title.back() = U'x';
        const std::string text = utf8Of(title) + "\r\na = 3\r\nb = a*4\r\nc = a+b\r\n";
        for (encodedfiles::Encoding encoding :
             {encodedfiles::Encoding::utf16LeMarked, encodedfiles::Encoding::utf16BeMarked}) {
            const std::string bytes =
                encodedfiles::Encoded(text, {encoding, encodedfiles::LineEnd::crLf, ""});
            for (std::size_t mark : {0, 2}) {
                const qv::win::DecodedText decoded = qv::win::decodeText(bytes.substr(mark));
                EXPECT_TRUE(decoded.text == text && decoded.unreadableUnits == 0)
                    << "title " << k << ": " << utf8Of(title) << (mark ? ", without" : ", with")
                    << " its mark, "
                    << (encoding == encodedfiles::Encoding::utf16BeMarked ? "BE" : "LE");
            }
        }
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

// `text` (UTF-8, lines ended by LF) in UTF-16 of the byte order, with or without its mark,
// each line ended by `lineEnd`, without padding.
std::string utf16(std::string_view text, bool bigEndian, bool marked,
                  encodedfiles::LineEnd lineEnd = encodedfiles::LineEnd::lf) {
    using encodedfiles::Encoding;
    const std::string bytes = encodedfiles::Encoded(
        text, {bigEndian ? Encoding::utf16BeMarked : Encoding::utf16LeMarked, lineEnd, ""});
    return marked ? bytes : bytes.substr(2);
}

std::string lines(std::string_view text, encodedfiles::LineEnd lineEnd) {
    return encodedfiles::Encoded(text, {encodedfiles::Encoding::utf8, lineEnd, ""});
}

// A worksheet in ASCII or UTF-8 with lines appended in UTF-16 (what a tool that appends in
// UTF-16 leaves, as a shell redirection on another system does), in either byte order,
// with or without their own mark, LF or CR LF, behind an odd or an even number of bytes:
// the 8-bit lines read whole, the appended ones as UTF-16, and the file counts as read in
// two forms. So does a UTF-16 worksheet with 8-bit lines appended (`echo d = c*2 >> file`):
// they are not taken for letters.
TEST(TextDecoding, AFileWrittenInTwoFormsReadsEachPartAsItWasWritten) {
    using encodedfiles::LineEnd;
    const std::string worksheets[] = {
        "// my worksheet\na = 3\nb = a*4\nc = a+b\n",  // an even number of bytes
        "// my worksheet\na = 3\nb = a*4\nc = a+bc\n", // an odd one
        "// Fl\xc3\xa4"
        "che = \xcf\x80\xc2\xb7r\xc2\xb2\nr = 2\n", // UTF-8 letters
        "x = 1\n",                                  // one line
    };
    const std::string appended[] = {"d = c*2\n", "d = c*2\ne = d+1\n// \xe8\xa8\x88\xe7\xae\x97\n"};
    int rows = 0;
    for (const std::string& worksheet : worksheets)
        for (const std::string& tail : appended)
            for (LineEnd headEnd : {LineEnd::lf, LineEnd::crLf})
                for (LineEnd tailEnd : {LineEnd::lf, LineEnd::crLf})
                    for (bool bigEndian : {false, true})
                        for (bool marked : {false, true})
                            for (bool utf8Marked : {false, true}) {
                                const std::string bytes = (utf8Marked ? "\xef\xbb\xbf" : "") +
                                                          lines(worksheet, headEnd) +
                                                          utf16(tail, bigEndian, marked, tailEnd);
                                SCOPED_TRACE(::testing::PrintToString(bytes));
                                const qv::win::DecodedText decoded = qv::win::decodeText(bytes);
                                EXPECT_EQ(decoded.text,
                                          qv::win::withCrLfLineBreaks(worksheet + tail));
                                EXPECT_TRUE(decoded.twoForms);
                                EXPECT_EQ(decoded.utf16Unmarked, !marked);
                                EXPECT_EQ(decoded.encoding, bigEndian
                                                                ? TextEncoding::utf16BigEndian
                                                                : TextEncoding::utf16LittleEndian);
                                EXPECT_EQ(decoded.unstorable + decoded.unreadableUnits, 0u);
                                EXPECT_EQ(qv::win::readingDoubt(decoded),
                                          qv::win::ReadingDoubt::twoForms);
                                ++rows;
                            }
    EXPECT_EQ(rows, 256);
    // A UTF-16 worksheet with 8-bit lines appended.
    for (const std::string& tail : {std::string("d = c*2\n"), std::string("d = c*2\r\n1\n")})
        for (bool bigEndian : {false, true})
            for (bool marked : {false, true})
                for (LineEnd lineEnd : {LineEnd::lf, LineEnd::crLf, LineEnd::cr}) {
                    const std::string worksheet = "// my worksheet\na = 3\nb = a*4\nc = a+b\n";
                    const std::string bytes = utf16(worksheet, bigEndian, marked, lineEnd) + tail;
                    SCOPED_TRACE(::testing::PrintToString(bytes));
                    const qv::win::DecodedText decoded = qv::win::decodeText(bytes);
                    EXPECT_EQ(decoded.text, qv::win::withCrLfLineBreaks(worksheet + tail));
                    EXPECT_TRUE(decoded.twoForms);
                    EXPECT_EQ(decoded.utf16Unmarked, !marked);
                    EXPECT_EQ(decoded.unstorable + decoded.unreadableUnits, 0u);
                }
    // No second form where none is: 8-bit text with binary data behind it, a UTF-16 text
    // whose last line holds no break, 8-bit text alone.
    for (const std::string& bytes :
         {"x = 1\r\n[SETUP]\r\n" + encodedfiles::AppendedIntegers(),
          utf16("a = 3\nb = 4", false, true), std::string("a = 3\nb = 4\n")}) {
        const qv::win::DecodedText decoded = qv::win::decodeText(bytes);
        EXPECT_FALSE(decoded.twoForms) << ::testing::PrintToString(bytes);
    }
}

// Valid UTF-16 without a mark whose lines are too short for an ASCII word, or that is one
// line, reads whole: the breaks standing on one side only are enough, a control character
// is left out and counted rather than ending the evidence, and letters that are the other
// order's line breaks (U+0D00, U+0A00) as often as the lines' own do not outweigh them.
TEST(TextDecoding, ValidUnmarkedUtf16WithShortLinesReadsWhole) {
    using encodedfiles::LineEnd;
    std::string longComment = "x = 1 // ";
    for (int k = 0; k < 40; ++k)
        qv::win::appendUtf8(longComment, static_cast<char32_t>(0x8A08 + 7 * k));
    const struct Case {
        const char* what;
        std::string text; // lines ended by LF
        std::size_t unstorable;
    } cases[] = {
        {"a number a line", "1\n2\n3\n", 0},
        {"CJK names", "\xe7\x94\xb2=1\n\xe4\xb9\x99=\xe7\x94\xb2*2\n", 0},
        {"one line of Greek",
         "\xce\x9c\xce\xb1\xce\xb8\xce\xb7\xce\xbc\xce\xb1\xcf\x84\xce\xb9"
         "\xce\xba\xce\xac\n",
         0},
        {"one line of CJK", "\xe6\x95\xb0\xe5\xad\xa6\xe5\xb7\xa5\xe4\xbd\x9c\n", 0},
        {"a formula and a long CJK comment", longComment + "\n", 0},
        {"a formula and a long CJK comment, no break", longComment, 0},
        {"a line that starts with an emoji", "\xf0\x9f\x98\x80 x = 1\n", 0},
        {"a line that starts with an emoji, no break", "\xf0\x9f\x98\x80 x = 1", 0},
        {"a form feed in a Greek first line",
         "\xce\x9c\xce\xb1\xce\xb8\x0c\xce\xb7\xce\xbc\xce\xb1\na = 3\n", 1},
        {"a control character in a CJK first line", "\xe6\x95\xb0\x1b\xe5\xad\xa6\n1\n2\n", 1},
        // U+0D00 as often as the lines' breaks: the other order's CR.
        {"a Malayalam title with U+0D00",
         "\xe0\xb4\x97\xe0\xb4\xa3\xe0\xb4\xbf\xe0\xb4\xa4\xe0\xb4\x82 "
         "\xe0\xb4\x80\xe0\xb4\x80\xe0\xb4\x80\xe0\xb4\x80\na = 3\nb = a*4\nc = a+b\n",
         0},
        {"a title with U+0A00", "\xe0\xa8\x80\xe0\xa8\x80\xe0\xa8\x80 x\na = 3\nb = 4\n", 0},
    };
    for (const Case& c : cases)
        for (bool bigEndian : {false, true})
            for (LineEnd lineEnd : {LineEnd::lf, LineEnd::cr, LineEnd::crLf}) {
                std::string expected = qv::win::withCrLfLineBreaks(c.text);
                std::erase_if(expected, [](char b) { return b == '\x0c' || b == '\x1b'; });
                const std::string bytes = utf16(c.text, bigEndian, false, lineEnd);
                SCOPED_TRACE(std::string(c.what) + (bigEndian ? ", BE" : ", LE") + ", " +
                             ::testing::PrintToString(bytes));
                const qv::win::DecodedText decoded = qv::win::decodeText(bytes);
                EXPECT_EQ(decoded.text, expected);
                EXPECT_EQ(decoded.encoding, bigEndian ? TextEncoding::utf16BigEndian
                                                      : TextEncoding::utf16LittleEndian);
                EXPECT_TRUE(decoded.utf16Unmarked);
                EXPECT_FALSE(decoded.twoForms);
                EXPECT_EQ(decoded.unstorable, c.unstorable);
            }
}

// Whether the program may write a file over from its reading: only after a clean reading
// in a form that the file declares or that the program writes. Bytes of Shift-JIS or
// GB18030, read partly as UTF-8 by chance and partly in the Western set, are a mixture.
TEST(TextDecoding, OnlyACleanReadingInADeclaredFormMayBeWrittenOver) {
    using qv::win::ReadingDoubt;
    const std::string worksheet = "a = 3\nb = a*4\n";
    const struct Case {
        const char* what;
        std::string bytes;
        ReadingDoubt doubt;
        std::size_t western;
    } cases[] = {
        {"ASCII", worksheet, ReadingDoubt::none, 0},
        {"UTF-8 with its mark",
         "\xef\xbb\xbf// Fl\xc3\xa4"
         "che\n" +
             worksheet,
         ReadingDoubt::none, 0},
        {"UTF-16 LE with its mark", utf16(worksheet, false, true), ReadingDoubt::none, 0},
        {"UTF-16 BE with its mark", utf16(worksheet, true, true), ReadingDoubt::none, 0},
        {"the Western set throughout",
         "// Fl\xe4"
         "che = 25\xb0\n" +
             worksheet,
         ReadingDoubt::none, 2},
        {"UTF-16 LE without a mark", utf16(worksheet, false, false), ReadingDoubt::utf16Unmarked,
         0},
        {"UTF-16 BE without a mark", utf16(worksheet, true, false), ReadingDoubt::utf16Unmarked, 0},
        {"UTF-8 with a Western byte",
         "// Fl\xc3\xa4"
         "che = 25\xb0\n" +
             worksheet,
         ReadingDoubt::mixed, 1},
        // "ﾃｽﾄ 計算": C3 BD reads as UTF-8, C4, 8C and 8E in the Western set.
        {"Shift-JIS", "// \xc3\xbd\xc4 \x8c\x76\x8e\x5a\n" + worksheet, ReadingDoubt::mixed, 3},
        // "数学": D1 A7 reads as UTF-8, CA and FD in the Western set.
        {"GB18030", "// \xca\xfd\xd1\xa7\n" + worksheet, ReadingDoubt::mixed, 2},
        {"two forms", worksheet + utf16("c = a+b\n", false, false), ReadingDoubt::twoForms, 0},
        {"a null among the text", std::string("a = 3\0\n", 7) + worksheet, ReadingDoubt::leftOut,
         0},
        {"a surrogate without its pair", "\xff\xfe\x3d\xd8" + utf16(worksheet, false, false),
         ReadingDoubt::leftOut, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qv::win::DecodedText decoded = qv::win::decodeText(c.bytes);
        EXPECT_EQ(decoded.westernBytes, c.western);
        EXPECT_EQ(qv::win::readingDoubt(decoded), c.doubt);
        EXPECT_EQ(qv::win::readingDoubtError(c.doubt) == 0, c.doubt == ReadingDoubt::none);
    }
    EXPECT_EQ(qv::win::readingDoubt(qv::win::decodeText(worksheet), 1), ReadingDoubt::leftOut)
        << "bytes left out by a reader of its own (a document's binary tail)";
}

// Random worksheets with lines appended in the other form, in every byte order, mark and
// line end, read back as they were written; what the program writes of them, UTF-8, reads
// back the same again and may be written over.
TEST(TextDecoding, RandomMixturesReadBackAsTheyWereWritten) {
    using encodedfiles::LineEnd;
    const std::string words[] = {"a = 3",
                                 "b = a*4",
                                 "c = a+b",
                                 "x=1",
                                 "f[x] = x^2",
                                 "// my worksheet",
                                 "y = sin[x]",
                                 "z = 2*y + 1",
                                 "// Fl\xc3\xa4"
                                 "che",
                                 "r = 25",
                                 "// \xe8\xa8\x88\xe7\xae\x97 = 1",
                                 "[1,2]"};
    std::mt19937 random(92);
    auto below = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    auto someLines = [&](std::size_t most) {
        std::string text;
        for (std::size_t n = 1 + below(most); n > 0; --n)
            text += words[below(std::size(words))] + "\n";
        return text;
    };
    const LineEnd ends[] = {LineEnd::lf, LineEnd::crLf};
    for (int k = 0; k < 500; ++k) {
        const std::string first = someLines(30);
        const std::string second = someLines(10);
        const bool bigEndian = below(2) == 1;
        const bool marked = below(2) == 1;
        const bool utf16First = k % 2 == 1;
        const LineEnd firstEnd = ends[below(2)];
        const LineEnd secondEnd = ends[below(2)];
        const std::string bytes =
            utf16First ? utf16(first, bigEndian, marked, firstEnd) + lines(second, secondEnd)
                       : lines(first, firstEnd) + utf16(second, bigEndian, marked, secondEnd);
        const std::string written = qv::win::withCrLfLineBreaks(first + second);
        const qv::win::DecodedText decoded = qv::win::decodeText(bytes);
        EXPECT_TRUE(decoded.text == written && decoded.twoForms)
            << "mixture " << k << ": " << ::testing::PrintToString(bytes);
        const qv::win::DecodedText again = qv::win::decodeText(decoded.text);
        EXPECT_EQ(again.text, written);
        EXPECT_EQ(qv::win::readingDoubt(again), qv::win::ReadingDoubt::none);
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
