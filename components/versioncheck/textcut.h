// Texts cut to the room they are given, never in the middle of a UTF-8 sequence.
#pragma once

#include <cstddef>
#include <string_view>

// The longest start of `text` of at most `room` bytes that ends on a character boundary.
std::string_view CutToFit(std::string_view text, std::size_t room);
// Copies that start of `text` into a caller's buffer of `size` bytes, followed by a zero
// byte; a null buffer or a size of 0 is left alone.
void CopyToBuffer(char* buffer, std::size_t size, std::string_view text);
