// Where a document file's worksheet text ends and its sections begin, and the text's line
// breaks. Nothing in the file marks the end of the text: the sections that the writer
// always puts behind it mark it. The text ends at the last "[SETUP]" line, or earlier at
// the "[DECLARED FUNCTIONS]" and "[DECLARED VARIABLES]" sections that stand right in front
// of it, so a worksheet line that looks like a section header stays text. A file without
// a "[SETUP]" line ends its text at the first header of the run of known sections that
// closes the file, or holds only text.
#pragma once

#include "platform/win/profile/stopasking.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The offset of the "[" of the first section header behind the worksheet text; the file's
// size when it holds only text.
std::size_t FindWorksheetTextEnd(std::string_view file);
// The same, asking `stop` as qv::win::StopAsking says while it scans a large file; none when
// it said stop.
std::optional<std::size_t> FindWorksheetTextEnd(std::string_view file,
                                                const qv::win::StopAsking& stop);

// Where binary data appended to a document begins: the earliest line start behind the
// file's last known section header (or anywhere in a file without one) whose line holds
// a null or control character and from which the rest of the file holds a null character
// and is at least a quarter null or control characters and bytes that are no part of a
// UTF-8 sequence. A line that the program writes never starts a tail, nor does a line of
// text among others (a letter of another character set, an escape sequence), nor an entry
// whose key is text, whatever its value holds ("Name=" and nulls). The file's size when
// there is none.
std::size_t FindBinaryTail(std::string_view file);
// The same, asking `stop` as qv::win::StopAsking says while it scans a large file; none when
// it said stop.
std::optional<std::size_t> FindBinaryTail(std::string_view file, const qv::win::StopAsking& stop);

// The worksheet text as the editor holds it, from the bytes in front of the sections:
// every line break becomes CR LF (qv::win::withCrLfLineBreaks), and the line break that ends the
// text's last line in front of the first header is left out.
std::string WorksheetTextFromFile(std::string bytes);

// What follows the text in front of the sections: unless the text is empty, a CR LF that
// ends its last line. The file holds the text, this ending and the sections.
std::string_view WorksheetTextEnding(std::string_view text);

// True when a line of the text would read as a section header.
bool HasHeaderLikeLine(std::string_view text);
