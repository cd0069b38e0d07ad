// Numbers read from a file within the range their control allows: a value outside it
// takes the default, and the reader is told, so that it can say what was repaired.
// Documents and graph files read their counts, sizes, precisions and views through it.
#pragma once

#include "platform/win/profile/wintypes.h"

#include <climits>
#include <functional>
#include <string>
#include <string_view>

namespace qvdoc {

// Reads the value of a key, or the default when it is missing.
using KeyReader = std::function<std::string(std::string_view key, std::string_view fallback)>;

// Notes a value that cannot be right and was replaced by its default.
using Replaced = std::function<void(std::string_view key, const std::string& value,
                                    const std::string& fallback)>;

// A whole number within [low, high]; the default when the key is missing, and, reported,
// when the value is no whole number (qv::win::profileInteger) or lies outside.
int readInt(const KeyReader& read, const Replaced& replaced, std::string_view key, int fallback,
            int low = INT_MIN, int high = INT_MAX);

// A finite real within [low, high]; the default when the key is missing, and, reported,
// when the value is no number or lies outside.
double readReal(const KeyReader& read, const Replaced& replaced, std::string_view key,
                double fallback, double low, double high);

// A colour "red,green,blue" (IniFile::ParseColor); the default when the key is missing,
// and, reported, when the value is no such colour.
COLORREF readColor(const KeyReader& read, const Replaced& replaced, std::string_view key,
                   COLORREF fallback);
// The text a colour is written with in a file ("%d,%d,%d").
std::string colorText(COLORREF color);

// The text a real is written with in a file ("%.3f").
std::string realText(double value);

// The line of a repaired notice about such a value.
std::string replacedLine(std::string_view section, std::string_view key, const std::string& value,
                         const std::string& fallback);

} // namespace qvdoc
