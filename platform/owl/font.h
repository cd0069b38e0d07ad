// TFont: a font described as the window classes describe it (a logical font: height in
// pixels, negative for the character height, weight, italic, face name ...), held as a
// QFont. LOGFONT is that description.
#pragma once

#include <QFont>

#include <cstdint>
#include <string>

struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 1;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

class TFont {
public:
    TFont(const char* faceName, int height, int width = 0, int escapement = 0, int orientation = 0,
          int weight = 400, uint8_t pitchAndFamily = 0, uint8_t italic = 0, uint8_t underline = 0,
          uint8_t strikeout = 0, uint8_t charSet = 1, uint8_t outputPrecision = 0,
          uint8_t clipPrecision = 0, uint8_t quality = 0);
    explicit TFont(const LOGFONT& logFont);

    LOGFONT GetObject() const { return LogFont; }
    const QFont& GetQFont() const { return Font; }
    operator const QFont&() const { return Font; }

    // The description of a Qt font.
    static LOGFONT DescribeQFont(const QFont& font);

private:
    LOGFONT LogFont;
    QFont Font;
};
