// Wave sounds: PlayWaveFile plays a WAV file to its end. Sounds play one after another,
// each to its end, while the program goes on; without an audio device nothing plays.
#pragma once

#include <functional>
#include <string>

namespace qv::win {

// Sees the path of every sound asked for, played or not (tests listen with it). Installs
// `observer` (empty: none) and returns the previous one.
using WaveObserver = std::function<void(const std::string& path)>;
WaveObserver SetWaveObserver(WaveObserver observer);

// True when the sound was started (or queued behind the one playing); false when the
// file is missing or there is no audio output.
bool PlayWaveFile(const std::string& path);

} // namespace qv::win
