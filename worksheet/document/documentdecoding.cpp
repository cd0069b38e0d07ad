/*
 * Turns the raw bytes of a document file into text and measures how much was lost on the way. The
 * byte-order mark is dealt with first, then the binary tail is cut, and what remains is decoded; a
 * stop request at one of these stages gives up the whole result. The counts gathered here let the
 * two functions below judge the damage.
 */
#include "worksheet/document/documentdecoding.h"

#include "worksheet/document/worksheettext.h"

#include <string_view>
#include <utility>

std::optional<DecodedDocument> DecodeDocumentFile(std::string bytes,
                                                  const qv::win::StopAsking& stop) {
    std::optional<qv::win::UnmarkedText> unmarked =
        qv::win::withoutByteOrderMark(std::move(bytes), stop);
    if (!unmarked)
        return std::nullopt;
    DecodedDocument document;
    // These are copied now because unmarked is moved into the decoder further down.
    document.encoding = unmarked->encoding;
    document.unreadableUnits = unmarked->unreadableUnits;
    const std::optional<std::size_t> tail = FindBinaryTail(unmarked->bytes, stop);
    if (!tail)
        return std::nullopt;
    // The tail is measured before the resize, which would make the difference 0.
    document.binaryTail = unmarked->bytes.size() - *tail;
    unmarked->bytes.resize(*tail);
    std::optional<qv::win::DecodedText> decoded =
        qv::win::decodeUnmarked(std::move(*unmarked), stop);
    if (!decoded)
        return std::nullopt;
    document.westernBytes = decoded->westernBytes;
    document.westernThroughout = decoded->westernThroughout;
    document.unstorable = decoded->unstorable;
    document.twoForms = decoded->twoForms;
    // The doubt is worked out while decoded is still whole, before its text is moved away, and
    // needs binaryTail already set.
    document.doubt = qv::win::readingDoubt(*decoded, document.binaryTail);
    document.text = std::move(decoded->text);
    return document;
}

std::size_t LeftOutOrReplaced(const DecodedDocument& document) {
    return document.binaryTail + document.unstorable + document.unreadableUnits;
}

bool MostLeftOut(const DecodedDocument& document) {
    const std::size_t leftOut = LeftOutOrReplaced(document);
    // Without this test an empty file, with 0 kept and 0 left out, would count as mostly lost.
    if (leftOut == 0)
        return false;
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::size_t kept = 0;
    for (std::size_t i = 0; i < document.text.size();) {
        // A replacement character is three bytes long and is skipped as one, since it stands for
        // something lost.
        if (std::string_view(document.text).substr(i, replacement.size()) == replacement) {
            i += replacement.size();
            continue;
        }
        const char c = document.text[i++];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            ++kept;
    }
    // Bytes are compared, not letters, and a tie counts as lost: "ab cd" keeps 4, so 4 or more
    // left out gives true.
    return kept <= leftOut;
}
