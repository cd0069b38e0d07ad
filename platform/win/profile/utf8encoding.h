// The UTF-8 form of a code point, for the texts that the program builds byte by byte from
// other encodings (a single-byte file, a string of the component interface).
#pragma once

#include <string>
#include <string_view>

namespace qv::win {

// Appends the UTF-8 bytes of `codePoint` (at most U+10FFFF) to `text`.
void appendUtf8(std::string& text, char32_t codePoint);

// The longest start of `text` of at most `count` bytes that does not end inside a UTF-8
// character.
std::string_view utf8Prefix(std::string_view text, std::size_t count);

} // namespace qv::win
