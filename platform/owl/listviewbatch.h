// TListViewBatch: the rows of a report-view list that a long computation grows by one at
// each pump. Qt lays out every row of a tree view after each insertion and repaints after
// each changed text, so a list shown in front made each point cost in proportion to the
// rows before it. Here rows appended to the end wait and join the view together, and texts
// change without a signal, the view repainting once for all of them; joins and repaints
// come at most every `minimumInterval`, and no sooner than `joinCostFactor` times what the
// last join's layout took, so that a list of any length keeps its share of the time small.
#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <vector>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class TListViewBatch : public QObject {
public:
    static constexpr std::chrono::milliseconds minimumInterval{100};
    static constexpr int joinCostFactor = 20;

    // The batch of `view` (a child of it, made at the first use).
    static TListViewBatch& Of(QTreeWidget& view);
    ~TListViewBatch() override;

    // The rows: those in the view, then those waiting to join it.
    int Count() const;
    QTreeWidgetItem* Row(int index) const;
    // Appends `row` (taken over) after the last one.
    void Append(QTreeWidgetItem* row);
    // Sets the text of a row's column; the view shows it at the next repaint.
    void SetText(int index, int column, const QString& text);
    // The waiting rows join the view now: before any other change to its rows or selection.
    void JoinNow();
    // The waiting rows are dropped (the list is being emptied).
    void DropWaiting();

private:
    explicit TListViewBatch(QTreeWidget& view);
    void Schedule();
    void Refresh();

    QTreeWidget& View;
    QTimer* Timer;
    std::vector<QTreeWidgetItem*> Waiting;
    bool RepaintDue = false;
    std::chrono::steady_clock::time_point NextRefresh{};
};

// TListViewPace: a list that a computation would refresh at each of its steps (the Variables
// pane following a stepped variable) is refreshed at most every
// TListViewBatch::minimumInterval, as list views take rows.
class TListViewPace {
public:
    // Whether a refresh is due now; if so, the next one is due an interval later.
    bool Due() {
        const auto now = std::chrono::steady_clock::now();
        if (now < Next)
            return false;
        Next = now + TListViewBatch::minimumInterval;
        return true;
    }

private:
    std::chrono::steady_clock::time_point Next{};
};
