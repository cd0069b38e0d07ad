// TSelDataColDialog: asks which column of a data file of several columns forms the
// function solver's data list; 0 takes every value of the file in its order.
#pragma once

#include "resources/worksheetids.h"
#include "worksheet/companiondialog.h"

class TComboBox;

class TSelDataColDialog : public TCompanionDialog {
public:
    TSelDataColDialog(TWindow* parent, int columns, TResId resId = qv::dlg::SelectColumn,
                      TModule* module = nullptr);

    // The column chosen (0: all); read after OK.
    int GetSelectColumn() const { return SelectedColumn; }
    TComboBox* GetColumnBox() const { return ColumnBox; }
    void CBNSelchange();

protected:
    void SetupWindow() override;

private:
    int SelectedColumn = 0;
    int Columns;
    TComboBox* ColumnBox;

    DECLARE_RESPONSE_TABLE(TSelDataColDialog);
};
