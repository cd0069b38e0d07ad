/*
 * Builds and takes apart the application frames, and cuts a received byte stream into messages.
 * The frame readers all rest on one search for the line feed that ends the length field. The
 * splitter works below them: it knows only terminators and keeps unfinished bytes until more are
 * appended.
 */
#include "components/versioncheck/framing.h"

#include <algorithm>

namespace {

// The length field starts after the command and "("; its line feed ends it within 6 digits.
constexpr std::size_t kLengthOffset = kCommandLength + 1;
constexpr std::size_t kLastLineFeedOffset = kLengthOffset + 6;
constexpr std::size_t kLargestPayload = 999'999;

std::size_t lengthLineEnd(std::string_view frame) {
    const std::size_t end = std::min(frame.size(), kLastLineFeedOffset + 1);
    for (std::size_t i = kLengthOffset; i < end; ++i)
        if (frame[i] == '\n')
            return i;
    return std::string_view::npos;
}

} // namespace

std::string BuildMessage(std::string_view payload, std::string_view command) {
    // The limit of 999'999 keeps the length within the six digits that lengthLineEnd searches.
    if (command.size() != kCommandLength || payload.empty() || payload.size() > kLargestPayload)
        return {};
    std::string frame(command);
    frame += '(';
    frame += std::to_string(payload.size());
    frame += '\n';
    frame += payload;
    frame += ')';
    return frame;
}

int GetBinaryDataSize(std::string_view frame) {
    const std::size_t end = lengthLineEnd(frame);
    // A line feed right at offset 9 means an empty length field.
    if (end == std::string_view::npos || end == kLengthOffset)
        return 0;
    int size = 0;
    for (std::size_t i = kLengthOffset; i < end; ++i) {
        if (frame[i] < '0' || frame[i] > '9')
            return 0;
        // At most six digits get here, so the sum fits an int.
        size = size * 10 + (frame[i] - '0');
    }
    return size;
}

std::size_t GetBinaryDataStart(std::string_view frame) {
    const std::size_t end = lengthLineEnd(frame);
    return end == std::string_view::npos ? end : end + 1;
}

std::string_view FramePayload(std::string_view frame) {
    const std::size_t start = GetBinaryDataStart(frame);
    if (start == std::string_view::npos)
        return {};
    // For "ABCDEFGH(5", a line feed and "hello", the line feed is at 10, the payload starts at 11
    // and 5 bytes are taken. The start never exceeds the frame's size, so substr cannot throw.
    return frame.substr(start, static_cast<std::size_t>(GetBinaryDataSize(frame)));
}

void MessageSplitter::Append(std::string_view bytes) {
    pending_ += bytes;
}

std::optional<std::string> MessageSplitter::Next() {
    for (;;) {
        const std::string_view window = std::string_view(pending_).substr(0, kReceiveUnit);
        std::size_t length = window.find(kMessageTerminator);
        std::size_t consumed = length + kMessageTerminator.size();
        if (length == std::string_view::npos) {
            if (window.size() < kReceiveUnit)
                return std::nullopt;
            // A terminator may begin in the last bytes of the unit and end beyond it.
            length = kReceiveUnit;
            // The longest match wins because later rounds overwrite earlier ones: a unit ending in
            // 07 07 gives 2053, then 2052, and both bytes stay pending.
            for (std::size_t start = 1; start < kMessageTerminator.size(); ++start) {
                if (window.ends_with(kMessageTerminator.substr(0, start)))
                    length = kReceiveUnit - start;
            }
            consumed = length;
        }
        std::string message = pending_.substr(0, length);
        pending_.erase(0, consumed);
        if (!message.empty())
            return message;
    }
}
