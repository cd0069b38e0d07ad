// What a saved text may hold. The program's files are texts of lines: a null character
// would end a value where it is handed on as a C string, and another control character
// (ESC, the bytes below a blank) has no place in a line and makes a file look binary.
// So every text that is saved (worksheet lines, names, titles, labels, notes, tool
// inputs) holds none of them but tab and its line breaks: the edit fields leave them out
// when they are typed or pasted, the writer never writes them, and a file that holds
// them has them left out when it is read, with a notice. What is written reads back the
// same.
#pragma once

#include <cstddef>
#include <string>

namespace qv::win {

// A null character, a control character below a blank other than tab, CR and LF, or DEL.
constexpr bool isUnstorable(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F;
}

// Leaves the unstorable characters out of the UTF-8 `text`; answers how many there were.
std::size_t dropUnstorable(std::string& text);

} // namespace qv::win
