#include "platform/owl/numbercells.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr QChar ellipsis(0x2026);

// Draws each cell with its text shortened by ElideKeepingExponents to the room the style
// gives the text, so the style's own eliding never comes into play.
class TNumberCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QWidget* widget = cell.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        cell.text =
            ElideKeepingExponents(cell.text, cell.fontMetrics, textRect.width() - 2 * margin);
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }
};

} // namespace

QString ElideKeepingExponents(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The digits after each decimal point, as places in the text: [start, end), of which
    // those before `kept` are shown.
    struct Fraction {
        qsizetype start, end, kept;
    };
    static const QRegularExpression fractions(QStringLiteral("\\d\\.(\\d+)"));
    std::vector<Fraction> runs;
    for (auto it = fractions.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        runs.push_back({match.capturedStart(1), match.capturedEnd(1), match.capturedEnd(1)});
    }
    auto compose = [&] {
        QString shortened;
        qsizetype at = 0;
        for (const Fraction& run : runs) {
            shortened += QStringView(text).mid(at, run.kept - at);
            if (run.kept < run.end)
                shortened += ellipsis;
            at = run.end;
        }
        shortened += QStringView(text).mid(at);
        return shortened;
    };
    QString shortened = text;
    while (metrics.horizontalAdvance(shortened) > width) {
        Fraction* longest = nullptr;
        for (Fraction& run : runs)
            if (run.kept - run.start > 1 &&
                (!longest || run.kept - run.start > longest->kept - longest->start))
                longest = &run;
        if (!longest)
            return metrics.elidedText(shortened, Qt::ElideRight, width);
        --longest->kept;
        shortened = compose();
    }
    return shortened;
}

QTreeWidget* MakeListView(QWidget* parent, bool multiSelect) {
    auto* view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    // Every row has the height of the first: the view never asks each row for its size,
    // so its layout costs little whatever the number of rows.
    view->setUniformRowHeights(true);
    view->setColumnCount(0);
    view->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    view->setItemDelegate(new TNumberCellDelegate(view));
    return view;
}
