// TListBox (QListWidget) and TComboBox (QComboBox): lists of strings addressed by index,
// with item data. Selecting from code sends no notification; the user's selection sends
// LBN_SELCHANGE or CBN_SELCHANGE, as the standard controls do.
#pragma once

#include "platform/owl/control.h"

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

class TListBox : public TControl {
public:
    TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr)
        : TControl(parent, id, nullptr, x, y, w, h, module) {}
    TListBox(TWindow* parent, TResId resourceId, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    int AddString(const char* text);               // its index (sorted lists sort it in)
    int InsertString(const char* text, int index); // -1 appends
    int DeleteString(int index);                   // the count left, or -1
    void ClearList();
    int GetCount() const;
    int FindString(const char* prefix, int startIndex = -1) const;    // no regard to case
    int FindExactString(const char* text, int startIndex = -1) const; // no regard to case
    std::string GetString(int index) const;
    int GetStringLen(int index) const;
    int GetSelIndex() const;    // -1 when none
    int SetSelIndex(int index); // -1 clears
    int GetSelCount() const;
    std::vector<int> GetSelIndexes() const;
    int SetSel(int index, bool select);
    std::string GetSelString() const;
    int SetSelString(const char* prefix, int startIndex = -1);
    int SetItemData(int index, intptr_t data);
    intptr_t GetItemData(int index) const;
    int GetTopIndex() const;
    int SetTopIndex(int index);
    void SetHorizontalExtent(int extent) { HorizontalExtent = extent; }
    int GetHorizontalExtent() const { return HorizontalExtent; }

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
    QListWidget* List() const;

private:
    int HorizontalExtent = 0;
};

class TComboBox : public TControl {
public:
    enum TStyle { Simple, DropDown, DropDownList };

    TComboBox(TWindow* parent, int id, int x, int y, int w, int h, TStyle style = DropDownList,
              unsigned textLimit = 0, TModule* module = nullptr);
    TComboBox(TWindow* parent, TResId resourceId, unsigned textLimit = 0, TModule* module = nullptr)
        : TControl(parent, resourceId, module) {}

    int AddString(const char* text); // its index (sorted combos sort it in)
    int InsertString(const char* text, int index);
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    int FindString(const char* prefix, int startIndex = -1) const;
    int FindExactString(const char* text, int startIndex = -1) const;
    std::string GetString(int index) const;
    int GetStringLen(int index) const;
    int GetSelIndex() const;
    int SetSelIndex(int index);
    int SetSelString(const char* prefix, int startIndex = -1);
    int SetItemData(int index, intptr_t data);
    intptr_t GetItemData(int index) const;
    void ShowList(bool show = true);
    void Clear(); // empties the edit field
    bool SetEditSel(int start, int end);

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;
    QComboBox* Combo() const;

private:
    TStyle Style = DropDownList;
};
