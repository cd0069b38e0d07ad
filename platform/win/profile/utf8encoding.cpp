/*
 * Turns code points into UTF-8 bytes and cuts UTF-8 text at character borders. Both functions rest
 * on continuation bytes having 10 as their top two bits.
 */
#include "platform/win/profile/utf8encoding.h"

namespace qv::win {

void appendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // The lead byte takes the bits above the low six: U+00E9 gives C3, then A9.
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    if (text.size() <= count)
        return text;
    // The byte at `count` is the first one left out; while it is a continuation byte, the cut
    // would split a character.
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
        --count;
    return text.substr(0, count);
}

} // namespace qv::win
