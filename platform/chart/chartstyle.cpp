/*
 * Turns the numbers and texts held in a PropertyStore into the Qt colours, fonts, pens and brushes
 * a chart is drawn with. Fonts are layered: a default or a font read earlier serves as the
 * fallback that the next text changes in part. seriesStyle() gathers one data set's plain numbers
 * in a SeriesStyle, whose pen() and fill() build the Qt objects when drawing needs them. No result
 * is kept between calls, so a changed property shows at the next one.
 */
#include "platform/chart/chartstyle.h"

#include "platform/chart/chartproperties2d.h"
#include "platform/chart/propertystore.h"

#include <QStringList>

#include <cmath>

namespace xrt {

// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. Bits above the third
// byte are dropped.
QColor colorFromRef(long long ref) {
    return QColor(static_cast<int>(ref & 0xff), static_cast<int>((ref >> 8) & 0xff),
                  static_cast<int>((ref >> 16) & 0xff));
}

// Alpha is not stored, so a translucent colour comes back opaque through colorFromRef().
int colorRef(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Channels are mixed one by one: 200 and 100 at weight 0.25 give 50 + 75 = 125. The weight must
// stay within 0 to 1, or a channel can leave the range QColor accepts.
QColor blend(const QColor& a, const QColor& b, double weight) {
    auto mix = [&](int x, int y) {
        return static_cast<int>(std::lround(x * weight + y * (1 - weight)));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// What counts is whether the property was set, not its value: a stored 0 is black, not the
// fallback.
QColor colorProperty(const PropertyStore& props, int id, QColor fallback) {
    return props.has(id) ? colorFromRef(props.integer(id, 0)) : fallback;
}

QFont defaultFont(double points, bool bold) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // 9 points become 9 * 96 / 72 = 12 pixels. At least 1, because Qt refuses a pixel size of 0 or
    // less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setBold(bold);
    return font;
}

// After the face, the order of the parts is free: a number is the size, other text is style words.
// "Arial,14,Bold" gives Arial at 19 pixels (18.67 rounded) in bold; ",12" keeps the fallback's
// face and sets 16 pixels.
QFont fontFromSpec(const std::string& spec, const QFont& fallback) {
    QFont font = fallback;
    const QStringList parts = QString::fromStdString(spec).split(QLatin1Char(','));
    if (!parts.isEmpty() && !parts[0].trimmed().isEmpty()) {
        font.setFamily(parts[0].trimmed());
        font.setStyleHint(QFont::SansSerif);
    }
    // Kept across the parts so that the fallback's style is cleared once: in
    // "Arial,12,Bold,Italic" the word Italic must not undo Bold. Underline and strikeout are not
    // cleared, so the fallback's carry over.
    bool styled = false;
    for (int i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        bool isNumber = false;
        const double points = part.toDouble(&isNumber);
        if (isNumber && points > 0 && points < 1000) {
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
            continue;
        }
        for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString w = word.toLower();
            if (!styled) { // the style words replace the fallback's style
                font.setBold(false);
                font.setItalic(false);
                styled = true;
            }
            if (w == QLatin1String("bold"))
                font.setBold(true);
            else if (w == QLatin1String("italic"))
                font.setItalic(true);
            else if (w == QLatin1String("underline"))
                font.setUnderline(true);
            else if (w == QLatin1String("strikeout"))
                font.setStrikeOut(true);
        }
    }
    return font;
}

QFont fontProperty(const PropertyStore& props, int id, const QFont& fallback) {
    return props.has(id) ? fontFromSpec(props.text(id), fallback) : fallback;
}

void readAxisFonts(const PropertyStore& props, int axisFontId, int titleFontId, QFont& axis,
                   QFont& title) {
    // The axis font comes first because the title's fallback is its bold copy: an axis font of
    // "Arial,12" alone also makes the titles Arial, 16 pixels, bold.
    axis = fontProperty(props, axisFontId, defaultFont(9));
    QFont bold = axis;
    bold.setBold(true);
    title = fontProperty(props, titleFontId, bold);
}

// Qt measures dash patterns in pen widths: at width 2 the short dash {4, 3} draws 8 pixels and
// skips 6. Patterns without a case of their own are drawn solid.
QPen SeriesStyle::pen() const {
    QPen pen(line, std::max(1, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (linePattern) {
    case xrt2d::LineLongDash:
        pen.setDashPattern({8, 4});
        break;
    case xrt2d::LineDotted:
        pen.setDashPattern({1, 3});
        pen.setCapStyle(Qt::RoundCap);
        break;
    case xrt2d::LineShortDash:
        pen.setDashPattern({4, 3});
        break;
    case xrt2d::LineDashDot:
        pen.setDashPattern({8, 3, 1, 3});
        break;
    default:
        break;
    }
    // Must come after the switch, since setDashPattern() sets the pen's style and would make a
    // hidden line visible again.
    if (!hasLine())
        pen.setStyle(Qt::NoPen);
    return pen;
}

QBrush SeriesStyle::fill() const {
    static const Qt::BrushStyle hatches[] = {Qt::BDiagPattern, Qt::FDiagPattern,
                                             Qt::CrossPattern, Qt::DiagCrossPattern,
                                             Qt::HorPattern,   Qt::VerPattern};
    if (fillPattern == xrt2d::FillNone)
        return Qt::NoBrush;
    // Patterns 3 to 8 index the table from 0, so 5 picks hatches[2], the upright cross. The bounds
    // must change along with the table; other values fill solid.
    if (fillPattern >= 3 && fillPattern <= 8)
        return QBrush(line, hatches[fillPattern - 3]);
    return QBrush(line);
}

SeriesStyle seriesStyle(const PropertyStore& props, int set) {
    // The chart's own cycle, for sets the caller gave no style.
    static const QColor cycle[] = {{31, 119, 180},  {214, 39, 40}, {44, 160, 44},   {255, 127, 14},
                                   {148, 103, 189}, {140, 86, 75}, {227, 119, 194}, {127, 127, 127},
                                   {188, 189, 34},  {23, 190, 207}};
    static const int shapes[] = {xrt2d::PointDot,         xrt2d::PointBox,    xrt2d::PointTriangle,
                                 xrt2d::PointDiamond,     xrt2d::PointStar,   xrt2d::PointCross,
                                 xrt2d::PointPlus,        xrt2d::PointCircle, xrt2d::PointOpenBox,
                                 xrt2d::PointOpenTriangle};
    SeriesStyle style;
    const auto styles = props.styles(xrt2d::DataStyles);
    if (set >= 0 && set < static_cast<int>(styles.size())) {
        const XrtDataStyle& s = styles[static_cast<std::size_t>(set)];
        style.line = colorFromRef(s.color);
        style.point = colorFromRef(s.pcolor);
        style.linePattern = s.lpat;
        style.fillPattern = s.fpat;
        style.width = s.width;
        style.shape = s.point;
        style.pointSize = s.psize;
        return style;
    }
    // Both tables hold ten entries, which the modulus relies on: set 12 takes place 2, green with
    // a triangle. Line pattern, fill, width and point size keep the defaults of SeriesStyle.
    const int place = std::abs(set) % 10;
    style.line = style.point = cycle[place];
    style.shape = shapes[place];
    return style;
}

} // namespace xrt
