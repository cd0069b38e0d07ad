#include "platform/win/profile/textdecoding.h"

#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/utf8encoding.h"
#include "platform/win/profile/westerntext.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

// The fewest ASCII units in a row that make a word of UTF-16 text ("a=b", "[x]"), and
// the fewest characters in a row of a line of 8-bit text that make one.
constexpr std::size_t asciiWord = 3;
// The units (and bytes) that the guess looks at, from where it starts.
constexpr std::size_t unitsLooked = std::size_t{1} << 16;

bool isBreakByte(char c) {
    return c == '\r' || c == '\n';
}

bool isPrintable(char c) {
    return c >= ' ' && c < '\x7F';
}

char16_t unitAt(std::string_view bytes, std::size_t at, bool bigEndian) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

// What the units of a text tell of UTF-16 written in one byte order, counted from `start`
// over the text in front of any binary data behind it: to the first null unit (a null
// among the text, or binary data), or to the control character that makes more of them
// than text holds (a stray one, a form feed, is left out and counted when the text is
// read, and the units behind it tell as much as those in front), or unitsLooked units on.
struct Utf16Evidence {
    std::size_t lineBreaks = 0; // CR and LF units: the null byte on this order's side
    std::size_t byteBreaks = 0; // CR LF as two bytes before ASCII: 8-bit text's line break
    std::size_t crLf = 0;       // CR units followed by an LF unit
    std::size_t asciiRun = 0;   // the most ASCII units (letters, signs, blanks) in a row
    std::size_t units = 0;      // units looked at
    std::size_t latin = 0;      // units U+0001 to U+00FF
    std::size_t controls = 0;   // control characters among them
    std::size_t end = 0;        // the byte behind the last unit looked at
};

Utf16Evidence utf16Evidence(std::string_view bytes, std::size_t start, bool bigEndian) {
    Utf16Evidence evidence;
    std::size_t end = start;
    std::size_t run = 0;
    char16_t previous = 0;
    for (; end + 1 < bytes.size() && evidence.units < unitsLooked; end += 2) {
        const char16_t unit = unitAt(bytes, end, bigEndian);
        if (unit == 0)
            break;
        if (isUnstorable(unit)) {
            // A few in a text; binary data (an array of small numbers) is full of them.
            if (evidence.controls > evidence.units / 32)
                break;
            ++evidence.controls;
        }
        ++evidence.units;
        evidence.latin += unit < 0x100 ? 1 : 0;
        evidence.lineBreaks += unit == '\r' || unit == '\n' ? 1 : 0;
        evidence.crLf += unit == '\n' && previous == '\r' ? 1 : 0;
        previous = unit;
        run = unit == '\t' || (unit >= 0x20 && unit < 0x7F) ? run + 1 : 0;
        evidence.asciiRun = std::max(evidence.asciiRun, run);
    }
    evidence.end = end;
    // A line break of 8-bit text, CR LF as two bytes, is followed by a line of ASCII, and
    // stands where this order reads its CR and its LF in two units. No UTF-16 text shows
    // that: where its letters hold a CR byte beside an LF byte in two units (a letter of
    // U+xx0D before one of U+0Axx), the unit behind them is no pair of ASCII bytes. (In one
    // unit the two bytes are one letter of this order, U+0D0A or U+0A0D.)
    const std::string_view front = bytes.substr(start, end - start);
    for (std::size_t at = front.find("\r\n"); at != std::string_view::npos;
         at = front.find("\r\n", at + 1))
        if (at % 2 == 1 && at + 3 < front.size() && isPrintable(front[at + 2]) &&
            isPrintable(front[at + 3]))
            ++evidence.byteBreaks;
    return evidence;
}

// Whether the evidence shows lines of UTF-16 text in its byte order: their line breaks
// stand as units with the null byte on that order's side, more of them than stand as the
// CR LF bytes of 8-bit text, and the lines hold an ASCII word (a formula, a section header)
// or end in CR LF units, which a few stray nulls in 8-bit text do not make. The letters of
// a first line in any script add nothing for or against; which order's lines are the
// file's is unmarkedUtf16BigEndian's to say.
bool showsLines(const Utf16Evidence& evidence) {
    return (evidence.asciiRun >= asciiWord || evidence.crLf > 0) &&
           evidence.lineBreaks > evidence.byteBreaks;
}

