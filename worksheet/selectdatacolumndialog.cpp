/*
 * Offers the column numbers in a combo box and turns the chosen entry back into a number.
 */
#include "worksheet/selectdatacolumndialog.h"

#include "platform/owl/listbox.h"
#include "resources/worksheetids.h"

#include <string>

DEFINE_RESPONSE_TABLE1(TSelDataColDialog, TDialog)
EV_CBN_SELCHANGE(qv::ctl::selectcolumn::Column, CBNSelchange), END_RESPONSE_TABLE;

TSelDataColDialog::TSelDataColDialog(TWindow* parent, int columns, TResId resId, TModule*)
    : TCompanionDialog(parent, nullptr, resId), Columns(columns),
      ColumnBox(new TComboBox(this, TResId(qv::ctl::selectcolumn::Column))) {}

void TSelDataColDialog::SetupWindow() {
    TDialog::SetupWindow();
    // Three columns give the entries 0, 1, 2 and 3.
    for (int column = 0; column <= Columns; ++column)
        ColumnBox->AddString(std::to_string(column).c_str());
    // Agrees with the initial SelectedColumn, so OK without a choice returns the entry shown.
    ColumnBox->SetSelIndex(0);
    PlaceBesideOpener();
}

void TSelDataColDialog::CBNSelchange() {
    const int index = ColumnBox->GetSelIndex();
    // A negative index means no selection; the earlier choice stays.
    if (index >= 0)
        SelectedColumn = std::stoi(ColumnBox->GetString(index));
}
