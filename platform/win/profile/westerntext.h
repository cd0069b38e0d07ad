// Texts of files that older programs wrote in the single-byte Western character set of
// the platform (Windows-1252, a superset of Latin-1's printable characters) rather than
// in UTF-8. The program keeps every text as UTF-8; a file's bytes that are not valid
// UTF-8 are taken as that set, so that no letter of them is replaced on the next save.
#pragma once

#include <string>
#include <string_view>

namespace qv::win {

// True when `bytes` is well-formed UTF-8 (no overlong form, surrogate or code point
// beyond U+10FFFF).
bool isUtf8(std::string_view bytes);

// The UTF-8 form of `bytes` read in the Western set. The five bytes that the set leaves
// undefined (81, 8D, 8F, 90, 9D) keep their own code points, as the platform does.
std::string westernToUtf8(std::string_view bytes);

// `bytes` as UTF-8: as they are when they are UTF-8, else read in the Western set.
// `converted` (when given) tells which.
std::string textAsUtf8(std::string bytes, bool* converted = nullptr);

} // namespace qv::win
