// The drawing pieces of the bitmap menus: colour conversions between red-green-blue and
// hue-lightness-saturation (each 0 to 255), the selection colour made from the system's
// highlight, the one-pixel 3-D frame, the check mark, the radio dot, the embossed look of
// a disabled image, and the size of a menu entry.
#pragma once

#include <QColor>
#include <QSize>

#include <string>

class QFontMetrics;
class QPainter;
class QPixmap;
class QRect;

namespace qv::menu {

struct Hls {
    int hue = 0;        // 0..255 for 0..360 degrees
    int lightness = 0;  // 0..255
    int saturation = 0; // 0..255
};

Hls RGB2HLS(const QColor& color);
QColor HLS2RGB(const Hls& hls);
// Moves lightness and saturation by percentages: a positive p moves a value v to
// v + (255 - v) * p / 100, a negative one to v * (100 + p) / 100.
QColor HLS_TRANSFORM(const QColor& color, int lightnessPercent, int saturationPercent);
// The selected entry's tint: the highlight 70 % lighter and 57 % less saturated.
QColor SelectionColor(const QColor& highlight);

// A one-pixel frame: top and left edges in one colour, right and bottom in the other.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft,
                const QColor& bottomRight);
// The check mark: a V three pixels thick, seven columns wide, from the point (x, y).
void DrawCheckmark(QPainter& painter, int x, int y, const QColor& color);
// The radio dot: a filled circle in the box (x, y) to (x + 7, y + 7).
void DrawRadioDot(QPainter& painter, int x, int y, const QColor& color);
// The image drawn embossed in `rect`: its shape in the highlight colour one pixel right
// and below, and in the shadow colour in place, on the face colour. The pixels of the
// face and highlight colours count as background.
void DrawDisabledButton(QPainter& painter, const QRect& rect, const QPixmap& image,
                        const QColor& face, const QColor& highlight, const QColor& shadow);

// The kinds of menu entries.
enum class EntryKind { Command, Popup, Separator, MenuBar };
inline constexpr int ImageSize = 19;
// The size of an entry with its text ("&Open...\tCtrl+O") in the menu font;
// `menuHeight` is the system's menu height.
QSize MeasureMenuItem(EntryKind kind, const std::string& text, const QFontMetrics& metrics,
                      int menuHeight);

} // namespace qv::menu
