// The data points dialog edits its own copy of a page's points, keeps each coordinate as
// typed once it evaluates to a real number, loads point files and hands the set back on OK.
#include "tests/support/typeatfocus.h"
#include "tests/tools/datatoolsfixture.h"
#include "tools/mathtools/curvefittingpage.h"
#include "tools/mathtools/datapointsdialog.h"
#include "tools/mathtools/datapointsedit.h"
#include "tools/mathtools/statplottingpage.h"

namespace {

class DataPoints : public DataToolsTest {
protected:
    TDataPointsDialog& openDialog(TDeridUzitingPage& page) {
        page.BNClickedAddEditData();
        QApplication::processEvents();
        return *page.GetDataPointsDialog();
    }
    // Types `text` into an edit of the grid and leaves it.
    static bool typeInto(TDataPointsDialog& dialog, int row, bool x, const char* text) {
        TDataPointsEdit* edit = dialog.GetEdit(row, x);
        edit->SetText(text);
        dialog.SetValueEditBox(edit->GetId());
        dialog.SaveValue(edit->GetId());
        const std::string* stored = x ? dialog.GetDataPoints()->GetXDataPoint(row - 1)
                                      : dialog.GetDataPoints()->GetYDataPoint(row - 1);
        return stored != nullptr && *stored == text;
    }
};

TEST_F(DataPoints, KeepsTextsThatEvaluateAndRefusesOthers) {
    startWithDocument();
    auto& page = openPage<TDeridUzitingPage>();
    TDataPointsDialog& dialog = openDialog(page);
    ASSERT_TRUE(dialog.IsWindow());
    EXPECT_FALSE(dialog.IsSingleValueMode());

    EXPECT_TRUE(typeInto(dialog, 1, true, "2*3")); // stored as typed, not as 6
    script.answer(IDOK);
    EXPECT_FALSE(typeInto(dialog, 1, false, "sqrt[-4]"));
    EXPECT_EQ(script.messages.back(), text(24915));
    script.answer(IDOK);
    EXPECT_FALSE(typeInto(dialog, 2, true, "2*q"));
    EXPECT_NE(script.messages.back().find("can not be identified"), std::string::npos);
    EXPECT_TRUE(played("Error.wav"));

    // A point without its y stops OK with its number; Cancel ends the check.
    EXPECT_TRUE(typeInto(dialog, 1, false, "1"));
    EXPECT_TRUE(typeInto(dialog, 2, true, "4"));
    script.answer(IDCANCEL);
    dialog.BNClickedOk();
    EXPECT_EQ(script.messages.back(), text(25286, "2"));
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_EQ(dialog.GetFocusRow(), 2);
    EXPECT_EQ(page.GetData().GetNumXYZPoints(), 0);

    EXPECT_TRUE(typeInto(dialog, 2, false, "5"));
    dialog.BNClickedOk();
    EXPECT_FALSE(dialog.IsWindow());
    StrDataPnts& data = page.GetData();
    ASSERT_EQ(data.GetNumXYZPoints(), 2);
    EXPECT_EQ(*data.GetXDataPoint(0), "2*3");
    EXPECT_EQ(*data.GetYDataPoint(1), "5");
    EXPECT_EQ(*data.name, "2dDataSet");
}

TEST_F(DataPoints, LoadingAddsToTheSetOrReplacesIt) {
    startWithDocument();
    scratch.write("b.txt", "1, 2\r\n3, 4\r\n5, 6\r\n");
    scratch.write("space.txt", "1, 1, 1\n");
    auto& page = openPage<TDeridUzitingPage>();
    StrDataPnts start("A");
    start.PutXDataPoint("0", 0);
    start.PutYDataPoint("0", 0);
    page.SetDataPoints(&start);
    TDataPointsDialog& dialog = openDialog(page);

    chooseFile(scratch.path("b.txt"));
    script.answer(IDYES);
    dialog.BNClickedLoadDataFile();
    EXPECT_EQ(script.messages.back(), text(25203));
    StrDataPnts* set = dialog.GetDataPoints();
    EXPECT_EQ(*set->name, "A , b.txt");
    ASSERT_EQ(set->GetNumXYZPoints(), 4);
    EXPECT_EQ(*set->GetXDataPoint(3), "5");

    chooseFile(scratch.path("b.txt"));
    script.answer(IDNO);
    dialog.BNClickedLoadDataFile();
    set = dialog.GetDataPoints();
    EXPECT_EQ(*set->name, "b.txt");
    EXPECT_EQ(set->GetNumXYZPoints(), 3);

    // A file of three coordinates is refused and changes nothing.
    chooseFile(scratch.path("space.txt"));
    script.answer(IDOK);
    dialog.BNClickedLoadDataFile();
    EXPECT_EQ(script.messages.back(), text(25264));
    EXPECT_EQ(dialog.GetDataPoints()->GetNumXYZPoints(), 3);
}

// A file loaded while a cell of the grid has the focus comes in whole, whichever cell it
// is: the cell's old text is never entered over the point the file put there, neither when
// the grid scrolls to the file's last point nor when the focus leaves the cell.
TEST_F(DataPoints, AFileLoadedWithTheFocusInACellComesInWhole) {
    startWithDocument();
    scratch.write("five.txt", "1, 2\r\n3, 4\r\n5, 6\r\n7, 8\r\n9, 10\r\n");
    auto& page = openPage<TDeridUzitingPage>();
    TDataPointsDialog& dialog = openDialog(page);
    for (int row = 1; row <= TDataPointsDialog::NumRows; ++row)
        for (bool x : {true, false}) {
            SCOPED_TRACE(std::to_string(row) + (x ? " x" : " y"));
            if (dialog.GetDataPoints()->GetNumXYZPoints() > 0) {
                script.answer(IDYES);
                dialog.BNClickedClearPoints();
            }
            TDataPointsEdit* edit = dialog.GetEdit(row, x);
            dialog.GetHandle()->activateWindow();
            edit->SetFocus();
            QApplication::processEvents();
            ASSERT_TRUE(edit->GetHandle()->hasFocus());
            chooseFile(scratch.path("five.txt"));
            dialog.BNClickedLoadDataFile();
            // The focus leaves the cell for the next one.
            dialog.GetEdit(row % TDataPointsDialog::NumRows + 1, x)->SetFocus();
            QApplication::processEvents();
            StrDataPnts& set = *dialog.GetDataPoints();
            ASSERT_EQ(set.GetNumXYZPoints(), 5);
            for (int i = 0; i < 5; ++i) {
                ASSERT_NE(set.GetXDataPoint(i), nullptr) << i;
                ASSERT_NE(set.GetYDataPoint(i), nullptr) << i;
                EXPECT_EQ(*set.GetXDataPoint(i), std::to_string(2 * i + 1)) << i;
                EXPECT_EQ(*set.GetYDataPoint(i), std::to_string(2 * i + 2)) << i;
            }
        }
}

TEST_F(DataPoints, SavingWritesOnePointALine) {
    startWithDocument();
    auto& page = openPage<TDeridUzitingPage>();
    TDataPointsDialog& dialog = openDialog(page);
    script.answer(IDOK);
    dialog.BNClickedSaveDataFile();
    EXPECT_EQ(script.messages.back(), text(24924));

    EXPECT_TRUE(typeInto(dialog, 1, true, "1"));
    EXPECT_TRUE(typeInto(dialog, 1, false, "2^3"));
    EXPECT_TRUE(typeInto(dialog, 3, true, "3"));
    chooseFile(scratch.path("out.txt"));
    dialog.BNClickedSaveDataFile();
    EXPECT_EQ(scratch.read("out.txt"), "1, 2^3\r\n\r\n3\r\n");
}

TEST_F(DataPoints, TypedPointsMoveWithEnterAndTabAndReachThePageOnOk) {
    startWithDocument();
    auto& page = openPage<TDeridUzitingPage>();
    TDataPointsDialog& dialog = openDialog(page);
    dialog.GetHandle()->activateWindow();
    dialog.GetEdit(1, true)->SetFocus();
    QApplication::processEvents();

    // Tab goes x to y and on to the next row's x; Enter goes down a column, scrolling the
    // grid at its last row. Every stop is a coordinate edit.
    auto focusedEdit = [&]() -> std::pair<int, bool> {
        for (int row = 1; row <= TDataPointsDialog::NumRows; ++row)
            for (bool x : {true, false})
                if (dialog.GetEdit(row, x)->GetHandle() == QApplication::focusWidget())
                    return {row, x};
        return {0, false};
    };
    TypeAtFocus("1\t");
    EXPECT_EQ(focusedEdit(), std::make_pair(1, false));
    TypeAtFocus("2\t3\t");
    EXPECT_EQ(focusedEdit(), std::make_pair(2, false));
    TypeAtFocus("4\n\n\n\n");
    EXPECT_EQ(focusedEdit(), std::make_pair(5, false));
    EXPECT_EQ(dialog.GetTopIndex(), 1); // the fourth Enter scrolled
    EXPECT_TRUE(dialog.IsWindow());     // Enter is not Ok
    dialog.BNClickedFirst();
    dialog.GetEdit(3, true)->SetFocus();
    QApplication::processEvents();
    TypeAtFocus("5\t6"); // Ok straight after typing, with the focus still in the edit
    dialog.BNClickedOk();
    ASSERT_FALSE(dialog.IsWindow());

    StrDataPnts& data = page.GetData();
    ASSERT_EQ(data.GetNumXYZPoints(), 3);
    EXPECT_EQ(*data.GetXDataPoint(1), "3");
    EXPECT_EQ(*data.GetYDataPoint(2), "6");
    EXPECT_TRUE(script.messages.empty());

    // The dialog opens again with them.
    TDataPointsDialog& again = openDialog(page);
    EXPECT_EQ(again.GetEdit(2, false)->GetText(), "4");
    EXPECT_EQ(again.GetEdit(3, true)->GetText(), "5");
}

// The one column of single values: Enter and Tab both go on to the next row's value,
// scrolling past the fifth row, and every value typed reaches the page.
TEST_F(DataPoints, TwelveSingleValuesTypedWithEnterOrTabAllArrive) {
    startWithDocument();
    for (const char* key : {"\n", "\t"}) {
        SCOPED_TRACE(key[0] == '\n' ? "Enter" : "Tab");
        auto& page = openPage<TStatPlottingPage>();
        page.BNClickedAddEditData();
        QApplication::processEvents();
        TDataPointsDialog& dialog = *page.GetDataPointsDialog();
        dialog.GetHandle()->activateWindow();
        dialog.GetEdit(1, true)->SetFocus();
        QApplication::processEvents();
        QString keys;
        for (int value = 1; value <= 12; ++value)
            keys += QString::number(value) + QLatin1String(key);
        TypeAtFocus(keys);
        ASSERT_TRUE(dialog.IsWindow()); // neither key is Ok
        EXPECT_EQ(dialog.GetEdit(5, true)->GetHandle(), QApplication::focusWidget());
        EXPECT_EQ(dialog.GetTopIndex(), 8); // row 5 waits for the thirteenth value
        dialog.BNClickedOk();
        ASSERT_FALSE(dialog.IsWindow());
        StrDataPnts& data = page.GetData();
        ASSERT_EQ(data.GetNumXYZPoints(), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(*data.GetXDataPoint(i), std::to_string(i + 1));
        EXPECT_EQ(data.GetYDataPoint(0), nullptr);
        EXPECT_TRUE(script.messages.empty());
        closeSheet();
    }
}

TEST_F(DataPoints, ComputeWithTooFewPointsSaysWhy) {
    startWithDocument();
    auto& page = openPage<TDeridUzitingPage>();
    TDataPointsDialog& dialog = openDialog(page);
    EXPECT_TRUE(typeInto(dialog, 1, true, "1"));
    EXPECT_TRUE(typeInto(dialog, 1, false, "2"));
    dialog.BNClickedOk();
    script.answer(IDOK);
    page.BNClickedCompute();
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages.back(), text(25270));
}

TEST_F(DataPoints, TheGridScrollsOverTheSet) {
    startWithDocument();
    auto& page = openPage<TDeridUzitingPage>();
    StrDataPnts ten("ten");
    for (int i = 0; i < 10; ++i) {
        ten.PutXDataPoint(std::to_string(i).c_str(), i);
        ten.PutYDataPoint(std::to_string(i * i).c_str(), i);
    }
    page.SetDataPoints(&ten);
    TDataPointsDialog& dialog = openDialog(page);
    dialog.BNClickedLast();
    EXPECT_EQ(dialog.GetTopIndex(), 6);
    EXPECT_EQ(dialog.GetEdit(4, true)->GetText(), "9");
    EXPECT_EQ(dialog.GetEdit(5, true)->GetText(), "");
    dialog.BNClickedFirst();
    EXPECT_EQ(dialog.GetTopIndex(), 0);

    // Pt 2 twice removes the focus point again; Delete without one is refused.
    dialog.SetFocusPointClicked(24861);
    EXPECT_EQ(dialog.GetFocusRow(), 2);
    dialog.SetFocusPointClicked(24861);
    EXPECT_EQ(dialog.GetFocusRow(), 0);
    script.answer(IDOK);
    dialog.BNClickedDeletePoint();
    EXPECT_EQ(script.messages.back(), text(24917));
    dialog.SetFocusPointClicked(24861);
    dialog.BNClickedDeletePoint();
    EXPECT_EQ(dialog.GetDataPoints()->GetNumXYZPoints(), 9);
    EXPECT_EQ(dialog.GetEdit(2, true)->GetText(), "2");
}

TEST_F(DataPoints, SingleValuesForTheStatisticsPage) {
    startWithDocument();
    auto& page = openPage<TStatPlottingPage>();
    page.BNClickedAddEditData();
    TDataPointsDialog& dialog = *page.GetDataPointsDialog();
    EXPECT_TRUE(dialog.IsSingleValueMode());
    EXPECT_TRUE(typeInto(dialog, 1, true, "7"));
    EXPECT_TRUE(typeInto(dialog, 1, false, "8"));
    script.answer(IDOK);
    dialog.BNClickedOk();
    EXPECT_EQ(script.messages.back(), text(21432, "1"));
    typeInto(dialog, 1, false, ""); // emptying removes the y text
    EXPECT_EQ(dialog.GetDataPoints()->GetYDataPoint(0), nullptr);
    EXPECT_TRUE(typeInto(dialog, 2, true, "9"));
    dialog.BNClickedOk();
    EXPECT_EQ(page.GetData().GetNumXYZPoints(), 2);
}

} // namespace