// The release before's judgement of a text that opens with units that hold no null byte:
// the units behind that opening (up to 512 in all) are UTF-16 of one order when three in
// four hold their null on that order's high side, and the opening is letters when no unit
// of it has a CR or LF byte on that side, or all of its units have the same high byte (a
// word of one script). A line of 8-bit text in front of UTF-16 ends in a CR or LF byte,
// which stands on one side or the other.
std::optional<bool> openingJudged(std::string_view bytes, std::size_t start) {
    constexpr std::size_t looked = 512;
    std::size_t opening = 0;
    while (start + 2 * opening + 1 < bytes.size() && opening < looked &&
           bytes[start + 2 * opening] != '\0' && bytes[start + 2 * opening + 1] != '\0')
        ++opening;
    std::size_t units = 0;
    std::size_t highNullLittle = 0;
    std::size_t highNullBig = 0;
    for (std::size_t i = start + 2 * opening; i + 1 < bytes.size() && opening + units < looked;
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
    std::optional<bool> bigEndian;
    if (4 * highNullLittle >= 3 * units)
        bigEndian = false;
    else if (4 * highNullBig >= 3 * units)
        bigEndian = true;
    if (!bigEndian)
        return std::nullopt;
    const std::size_t high = start + (*bigEndian ? 0 : 1);
    bool lineBreakHigh = false;
    bool sameHigh = true;
    for (std::size_t i = high; i < start + 2 * opening; i += 2) {
        lineBreakHigh = lineBreakHigh || isBreakByte(bytes[i]);
        sameHigh = sameHigh && bytes[i] == bytes[high];
    }
    return !lineBreakHigh || sameHigh ? bigEndian : std::nullopt;
}

// The byte order of UTF-16 text written without a mark, from `start` on; none when the
// file does not show it. Decided by where the line breaks stand and by the ASCII words of
// the lines (showsLines), which the letters of no script can imitate, whatever bytes they
// hold: a UTF-8 or Western text has no null byte in its lines, and binary data behind it
// (an array of small integers appended to a short document) ends the units looked at. When
// both orders show lines, the order with more of them is the file's; a title whose letters
// (U+0D00, U+0A00) are the other order's line breaks as often as the lines' own breaks
// leaves it to the Latin letters, which the lines hold in the file's order. Lines too
// short for an ASCII word (a number a line, a formula of CJK names, a line of Greek or CJK
// text) are UTF-16 when their breaks stand on one side only, with no 8-bit line break
// among them. A text of one line without a break is UTF-16 when it opens with a unit that
// holds a null, holds an ASCII word, and its Latin letters outnumber three times those of
// the other order; one that opens with a letter of another script is judged as the
// release before judged it (openingJudged).
std::optional<bool> unmarkedUtf16BigEndian(std::string_view bytes, std::size_t start) {
    const Utf16Evidence little = utf16Evidence(bytes, start, false);
    const Utf16Evidence big = utf16Evidence(bytes, start, true);
    const bool littleLines = showsLines(little);
    const bool bigLines = showsLines(big);
    if (littleLines != bigLines)
        return bigLines;
    if (littleLines) {
        if (little.lineBreaks != big.lineBreaks)
            return big.lineBreaks > little.lineBreaks;
        if (little.latin != big.latin)
            return big.latin > little.latin;
        return std::nullopt;
    }
    for (const auto& [order, other] : {std::pair{&little, &big}, std::pair{&big, &little}})
        if (order->lineBreaks > 0 && other->lineBreaks == 0 && order->byteBreaks == 0)
            return order == &big;
    if (little.lineBreaks + big.lineBreaks > 0)
        return std::nullopt;
    const bool opensWithNull =
        start + 1 < bytes.size() && (bytes[start] == '\0' || bytes[start + 1] == '\0');
    if (!opensWithNull)
        return openingJudged(bytes, start);
    for (const auto& [order, other] : {std::pair{&little, &big}, std::pair{&big, &little}})
        if (order->asciiRun >= asciiWord && order->latin > 3 * other->latin)
            return order == &big;
    return std::nullopt;
}

// Whether `bytes` read as lines of 8-bit text: well-formed UTF-8 without a null or a
// control character other than a tab and the line breaks, holding a word (asciiWord
// characters in a row within a line) when `word` asks for one.
bool readsAsEightBitLines(std::string_view bytes, bool word) {
    std::size_t run = 0;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        const char c = bytes[i];
        if (length == 1 && isUnstorable(static_cast<unsigned char>(c)))
            return false;
        run = isBreakByte(c) ? 0 : run + 1;
        longest = std::max(longest, run);
        i += length;
    }
    return !word || longest >= asciiWord;
}

