// Character classes of the expression language. They are plain ASCII tests on purpose:
// the classification must not change with the process locale.
#pragma once

#include <cstring>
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
