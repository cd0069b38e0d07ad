/*
 * Brings bytes of uncertain encoding to UTF-8. One strict sequence check serves both the yes-or-no
 * test and the mixed conversion, which falls back to the Western table for a single byte wherever
 * the check fails. Plain Western conversion skips the check and maps every byte.
 */
#include "platform/win/profile/westerntext.h"

#include "platform/win/profile/utf8encoding.h"

#include <array>
#include <cstdint>
#include <utility>

namespace qv::win {

namespace {

// The code points of bytes 80 to 9F, where the Western set differs from Latin-1.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendWestern(std::string& text, unsigned char byte) {
    // Outside 80 to 9F a byte's value is its code point, so only this range needs the table: 80
    // becomes U+20AC, written as E2 82 AC.
    if (byte >= 0x80 && byte <= 0x9F)
        appendUtf8(text, highControls[byte - 0x80]);
    else
        appendUtf8(text, byte);
}

} // namespace

std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
    // are continuation bytes; none of them can lead.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // `at` must lie inside `bytes`, which also keeps this subtraction from wrapping.
    if (length == 0 || bytes.size() - at < length)
        return 0;
    // The shift leaves the lead byte's payload bits: mask 1F for two bytes, 0F for three, 07 for
    // four.
    std::uint32_t codePoint = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The lead byte alone doesn't rule out every overlong form: E0 80 80 passes the loop but
    // decodes to 0, below the 0x800 that three bytes require.
    const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool isUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string westernToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes)
        appendWestern(text, static_cast<unsigned char>(c));
    return text;
}

std::string textAsUtf8(std::string bytes, std::size_t* westernBytes) {
    std::size_t western = 0;
    std::string text;
    std::size_t copied = 0; // bytes of `bytes` already in `text`
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        if (const std::size_t length = utf8SequenceLength(bytes, i)) {
            i += length;
            continue;
        }
        // Nothing is copied until the first Western byte turns up, so text that is already valid
        // goes back unchanged.
        if (western == 0)
            text.reserve(bytes.size() + bytes.size() / 8);
        // Flushes the valid run before this byte. For 61 E9 62, E9 asks for three bytes and only
        // two remain, so 61 is copied, E9 becomes C3 A9, and 62 waits for the final append.
        text.append(bytes, copied, i - copied);
        appendWestern(text, static_cast<unsigned char>(bytes[i]));
        ++western;
        // Only one byte is consumed, so a valid sequence starting right after it is still
        // recognised.
        copied = ++i;
    }
    if (westernBytes)
        *westernBytes = western;
    if (western == 0)
        return bytes;
    text.append(bytes, copied);
    return text;
}

} // namespace qv::win
