// The Labels, Colors and Styles pages of the Graph Setup sheet driven offscreen: titles
// that may not be emptied, line colours with the white rule of the data area, widths
// spread by Apply To All, and a styled graph finished, saved, opened again and drawn with
// its colours and widths.
#include "tests/graphs/setupfixture.h"

#include "graphs/setup/colorbutton.h"
#include "graphs/setup/graphdataedit.h"
#include "platform/owl/listbox.h"

#include <QApplication>

class Styling : public GraphSetup {
protected:
    // A graph of f[x] and g[x] with the data set DataSet1, all three on the Colors page's
    // and the Styles page's lists.
    void addStyledGraph() {
        enterLine("g[x] = 2*x");
        openSheet();
        graphs().BNClickedAdd();
        graphs().BNClickedGraphFunctions();
        ASSERT_TRUE(functions().AddFunction("f[x] = x^2"));
        ASSERT_TRUE(functions().AddFunction("g[x] = 2*x"));
        ASSERT_TRUE(select(qv::graphsetup::VariablesPage));
        ASSERT_TRUE(select(qv::graphsetup::PointsPage));
        data().BNClickedAddDataSet();
        // The points lie on the variable's steps, so the graph keeps one list of x values.
        StrDataPnts& set = *temp().CurrentDataSet;
        for (int i = 0; i < 25; ++i) {
            const std::string x = "1+" + std::to_string(i) + "*9/24";
            set.PutXDataPoint(x.c_str(), i);
            set.PutYDataPoint("3", i);
        }
    }
    // Answers the next colour dialog with `color`.
    void chooseColor(TColor color) {
        script.then([color](TModalRequest& request) {
            dynamic_cast<TColorDialogRequest&>(request).Data.Color = color;
            return IDOK;
        });
    }
    TComboBox& lineList(TWindow& page, int id) const {
        return *dynamic_cast<TComboBox*>(page.ChildWithId(id));
    }
};

TEST_F(Styling, AnAxisTitleCannotBeEmptied) {
    addStyledGraph();
    ASSERT_TRUE(select(qv::graphsetup::LabelsPage));
    const std::string title = temp().YAxisTitle;
    ASSERT_FALSE(title.empty());
    script.answer(IDOK);
    typeInto(labels(), 24686, "");
    EXPECT_TRUE(saidLast(24643));
    EXPECT_EQ(temp().YAxisTitle, title);
    EXPECT_EQ(dynamic_cast<TEdit*>(labels().ChildWithId(24686))->GetText(), title);

    typeInto(labels(), 24686, "Height");
    EXPECT_EQ(temp().YAxisTitle, "Height");
    EXPECT_TRUE(temp().YAxisTitleSet);
    // The z title belongs to 3-D graphs only.
    EXPECT_FALSE(labels().ChildWithId(24685)->IsWindowEnabled());
}

TEST_F(Styling, ALineWithoutItsOwnColourShowsWhiteOnABackgroundOfItsColour) {
    addStyledGraph();
    ASSERT_TRUE(select(qv::graphsetup::ColorsPage));
    TComboBox& lines = lineList(colors(), 24962);
    ASSERT_EQ(lines.GetCount(), 3);
    EXPECT_EQ(lines.GetString(0), "f[x]");
    EXPECT_EQ(lines.GetString(2), "DataSet1");

    // The first line's default colour is red; on a red data area it shows white.
    temp().DataAreaBackgroundColor = RGB(255, 0, 0);
    ASSERT_TRUE(select(qv::graphsetup::LabelsPage));
    ASSERT_TRUE(select(qv::graphsetup::ColorsPage));
    EXPECT_EQ(colors().GetLineSwatch()->GetColor(), TColor::White);
    temp().DataAreaBackgroundColor = RGB(0, 0, 0);
    ASSERT_TRUE(select(qv::graphsetup::LabelsPage));
    ASSERT_TRUE(select(qv::graphsetup::ColorsPage));
    EXPECT_EQ(colors().GetLineSwatch()->GetColor(), TColor(255, 0, 0));

    // A colour chosen for the data set becomes its own.
    lines.SetSelIndex(2);
    colors().BNClickedLineColorChange();
    EXPECT_EQ(colors().GetLineSwatch()->GetColor(), TColor(0, 128, 0));
    chooseColor(TColor(128, 0, 128));
    colors().CmBtnClickedLineColor();
    EXPECT_TRUE(temp().DataSets.gethead()->LineColorSet);
    EXPECT_EQ(temp().DataSets.gethead()->LineColor, RGB(128, 0, 128));
    // The same colour again changes nothing.
    chooseColor(TColor(128, 0, 128));
    temp().AttribsChanged = false;
    colors().CmBtnClickedLineColor();
    EXPECT_FALSE(temp().AttribsChanged);
}

