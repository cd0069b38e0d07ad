// Character classes of the expression language. They are plain ASCII tests on purpose:
// the classification must not change with the process locale.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace qv::tokens {

inline bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The characters that stand alone as a one-character token and end a name.
inline bool isDelimiter(char c) {
    return c != '\0' && (std::strchr("!+-<>*/%^=()[]{},;:#$@&?~`'|\\\" ", c) != nullptr ||
                         static_cast<unsigned char>(c) == 0x85);
}

// 0x85 ends a name like a delimiter but stands for no operator: as a token it is refused.
inline bool isUnusedDelimiter(char c) {
    return static_cast<unsigned char>(c) == 0x85;
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point;
// 0 when the text starts with a byte that begins no such sequence (overlong forms and
// surrogates included).
inline std::size_t utf8Sequence(std::string_view text, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || text.size() < length) {
        return 0;
    }
    codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// How a message names the character at the start of `text`: a printable ASCII character as
// itself, a UTF-8 character as itself with its code point (it may be invisible), and any
// other byte by its value.
inline std::string characterName(std::string_view text) {
    char buffer[32];
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= 0x21 && c < 0x7F) {
        return std::string(1, text[0]);
    }
    char32_t codePoint = 0;
    if (std::size_t length = utf8Sequence(text, codePoint); length > 0) {
        std::snprintf(buffer, sizeof buffer, " (U+%04X)", static_cast<unsigned>(codePoint));
        return std::string(text.substr(0, length)) + buffer;
    }
    std::snprintf(buffer, sizeof buffer, "byte 0x%02X", static_cast<unsigned>(c));
    return buffer;
}

inline char toUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equal without regard to the case of ASCII letters.
inline bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (toUpper(a[i]) != toUpper(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace qv::tokens
