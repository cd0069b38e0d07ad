// A UTF-8 text as another editor may have saved it: in UTF-16 of either byte order, with
// or without its byte-order mark, and with its line ends (CR LF) made LF or CR alone. For
// the tests that read a file in each encoding and line end to the same content.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace otherencodings {

// The code points of valid UTF-8 `text`.
inline std::u32string codePoints(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points += point;
        i += static_cast<std::size_t>(length);
    }
    return points;
}

inline std::string utf16(std::string_view text, bool bigEndian, bool mark) {
    std::string bytes;
    auto unit = [&](char32_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    if (mark)
        unit(0xFEFF);
    for (char32_t point : codePoints(text)) {
        if (point < 0x10000) {
            unit(point);
        } else {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

// `text` with every CR LF made `lineEnd`.
inline std::string withLineEnds(std::string_view text, std::string_view lineEnd) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            result += lineEnd;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

struct Variant {
    const char* what;
    std::string bytes;
};

// `text` (UTF-8, CR LF) in each encoding and line end another editor may write.
inline std::vector<Variant> variants(std::string_view text) {
    return {
        {"UTF-8, CR LF", std::string(text)},
        {"UTF-8 with its mark", "\xef\xbb\xbf" + std::string(text)},
        {"UTF-8, LF", withLineEnds(text, "\n")},
        {"UTF-8, CR", withLineEnds(text, "\r")},
        {"UTF-16 with its mark", utf16(text, false, true)},
        {"UTF-16 big endian with its mark", utf16(text, true, true)},
        {"UTF-16 without a mark", utf16(text, false, false)},
        {"UTF-16 big endian without a mark", utf16(text, true, false)},
        {"UTF-16 with its mark, CR", utf16(withLineEnds(text, "\r"), false, true)},
    };
}

} // namespace otherencodings
