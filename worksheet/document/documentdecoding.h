// The first stage of reading a document file: its bytes made the program's text, decided
// once for the whole file, before the worksheet text and the sections are told apart
// (worksheettext.h, documentsections.h), by the stages of every text file's decoding
// (platform/win/profile/textdecoding.h) with one of its own between the first two:
//   1. a byte-order mark: a UTF-16 file is decoded to UTF-8, a UTF-8 mark left out; a file
//      of 8-bit lines and UTF-16 lines has each part read in its own form;
//   2. binary data appended behind the sections (FindBinaryTail) is left out;
//   3. the rest is taken sequence by sequence: valid UTF-8 stays, each other byte is read
//      in the Western set;
//   4. null and control characters, which no saved text holds, are left out of the text
//      and every value alike;
//   5. every line break, CR LF, LF or a lone CR, is made a CR LF.
// What a stage changed is counted for the repaired notice.
#pragma once

#include "platform/win/profile/textdecoding.h"

#include <cstddef>
#include <optional>
#include <string>

struct DecodedDocument {
    std::string text; // UTF-8: the worksheet text followed by the sections
    qv::win::TextEncoding encoding = qv::win::TextEncoding::utf8;
    std::size_t unreadableUnits = 0; // UTF-16 units that stand for no character
    std::size_t binaryTail = 0;      // bytes of binary data left out at the end
    std::size_t westernBytes = 0;    // bytes read in the Western set
    std::size_t unstorable = 0;      // null and control characters left out
    // Every byte beyond ASCII was read in the Western set: a file written in that set,
    // read whole. Western bytes among UTF-8 letters are stray bytes instead.
    bool westernThroughout = false;
    bool twoForms = false; // 8-bit lines and UTF-16 lines, each read in its own form
    // Why the file may not be written over from this reading (qv::win::readingDoubt), the
    // binary tail counted with what was left out.
    qv::win::ReadingDoubt doubt = qv::win::ReadingDoubt::none;
};

// The document of the file's bytes, asking `stop` as qv::win::StopAsking says while a
// large file is decoded and scanned; none when it said stop.
std::optional<DecodedDocument> DecodeDocumentFile(std::string bytes,
                                                  const qv::win::StopAsking& stop);

// How much of the file the reading left out or replaced: bytes of binary data, null and
// control characters, UTF-16 units that stand for no character. A byte read in the
// Western set is read as its letter, and nulls that pad a UTF-16 file are no part of its
// text: neither counts. A file of which anything was left out or replaced, and any other
// whose reading `doubt` names (a guess, a mixture, two forms), is written over only under
// a name the user gives (DocumentFile::SaveAsksName).
std::size_t LeftOutOrReplaced(const DecodedDocument& document);

// Whether most of what the file holds was left out: something was (LeftOutOrReplaced),
// and the text kept holds no more bytes than were left out, blanks and replacement
// characters not counted. Of such a file, without a section of a document, nothing could
// be read.
bool MostLeftOut(const DecodedDocument& document);