// Whether the UTF-16 units of `bytes` from `start` on (without a mark) read as text to
// their end: no null or control character among them but the nulls that pad the end, a
// whole number of units, and a line break or an ASCII word.
bool readsAsUtf16Text(std::string_view bytes, std::size_t start, bool bigEndian) {
    std::size_t end = bytes.size();
    while (end >= start + 2 && bytes[end - 1] == '\0' && bytes[end - 2] == '\0')
        end -= 2;
    if ((bytes.size() - start) % 2 != 0 || end <= start)
        return false;
    const Utf16Evidence evidence = utf16Evidence(bytes.substr(0, end), start, bigEndian);
    return evidence.controls == 0 && (evidence.end == end || evidence.units == unitsLooked) &&
           (evidence.lineBreaks > 0 || evidence.asciiRun >= asciiWord);
}

// A file written in two forms. How each part is to be read: [begin, end) of the file,
// 8-bit text or UTF-16 of an order.
struct Part {
    std::size_t begin;
    std::size_t end;
    std::optional<bool> bigEndian; // none: 8-bit text
};

// Where lines of UTF-16 begin behind lines of 8-bit text from `head` on (what a tool that
// appends in UTF-16 leaves behind a worksheet in ASCII or UTF-8), with their byte order
// and whether they open with their own mark; none when the file shows no such thing. The
// 8-bit text ends in a line break (an LF) in front of the file's first null byte and reads
// as 8-bit lines (readsAsEightBitLines: UTF-8 without control characters); the UTF-16
// lines behind it open with their mark, or with a unit that holds a null and is no line
// break (the first letter of an appended line, not the break of a line of letters taken
// for 8-bit text), and read as text to the end of the file in a whole number of units
// (readsAsUtf16Text), which UTF-16 read one byte off never does. Where the UTF-16 lines
// could be the file's own read whole (no mark, an even number of bytes in front), the
// 8-bit lines must hold a word too: a first line of UTF-16 letters whose unit in front of
// a blank holds an LF byte (U+4E0A, a letter of U+0Axx) reads as 8-bit bytes, but seldom
// as a word of them. The lines in front are looked at up to unitsLooked bytes back: all of
// them are the 8-bit text's, whose stray bytes stage 2 reads.
struct Appended {
    std::size_t at; // the first byte of the UTF-16 lines (their mark, if any)
    bool bigEndian;
    bool marked;
};

std::optional<Appended> utf16Appended(std::string_view bytes, std::size_t head) {
    const std::size_t firstNull = bytes.find('\0', head);
    if (firstNull == std::string_view::npos)
        return std::nullopt;
    std::optional<Appended> appended;
    // A mark: FF and FE are no bytes of UTF-8, and the text in front ends in a line break.
    const std::size_t mark = bytes.substr(0, firstNull).find_first_of("\xFF\xFE", head);
    if (mark > head && mark < firstNull && isBreakByte(bytes[mark - 1]) &&
        (bytes.substr(mark, 2) == "\xFF\xFE" || bytes.substr(mark, 2) == "\xFE\xFF")) {
        appended = Appended{mark, bytes[mark] == '\xFE', true};
    } else if (firstNull > head && bytes[firstNull - 1] == '\n') {
        appended = Appended{firstNull, true, false}; // "\0d": big endian
    } else if (firstNull > head + 1 && bytes[firstNull - 2] == '\n') {
        appended = Appended{firstNull - 1, false, false}; // "d\0": little endian
    }
    if (!appended)
        return std::nullopt;
    const std::size_t text = appended->at + (appended->marked ? 2 : 0);
    if (!appended->marked) {
        if (text + 1 >= bytes.size())
            return std::nullopt;
        const char16_t first = unitAt(bytes, text, appended->bigEndian);
        if (first == 0 || first == '\r' || first == '\n')
            return std::nullopt;
    }
    const std::size_t lookedFrom =
        appended->at > head + unitsLooked ? appended->at - unitsLooked : head;
    // UTF-16 behind a mark, or one byte off from the units of the whole file, can be no
    // part of the file read whole as UTF-16; where it could, the 8-bit lines hold a word.
    const bool word = !appended->marked && (appended->at - head) % 2 == 0;
    if (!readsAsEightBitLines(bytes.substr(lookedFrom, appended->at - lookedFrom), word) ||
        !readsAsUtf16Text(bytes, text, appended->bigEndian))
        return std::nullopt;
    return appended;
}

