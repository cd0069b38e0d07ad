#include "platform/owl/font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Far beyond any screen; a larger size draws nothing but empty boxes.
constexpr long long kLargestPixels = 4096;

QFont toQFont(const LOGFONT& lf) {
    QFont font(QString::fromUtf8(lf.lfFaceName));
    // A negative height is the character height, a positive one the cell height; both in
    // pixels. The cell is about a fifth taller than the character. (Counted in 64 bits:
    // any int is a height here.)
    const long long height = lf.lfHeight;
    const long long pixels = height < 0 ? -height : height * 4 / 5;
    if (pixels > 0)
        font.setPixelSize(static_cast<int>(std::min<long long>(pixels, kLargestPixels)));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 100, 900)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

} // namespace

TFont::TFont(const char* faceName, int height, int width, int escapement, int orientation,
             int weight, uint8_t pitchAndFamily, uint8_t italic, uint8_t underline,
             uint8_t strikeout, uint8_t charSet, uint8_t outputPrecision, uint8_t clipPrecision,
             uint8_t quality) {
    LogFont.lfHeight = height;
    LogFont.lfWidth = width;
    LogFont.lfEscapement = escapement;
    LogFont.lfOrientation = orientation;
    LogFont.lfWeight = weight;
    LogFont.lfItalic = italic;
    LogFont.lfUnderline = underline;
    LogFont.lfStrikeOut = strikeout;
    LogFont.lfCharSet = charSet;
    LogFont.lfOutPrecision = outputPrecision;
    LogFont.lfClipPrecision = clipPrecision;
    LogFont.lfQuality = quality;
    LogFont.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(LogFont.lfFaceName, faceName, sizeof LogFont.lfFaceName - 1);
    Font = toQFont(LogFont);
}

TFont::TFont(const LOGFONT& logFont) : LogFont(logFont), Font(toQFont(logFont)) {}

LOGFONT TFont::DescribeQFont(const QFont& font) {
    LOGFONT lf;
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96 / 72);
    lf.lfHeight = -pixels;
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic();
    lf.lfUnderline = font.underline();
    lf.lfStrikeOut = font.strikeOut();
    std::strncpy(lf.lfFaceName, font.family().toUtf8().constData(), sizeof lf.lfFaceName - 1);
    return lf;
}
