#include "icons.h"

#include "calculatorkeys.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qv::res {

namespace {

struct Glyph {
    int id;
    const char* text; // one or two characters drawn on the face
    QRgb face;
    int size; // edge in pixels
};

constexpr QRgb blue = 0xff2f5f9f, green = 0xff2f7f3f, red = 0xffaf2f2f, grey = 0xff5f5f5f,
               violet = 0xff6f3f8f, teal = 0xff1f7f7f;

// Sorted by id.
constexpr Glyph glyphs[] = {
    {1001, "Q", blue, 32},  // the program
    {1002, "Qd", teal, 32}, // a document
    {1050, "\xE2\x9C\x93", green, 20},
    {1051, "\xE2\x9C\x93", grey, 20}, // a tick: OK
    {1052, "X", red, 20},
    {1053, "X", grey, 20},
    {20600, "GS", violet, 19},
    {21553, "fL", green, 19},
    {21817, "Ca", grey, 19},
    {24321, "Un", grey, 19},
    {24322, "Ct", grey, 19},
    {24323, "Cp", grey, 19},
    {24324, "Pa", grey, 19},
    {24331, "N", blue, 19},
    {24332, "O", blue, 19},
    {24333, "S", blue, 19},
    {24337, "P", grey, 19},
    {24340, "Pv", grey, 19},
    {24351, "F", grey, 19},
    {24353, "F+", grey, 19},
    {24368, "LT", teal, 19},
    {24369, "LR", teal, 19},
    {24370, "G", violet, 19},
    {24371, "M", teal, 19},
    {24386, "H", green, 19},
    {24393, "?", green, 19},
    {24395, "Tu", green, 19},
    {24490, "\xC2\xBD", red, 19},
    {24491, "Rc", red, 19},
    {25130, "\xE2\x88\xAB", violet, 19},
    {25179, "MT", violet, 19},
    {25192, "QG", violet, 19},
    {30581, "fx", teal, 19},
    {31581, "x=", teal, 19},
};

QPixmap drawGlyph(const Glyph& glyph) {
    QPixmap pixmap(glyph.size, glyph.size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(glyph.face));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, glyph.size - 1, glyph.size - 1), 3, 3);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(7, glyph.size * (std::strlen(glyph.text) > 1 ? 4 : 6) / 10));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(glyph.text));
    return pixmap;
}

// The start-up picture: the program's name on a calm gradient.
QPixmap drawSplash() {
    QPixmap pixmap(250, 325);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, 325);
    gradient.setColorAt(0, QColor(0x2f, 0x5f, 0x9f));
    gradient.setColorAt(1, QColor(0x1f, 0x2f, 0x4f));
    painter.fillRect(pixmap.rect(), gradient);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 90, 250, 60), Qt::AlignCenter, QStringLiteral("Quarvel"));
    font.setPixelSize(14);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 150, 250, 30), Qt::AlignCenter,
                     QStringLiteral("Mathematics Workbench"));
    return pixmap;
}

// The tile behind the documents: quiet squared paper.
QPixmap drawBackgroundTile() {
    QPixmap pixmap(64, 64);
    pixmap.fill(QColor(0xe8, 0xee, 0xf2));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0xd6, 0xdf, 0xe6));
    for (int at = 0; at < 64; at += 16) {
        painter.drawLine(at, 0, at, 63);
        painter.drawLine(0, at, 63, at);
    }
    return pixmap;
}

} // namespace

QPixmap LoadBitmap(int id) {
    if (id == 1079)
        return drawBackgroundTile();
    if (id == 1147)
        return drawSplash();
    if (QPixmap key = DrawCalculatorKey(id); !key.isNull())
        return key;
    auto it = std::lower_bound(std::begin(glyphs), std::end(glyphs), id,
                               [](const Glyph& g, int key) { return g.id < key; });
    if (it == std::end(glyphs) || it->id != id)
        return {};
    return drawGlyph(*it);
}

QIcon LoadIcon(int id) {
    QPixmap pixmap = LoadBitmap(id);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace qv::res
