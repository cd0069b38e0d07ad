#include "worksheet/document/documentdecoding.h"

#include "worksheet/document/worksheettext.h"

#include <utility>

DecodedDocument DecodeDocumentFile(std::string bytes) {
    qv::win::UnmarkedText unmarked = qv::win::withoutByteOrderMark(std::move(bytes));
    DecodedDocument document;
    document.encoding = unmarked.encoding;
    document.unreadableUnits = unmarked.unreadableUnits;
    const std::size_t tail = FindBinaryTail(unmarked.bytes);
    document.binaryTail = unmarked.bytes.size() - tail;
    unmarked.bytes.resize(tail);
    qv::win::DecodedText decoded = qv::win::decodeUnmarked(std::move(unmarked));
    document.text = std::move(decoded.text);
    document.westernBytes = decoded.westernBytes;
    document.unstorable = decoded.unstorable;
    return document;
}
