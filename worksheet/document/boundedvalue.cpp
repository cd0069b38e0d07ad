/*
 * Turns the text values of a file into numbers and colours that are fit to use. Each reader asks
 * for its key with an empty default, so a missing or empty value quietly gives the fallback, while
 * a rejected one is also reported through the callback. The text helpers write the fallback for
 * that report.
 */
#include "worksheet/document/boundedvalue.h"

#include "platform/win/profile/privateprofile.h"
#include "qvcommon/inifile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvdoc {

int readInt(const KeyReader& read, const Replaced& replaced, std::string_view key, int fallback,
            int low, int high) {
    std::string text = read(key, "");
    if (text.empty())
        return fallback;
    const std::optional<int> value = qv::win::profileInteger(text);
    // With a range of 1 to 10 and a fallback of 3, "12" is reported with "3" and 3 is returned.
    if (value && *value >= low && *value <= high)
        return *value;
    replaced(key, text, std::to_string(fallback));
    return fallback;
}

double readReal(const KeyReader& read, const Replaced& replaced, std::string_view key,
                double fallback, double low, double high) {
    const std::string text = read(key, "");
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan", and gives infinity on overflow; isfinite turns these
    // away. An unmoved end pointer means that no number was found.
    if (end != text.c_str() && std::isfinite(value) && value >= low && value <= high)
        return value;
    replaced(key, text, realText(fallback));
    return fallback;
}

COLORREF readColor(const KeyReader& read, const Replaced& replaced, std::string_view key,
                   COLORREF fallback) {
    const std::string text = read(key, "");
    COLORREF color = fallback;
    if (!text.empty() && !IniFile::ParseColor(text, fallback, color))
        replaced(key, text, colorText(fallback));
    return color;
}

std::string colorText(COLORREF color) {
    return std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
           std::to_string(GetBValue(color));
}

std::string realText(double value) {
    char text[64];
    // Three decimals are kept, so 0.0004 is written as "0.000".
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string replacedLine(std::string_view section, std::string_view key, const std::string& value,
                         const std::string& fallback) {
    return "[" + std::string(section) + "] " + std::string(key) + "=" + value +
           " cannot be right; the default " + fallback + " is used.";
}

} // namespace qvdoc
