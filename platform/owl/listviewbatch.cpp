/*
 * Rows go into Waiting or the view, and either kind of change arms one single-shot timer whose
 * Refresh joins the rows and repaints. A row's index is its place in the view, or the view's row
 * count plus its place in Waiting, so joining never renumbers it. NextRefresh carries the pace
 * from one refresh to the next.
 */
#include "platform/owl/listviewbatch.h"

#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {
using Clock = std::chrono::steady_clock;
} // namespace

// The constructor makes the batch a child of the view, so later calls find it here.
TListViewBatch& TListViewBatch::Of(QTreeWidget& view) {
    for (QObject* child : view.children())
        if (auto* batch = dynamic_cast<TListViewBatch*>(child))
            return *batch;
    return *new TListViewBatch(view);
}

TListViewBatch::TListViewBatch(QTreeWidget& view)
    : QObject(&view), View(view), Timer(new QTimer(this)) {
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, [this] { Refresh(); });
}

TListViewBatch::~TListViewBatch() {
    // Waiting rows have no view to delete them, so the batch must.
    DropWaiting();
}

int TListViewBatch::Count() const {
    return View.topLevelItemCount() + static_cast<int>(Waiting.size());
}

QTreeWidgetItem* TListViewBatch::Row(int index) const {
    const int shown = View.topLevelItemCount();
    if (index < 0 || index >= Count())
        return nullptr;
    // With 5 rows shown and 2 waiting, index 6 is Waiting[1].
    return index < shown ? View.topLevelItem(index)
                         : Waiting[static_cast<std::size_t>(index - shown)];
}

void TListViewBatch::Append(QTreeWidgetItem* row) {
    Waiting.push_back(row);
    Schedule();
}

void TListViewBatch::SetText(int index, int column, const QString& text) {
    QTreeWidgetItem* row = Row(index);
    if (!row)
        return;
    // A waiting row needs no repaint: it brings its text along when it joins.
    if (index >= View.topLevelItemCount()) {
        row->setText(column, text);
        return;
    }
    // The rows have one height, so a new text changes nothing but the pixels of its cell.
    {
        QSignalBlocker quiet(View.model());
        row->setText(column, text);
    }
    RepaintDue = true;
    Schedule();
}

void TListViewBatch::JoinNow() {
    if (Waiting.empty())
        return;
    const Clock::time_point start = Clock::now();
    QList<QTreeWidgetItem*> rows(Waiting.begin(), Waiting.end());
    Waiting.clear();
    {
        QSignalBlocker quiet(&View);
        View.addTopLevelItems(rows);
    }
    // Laying out now puts the cost inside the measured time.
    View.doItemsLayout();
    const Clock::time_point end = Clock::now();
    // A join of 30 ms sets the next refresh 600 ms away; one of 2 ms would give 40, so the 100 ms
    // minimum holds.
    NextRefresh = end + std::max<Clock::duration>(minimumInterval, joinCostFactor * (end - start));
    RepaintDue = true;
}

void TListViewBatch::DropWaiting() {
    for (QTreeWidgetItem* row : Waiting)
        delete row;
    Waiting.clear();
}

void TListViewBatch::Schedule() {
    // A running timer is left alone, so a steady stream of changes can't keep postponing the
    // refresh.
    if (Timer->isActive())
        return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(NextRefresh - Clock::now());
    Timer->start(std::max(wait, std::chrono::milliseconds(0)));
}

void TListViewBatch::Refresh() {
    JoinNow();
    if (RepaintDue) {
        RepaintDue = false;
        View.viewport()->update();
    }
    // Keeps the longer pause a costly join has just set.
    NextRefresh = std::max(NextRefresh, Clock::now() + minimumInterval);
}
