#include "platform/owl/templatescale.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// The character cell of the font the templates were drawn for: the mean advance of the
// letters, and the line height, in pixels.
constexpr double templateCharWidth = 6.2;
constexpr double templateLineHeight = 14.0;

int scaled(int value, double factor) {
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

QRect TTemplateScale::Map(int x, int y, int w, int h) const {
    const int left = scaled(x, X), top = scaled(y, Y);
    return QRect(left, top, scaled(x + w, X) - left, scaled(y + h, Y) - top);
}

QSize TTemplateScale::Map(int w, int h) const {
    return QSize(scaled(w, X), scaled(h, Y));
}

TTemplateScale TemplateScaleFor(const QFont& font) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF metrics(font);
    const double charWidth = metrics.horizontalAdvance(letters) / letters.size();
    TTemplateScale scale;
    scale.X = std::max(1.0, charWidth / templateCharWidth);
    scale.Y = std::max(1.0, metrics.height() / templateLineHeight);
    return scale;
}
