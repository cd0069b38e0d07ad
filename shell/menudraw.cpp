/*
 * Makes the colours, marks and sizes that bitmap menus need, painting only through the painter the
 * caller hands in and keeping nothing between calls. A tint passes from red-green-blue to
 * hue-lightness-saturation, has its lightness and saturation moved by percentages, and returns the
 * same way, rounded to whole bytes at each stage. Measuring splits the entry's text into label and
 * shortcut first, since the two are measured apart.
 */
#include "shell/menudraw.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace qv::menu {

namespace {

// Rounds to the nearest byte rather than cutting off, so a byte divided by 255 comes back as
// itself; 0.5 gives 127.5 and so 128. The clamp catches results that floating-point error pushes
// just outside the range.
int toByte(double unit) {
    return std::clamp(static_cast<int>(std::lround(unit * 255.0)), 0, 255);
}

// Gives one colour channel, where p is the lowest channel value, q the highest and t the channel's
// place on the hue circle in turns. Callers pass a hue shifted by at most a third of a turn, so a
// single wrap brings t back into 0 to 1. The channel climbs from p to q in the first sixth, stays
// at q up to the half, falls back by two thirds and then rests at p.
double hueToChannel(double p, double q, double t) {
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Integer division drops the fraction: 100 moved by 70 gives 100 + 155 * 70 / 100 = 208, and by
// -57 gives 100 * 43 / 100 = 43. Percentages from -100 to 100 keep a byte within 0 to 255.
int movePercent(int value, int percent) {
    return percent >= 0 ? value + (255 - value) * percent / 100 : value * (100 + percent) / 100;
}

// The text of an entry as shown: the mnemonic marker gone, the shortcut apart.
void splitEntryText(const std::string& text, std::string& label, std::string& shortcut) {
    // A tab or a backspace character ends the label; without either, the whole text is label and
    // the shortcut stays empty.
    std::size_t tab = text.find_first_of("\t\b");
    label = text.substr(0, tab);
    shortcut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
    // Only the first ampersand goes, so "Save && Exit" is measured as "Save & Exit".
    std::size_t amp = label.find('&');
    if (amp != std::string::npos)
        label.erase(amp, 1);
}

} // namespace

Hls RGB2HLS(const QColor& color) {
    double r = color.red() / 255.0, g = color.green() / 255.0, b = color.blue() / 255.0;
    double high = std::max({r, g, b}), low = std::min({r, g, b});
    double lightness = (high + low) / 2;
    // A grey has no hue, and its zero delta would be a divisor below.
    if (high == low)
        return {0, toByte(lightness), 0};
    double delta = high - low;
    double saturation = lightness > 0.5 ? delta / (2 - high - low) : delta / (high + low);
    double hue;
    // The hue is counted in sixths of a turn: red lies at 0, green at 2, blue at 4. Adding 6 keeps
    // hues between blue and red from going negative. Pure blue gives 4, stored as 4 / 6 * 255 =
    // 170.
    if (high == r)
        hue = (g - b) / delta + (g < b ? 6 : 0);
    else if (high == g)
        hue = (b - r) / delta + 2;
    else
        hue = (r - g) / delta + 4;
    return {toByte(hue / 6), toByte(lightness), toByte(saturation)};
}

QColor HLS2RGB(const Hls& hls) {
    double l = hls.lightness / 255.0, s = hls.saturation / 255.0, h = hls.hue / 255.0;
    if (hls.saturation == 0)
        return QColor(hls.lightness, hls.lightness, hls.lightness);
    // q and p lie equally far above and below the lightness, so their mean is l again.
    double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    double p = 2 * l - q;
    return QColor(toByte(hueToChannel(p, q, h + 1.0 / 3)), toByte(hueToChannel(p, q, h)),
                  toByte(hueToChannel(p, q, h - 1.0 / 3)));
}

QColor HLS_TRANSFORM(const QColor& color, int lightnessPercent, int saturationPercent) {
    Hls hls = RGB2HLS(color);
    hls.lightness = movePercent(hls.lightness, lightnessPercent);
    hls.saturation = movePercent(hls.saturation, saturationPercent);
    return HLS2RGB(hls);
}

QColor SelectionColor(const QColor& highlight) {
    // Pure blue is (170, 128, 255) in hue, lightness and saturation; lightness moves to 216 and
    // saturation to 109, which gives the pale blue (199, 199, 233).
    return HLS_TRANSFORM(highlight, 70, -57);
}

void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight) {
    int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // The top and left strips stop one pixel short, which leaves the top right and bottom left
    // corners to the second colour.
    painter.fillRect(x, y, w - 1, 1, topLeft);
    painter.fillRect(x, y, 1, h - 1, topLeft);
    painter.fillRect(x + w - 1, y, 1, h, bottomRight);
    painter.fillRect(x, y + h - 1, w, 1, bottomRight);
}