// Where lines of 8-bit text begin behind the UTF-16 text of `bytes` from `start` on (what
// `echo line >> file` leaves behind a UTF-16 worksheet): behind the last UTF-16 line break,
// units that each are two bytes of 8-bit text, none null, that hold an 8-bit line break
// and end in one, and read as 8-bit text (UTF-8 without control characters). None when
// the file shows no such thing.
std::optional<std::size_t> eightBitAppended(std::string_view bytes, std::size_t start,
                                            bool bigEndian) {
    if (bytes.size() < start + 4)
        return std::nullopt;
    // From the last whole unit back to the last line break.
    std::size_t tailStart = std::string_view::npos;
    for (std::size_t at = start + (bytes.size() - start) / 2 * 2; at >= start + 2; at -= 2) {
        const char16_t unit = unitAt(bytes, at - 2, bigEndian);
        if (unit == '\r' || unit == '\n') {
            tailStart = at;
            break;
        }
        if (bytes[at - 2] == '\0' || bytes[at - 1] == '\0')
            return std::nullopt;
    }
    if (tailStart == std::string_view::npos || tailStart >= bytes.size())
        return std::nullopt;
    const std::string_view tail = bytes.substr(tailStart);
    if (!isBreakByte(tail.back()) || !readsAsEightBitLines(tail, false))
        return std::nullopt;
    return tailStart;
}

// The byte order of UTF-16 text without a mark from `start` on, as unmarkedUtf16BigEndian
// tells it, judged without the lines of 8-bit text appended behind it when it shows some
// (eightBitAppended): their line breaks are no evidence against the UTF-16 in front.
std::optional<bool> unmarkedUtf16BeforeAppended(std::string_view bytes, std::size_t start) {
    if (const std::optional<bool> bigEndian = unmarkedUtf16BigEndian(bytes, start))
        return bigEndian;
    for (bool bigEndian : {false, true})
        if (const std::optional<std::size_t> tail = eightBitAppended(bytes, start, bigEndian))
            if (unmarkedUtf16BigEndian(bytes.substr(0, *tail), start) == bigEndian)
                return bigEndian;
    return std::nullopt;
}

