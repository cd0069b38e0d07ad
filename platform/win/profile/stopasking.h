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

// Asks `stop` (when given) each time a reader has gone another bytesBetweenStopAsks bytes
// on, counted as the reader counts where it stands.
class StopAsker {
public:
    explicit StopAsker(const StopAsking& stop) : stop(stop) {}
    // True when `stop` was asked, at `passed` bytes, and said stop.
    bool stopped(std::size_t passed) {
        if (!stop || passed < nextAsk)
            return false;
        nextAsk = passed + bytesBetweenStopAsks;
        return stop();
    }

private:
    const StopAsking& stop;
    std::size_t nextAsk = bytesBetweenStopAsks;
};

} // namespace qv::win
