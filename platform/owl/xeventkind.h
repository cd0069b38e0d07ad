// The kinds of the events that the X server sends the program.
#pragma once

#include <cstdint>

// The X server marks an event that a program sent (with a request of its own) rather than
// one the server made.
constexpr std::uint8_t sentByAProgram = 0x80;

// The kind of an event (XCB_KEY_PRESS, XCB_FOCUS_IN...) from its first byte, whoever sent it.
constexpr int XEventKind(std::uint8_t responseType) {
    return responseType & ~sentByAProgram;
}
