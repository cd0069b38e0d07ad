#include "worksheet/document/documentdecoding.h"

#include "worksheet/document/worksheettext.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// How many bytes beyond ASCII the text holds, counted piece by piece; none when `stop` said
// stop.
std::optional<std::size_t> bytesBeyondAscii(std::string_view bytes,
                                            const qv::win::StopAsking& stop) {
    qv::win::StopAsker asker(stop);
    std::size_t count = 0;
    for (std::size_t start = 0; start < bytes.size(); start += qv::win::bytesBetweenStopAsks) {
        if (asker.stopped(start))
            return std::nullopt;
        const std::string_view piece = bytes.substr(start, qv::win::bytesBetweenStopAsks);
        count += static_cast<std::size_t>(std::count_if(piece.begin(), piece.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        }));
    }
    return count;
}

} // namespace

std::optional<DecodedDocument> DecodeDocumentFile(std::string bytes,
                                                  const qv::win::StopAsking& stop) {
    std::optional<qv::win::UnmarkedText> unmarked =
        qv::win::withoutByteOrderMark(std::move(bytes), stop);
    if (!unmarked)
        return std::nullopt;
    DecodedDocument document;
    document.encoding = unmarked->encoding;
    document.unreadableUnits = unmarked->unreadableUnits;
    const std::optional<std::size_t> tail = FindBinaryTail(unmarked->bytes, stop);
    if (!tail)
        return std::nullopt;
    document.binaryTail = unmarked->bytes.size() - *tail;
    unmarked->bytes.resize(*tail);
    const std::optional<std::size_t> beyondAscii = bytesBeyondAscii(unmarked->bytes, stop);
    if (!beyondAscii)
        return std::nullopt;
    std::optional<qv::win::DecodedText> decoded =
        qv::win::decodeUnmarked(std::move(*unmarked), stop);
    if (!decoded)
        return std::nullopt;
    document.text = std::move(decoded->text);
    document.westernBytes = decoded->westernBytes;
    document.westernThroughout = decoded->westernBytes > 0 && decoded->westernBytes == *beyondAscii;
    document.unstorable = decoded->unstorable;
    return document;
}

std::size_t LeftOutOrReplaced(const DecodedDocument& document) {
    return document.binaryTail + document.unstorable + document.unreadableUnits;
}

bool MostLeftOut(const DecodedDocument& document) {
    const std::size_t leftOut = LeftOutOrReplaced(document);
    if (leftOut == 0)
        return false;
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::size_t kept = 0;
    for (std::size_t i = 0; i < document.text.size();) {
        if (std::string_view(document.text).substr(i, replacement.size()) == replacement) {
            i += replacement.size();
            continue;
        }
        const char c = document.text[i++];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            ++kept;
    }
    return kept <= leftOut;
}
