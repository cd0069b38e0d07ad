// The font of a worksheet document as its file keeps it: the fields of a logical font
// (the window layer's LOGFONT) and the text colour, with the values a document has when
// its file names none.
#pragma once

#include "platform/win/profile/wintypes.h"

#include <string>

struct DocumentFont {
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
