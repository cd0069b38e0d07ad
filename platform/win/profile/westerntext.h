// Texts of files that older programs or other tools wrote in the single-byte Western
// character set of the platform (Windows-1252, a superset of Latin-1's printable
// characters) rather than in UTF-8. The program keeps every text as UTF-8; a file's bytes
// that are not part of a valid UTF-8 sequence are taken from that set, one by one, so
// that no letter is replaced on the next save and the correct UTF-8 letters around a
// stray Western byte stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv::win {

// The length of the well-formed UTF-8 sequence that starts at `bytes[at]` (1 for an
// ASCII byte), or 0 when none does (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate or a code point beyond U+10FFFF).
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at);

// True when `bytes` is well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// The UTF-8 form of `bytes` read in the Western set. The five bytes that the set leaves
// undefined (81, 8D, 8F, 90, 9D) keep their own code points, as the platform does.
std::string westernToUtf8(std::string_view bytes);

// `bytes` as UTF-8, sequence by sequence: a well-formed UTF-8 sequence stays as it is,
// each other byte is read in the Western set. `westernBytes` (when given) gets the number
// of bytes read in the Western set.
std::string textAsUtf8(std::string bytes, std::size_t* westernBytes = nullptr);

} // namespace qv::win
