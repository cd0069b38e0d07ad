// TListWindow: the report-view list (QTreeWidget without a tree): columns with headers,
// rows of texts addressed by row index and column (sub-item) number, multi-selection. Rows
// appended and texts changed in quick succession reach the screen in batches
// (listviewbatch.h).
#pragma once

#include "platform/owl/control.h"

#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TListViewBatch;

struct TListWindColumn {
    enum TFormat { Left, Center, Right };
    TListWindColumn(const char* text, int width, TFormat how = Left, int subItem = 0)
        : Text(text ? text : ""), Width(width), How(how), SubItem(subItem) {}
    std::string Text;
    int Width;
    TFormat How;
    int SubItem;
};

struct TListWindItem {
    explicit TListWindItem(const char* text = nullptr, int subItem = 0)
        : Text(text ? text : ""), SubItem(subItem) {}
    void SetIndex(int index) { Index = index; }
    void SetSubItem(int subItem) { SubItem = subItem; }
    void SetText(const char* text) { Text = text ? text : ""; }
    std::string Text;
    int Index = -1;
    int SubItem = 0;
};

class TListWindow : public TControl {
public:
    TListWindow(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr)
        : TControl(parent, id, nullptr, x, y, w, h, module) {}
    TListWindow(TWindow* parent, TResId resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    int InsertColumn(int colNum, const TListWindColumn& column);
    bool DeleteColumn(int colNum);
    int GetColumnCount() const;
    int GetColumnWidth(int colNum) const;
    bool SetColumnWidth(int colNum, int width);

    int InsertItem(const TListWindItem& item, int index = -1); // its index
    bool SetItem(const TListWindItem& item);                   // text of item.SubItem
    bool SetItemText(int index, int subItem, const char* text);
    std::string GetItemText(int index, int subItem) const;
    bool DeleteAnItem(int index);
    bool DeleteAllItems();
    int GetItemCount() const;
    int GetSelCount() const;
    std::vector<int> GetSelIndexes() const;
    bool SetSel(int index, bool select);
    bool SetItemData(int index, intptr_t data);
    intptr_t GetItemData(int index) const;
    bool EnsureVisible(int index);
    // Rows appended in a burst wait for the next batch; a caller that fills the list in
    // one go and wants it shown at once says so here.
    void ShowWaitingRows();

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
    QTreeWidget* View() const;

private:
    // The rows, those waiting to join the view included (listviewbatch.h).
    TListViewBatch* Rows() const;
    QTreeWidgetItem* Row(int index) const;
    // The view with every waiting row joined, for a change that needs them in place.
    QTreeWidget* JoinedView() const;

    // The view's batch, found once: a computation asks for it several times at each point.
    mutable QPointer<TListViewBatch> Batch;
};
