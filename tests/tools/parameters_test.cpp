// What the data tool pages hold goes with the document: applied into the editor, written
// into the document file, and shown again by the pages after the file is opened.
#include "platform/owl/button.h"
#include "platform/owl/edit.h"
#include "platform/owl/listbox.h"
#include "platform/owl/owldefinitions.h"
#include "resources/commandids.h"
#include "tests/tools/datatoolsfixture.h"
#include "tools/mathtools/curvefittingpage.h"
#include "tools/mathtools/matricespage.h"
#include "tools/mathtools/statplottingpage.h"

namespace {

namespace cmd = qv::cmd;

class ToolParametersOfTheDocument : public DataToolsTest {};

// Three pages are filled, applied and closed in turn, then one save and reopen serves all the
// checks. Each block scopes its page reference to the time its sheet is open.
TEST_F(ToolParametersOfTheDocument, SurviveSavingAndOpeningTheDocument) {
    startWithDocument();
    {
        auto& fitter = openPage<TDeridUzitingPage>();
        StrDataPnts points("line");
        // The points are (0, 1), (1, 3) and (2, 5), all on y = 2x + 1, so the fit has an exact
        // answer to compare as text.
        for (int i = 0; i < 3; ++i) {
            points.PutXDataPoint(std::to_string(i).c_str(), i);
            points.PutYDataPoint(std::to_string(2 * i + 1).c_str(), i);
        }
        fitter.SetDataPoints(&points);
        fitter.BNClickedCompute();
        ASSERT_EQ(fitter.GetPolynomialText(), "1+2x");
        // Apply has to come before the sheet is closed, since the save further down writes what
        // the document holds.
        sheet->PressButton(PSBTN_APPLYNOW);
        closeSheet();
    }
    {
        auto& stats = openPage<TStatPlottingPage>();
        StrDataPnts values;
        values.PutXDataPoint("5", 0);
        values.PutXDataPoint("7", 1);
        stats.SetDataPoints(&values);
        stats.BNClickedSetIntervals();
        stats.BNClickedPareto();
        sheet->PressButton(PSBTN_APPLYNOW);
        closeSheet();
    }
    {
        auto& matrices = openPage<TMatricesPage>();
        // Position 10 with a change of -9 gives 1, so the two calls shrink the matrix to one row
        // and one column.
        TNmUpDown one{10, -9};
        matrices.UDNRowsDeltapos(one);
        matrices.UDNColsDeltapos(one);
        matrices.GetCell(0, 0)->SetText("42");
        sheet->PressButton(PSBTN_APPLYNOW);
        closeSheet();
    }

    const std::string path = scratch.path("tools.qvd");
    // The path is set up first because the save command asks for it while it runs.
    chooseFile(path);
    command(cmd::FileSave);
    ASSERT_TRUE(scratch.exists("tools.qvd"));
    const std::string file = scratch.read("tools.qvd");
    EXPECT_NE(file.find("[CURVE FITTING PARAMETERS]"), std::string::npos);
    EXPECT_NE(file.find("[STAT PLOTTING PARAMETERS]"), std::string::npos);
    command(cmd::FileClose);
    // Events still pending from the close are handled before the same path is opened.
    QApplication::processEvents();
    ASSERT_TRUE(client().OpenFile(path.c_str()));

    {
        // The fit is made again from the stored points.
        auto& fitter = openPage<TDeridUzitingPage>();
        // Nothing is set or computed on this page after the reopening, so the text can come only
        // from the opened document.
        EXPECT_EQ(fitter.GetPolynomialText(), "1+2x");
        EXPECT_EQ(*fitter.GetData().name, "line");
        EXPECT_EQ(fitter.GetData().GetNumXYZPoints(), 3);
        closeSheet();
    }
    {
        auto& stats = openPage<TStatPlottingPage>();
        EXPECT_EQ(stats.GetData().GetNumXYZPoints(), 2);
        // These two buttons carry the interval and Pareto choices clicked before the save.
        EXPECT_EQ(control<TRadioButton>(stats, 21410).GetCheck(), BF_CHECKED);
        EXPECT_EQ(control<TRadioButton>(stats, 21404).GetCheck(), BF_CHECKED);
        closeSheet();
    }
    auto& matrices = openPage<TMatricesPage>();
    EXPECT_EQ(matrices.GetMatrixList()->GetString(0), "Vector1"); // one column makes it a vector
    EXPECT_EQ(matrices.GetCell(0, 0)->GetText(), "42");
    EXPECT_EQ(matrices.GetWorkingMatrix().rows, 1);
}

} // namespace