// Stage 1; none when `stop` said stop.
std::optional<UnmarkedText> unmarked(std::string bytes, const StopAsking& stop) {
    UnmarkedText result;
    std::vector<Part> parts;
    const std::string_view view = bytes;
    // UTF-16 from `begin` on, with 8-bit lines appended when it shows them.
    auto utf16From = [&](std::size_t begin, bool bigEndian) {
        result.encoding =
            bigEndian ? TextEncoding::utf16BigEndian : TextEncoding::utf16LittleEndian;
        if (const std::optional<std::size_t> tail = eightBitAppended(view, begin, bigEndian)) {
            parts.push_back({begin, *tail, bigEndian});
            parts.push_back({*tail, view.size(), std::nullopt});
            result.twoForms = true;
        } else {
            parts.push_back({begin, view.size(), bigEndian});
        }
    };
    if (startsWith(view, "\xFF\xFE") || startsWith(view, "\xFE\xFF")) {
        utf16From(2, view[0] == '\xFE');
    } else {
        const std::size_t head = startsWith(view, utf8Mark) ? utf8Mark.size() : 0;
        std::size_t start = head; // the first byte behind nulls that pad the file's start
        while (head == 0 && start + 1 < view.size() && view[start] == '\0' &&
               view[start + 1] == '\0')
            start += 2;
        if (const std::optional<Appended> appended = utf16Appended(view, head)) {
            parts.push_back({0, appended->at, std::nullopt});
            result.encoding = appended->bigEndian ? TextEncoding::utf16BigEndian
                                                  : TextEncoding::utf16LittleEndian;
            result.utf16Unmarked = !appended->marked;
            result.twoForms = true;
            parts.push_back(
                {appended->at + (appended->marked ? 2 : 0), view.size(), appended->bigEndian});
        } else if (const std::optional<bool> bigEndian =
                       head == 0 ? unmarkedUtf16BeforeAppended(view, start) : std::nullopt) {
            result.utf16Unmarked = true;
            utf16From(0, *bigEndian);
        } else {
            parts.push_back({0, view.size(), std::nullopt});
        }
    }
    if (parts.size() == 1 && !parts.front().bigEndian && parts.front().begin == 0) {
        result.bytes = std::move(bytes);
    } else {
        std::string text;
        text.reserve(bytes.size());
        for (const Part& part : parts) {
            const std::string_view piece = view.substr(part.begin, part.end - part.begin);
            if (!part.bigEndian) {
                text += piece;
                continue;
            }
            std::optional<std::string> decoded =
                utf16ToUtf8(piece, *part.bigEndian, result.unreadableUnits, stop);
            if (!decoded)
                return std::nullopt;
            text += *decoded;
        }
        result.bytes = std::move(text);
    }
    // A mark repeated behind the first (U+FEFF at the start of the text) is left out too:
    // written back in UTF-8 it could not be told from a file's mark.
    std::size_t marks = 0;
    while (startsWith(std::string_view(result.bytes).substr(marks), utf8Mark))
        marks += 3;
    result.bytes.erase(0, marks);
    return result;
}

// Stages 2 to 4 of one piece; what they changed is added to the counts of `decoded`.
std::string decodedPiece(std::string piece, DecodedText& decoded, std::size_t& beyondAscii) {
    beyondAscii += static_cast<std::size_t>(std::count_if(
        piece.begin(), piece.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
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
    decoded.utf16Unmarked = unmarked.utf16Unmarked;
    decoded.twoForms = unmarked.twoForms;
    std::size_t beyondAscii = 0;
    if (unmarked.bytes.size() <= bytesBetweenStopAsks) {
        decoded.text = decodedPiece(std::move(unmarked.bytes), decoded, beyondAscii);
    } else {
        const std::string_view bytes = unmarked.bytes;
        decoded.text.reserve(bytes.size());
        for (std::size_t start = 0; start < bytes.size();) {
            if (stop && stop())
                return std::nullopt;
            const std::size_t end = pieceEnd(bytes, start);
            decoded.text +=
                decodedPiece(std::string(bytes.substr(start, end - start)), decoded, beyondAscii);
            start = end;
        }
    }
    decoded.westernThroughout = decoded.westernBytes > 0 && decoded.westernBytes == beyondAscii;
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

ReadingDoubt readingDoubt(const DecodedText& decoded, std::size_t leftOut) {
    if (leftOut + decoded.unstorable + decoded.unreadableUnits > 0)
        return ReadingDoubt::leftOut;
    if (decoded.twoForms)
        return ReadingDoubt::twoForms;
    if (decoded.westernBytes > 0 && !decoded.westernThroughout)
        return ReadingDoubt::mixed;
    if (decoded.utf16Unmarked)
        return ReadingDoubt::utf16Unmarked;
    return ReadingDoubt::none;
}

int readingDoubtError(ReadingDoubt doubt) {
    switch (doubt) {
    case ReadingDoubt::none:
        return 0;
    case ReadingDoubt::leftOut:
        return kIncompleteReading;
    case ReadingDoubt::twoForms:
        return kTwoFormsReading;
    case ReadingDoubt::mixed:
        return kMixedReading;
    case ReadingDoubt::utf16Unmarked:
        return kGuessedReading;
    }
    return 0;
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
