// The forms in which other editors save a text file: UTF-8 with and without its byte-order
// mark, UTF-16 in either byte order with and without its mark (without one padded with
// nulls behind the text, as some tools write it), the single-byte Western set; each with
// LF, CR LF or lone CR line ends. The tests of each kind of file read the same content in
// every form.
#pragma once

#include "platform/win/profile/utf8encoding.h"
#include "platform/win/profile/westerntext.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace encodedfiles {

enum class Encoding { utf8, utf8Marked, utf16Le, utf16LeMarked, utf16Be, utf16BeMarked, western };
enum class LineEnd { lf, crLf, cr };

struct Form {
    Encoding encoding;
    LineEnd lineEnd;
    std::string name;
};

inline std::vector<Form> AllForms() {
    const std::pair<Encoding, const char*> encodings[] = {
        {Encoding::utf8, "UTF-8"},
        {Encoding::utf8Marked, "UTF-8 with its mark"},
        {Encoding::utf16Le, "UTF-16 LE without a mark, null padded"},
        {Encoding::utf16LeMarked, "UTF-16 LE with its mark"},
        {Encoding::utf16Be, "UTF-16 BE without a mark, null padded"},
        {Encoding::utf16BeMarked, "UTF-16 BE with its mark"},
        {Encoding::western, "Western"},
    };
    const std::pair<LineEnd, const char*> lineEnds[] = {
        {LineEnd::lf, "LF"}, {LineEnd::crLf, "CR LF"}, {LineEnd::cr, "CR"}};
    std::vector<Form> forms;
    for (auto [encoding, encodingName] : encodings)
        for (auto [lineEnd, lineEndName] : lineEnds)
            forms.push_back({encoding, lineEnd, std::string(encodingName) + ", " + lineEndName});
    return forms;
}

// The code points of well-formed UTF-8 `text`.
inline std::u32string CodePoints(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = qv::win::utf8SequenceLength(text, i);
        if (length == 0)
            throw std::invalid_argument("not UTF-8");
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points += c;
        i += length;
    }
    return points;
}

// The byte of `c` in the Western set: the texts of these tests hold only letters it has.
inline char WesternByte(char32_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    std::string utf8;
    qv::win::appendUtf8(utf8, c);
    for (int byte = 0x80; byte < 0x100; ++byte)
        if (qv::win::westernToUtf8(std::string(1, static_cast<char>(byte))) == utf8)
            return static_cast<char>(byte);
    throw std::invalid_argument("no letter of the Western set");
}

// `text` (UTF-8, lines ended by LF or CR LF) as a file of the form.
inline std::string Encoded(std::string_view text, const Form& form) {
    const char* lineEnd = form.lineEnd == LineEnd::lf   ? "\n"
                          : form.lineEnd == LineEnd::cr ? "\r"
                                                        : "\r\n";
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines += text[i] == '\n' ? std::string(lineEnd) : std::string(1, text[i]);
    }
    const bool bigEndian =
        form.encoding == Encoding::utf16Be || form.encoding == Encoding::utf16BeMarked;
    switch (form.encoding) {
    case Encoding::utf8:
        return lines;
    case Encoding::utf8Marked:
        return "\xEF\xBB\xBF" + lines;
    case Encoding::western: {
        std::string bytes;
        for (char32_t c : CodePoints(lines))
            bytes += WesternByte(c);
        return bytes;
    }
    default:
        break;
    }
    std::string bytes;
    if (form.encoding == Encoding::utf16LeMarked || form.encoding == Encoding::utf16BeMarked)
        bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    for (char32_t c : CodePoints(lines)) {
        if (c < 0x10000) {
            unit(c);
        } else {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    if (form.encoding == Encoding::utf16Le || form.encoding == Encoding::utf16Be)
        bytes.append(64, '\0');
    return bytes;
}

// `text` in UTF-16 LE with CR LF line ends and no padding, with or without its mark: what a
// tool that writes UTF-16 leaves, as a whole file or appended to another.
inline std::string Utf16LeCrLf(std::string_view text, bool marked) {
    const std::string bytes = Encoded(text, {Encoding::utf16LeMarked, LineEnd::crLf, ""});
    return marked ? bytes : bytes.substr(2);
}

// 400 little-endian 32-bit integers, as a tool appends an array behind a text: by their
// nulls alone, most of such a file reads like UTF-16.
inline std::string AppendedIntegers() {
    std::string integers;
    for (int k = 1; k <= 400; ++k)
        integers += std::string{static_cast<char>(k & 0xff), static_cast<char>(k >> 8), '\0', '\0'};
    return integers;
}

} // namespace encodedfiles