TEST_F(Styling, WidthsStayBetweenOneAndTenAndApplyToAllKeepsToTheLinesKind) {
    addStyledGraph();
    ASSERT_TRUE(select(qv::graphsetup::ColorsPage));
    ASSERT_TRUE(select(qv::graphsetup::StylesPage));
    TGraphStylesPage& page = styles();
    TComboBox& lines = lineList(page, 24778);
    ASSERT_EQ(lines.GetCount(), 3);
    EXPECT_EQ(page.GetShownSample(), 1);

    // Up (a delta of -1) widens the line up to 10 and no further.
    TNmUpDown wider{0, -1};
    for (int width = 2; width <= 10; ++width) {
        EXPECT_FALSE(page.UDNLineThicknessUpDown(wider)) << width;
        EXPECT_EQ(page.GetLineWidth(), width);
    }
    EXPECT_TRUE(page.UDNLineThicknessUpDown(wider));
    EXPECT_EQ(page.GetLineWidth(), 10);
    EXPECT_EQ(page.GetShownSample(), 10);
    EXPECT_EQ(temp().Functions.items[0]->line_width, 10);
    EXPECT_EQ(temp().Functions.items[1]->line_width, 1);

    // With Apply To All the data set's width goes to every set and to no function.
    lines.SetSelIndex(2);
    page.BNClickedLineChange();
    EXPECT_EQ(page.GetLineWidth(), 1);
    dynamic_cast<TCheckBox*>(page.ChildWithId(24789))->SetCheck(BF_CHECKED);
    page.BNClickedApplyToAll();
    EXPECT_TRUE(temp().ApplyAllLineWidths);
    TNmUpDown narrower{0, 1};
    EXPECT_FALSE(page.UDNLineThicknessUpDown(wider));
    EXPECT_FALSE(page.UDNLineThicknessUpDown(narrower));
    EXPECT_TRUE(page.UDNLineThicknessUpDown(narrower));
    EXPECT_FALSE(page.UDNLineThicknessUpDown(wider));
    EXPECT_EQ(temp().DataSets.gethead()->LineWidth, 2);
    EXPECT_EQ(temp().Functions.items[0]->line_width, 10);
}

TEST_F(Styling, AFinishedGraphIsDrawnWithItsStylesAgainAfterSavingAndOpening) {
    addStyledGraph();
    ASSERT_TRUE(select(qv::graphsetup::ColorsPage));
    TComboBox& lines = lineList(colors(), 24962);
    lines.SetSelIndex(2);
    colors().BNClickedLineColorChange();
    chooseColor(TColor(255, 0, 0));
    colors().CmBtnClickedLineColor();
    ASSERT_TRUE(select(qv::graphsetup::StylesPage));
    lineList(styles(), 24778).SetSelIndex(2);
    styles().BNClickedLineChange();
    TNmUpDown wider{0, -1};
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(styles().UDNLineThicknessUpDown(wider));

    // Finish builds, applies and closes.
    styles().BNClickedFinish();
    QApplication::processEvents();
    TGraphSetupSheet* sheet = document().GetGraphSetupPropertySheet();
    EXPECT_TRUE(!sheet || !sheet->IsWindow());
    GraphData* current = document().GetCurrentGraph();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(current->DataSets.gethead(), nullptr);
    EXPECT_EQ(current->DataSets.gethead()->LineWidth, 4);
    EXPECT_TRUE(current->DataSets.gethead()->LineColorSet);

    // Chart set 2 draws the data set, after the two functions.
    auto expectStyled = [this] {
        ASSERT_TRUE(window().IsActiveGraph());
        XrtDataStyle* const* styles = window().GetDataStyles();
        EXPECT_EQ(styles[2]->color, static_cast<int>(RGB(255, 0, 0)));
        EXPECT_EQ(styles[2]->width, 4);
        EXPECT_EQ(styles[0]->width, 1);
    };
    expectStyled();

    saveAndOpenAgain("styled.qvd");
    expectStyled();
}

// Texts typed on the Labels page and not applied yet stay when the graph is renamed with
// Edit on the Graphs page, and the graph window's caption names the graph by its new name.
TEST_F(Styling, LabelsTypedStayWhenTheGraphIsRenamed) {
    addStyledGraph();
    ASSERT_TRUE(select(qv::graphsetup::GraphsPage));
    ASSERT_TRUE(graphs().BuildGraph());
    const std::string oldName = temp().Name;
    ASSERT_NE(caption(0).find(" : " + oldName), std::string::npos) << caption(0);

    ASSERT_TRUE(select(qv::graphsetup::LabelsPage));
    typeInto(labels(), qv::ctl::setuplabels::Header, "Typed header");
    auto& items = *dynamic_cast<TListBox*>(labels().ChildWithId(qv::ctl::setuplabels::Items));
    items.SetSelIndex(0);
    labels().SetGraphLabel();
    typeInto(labels(), qv::ctl::setuplabels::Label, "parabola");
    ASSERT_EQ(temp().Functions.items[0]->label, "parabola");

    ASSERT_TRUE(select(qv::graphsetup::GraphsPage));
    typeInto(graphs(), qv::ctl::graphlist::Name, "Renamed");
    graphs().BNClickedEdit();
    EXPECT_EQ(temp().Name, "Renamed");
    EXPECT_EQ(temp().Header, "Typed header");
    EXPECT_EQ(temp().Functions.items[0]->label, "parabola");
    ASSERT_TRUE(select(qv::graphsetup::LabelsPage));
    EXPECT_EQ(dynamic_cast<TEdit*>(labels().ChildWithId(qv::ctl::setuplabels::Header))->GetText(),
              "Typed header");
    EXPECT_NE(caption(0).find(" : Renamed"), std::string::npos) << caption(0);
    EXPECT_EQ(caption(0).find(oldName), std::string::npos) << caption(0);

    ASSERT_TRUE(document().GetGraphSetupPropertySheet()->Apply());
    GraphData* current = document().GetCurrentGraph();
    EXPECT_EQ(current->Name, "Renamed");
    EXPECT_EQ(current->Header, "Typed header");
    EXPECT_EQ(current->Functions.items[0]->label, "parabola");
}
