#include "resources/icons.h"

#include "resources/calculatorkeys.h"
#include "resources/charttypeicons.h"
#include "resources/pictureids.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

// The resource registration is a global name; it cannot be declared in a namespace.
static void registerIconResources() {
    Q_INIT_RESOURCE(icons);
}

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

// Sorted by id. The tool-bar commands have drawn icons instead (below).
constexpr Glyph glyphs[] = {
    {qv::pic::ProgramIcon, "Q", blue, 32},        // the program
    {qv::pic::DocumentIcon, "Qd", teal, 32},      // a document
    {qv::pic::OkTick, "\xE2\x9C\x93", green, 20}, // a tick: OK
    {qv::pic::OkTickDisabled, "\xE2\x9C\x93", grey, 20},
    {qv::pic::CancelCross, "X", red, 20},
    {qv::pic::CancelCrossDisabled, "X", grey, 20},
    {qv::pic::LicenceAgreement, "\xC2\xA7", violet, 32}, // the licence agreement
    {qv::pic::TryQuickGraph, "?", blue, 32},             // the suggestion to try the quick graph
    {qv::pic::TipOfTheDay, "i", teal, 32},               // the tip of the day
};

// The commands of the tool bar: an icon of the desktop's theme by its freedesktop name
// where the action is a standard one, and a drawn icon of the program's own (a Qt
// resource), which also stands in when the theme lacks the name.
struct DrawnIcon {
    int id;
    const char* themeName; // null: the program's own icon only
    const char* file;      // in the resource folder :/icons
};

// Sorted by id.
constexpr DrawnIcon drawnIcons[] = {
    {20600, nullptr, "graphsetup"},
    {21553, nullptr, "library"},
    {21817, "accessories-calculator", "calculator"},
    {24321, "edit-undo", "undo"},
    {24322, "edit-cut", "cut"},
    {24323, "edit-copy", "copy"},
    {24324, "edit-paste", "paste"},
    {24331, "document-new", "new"},
    {24332, "document-open", "open"},
    {24333, "document-save", "save"},
    {24337, "document-print", "print"},
    {24340, "document-print-preview", "printpreview"},
    {24351, "edit-find", "find"},
    {24353, nullptr, "findnext"},
    {24368, nullptr, "liststop"},
    {24369, nullptr, "listsright"},
    {24370, nullptr, "graph"},
    {24371, nullptr, "mathwindow"},
    {24386, "help-contents", "help"},
    {24393, nullptr, "contexthelp"},
    {24395, nullptr, "tutorials"},
    {24490, nullptr, "fractions"},
    {24491, nullptr, "recall"},
    {24500, "go-previous", "previouspage"},
    {24501, "go-next", "nextpage"},
    {24502, nullptr, "onepage"},
    {24503, nullptr, "twopages"},
    {24505, nullptr, "done"},
    {25130, nullptr, "calculus"},
    {25179, nullptr, "mathtools"},
    {25192, nullptr, "quickgraph"},
    {30581, nullptr, "functions"},
    {31581, nullptr, "variables"},
};

// The size the tool-bar icons had as bitmaps, in pixels.
constexpr int drawnBitmapSize = 19;

template <typename Entry, std::size_t N> const Entry* findById(const Entry (&table)[N], int id) {
    auto it = std::lower_bound(std::begin(table), std::end(table), id,
                               [](const Entry& entry, int key) { return entry.id < key; });
    return it == std::end(table) || it->id != id ? nullptr : it;
}

// Renders an SVG at whatever size and screen scale it is asked for, so it stays sharp; a
// disabled icon is drawn grey and faint.
class TSvgIconEngine : public QIconEngine {
public:
    explicit TSvgIconEngine(QString path) : Path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(Path).render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        if (mode == QIcon::Disabled)
            fade(image);
        return QPixmap::fromImage(std::move(image));
    }

    QIconEngine* clone() const override { return new TSvgIconEngine(Path); }
    QString key() const override { return QStringLiteral("qvsvg"); }

private:
    static void fade(QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = qUnpremultiply(line[x]);
                const int grey = qGray(pixel);
                line[x] = qPremultiply(qRgba(grey, grey, grey, qAlpha(pixel) * 2 / 5));
            }
        }
    }

    QString Path;
};

QIcon drawnIcon(const DrawnIcon& icon) {
    // The resources live in this static library; nothing else would pull them in.
    static const bool registered = (registerIconResources(), true);
    (void)registered;
    return QIcon(new TSvgIconEngine(QStringLiteral(":/icons/%1.svg").arg(icon.file)));
}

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
    if (id == qv::pic::ClientBackground)
        return drawBackgroundTile();
    if (id == qv::pic::Splash)
        return drawSplash();
    if (QPixmap key = DrawCalculatorKey(id); !key.isNull())
        return key;
    if (QPixmap chart = DrawChartTypeIcon(id); !chart.isNull())
        return chart;
    if (const DrawnIcon* icon = findById(drawnIcons, id))
        return drawnIcon(*icon).pixmap(drawnBitmapSize, drawnBitmapSize);
    const Glyph* glyph = findById(glyphs, id);
    return glyph ? drawGlyph(*glyph) : QPixmap();
}

QIcon LoadIcon(int id) {
    if (const DrawnIcon* icon = findById(drawnIcons, id))
        return icon->themeName
                   ? QIcon::fromTheme(QString::fromLatin1(icon->themeName), drawnIcon(*icon))
                   : drawnIcon(*icon);
    QPixmap pixmap = LoadBitmap(id);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace qv::res
