#include "components/versioncheck/textcut.h"

#include <cstring>

std::string_view CutToFit(std::string_view text, std::size_t room) {
    if (text.size() <= room)
        return text;
    std::size_t length = room;
    // Back off from continuation bytes to the start of the character that did not fit.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length);
}

void CopyToBuffer(char* buffer, std::size_t size, std::string_view text) {
    if (!buffer || size == 0)
        return;
    const std::string_view fitting = CutToFit(text, size - 1);
    std::memcpy(buffer, fitting.data(), fitting.size());
    buffer[fitting.size()] = '\0';
}
