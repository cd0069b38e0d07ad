/*
 * Wraps a Qt list widget and a Qt combo box behind the same index-based calls: text goes in and
 * out as UTF-8, rows count from 0, and -1 mostly stands for no row or a failed call. MakeControl
 * creates the widget, and the other methods fetch it anew through List() or Combo(), so a call
 * made while there is none changes nothing and returns a fallback value. Both classes search
 * through findIn, and selecting by text is a search followed by a selection by index. Insertions,
 * deletions and selection changes run under a QSignalBlocker, so slots connected to the widget's
 * signals do not take them for the user's.
 */
#include "platform/owl/listbox.h"

#include "platform/owl/controlwidgets.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// Item data lives one past Qt::UserRole, apart from the item's text; the setters and getters of
// both controls must use the same role.
constexpr int dataRole = Qt::UserRole + 1;

// Index of the first of `count` strings at or after startIndex + 1 (wrapping round)
// that matches; -1 when none. The search of the standard controls.
template <typename Get>
int findIn(int count, int startIndex, const char* text, bool exact, Get get) {
    // A count of 0 must leave here, because the loop below divides by it. It also keeps `get` from
    // being called when there is no widget, which the callers' lambdas do not check.
    if (!text || count == 0)
        return -1;
    QString wanted = QString::fromUtf8(text);
    for (int n = 0; n < count; ++n) {
        // The row at startIndex is looked at last: with 3 rows and startIndex 1 the order is 2, 0,
        // 1. A startIndex of -1 begins at row 0.
        int index = (startIndex + 1 + n) % count;
        // The remainder of a negative number is negative or zero in C++: with 3 rows, startIndex
        // -3 gives -2, which becomes row 1.
        if (index < 0)
            index += count;
        QString item = get(index);
        bool match = exact ? item.compare(wanted, Qt::CaseInsensitive) == 0
                           : item.startsWith(wanted, Qt::CaseInsensitive);
        if (match)
            return index;
    }
    return -1;
}

} // namespace

QWidget* TListBox::MakeControl(QWidget* parentWidget) {
    return new QListWidget(parentWidget);
}

// Null when the handle is null or is not a QListWidget, so callers check the result before they
// use it.
QListWidget* TListBox::List() const {
    return qobject_cast<QListWidget*>(GetHandle());
}

int TListBox::AddString(const char* text) {
    return InsertString(text, -1);
}

int TListBox::InsertString(const char* text, int index) {
    QListWidget* list = List();
    if (!list)
        return -1;
    QSignalBlocker quiet(list);
    // The item is made without a parent; adding it below hands its ownership to the list.
    auto* item = new QListWidgetItem(QString::fromUtf8(text ? text : ""));
    if (index < 0 || index > list->count())
        list->addItem(item);
    else
        list->insertItem(index, item);
    // The row is read back from the list, since an index out of range was turned into an append: 9
    // in a list of 3 returns 3.
    return list->row(item);
}

int TListBox::DeleteString(int index) {
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return -1;
    QSignalBlocker quiet(list);
    // takeItem gives up the list's ownership, so the item has to be deleted here.
    delete list->takeItem(index);
    return list->count();
}

void TListBox::ClearList() {
    if (QListWidget* list = List()) {
        QSignalBlocker quiet(list);
        list->clear();
    }
}

int TListBox::GetCount() const {
    return List() ? List()->count() : 0;
}

int TListBox::FindString(const char* prefix, int startIndex) const {
    return findIn(GetCount(), startIndex, prefix, false,
                  [this](int i) { return List()->item(i)->text(); });
}

int TListBox::FindExactString(const char* text, int startIndex) const {
    return findIn(GetCount(), startIndex, text, true,
                  [this](int i) { return List()->item(i)->text(); });
}

std::string TListBox::GetString(int index) const {
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return {};
    return list->item(index)->text().toStdString();
}

// Counts UTF-8 bytes, not characters: "é" gives 2. A bad index gives -1, which tells it from an
// empty string's 0.
int TListBox::GetStringLen(int index) const {
    if (index < 0 || index >= GetCount())
        return -1;
    return static_cast<int>(GetString(index).size());
}

