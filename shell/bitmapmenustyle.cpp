/*
 * Paints and measures menu rows and menu bar entries in place of the Fusion base style. Qt asks
 * sizeFromContents for an entry's size and drawControl to paint it; drawControl hands pop-up rows
 * to drawMenuEntry and bar entries to drawBarEntry, and leaves other elements to the base. The
 * style keeps no state of its own: both painters take their colours from the option's palette at
 * each call, so a changed palette shows at the next repaint.
 */
#include "shell/bitmapmenustyle.h"

#include "shell/menudraw.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

using namespace qv::menu;

namespace {

// Text and caption come from the Active group and grey from Disabled, whatever group the palette
// is set to, so the painter has to choose by the entry's state. Face, light and shadow follow the
// palette's current group.
struct Colors {
    QColor face, light, shadow, text, grey, caption, selection;

    explicit Colors(const QPalette& palette)
        : face(palette.color(QPalette::Button)), light(palette.color(QPalette::Light)),
          shadow(palette.color(QPalette::Mid)),
          text(palette.color(QPalette::Active, QPalette::WindowText)),
          grey(palette.color(QPalette::Disabled, QPalette::WindowText)),
          caption(palette.color(QPalette::Active, QPalette::Highlight)),
          selection(SelectionColor(palette.color(QPalette::Active, QPalette::Highlight))) {}
};

// Horizontal alignment is left out because each caller adds its own.
constexpr int textFlags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;

} // namespace

TBmpMenuStyle::TBmpMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void TBmpMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        if (element == CE_MenuItem) {
            painter->save();
            drawMenuEntry(*item, *painter);
            painter->restore();
            return;
        }
        if (element == CE_MenuBarItem) {
            painter->save();
            drawBarEntry(*item, *painter);
            painter->restore();
            return;
        }
    }
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, option->palette.color(QPalette::Button));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TBmpMenuStyle::drawMenuEntry(const QStyleOptionMenuItem& item, QPainter& painter) const {
    const Colors colors(item.palette);
    const QRect r = item.rect;
    const bool selected = item.state & State_Selected;
    const bool enabled = item.state & State_Enabled;
    const bool hot = selected && enabled;
    // The two areas share one pixel column: with r.x() 0 the image column covers 0 to 23 and the
    // text area starts at 23. showLine paints that shared column, so it has to run after the fills
    // and the frame.
    const QRect column(r.x(), r.y(), 24, r.height());
    const QRect textArea(r.x() + 23, r.y(), r.width() - 23, r.height());
    auto showLine = [&] { painter.fillRect(textArea.x(), r.y(), 1, r.height(), colors.caption); };

    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter.fillRect(column, colors.face);
        painter.fillRect(textArea, colors.light);
        // In a row 200 wide at x 0, left is 25 and width 199 - 2 - 25 = 172, so the groove covers
        // 25 to 196.
        int left = textArea.x() + 2, width = r.right() - 2 - left;
        painter.fillRect(left, r.y() + 2, width, 1, colors.shadow);
        painter.fillRect(left, r.y() + 3, width, 1, colors.light);
        showLine();
        return;
    }

    painter.fillRect(textArea, hot ? colors.selection : colors.light);
    painter.fillRect(column, hot ? colors.selection : colors.face);
    if (hot) {
        painter.setPen(colors.caption);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the outline one pixel beyond the rectangle's right and bottom;
        // without the shrinking those edges would fall outside the row.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }

    const QRect image(r.x() + 2, r.y() + (r.height() - 20) / 2, ImageSize, ImageSize);
    const bool checked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
    if (!item.icon.isNull()) {
        // The picture takes the place of the check mark or dot, so a frame around the column shows
        // the checked state instead.
        if (checked)
            Draw3dRect(painter, column.adjusted(1, 1, -1, -1), colors.shadow, colors.light);
        QPixmap picture = item.icon.pixmap(ImageSize, ImageSize);
        if (enabled)
            painter.drawPixmap(image.topLeft(), picture);
        else
            DrawDisabledButton(painter, image, picture, colors.face, colors.light, colors.shadow);
    } else if (checked) {
        Draw3dRect(painter, image.adjusted(1, 1, -1, -1), colors.shadow, colors.light);
        if (item.checkType == QStyleOptionMenuItem::Exclusive)
            DrawRadioDot(painter, image.x() + 6, image.y() + 5, colors.text);
        else
            DrawCheckmark(painter, image.x() + 6, image.y() + 5, colors.text);
    }

    QFont font = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    painter.setFont(font);
    QFontMetrics metrics(font);
    // The right margin keeps the shortcut clear of the submenu arrow: in a row 200 wide at x 0 the
    // text ends at 184 and the arrow covers 185 to 194.
    QRect textRect = textArea.adjusted(6, 0, -15, 0);
    // setTop keeps the bottom edge and so changes the height, which is why setHeight must follow.
    textRect.setTop(r.y() + (r.height() - metrics.height()) / 2);
    textRect.setHeight(metrics.height());
    // "&Open\tCtrl+O" gives the label "&Open" and the shortcut "Ctrl+O"; without a tab the whole
    // text is the label.
    qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    QString label = tab < 0 ? item.text : item.text.left(tab);
    QString shortcut = tab < 0 ? QString() : item.text.mid(tab + 1);
    auto drawText = [&](const QRect& rect, const QColor& color) {
        painter.setPen(color);
        painter.drawText(rect, Qt::AlignLeft | textFlags, label);
        if (!shortcut.isEmpty())
            painter.drawText(rect, Qt::AlignRight | textFlags, shortcut);
    };
    if (!enabled && !selected)
        drawText(textRect.translated(1, 1), colors.light);
    drawText(textRect, enabled ? colors.text : colors.grey);

    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Copies only the base part of the option, enough for the arrow's state and palette,
        // because item is const and the rectangle must change.
        QStyleOption arrow = item;
        arrow.rect = QRect(r.right() - 14, r.y(), 10, r.height());
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, &painter);
    }
    showLine();
}

void TBmpMenuStyle::drawBarEntry(const QStyleOptionMenuItem& item, QPainter& painter) const {
    const Colors colors(item.palette);
    const bool hot = (item.state & (State_Selected | State_Sunken)) && (item.state & State_Enabled);
    painter.fillRect(item.rect, colors.face);
    // Moves the text as if pressed; the frame below stays on the unmoved rectangle.
    QRect textRect = hot ? item.rect.translated(2, 1) : item.rect;
    painter.setPen(item.palette.color(QPalette::ButtonText));
    painter.setFont(item.font);
    painter.drawText(textRect, Qt::AlignHCenter | textFlags, item.text);
    if (hot)
        Draw3dRect(painter, item.rect, colors.shadow, colors.light);
}

QSize TBmpMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& contents, const QWidget* widget) const {
    if (type == CT_MenuItem)
        if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QFontMetrics metrics(item->font);
            // Default and checkable entries count as commands too.
            EntryKind kind =
                item->menuItemType == QStyleOptionMenuItem::Separator ? EntryKind::Separator
                : item->menuItemType == QStyleOptionMenuItem::SubMenu ? EntryKind::Popup
                                                                      : EntryKind::Command;
            return MeasureMenuItem(kind, item->text.toStdString(), metrics, metrics.height() + 6);
        }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}
