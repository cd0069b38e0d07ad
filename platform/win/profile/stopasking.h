// How a long reading is stopped (a large graph file opened while the user may press
// Cancel): the reader asks after each piece of about bytesBetweenStopAsks bytes that it
// read, decoded or parsed, and a true answer ends it at once; it then gives nothing back,
// with errno ECANCELED, and no message of its own.
#pragma once

#include <cstddef>
#include <functional>

namespace qv::win {

using StopAsking = std::function<bool()>;

// A piece that even a slow machine reads, decodes or parses well within a second.
inline constexpr std::size_t bytesBetweenStopAsks = std::size_t{1} << 20;

} // namespace qv::win
