/*
 * Turns calls by row and column number into work on a QTreeWidget, with its TListViewBatch between
 * them. Reading a row, changing its text or appending one goes through Rows() and leaves waiting
 * rows waiting. Changes to columns, to the order of rows or to the selection start with
 * JoinedView() or JoinNow(), because they work on the view's own items and would miss the waiting
 * ones. Without a widget, calls do nothing and return -1, 0, false or an empty result.
 */
#include "platform/owl/listwindow.h"

#include "platform/owl/listviewbatch.h"
#include "platform/owl/numbercells.h"
#include "platform/owl/templatescale.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
constexpr int itemDataRole = Qt::UserRole + 1;
}

QWidget* TListWindow::MakeControl(QWidget* parentWidget) {
    return MakeListView(parentWidget, true);
}

QTreeWidget* TListWindow::View() const {
    return qobject_cast<QTreeWidget*>(GetHandle());
}

// Batch is a QPointer, so it turns null when the batch is deleted with its view, and the next call
// looks it up again from the current widget.
TListViewBatch* TListWindow::Rows() const {
    if (Batch)
        return Batch;
    QTreeWidget* view = View();
    if (!view)
        return nullptr;
    Batch = &TListViewBatch::Of(*view);
    return Batch;
}

QTreeWidget* TListWindow::JoinedView() const {
    TListViewBatch* rows = Rows();
    if (!rows)
        return nullptr;
    rows->JoinNow();
    return View();
}

QTreeWidgetItem* TListWindow::Row(int index) const {
    TListViewBatch* rows = Rows();
    return rows ? rows->Row(index) : nullptr;
}

int TListWindow::GetColumnCount() const {
    return View() ? View()->columnCount() : 0;
}

// An out-of-range colNum is clamped: -1 inserts at the front, a number past the end appends.
// Returns the column's actual place.
int TListWindow::InsertColumn(int colNum, const TListWindColumn& column) {
    QTreeWidget* view = JoinedView();
    if (!view)
        return -1;
    int count = view->columnCount();
    int at = std::clamp(colNum, 0, count);
    QStringList headers;
    for (int c = 0; c < count; ++c)
        headers << view->headerItem()->text(c);
    headers.insert(at, QString::fromStdString(column.Text));
    view->setColumnCount(count + 1);
    view->setHeaderLabels(headers);
    // The texts of the columns at and after the new one move one place right.
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = view->topLevelItem(row);
        // Goes from right to left so that each text is copied before it is overwritten: with 3
        // columns and a new one at 1, column 2 moves to 3, then 1 to 2, and 1 is emptied.
        for (int c = count; c > at; --c)
            item->setText(c, item->text(c - 1));
        item->setText(at, QString());
    }
    // Indexed by TFormat, so the order must stay Left, Center, Right.
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    view->headerItem()->setTextAlignment(at, aligns[column.How]);
    // The width is given in template pixels, like the places of the list's dialog.
    view->setColumnWidth(at, TemplateScaleFor(view->font()).Map(column.Width, 0).width());
    return at;
}

bool TListWindow::DeleteColumn(int colNum) {
    QTreeWidget* view = JoinedView();
    if (!view || colNum < 0 || colNum >= view->columnCount())
        return false;
    int count = view->columnCount();
    QStringList headers;
    for (int c = 0; c < count; ++c)
        if (c != colNum)
            headers << view->headerItem()->text(c);
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = view->topLevelItem(row);
        // Left to right here, the reverse of InsertColumn: deleting column 1 of 4 copies 2 to 1
        // and 3 to 2, and the smaller column count then drops the last one.
        for (int c = colNum; c + 1 < count; ++c)
            item->setText(c, item->text(c + 1));
    }
    view->setColumnCount(count - 1);
    view->setHeaderLabels(headers);
    return true;
}

// The width is in the widget's pixels, as SetColumnWidth takes it, not in the template pixels of
// TListWindColumn.
int TListWindow::GetColumnWidth(int colNum) const {
    return View() ? View()->columnWidth(colNum) : 0;
}

bool TListWindow::SetColumnWidth(int colNum, int width) {
    if (!View())
        return false;
    View()->setColumnWidth(colNum, width);
    return true;
}

