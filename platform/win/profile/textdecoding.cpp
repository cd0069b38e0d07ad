#include "platform/win/profile/textdecoding.h"

#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/utf8encoding.h"
#include "platform/win/profile/westerntext.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

namespace qv::win {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// The UTF-8 form of UTF-16 `bytes` of the given byte order. Null units in front of the
// first other unit and behind the last are padding that some tools write: they are left
// out, and so is a null odd last byte. A null among the text stays a null character, for
// stage 3 to leave out and count.
std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian,
                                       std::size_t& unreadable, const StopAsking& stop) {
    auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    text.reserve(bytes.size());
    std::size_t units = bytes.size() / 2;
    std::size_t i = 0;
    while (i < units && unit(2 * i) == 0)
        ++i;
    while (units > i && unit(2 * units - 2) == 0)
        --units;
    const std::size_t textStart = i;
    StopAsker asker(stop);
    for (; i < units; ++i) {
        if (asker.stopped(2 * (i - textStart)))
            return std::nullopt;
        const char16_t high = unit(2 * i);
        if (high < 0xD800 || high > 0xDFFF) {
            appendUtf8(text, high);
            continue;
        }
        const char16_t low = i + 1 < units ? unit(2 * i + 2) : 0;
        if (high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
            appendUtf8(text, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else {
            appendUtf8(text, replacementCharacter);
            ++unreadable;
        }
    }
    if (bytes.size() % 2 != 0 && bytes.back() != '\0') {
        appendUtf8(text, replacementCharacter);
        ++unreadable;
    }
    return text;
}

// The fewest ASCII units in a row that make a word of UTF-16 text ("a=b", "[x]").
constexpr std::size_t asciiWord = 3;

// What the units of a text tell of UTF-16 written in one byte order, counted over the
// text in front of any binary data behind it: from the first unit that is not null (nulls
// that pad a file count for no order) to the first unit that no text holds (a null among
// the text, a control character other than a tab or a line break) or unitsLooked units on.
struct Utf16Evidence {
    std::size_t lineBreaks = 0;   // CR and LF units: the null byte on this order's side
    std::size_t otherBreaks = 0;  // U+0D00 and U+0A00: a line break of the other order
    std::size_t byteBreaks = 0;   // CR LF as two bytes before ASCII: 8-bit text's line break
    std::size_t crLf = 0;         // CR units followed by an LF unit
    std::size_t asciiRun = 0;     // the most ASCII units (letters, signs, blanks) in a row
    std::size_t units = 0;        // units looked at
    std::size_t nullHighByte = 0; // units U+0001 to U+00FF
};

Utf16Evidence utf16Evidence(std::string_view bytes, std::size_t start, bool bigEndian) {
    constexpr std::size_t unitsLooked = std::size_t{1} << 16;
    Utf16Evidence evidence;
    std::size_t end = start;
    std::size_t run = 0;
    char16_t previous = 0;
    for (; end + 1 < bytes.size() && evidence.units < unitsLooked; end += 2) {
        const auto first = static_cast<unsigned char>(bytes[end]);
        const auto second = static_cast<unsigned char>(bytes[end + 1]);
        const char16_t unit =
            static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        if (isUnstorable(unit))
            break;
        ++evidence.units;
        evidence.nullHighByte += unit < 0x100 ? 1 : 0;
        evidence.lineBreaks += unit == '\r' || unit == '\n' ? 1 : 0;
        evidence.crLf += unit == '\n' && previous == '\r' ? 1 : 0;
        previous = unit;
        evidence.otherBreaks += unit == 0x0D00 || unit == 0x0A00 ? 1 : 0;
        run = unit == '\t' || (unit >= 0x20 && unit < 0x7F) ? run + 1 : 0;
        evidence.asciiRun = std::max(evidence.asciiRun, run);
    }
    // A line break of 8-bit text, CR LF as two bytes, is followed by a line of ASCII. No
    // UTF-16 text shows that: where its letters hold a CR byte beside an LF byte (U+0D0A,
    // a letter of U+0Dxx before one of U+xx0A), the unit behind them is no pair of ASCII
    // bytes.
    auto printable = [](char c) { return c >= ' ' && c < '\x7F'; };
    const std::string_view front = bytes.substr(start, end - start);
    for (std::size_t at = front.find("\r\n"); at != std::string_view::npos;
         at = front.find("\r\n", at + 2))
        if (at + 3 < front.size() && printable(front[at + 2]) && printable(front[at + 3]))
            ++evidence.byteBreaks;
    return evidence;
}

// Whether the evidence shows lines of UTF-16 text in its byte order: their line breaks
// stand as units with the null byte on that order's side, more of them than stand on the
// other side or as the CR LF bytes of 8-bit text, and the lines hold an ASCII word (a
// formula, a section header) or end in CR LF units, which a few stray nulls in 8-bit text
// do not make. The letters of a first line in any script add nothing for or against.
bool showsLines(const Utf16Evidence& evidence) {
    return (evidence.asciiRun >= asciiWord || evidence.crLf > 0) &&
           evidence.lineBreaks > evidence.otherBreaks + evidence.byteBreaks;
}

// The byte order of UTF-16 text written without a mark; none when the file does not show
// it. Decided by where the line breaks stand and by the ASCII words of the lines
// (showsLines), which the letters of no script can imitate, whatever bytes they hold: a
// UTF-8 or Western text has no null byte in its lines, and binary data behind it (an
// array of small integers appended to a short document) ends the units looked at with its
// first null unit or control character. A text of one line without a break is UTF-16 when
// it opens with a unit that holds a null, holds an ASCII word, and three units in four are
// of the Latin letters, digits and signs (U+0001 to U+00FF), which an 8-bit text does not
// open with.
std::optional<bool> unmarkedUtf16BigEndian(std::string_view bytes) {
    std::size_t start = 0; // the first byte behind nulls that pad the file's start
    while (start + 1 < bytes.size() && bytes[start] == '\0' && bytes[start + 1] == '\0')
        start += 2;
    const Utf16Evidence little = utf16Evidence(bytes, start, false);
    const Utf16Evidence big = utf16Evidence(bytes, start, true);
    const bool littleLines = showsLines(little);
    const bool bigLines = showsLines(big);
    if (littleLines != bigLines)
        return bigLines;
    if (littleLines)
        return little.lineBreaks == big.lineBreaks
                   ? std::nullopt
                   : std::optional<bool>(big.lineBreaks > little.lineBreaks);
    const bool opensWithNull =
        start + 1 < bytes.size() && (bytes[start] == '\0' || bytes[start + 1] == '\0');
    if (little.lineBreaks + big.lineBreaks > 0 || !opensWithNull)
        return std::nullopt;
    // Three units in four: room for letters beyond U+00FF.
    for (const Utf16Evidence* order : {&little, &big})
        if (order->asciiRun >= asciiWord && 4 * order->nullHighByte >= 3 * order->units)
            return order == &big;
    return std::nullopt;
}

// Stage 1; none when `stop` said stop.
std::optional<UnmarkedText> unmarked(std::string bytes, const StopAsking& stop) {
    UnmarkedText result;
    std::optional<bool> bigEndian;
    std::size_t mark = 0;
    if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        bigEndian = bytes[0] == '\xFE';
        mark = 2;
    } else if (!startsWith(bytes, utf8Mark)) {
        bigEndian = unmarkedUtf16BigEndian(bytes);
    }
    if (bigEndian) {
        result.encoding =
            *bigEndian ? TextEncoding::utf16BigEndian : TextEncoding::utf16LittleEndian;
        std::optional<std::string> text = utf16ToUtf8(std::string_view(bytes).substr(mark),
                                                      *bigEndian, result.unreadableUnits, stop);
        if (!text)
            return std::nullopt;
        bytes = std::move(*text);
    }
    // A mark repeated behind the first (U+FEFF at the start of the text) is left out too:
    // written back in UTF-8 it could not be told from a file's mark.
    std::size_t marks = 0;
    while (startsWith(std::string_view(bytes).substr(marks), utf8Mark))
        marks += 3;
    bytes.erase(0, marks);
    result.bytes = std::move(bytes);
    return result;
}

// Stages 2 to 4 of one piece; what they changed is added to the counts of `decoded`.
std::string decodedPiece(std::string piece, DecodedText& decoded) {
    std::size_t western = 0;
    std::string text = textAsUtf8(std::move(piece), &western);
    decoded.westernBytes += western;
    decoded.unstorable += dropUnstorable(text);
    return withCrLfLineBreaks(std::move(text));
}

// Where the piece that starts at `start` ends: behind an ASCII byte other than CR about
// bytesBetweenStopAsks bytes on. No UTF-8 sequence goes on behind an ASCII byte, and no CR
// is parted from its LF, so the pieces decode to what the whole text decodes to.
std::size_t pieceEnd(std::string_view bytes, std::size_t start) {
    for (std::size_t end = start + bytesBetweenStopAsks; end < bytes.size(); ++end) {
        const auto last = static_cast<unsigned char>(bytes[end - 1]);
        if (last < 0x80 && last != '\r')
            return end;
    }
    return bytes.size();
}

// Stages 2 to 4, piece by piece; none when `stop` said stop.
std::optional<DecodedText> decodedPieces(UnmarkedText unmarked, const StopAsking& stop) {
    DecodedText decoded;
    decoded.encoding = unmarked.encoding;
    decoded.unreadableUnits = unmarked.unreadableUnits;
    if (unmarked.bytes.size() <= bytesBetweenStopAsks) {
        decoded.text = decodedPiece(std::move(unmarked.bytes), decoded);
        return decoded;
    }
    const std::string_view bytes = unmarked.bytes;
    decoded.text.reserve(bytes.size());
    for (std::size_t start = 0; start < bytes.size();) {
        if (stop && stop())
            return std::nullopt;
        const std::size_t end = pieceEnd(bytes, start);
        decoded.text += decodedPiece(std::string(bytes.substr(start, end - start)), decoded);
        start = end;
    }
    return decoded;
}

} // namespace

