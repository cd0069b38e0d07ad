#include "worksheet/document/documentdecoding.h"

#include "platform/win/profile/storabletext.h"
#include "platform/win/profile/westerntext.h"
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
    document.text = qv::win::textAsUtf8(std::move(unmarked.bytes), &document.westernBytes);
    document.unstorable = qv::win::dropUnstorable(document.text);
    document.text = WithCrLfLineBreaks(std::move(document.text));
    return document;
}
