#include "platform/win/profile/textdecoding.h"

#include "platform/win/profile/utf8encoding.h"
#include "platform/win/profile/westerntext.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace qv::win {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

// The UTF-8 form of UTF-16 `bytes` of the given byte order.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian, std::size_t& unreadable) {
    auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    text.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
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
    if (bytes.size() % 2 != 0) {
        appendUtf8(text, replacementCharacter);
        ++unreadable;
    }
    return text;
}

// The byte order of UTF-16 text written without a mark, told by its nulls: text of the
// Latin letters, digits and signs (which every file of the program is mostly made of) has
// a null as the high byte of nearly every unit, and a UTF-8 or Western text has none.
// Decided on the file's first units; none when they do not show the pattern.
std::optional<bool> unmarkedUtf16BigEndian(std::string_view bytes) {
    constexpr std::size_t unitsLooked = 512;
    const std::size_t units = std::min(bytes.size() / 2, unitsLooked);
    if (units < 2)
        return std::nullopt;
    std::size_t highNullLittle = 0;
    std::size_t highNullBig = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const bool first = bytes[2 * i] == '\0';
        const bool second = bytes[2 * i + 1] == '\0';
        highNullLittle += second && !first ? 1 : 0;
        highNullBig += first && !second ? 1 : 0;
    }
    // Three units in four: room for letters beyond U+00FF.
    if (4 * highNullLittle >= 3 * units)
        return false;
    if (4 * highNullBig >= 3 * units)
        return true;
    return std::nullopt;
}

} // namespace

UnmarkedText withoutByteOrderMark(std::string bytes) {
    UnmarkedText result;
    std::optional<bool> bigEndian;
    std::size_t mark = 0;
    if (startsWith(bytes, "\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
    } else if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
        bigEndian = bytes[0] == '\xFE';
        mark = 2;
    } else {
        bigEndian = unmarkedUtf16BigEndian(bytes);
    }
    if (bigEndian) {
        result.encoding =
            *bigEndian ? TextEncoding::utf16BigEndian : TextEncoding::utf16LittleEndian;
        bytes =
            utf16ToUtf8(std::string_view(bytes).substr(mark), *bigEndian, result.unreadableUnits);
    }
    result.bytes = std::move(bytes);
    return result;
}

DecodedText decodeText(std::string bytes) {
    UnmarkedText unmarked = withoutByteOrderMark(std::move(bytes));
    DecodedText decoded;
    decoded.encoding = unmarked.encoding;
    decoded.unreadableUnits = unmarked.unreadableUnits;
    decoded.text = textAsUtf8(std::move(unmarked.bytes), &decoded.westernBytes);
    return decoded;
}

} // namespace qv::win