// A non-negative index wins over item.Index, and a place outside the list means the end: with 5
// rows, index -1 and item.Index 9, the row goes in at 5.
int TListWindow::InsertItem(const TListWindItem& item, int index) {
    TListViewBatch* rows = Rows();
    if (!rows)
        return -1;
    const int count = rows->Count();
    int at = index >= 0 ? index : item.Index;
    if (at < 0 || at > count)
        at = count;
    auto* row = new QTreeWidgetItem;
    row->setText(0, QString::fromStdString(item.Text));
    // Rows added at the end, as a computation adds them, join the view in batches.
    if (at == count) {
        rows->Append(row);
        return at;
    }
    // The place counts waiting rows too: with 3 shown and 2 waiting, place 4 exists in the view
    // only after the join.
    rows->JoinNow();
    QSignalBlocker quiet(View());
    View()->insertTopLevelItem(at, row);
    return at;
}

bool TListWindow::SetItem(const TListWindItem& item) {
    return SetItemText(item.Index, item.SubItem, item.Text.c_str());
}

// The row may still be waiting. Text is read as UTF-8, and null empties the cell.
bool TListWindow::SetItemText(int index, int subItem, const char* text) {
    TListViewBatch* rows = Rows();
    if (!rows || !rows->Row(index) || subItem < 0 || subItem >= View()->columnCount())
        return false;
    rows->SetText(index, subItem, QString::fromUtf8(text ? text : ""));
    return true;
}

std::string TListWindow::GetItemText(int index, int subItem) const {
    QTreeWidgetItem* row = Row(index);
    return row ? row->text(subItem).toStdString() : std::string();
}

bool TListWindow::DeleteAnItem(int index) {
    QTreeWidget* view = JoinedView();
    if (!view || index < 0 || index >= view->topLevelItemCount())
        return false;
    // Taking out a selected row can change the selection; blocking the view's signals keeps that
    // from being reported as the user's doing.
    QSignalBlocker quiet(view);
    // takeTopLevelItem hands the row over to the caller, so it is deleted here.
    delete view->takeTopLevelItem(index);
    return true;
}

bool TListWindow::DeleteAllItems() {
    TListViewBatch* rows = Rows();
    if (!rows)
        return false;
    // Dropped rather than joined, which would lay out rows only to clear them.
    rows->DropWaiting();
    QSignalBlocker quiet(View());
    View()->clear();
    return true;
}

int TListWindow::GetItemCount() const {
    TListViewBatch* rows = Rows();
    return rows ? rows->Count() : 0;
}

int TListWindow::GetSelCount() const {
    return static_cast<int>(GetSelIndexes().size());
}

std::vector<int> TListWindow::GetSelIndexes() const {
    // Rows still waiting to join the view are never selected.
    std::vector<int> indexes;
    if (QTreeWidget* view = View())
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            if (view->topLevelItem(row)->isSelected())
                indexes.push_back(row);
    return indexes;
}

// Joins first, since a row can be selected only once it is in the view.
bool TListWindow::SetSel(int index, bool select) {
    QTreeWidget* view = JoinedView();
    if (!view || index < 0 || index >= view->topLevelItemCount())
        return false;
    QSignalBlocker quiet(view);
    view->topLevelItem(index)->setSelected(select);
    return true;
}

// Works on a waiting row as well, without a join: the data is kept in the row itself and goes with
// it into the view.
bool TListWindow::SetItemData(int index, intptr_t data) {
    QTreeWidgetItem* row = Row(index);
    if (!row)
        return false;
    row->setData(0, itemDataRole, QVariant::fromValue<qintptr>(data));
    return true;
}

// Must read the same role and type that SetItemData stores. A result of 0 can mean a missing row,
// no data set, or a stored 0.
intptr_t TListWindow::GetItemData(int index) const {
    QTreeWidgetItem* row = Row(index);
    return row ? row->data(0, itemDataRole).value<qintptr>() : 0;
}

void TListWindow::ShowWaitingRows() {
    // Called only for the join; the returned view isn't needed.
    JoinedView();
}

bool TListWindow::EnsureVisible(int index) {
    QTreeWidget* view = JoinedView();
    if (!view || index < 0 || index >= view->topLevelItemCount())
        return false;
    view->scrollToItem(view->topLevelItem(index));
    return true;
}
