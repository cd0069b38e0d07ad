#include "worksheet/document/documentdecoding.h"

#include "worksheet/document/worksheettext.h"

#include <algorithm>
#include <string_view>
#include <utility>

DecodedDocument DecodeDocumentFile(std::string bytes) {
    qv::win::UnmarkedText unmarked = qv::win::withoutByteOrderMark(std::move(bytes));
    DecodedDocument document;
    document.encoding = unmarked.encoding;
    document.unreadableUnits = unmarked.unreadableUnits;
    const std::size_t tail = FindBinaryTail(unmarked.bytes);
    document.binaryTail = unmarked.bytes.size() - tail;
    unmarked.bytes.resize(tail);
    const auto beyondAscii = static_cast<std::size_t>(
        std::count_if(unmarked.bytes.begin(), unmarked.bytes.end(),
                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    qv::win::DecodedText decoded = qv::win::decodeUnmarked(std::move(unmarked));
    document.text = std::move(decoded.text);
    document.westernBytes = decoded.westernBytes;
    document.westernThroughout = decoded.westernBytes > 0 && decoded.westernBytes == beyondAscii;
    document.unstorable = decoded.unstorable;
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
