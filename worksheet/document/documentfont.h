// The font of a worksheet document as its file keeps it: the fields of a logical font
// (the window layer's LOGFONT) and the text colour, with the values a document has when
// its file names none.
#pragma once

#include "platform/win/profile/wintypes.h"

#include <string>

struct DocumentFont {
    // The largest character height in pixels: the font dialog offers up to 512 points, 683
    // pixels on a screen of 96 dots per inch.
    static constexpr int LargestHeight = 683;
    // Angles are in tenths of a degree; weights run from 0 (the default) to 1000.
    static constexpr int LargestAngle = 3600;
    static constexpr int HeaviestWeight = 1000;

    std::string FaceName = "Arial"; // a logical font holds at most 31 characters of it
    int Height = -13;
    int Width = 0;
    int Escapement = 0;
    int Orientation = 0;
    int Weight = 700;
    BYTE Italic = 0;
    BYTE Underline = 0;
    BYTE StrikeOut = 0;
    BYTE CharSet = 0;
    BYTE OutPrecision = 3;
    BYTE ClipPrecision = 2;
    BYTE Quality = 1;
    BYTE PitchAndFamily = 34;
    COLORREF TextColor = RGB(0, 0, 0);

    bool operator==(const DocumentFont&) const = default;
};