void DrawCheckmark(QPainter& painter, int x, int y, const QColor& color) {
    // The top row of each column's three-pixel stroke: the mark falls to row 4 and climbs back to
    // row 0, seven rows high in all.
    static const int firstRow[] = {2, 3, 4, 3, 2, 1, 0};
    for (int column = 0; column < 7; ++column)
        painter.fillRect(x + column, y + firstRow[column], 1, 3, color);
}

void DrawRadioDot(QPainter& painter, int x, int y, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(color);
    painter.setBrush(color);
    // The one-pixel outline adds a pixel to the size of 6, so the dot covers seven pixels each
    // way.
    painter.drawEllipse(x, y, 6, 6);
    painter.restore();
}

void DrawDisabledButton(QPainter& painter, const QRect& rect, const QPixmap& image,
                        const QColor& face, const QColor& highlight, const QColor& shadow) {
    QImage source = image.toImage().convertToFormat(QImage::Format_ARGB32);
    // The shape: every visible pixel that is neither face nor highlight.
    QImage shape(source.size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            QRgb pixel = source.pixel(x, y);
            // Alpha is forced to full because QColor::rgb() returns opaque values; otherwise a
            // partly transparent face pixel would not match.
            QRgb opaque = pixel | 0xFF000000u;
            if (qAlpha(pixel) >= 128 && opaque != face.rgb() && opaque != highlight.rgb())
                shape.setPixel(x, y, 0xFF000000u);
        }
    auto tinted = [&](const QColor& color) {
        QImage copy = shape;
        QPainter tint(&copy);
        // SourceIn keeps the alpha of the shape and replaces only its colour, so the fill leaves
        // the background transparent.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(copy.rect(), color);
        return copy;
    };
    painter.fillRect(rect, face);
    // The shifted highlight goes first, so that the shadow copy covers it where they overlap.
    painter.drawImage(rect.topLeft() + QPoint(1, 1), tinted(highlight));
    painter.drawImage(rect.topLeft(), tinted(shadow));
}

QSize MeasureMenuItem(EntryKind kind, const std::string& text, const QFontMetrics& metrics,
                      int menuHeight) {
    if (kind == EntryKind::Separator)
        return {10, 6};
    // Returning here also keeps the character count below from being a zero divisor.
    if (text.empty())
        return {100, ImageSize + 3};
    std::string label, shortcut;
    splitEntryText(text, label, shortcut);
    QString shown = QString::fromStdString(label);
    if (kind == EntryKind::MenuBar) {
        QRect bounds = metrics.boundingRect(shown);
        return {bounds.width(), bounds.height()};
    }
    int height = std::max(menuHeight, ImageSize + 3);
    // The tab between label and shortcut opens a gap of four average characters.
    int tabbedWidth = metrics.horizontalAdvance(shown);
    if (!shortcut.empty())
        tabbedWidth += 4 * metrics.averageCharWidth() +
                       metrics.horizontalAdvance(QString::fromStdString(shortcut));
    int characters = static_cast<int>(QString::fromStdString(text).size());
    int averageWidth = metrics.horizontalAdvance(QString::fromStdString(text)) / characters;
    const int flatExtra = 8;
    // With a height of 22, a text width of 80 and an average of 7, the width is 22 + 80 + 2 + 21 +
    // 1 + 8 = 134. The height counts into the width as a square for the image.
    return {height + tabbedWidth + 2 + 3 * averageWidth + 1 + flatExtra, height};
}

} // namespace qv::menu
