// Reading a text file's bytes as the program's UTF-8 text. Every text file the program
// reads (documents, settings, graph files, data point and data list files, libraries) is
// decoded here, in stages that a reader may run apart (the document reader leaves out a
// binary tail between the first two):
//   1. the byte-order mark: a UTF-16 file (little or big endian, with its mark, or without
//      one and told by where the null bytes of its line breaks stand) is decoded to UTF-8,
//      the mark of a UTF-8 file is left out; null units in front of a UTF-16 file's text
//      and behind it, which pad it, are left out silently, one among the text is a null
//      character (stage 3). A file written in two forms, 8-bit lines with lines of UTF-16
//      appended or the other way round (what a tool that appends in its own encoding
//      leaves), has each part read in its own form;
//   2. the encoding of the rest, sequence by sequence (westerntext.h): valid UTF-8 stays,
//      every other byte is read in the Western set;
//   3. null and control characters, which no saved text holds (storabletext.h), are left
//      out;
//   4. every line break, CR LF, LF or a lone CR, is made a CR LF.
// decodeText runs them all, readTextFile reads a file and runs them. What a stage changed
// is counted, so that a reader can say so, and how the file was read says whether the
// program may write it over from that reading (readingDoubt).
#pragma once

#include "platform/win/profile/filestore.h"

#include <cstddef>
#include <optional>
#include <string>

namespace qv::win {

enum class TextEncoding { utf8, utf16LittleEndian, utf16BigEndian };

struct UnmarkedText {
    std::string bytes; // without the mark; UTF-8 where the file was UTF-16
    // The form of the file's UTF-16 text, or utf8 when it holds none.
    TextEncoding encoding = TextEncoding::utf8;
    // UTF-16 code units that stand for no character (a surrogate without its pair, an odd
    // last byte other than a null): each became U+FFFD.
    std::size_t unreadableUnits = 0;
    // The UTF-16 text was found by the guess: it has no byte-order mark.
    bool utf16Unmarked = false;
    // The file is written in two forms, lines of 8-bit text and lines of UTF-16, and each
    // part was read in its own.
    bool twoForms = false;
};

// Stage 1, asking `stop` as stopasking.h says (a UTF-16 text is decoded in pieces); none,
// with errno ECANCELED, when it said stop.
std::optional<UnmarkedText> withoutByteOrderMark(std::string bytes, const StopAsking& stop);

struct DecodedText {
    std::string text; // UTF-8 with CR LF line breaks
    TextEncoding encoding = TextEncoding::utf8;
    std::size_t unreadableUnits = 0;
    std::size_t westernBytes = 0; // bytes read in the Western set
    std::size_t unstorable = 0;   // null and control characters left out (stage 3)
    bool utf16Unmarked = false;
    bool twoForms = false;
    // Every byte beyond ASCII was read in the Western set: a file written in that set,
    // read whole. Western bytes among UTF-8 letters are a mixture instead, which no
    // writing in UTF-8 tells apart again.
    bool westernThroughout = false;
};

// Stages 2 to 4, on what stage 1 left, asking `stop` the same way.
std::optional<DecodedText> decodeUnmarked(UnmarkedText unmarked, const StopAsking& stop);

// All stages.
DecodedText decodeText(std::string bytes);
// All stages, asking `stop` as stopasking.h says (a long text is decoded in pieces); none,
// with errno ECANCELED, when it said stop.
std::optional<DecodedText> decodeText(std::string bytes, const StopAsking& stop);

// The decoded text of the file (read as readWholeFile reads it, asking `stop` while it is
// read and decoded); none, with errno set, when it cannot be read or `stop` said stop.
std::optional<DecodedText> readTextFile(const std::string& path, FileIdentity* identity = nullptr,
                                        const StopAsking& stop = {});

// Why the program may not write a file over from what it read of it, the first that holds:
// the rule of every writer that rewrites a file from its own reading (a plain Save of a
// document, Save As Default into a graph file). It may only after a clean reading in one
// form that the file declares or that the program writes: UTF-8 or ASCII, UTF-16 with its
// byte-order mark, the Western set throughout. Any other reading may have taken the
// file's bytes for what they are not, and what it wrote back could not be told back.
enum class ReadingDoubt {
    none,
    leftOut,       // bytes were left out or replaced (`leftOut` more, besides the text's own)
    twoForms,      // read in two forms (DecodedText::twoForms)
    mixed,         // UTF-8 mixed with bytes read in the Western set
    utf16Unmarked, // UTF-16 found by the guess, without a byte-order mark
};
ReadingDoubt readingDoubt(const DecodedText& decoded, std::size_t leftOut = 0);

// The error that a writer gives for a file it refuses by that rule (filestore.h: one of
// kIncompleteReading, kTwoFormsReading, kMixedReading, kGuessedReading); 0 for none.
int readingDoubtError(ReadingDoubt doubt);

// The text with each line break, whether CR LF, LF or a lone CR, made a CR LF (stage 4).
std::string withCrLfLineBreaks(std::string text);

} // namespace qv::win
