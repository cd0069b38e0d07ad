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

// The UTF-8 form of UTF-16 `bytes` of the given byte order. Null units are padding that
// some tools write behind the text (or in front of it): they are left out, and so is a
// null odd last byte.
std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian,
                                       std::size_t& unreadable, const StopAsking& stop) {
    auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    text.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    constexpr std::size_t unitsBetweenAsks = bytesBetweenStopAsks / 2;
    std::size_t nextAsk = unitsBetweenAsks;
    for (std::size_t i = 0; i < units; ++i) {
        if (stop && i >= nextAsk) {
            nextAsk = i + unitsBetweenAsks;
            if (stop())
                return std::nullopt;
        }
        const char16_t high = unit(2 * i);
        if (high == 0)
            continue;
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

// Whether `units`, none of which holds a null, read as UTF-16 letters in the given byte
// order rather than as 8-bit text. A line of 8-bit text ends in a CR, an LF or both, and a
// CR LF puts one of them in the high byte of a unit in either order; in UTF-16 such a high
// byte is a letter of Gurmukhi, Gujarati, Malayalam or Sinhala (U+0Axx, U+0Dxx), whose
// words keep it from unit to unit. The letters of other scripts (Greek 0x03, Cyrillic
// 0x04, CJK 0x4E to 0x9F ...) have no such high byte, even where their low byte is a CR
// or an LF (U+4E0A).
bool openingIsLetters(std::string_view units, bool bigEndian) {
    const std::size_t high = bigEndian ? 0 : 1;
    bool lineBreakHigh = false;
    bool sameHigh = true;
    for (std::size_t i = high; i < units.size(); i += 2) {
        lineBreakHigh = lineBreakHigh || units[i] == '\r' || units[i] == '\n';
        sameHigh = sameHigh && units[i] == units[high];
    }
    return !lineBreakHigh || sameHigh;
}

// The byte order of UTF-16 text written without a mark, told by its nulls: text of the
// Latin letters, digits and signs (which every file of the program is mostly made of) has
// a null as the high byte of nearly every unit, and a UTF-8 or Western text has none.
// Decided on the file's first units that are not null (nulls that pad a file count for
// neither order); none when they do not show the pattern.
//
// A file may open with units that hold no null: a first line in another script (Greek,
// Cyrillic, CJK ... a title), whose units go on until its first ASCII character; or a
// UTF-8 or Western text with binary data behind it (a short document with an array of
// small integers appended), whose nulls would make it read as UTF-16. The units behind
// that opening show the pattern; the opening tells the two apart (openingIsLetters).
std::optional<bool> unmarkedUtf16BigEndian(std::string_view bytes) {
    constexpr std::size_t unitsLooked = 512;
    std::size_t start = 0;   // the first byte behind nulls that pad the file's start
    std::size_t opening = 0; // units from there that hold no null
    std::size_t units = 0;   // units behind the opening that are not null
    std::size_t highNullLittle = 0;
    std::size_t highNullBig = 0;
    while (start + 1 < bytes.size() && bytes[start] == '\0' && bytes[start + 1] == '\0')
        start += 2;
    while (start + 2 * opening + 1 < bytes.size() && opening < unitsLooked &&
           bytes[start + 2 * opening] != '\0' && bytes[start + 2 * opening + 1] != '\0')
        ++opening;
    for (std::size_t i = start + 2 * opening; i + 1 < bytes.size() && opening + units < unitsLooked;
         i += 2) {
        const bool first = bytes[i] == '\0';
        const bool second = bytes[i + 1] == '\0';
        if (first && second)
            continue;
        ++units;
        highNullLittle += second ? 1 : 0;
        highNullBig += first ? 1 : 0;
    }
    if (units < 2)
        return std::nullopt;
    // Three units in four: room for letters beyond U+00FF in the lines behind the opening.
    std::optional<bool> bigEndian;
    if (4 * highNullLittle >= 3 * units)
        bigEndian = false;
    else if (4 * highNullBig >= 3 * units)
        bigEndian = true;
    if (bigEndian && !openingIsLetters(bytes.substr(start, 2 * opening), *bigEndian))
        return std::nullopt;
    return bigEndian;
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

UnmarkedText withoutByteOrderMark(std::string bytes) {
    return *unmarked(std::move(bytes), {});
}

DecodedText decodeUnmarked(UnmarkedText unmarked) {
    return *decodedPieces(std::move(unmarked), {});
}

DecodedText decodeText(std::string bytes) {
    return *decodeText(std::move(bytes), {});
}

std::optional<DecodedText> decodeText(std::string bytes, const StopAsking& stop) {
    std::optional<UnmarkedText> text = unmarked(std::move(bytes), stop);
    std::optional<DecodedText> decoded =
        text ? decodedPieces(std::move(*text), stop) : std::nullopt;
    if (!decoded)
        errno = ECANCELED;
    return decoded;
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