std::optional<UnmarkedText> withoutByteOrderMark(std::string bytes, const StopAsking& stop) {
    std::optional<UnmarkedText> text = unmarked(std::move(bytes), stop);
    if (!text)
        errno = ECANCELED;
    return text;
}

std::optional<DecodedText> decodeUnmarked(UnmarkedText unmarked, const StopAsking& stop) {
    std::optional<DecodedText> decoded = decodedPieces(std::move(unmarked), stop);
    if (!decoded)
        errno = ECANCELED;
    return decoded;
}

DecodedText decodeText(std::string bytes) {
    return *decodeText(std::move(bytes), {});
}

std::optional<DecodedText> decodeText(std::string bytes, const StopAsking& stop) {
    std::optional<UnmarkedText> text = withoutByteOrderMark(std::move(bytes), stop);
    return text ? decodeUnmarked(std::move(*text), stop) : std::nullopt;
}

std::optional<DecodedText> readTextFile(const std::string& path, FileIdentity* identity,
                                        const StopAsking& stop) {
    std::optional<std::string> bytes = readWholeFile(path, identity, stop);
    if (!bytes)
        return std::nullopt;
    return decodeText(std::move(*bytes), stop);
}

std::string withCrLfLineBreaks(std::string text) {
    // Most files have CR LF throughout already: they are handed back as they are.
    const bool crLfOnly = [&text] {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\r') {
                if (i + 1 == text.size() || text[i + 1] != '\n')
                    return false;
                ++i;
            } else if (text[i] == '\n') {
                return false;
            }
        return true;
    }();
    if (crLfOnly)
        return text;
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        result.append(text, start, i - start);
        result += "\r\n";
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    result.append(text, std::min(start, text.size()));
    return result;
}

} // namespace qv::win