int TListBox::GetSelIndex() const {
    QListWidget* list = List();
    // Qt can have a current row that is not selected, so the selection is checked before the
    // current row is believed.
    if (!list || list->selectedItems().isEmpty())
        return -1;
    return list->currentRow();
}

// An index out of range, -1 included, is the way to clear the selection; it returns -1 although
// the clearing was done.
int TListBox::SetSelIndex(int index) {
    QListWidget* list = List();
    if (!list)
        return -1;
    QSignalBlocker quiet(list);
    list->clearSelection();
    if (index < 0 || index >= list->count()) {
        list->setCurrentRow(-1);
        return -1;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int TListBox::GetSelCount() const {
    return List() ? static_cast<int>(List()->selectedItems().size()) : 0;
}

std::vector<int> TListBox::GetSelIndexes() const {
    std::vector<int> indexes;
    // Walking the rows gives the indexes in ascending order, whatever order the items were
    // selected in.
    if (QListWidget* list = List())
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                indexes.push_back(i);
    return indexes;
}

int TListBox::SetSel(int index, bool select) {
    QListWidget* list = List();
    if (!list || index >= list->count())
        return -1;
    QSignalBlocker quiet(list);
    // A negative index means all rows; on an empty list that does nothing and still returns 0,
    // while index 0 there returns -1.
    if (index < 0) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(select);
    } else {
        list->item(index)->setSelected(select);
    }
    return 0;
}

std::string TListBox::GetSelString() const {
    return GetString(GetSelIndex());
}

// When nothing matches, the selection stays as it was; passing the -1 on to SetSelIndex would
// clear it.
int TListBox::SetSelString(const char* prefix, int startIndex) {
    int index = FindString(prefix, startIndex);
    return index < 0 ? -1 : SetSelIndex(index);
}

int TListBox::SetItemData(int index, intptr_t data) {
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return -1;
    list->item(index)->setData(dataRole, QVariant::fromValue<qintptr>(data));
    return 0;
}

// An item whose data was never set reads as 0. The -1 for a bad index can also be a stored value,
// so check the index first where that matters.
intptr_t TListBox::GetItemData(int index) const {
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return -1;
    return list->item(index)->data(dataRole).value<qintptr>();
}

int TListBox::GetTopIndex() const {
    QListWidget* list = List();
    if (!list)
        return 0;
    // Asks for the item one pixel inside the viewport's corner, which is the topmost one showing;
    // an empty list has none and gives 0.
    QListWidgetItem* top = list->itemAt(1, 1);
    return top ? list->row(top) : 0;
}

int TListBox::SetTopIndex(int index) {
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return -1;
    // Rows near the end may stop lower down, as the list scrolls no further than its last row.
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, TStyle style, unsigned,
                     TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), Style(style) {}

QWidget* TComboBox::MakeControl(QWidget* parentWidget) {
    auto* combo = new TQtComboBox(parentWidget);
    combo->setEditable(Style != DropDownList);
    // Without this, Enter in the edit field would make Qt add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QComboBox* TComboBox::Combo() const {
    return qobject_cast<QComboBox*>(GetHandle());
}

// With the sorted property set, the place is found by a scan that ignores case and passes equal
// entries: "pear" added to "apple", "Pear" goes to index 2. The scan relies on the entries being
// in order already, which an InsertString at a chosen index can upset.
int TComboBox::AddString(const char* text) {
    QComboBox* combo = Combo();
    if (combo && combo->property("qvSorted").toBool()) {
        QString added = QString::fromUtf8(text ? text : "");
        int at = 0;
        while (at < combo->count() &&
               QString::compare(combo->itemText(at), added, Qt::CaseInsensitive) <= 0)
            ++at;
        return InsertString(text, at);
    }
    return InsertString(text, -1);
}

int TComboBox::InsertString(const char* text, int index) {
    QComboBox* combo = Combo();
    if (!combo)
        return -1;
    QSignalBlocker quiet(combo);
    // Qt makes the first entry of an empty combo box the current one, which would put its text
    // into the edit field; the text is saved here and put back after the insertion.
    QString edit = combo->isEditable() ? combo->currentText() : QString();
    int at = index < 0 || index > combo->count() ? combo->count() : index;
    combo->insertItem(at, QString::fromUtf8(text ? text : ""));
    if (combo->isEditable())
        combo->setEditText(edit); // adding to the list leaves the edit field alone
    // Without an edit field, that automatic choice is undone, so that filling the list selects
    // nothing.
    if (combo->count() == 1 && !combo->isEditable())
        combo->setCurrentIndex(-1);
    return at;
}

int TComboBox::DeleteString(int index) {
    QComboBox* combo = Combo();
    if (!combo || index < 0 || index >= combo->count())
        return -1;
    QSignalBlocker quiet(combo);
    combo->removeItem(index);
    return combo->count();
}

void TComboBox::ClearList() {
    if (QComboBox* combo = Combo()) {
        QSignalBlocker quiet(combo);
        combo->clear();
    }
}

int TComboBox::GetCount() const {
    return Combo() ? Combo()->count() : 0;
}

int TComboBox::FindString(const char* prefix, int startIndex) const {
    return findIn(GetCount(), startIndex, prefix, false,
                  [this](int i) { return Combo()->itemText(i); });
}

int TComboBox::FindExactString(const char* text, int startIndex) const {
    return findIn(GetCount(), startIndex, text, true,
                  [this](int i) { return Combo()->itemText(i); });
}

std::string TComboBox::GetString(int index) const {
    QComboBox* combo = Combo();
    if (!combo || index < 0 || index >= combo->count())
        return {};
    return combo->itemText(index).toStdString();
}

int TComboBox::GetStringLen(int index) const {
    if (index < 0 || index >= GetCount())
        return -1;
    return static_cast<int>(GetString(index).size());
}

int TComboBox::GetSelIndex() const {
    QComboBox* combo = Combo();
    if (!combo)
        return -1;
    // For example, with "Beta" chosen and the field then edited to "Bet", currentIndex still names
    // Beta's row, but the result is -1.
    int index = combo->currentIndex();
    // An edit field whose text is not the selected entry's means no selection.
    if (index >= 0 && combo->isEditable() && combo->currentText() != combo->itemText(index))
        return -1;
    return index;
}

// An index out of range clears the typed text along with the selection and returns -1.
int TComboBox::SetSelIndex(int index) {
    QComboBox* combo = Combo();
    if (!combo)
        return -1;
    QSignalBlocker quiet(combo);
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
        return -1;
    }
    combo->setCurrentIndex(index);
    return index;
}

