// How properties become colours, fonts, pens and brushes.
#pragma once

#include "platform/chart/chartapi.h"

#include <QColor>
#include <QFont>
#include <QPen>

#include <string>

namespace xrt {

class PropertyStore;

// A colour given as 0x00BBGGRR.
QColor colorFromRef(long long ref);
int colorRef(const QColor& color);
// A colour between `a` (weight 1) and `b` (weight 0).
QColor blend(const QColor& a, const QColor& b, double weight);
// The colour property `id`, or `fallback` when it was never set.
QColor colorProperty(const PropertyStore& props, int id, QColor fallback);

// A font from a text such as "Arial,14,Bold" (face, size in points, then any of Bold,
// Italic, Underline, Strikeout). Parts that are missing or unreadable keep `fallback`'s.
// Sizes become pixel sizes at 96 pixels per inch, so a chart lays out the same on a
// screen, in an image and on paper, and grows with the device's scale.
QFont fontFromSpec(const std::string& spec, const QFont& fallback);
// A sans-serif font of `points` points, the chart's default text.
QFont defaultFont(double points, bool bold = false);
// The font property `id` of `props`, or `fallback`.
QFont fontProperty(const PropertyStore& props, int id, const QFont& fallback);

// The font of axis annotation (9 points unless set) and of axis titles (the annotation's
// in bold unless set).
void readAxisFonts(const PropertyStore& props, int axisFontId, int titleFontId, QFont& axis,
                   QFont& title);

// The drawing style of one data set.
struct SeriesStyle {
    QColor line;
    QColor point;
    int linePattern = 2;
    int fillPattern = 2;
    int width = 1;
    int shape = 2;
    int pointSize = 7;

    bool hasLine() const { return linePattern != 1 && width > 0; }
    bool hasPoint() const { return shape != 1 && pointSize > 0; }
    QPen pen() const;
    QBrush fill() const;
};

// Style of set `set` from the chart's styles, else the chart's own cycle.
SeriesStyle seriesStyle(const PropertyStore& props, int set);

} // namespace xrt
