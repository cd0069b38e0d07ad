// Dialog templates give their places in pixels of the font they were drawn for. A dialog
// built with another font takes them at the ratio of that font's character cell to the
// template font's, as dialog units do, so a wider or taller font gives every control room
// for its text instead of cutting it.
#pragma once

#include <QRect>
#include <QSize>

class QFont;

struct TTemplateScale {
    double X = 1, Y = 1;

    // A template rectangle in pixels; neighbouring controls stay neighbours, since both
    // edges are mapped, not the width.
    QRect Map(int x, int y, int w, int h) const;
    QSize Map(int w, int h) const;
};

// The scale for dialogs in `font`. It never shrinks a template: a font smaller than the
// template font keeps the places as drawn.
TTemplateScale TemplateScaleFor(const QFont& font);