int TComboBox::SetSelString(const char* prefix, int startIndex) {
    int index = FindString(prefix, startIndex);
    return index < 0 ? -1 : SetSelIndex(index);
}

int TComboBox::SetItemData(int index, intptr_t data) {
    QComboBox* combo = Combo();
    if (!combo || index < 0 || index >= combo->count())
        return -1;
    combo->setItemData(index, QVariant::fromValue<qintptr>(data), dataRole);
    return 0;
}

intptr_t TComboBox::GetItemData(int index) const {
    QComboBox* combo = Combo();
    if (!combo || index < 0 || index >= combo->count())
        return -1;
    return combo->itemData(index, dataRole).value<qintptr>();
}

void TComboBox::ShowList(bool show) {
    if (QComboBox* combo = Combo())
        show ? combo->showPopup() : combo->hidePopup();
}

// Empties the edit field and leaves the list's entries alone, unlike ClearList. Signals are not
// blocked here, so slots connected to the text's change do run.
void TComboBox::Clear() {
    if (QComboBox* combo = Combo(); combo && combo->isEditable())
        combo->setEditText(QString());
}

// Positions count QString units, not the UTF-8 bytes of GetStringLen. A negative start removes the
// selection; a combo box without an edit field returns false.
bool TComboBox::SetEditSel(int start, int end) {
    QComboBox* combo = Combo();
    if (!combo || !combo->lineEdit())
        return false;
    QLineEdit* edit = combo->lineEdit();
    int length = static_cast<int>(edit->text().size());
    if (start < 0) {
        edit->deselect();
        return true;
    }
    // A negative end means the end of the text, and a larger one is cut to it: in "hello", 1 and
    // -1 select 4 units from position 1, as do 1 and 99.
    int last = end < 0 ? length : std::min(end, length);
    edit->setSelection(start, last - start);
    return true;
}
