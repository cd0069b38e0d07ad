// The message format that the library and the version server speak over TCP. Every
// message on the wire is its bytes followed by the terminator 07 07 00; there is no
// escaping, so a message that contains the terminator is cut there. Application messages
// travel in a frame: a command word of 8 characters, "(", the payload length in decimal,
// a line feed, the payload and ")". The version request and replies are such frames,
// encrypted after framing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kMessageTerminator{"\x07\x07\x00", 3};
// The most bytes the receiver takes for one message, terminator included: a message of up
// to 2051 bytes arrives whole, a longer one is split into runs of this size.
inline constexpr std::size_t kReceiveUnit = 2054;
inline constexpr std::size_t kCommandLength = 8;

// The frame of `payload` under `command`. Empty when the command is not 8 characters, the
// payload is empty or its length needs more than 6 digits.
std::string BuildMessage(std::string_view payload, std::string_view command);

// The payload length that a frame (without its closing ")") declares: the decimal digits
// from offset 9 up to a line feed at one of the offsets 10 to 15. 0 when there is no such
// line feed or the field is not all digits.
int GetBinaryDataSize(std::string_view frame);
// The offset just after that line feed, or npos when there is none.
std::size_t GetBinaryDataStart(std::string_view frame);
// The payload of a frame (without its closing ")"): the declared length, but never more
// than the bytes that follow the length line. Empty when the length line is missing or 0.
std::string_view FramePayload(std::string_view frame);

// Cuts the byte stream of a connection into messages at their terminators.
class MessageSplitter {
public:
    void Append(std::string_view bytes);
    // The oldest complete message; empty messages are skipped. A run of kReceiveUnit bytes
    // without a terminator is handed out as one message, less a trailing start of the
    // terminator, which stays for the next message.
    std::optional<std::string> Next();

private:
    std::string pending_;
};
