// Reading a text file's bytes as the program's UTF-8 text, in two stages that a reader
// may run apart (the document reader leaves out a binary tail between them):
//   1. the byte-order mark: a UTF-16 file (little or big endian, with its mark, or without
//      one and told by the nulls of its first units) is decoded to UTF-8, the mark of a
//      UTF-8 file is left out;
//   2. the encoding of the rest, sequence by sequence (westerntext.h): valid UTF-8 stays,
//      every other byte is read in the Western set.
// decodeText runs both. What a stage changed is counted, so that a reader can say so.
#pragma once

#include <cstddef>
#include <string>

namespace qv::win {

enum class TextEncoding { utf8, utf16LittleEndian, utf16BigEndian };

struct UnmarkedText {
    std::string bytes; // without the mark; UTF-8 when the file was UTF-16
    TextEncoding encoding = TextEncoding::utf8;
    // UTF-16 code units that stand for no character (a surrogate without its pair, an odd
    // last byte): each became U+FFFD.
    std::size_t unreadableUnits = 0;
};

// Stage 1.
UnmarkedText withoutByteOrderMark(std::string bytes);

struct DecodedText {
    std::string text; // UTF-8
    TextEncoding encoding = TextEncoding::utf8;
    std::size_t unreadableUnits = 0;
    std::size_t westernBytes = 0; // bytes read in the Western set
};

// Both stages.
DecodedText decodeText(std::string bytes);

} // namespace qv::win
