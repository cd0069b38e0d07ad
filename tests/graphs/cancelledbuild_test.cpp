// A graph build that Cancel stops at any moment leaves the graph window as it was before the
// build: the chart shown, its points, title texts, labels and caption, and the definitions'
// notes; Graph Setup's pages show their lists again.
#include "engine/graphnote.h"
#include "platform/chart/chartobject.h"
#include "platform/owl/listbox.h"
#include "shell/progressdialog.h"
#include "tests/graphs/setupfixture.h"

#include <QAbstractButton>
#include <QTimer>

#include <functional>

namespace {

// Runs `build` with the Cancel of the progress dialog pressed the first time `when` holds
// while the dialog is up; true when it was pressed.
template <class App>
bool cancelWhen(App& app, const std::function<bool(TProgressDialog&)>& when,
                const std::function<void()>& build) {
    bool pressed = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        TProgressDialog* dialog = app.GetProgressDialog();
        if (!pressed && dialog && when(*dialog)) {
            qobject_cast<QAbstractButton*>(dialog->GetDlgItem(TProgressDialog::IdCancel))->click();
            pressed = true;
        }
    });
    cancel.start(0);
    build();
    cancel.stop();
    return pressed;
}

struct Moment {
    const char* what;
    std::function<bool(TProgressDialog&)> when;
};

const Moment moments[] = {
    {"as soon as the build shows its progress", [](TProgressDialog&) { return true; }},
    {"at a tenth of the points", [](TProgressDialog& d) { return d.GetPercent() >= 10; }},
    {"past half of the points", [](TProgressDialog& d) { return d.GetPercent() >= 60; }},
};

std::vector<std::string> listRows(TWindow& page, int id) {
    auto* list = dynamic_cast<TListBox*>(page.ChildWithId(id));
    std::vector<std::string> texts;
    for (int i = 0; list && i < list->GetCount(); ++i)
        texts.push_back(list->GetString(i));
    return texts;
}

std::vector<std::string> noteTexts(const GraphData& graph) {
    std::vector<std::string> texts;
    for (const GraphNote* note = graph.Notes.gethead(); note; note = note->next)
        texts.push_back(note->text.value_or("") + " @" + std::to_string(note->index));
    return texts;
}

} // namespace

// The number of points raised on the Variables page and applied, as a user does, with the
// build cancelled at several moments: the window keeps the graph it showed before the
// Apply, the page its lists, and the sheet its change to apply; a build let run to its end
// shows the new graph.
TEST_F(GraphSetup, ACancelledBuildLeavesTheGraphAndTheVariablesPageAsBefore) {
    addGraphOfFunctions();
    ASSERT_TRUE(functions().AddFunction("f[x] = x^2"));
    TGraphSetupSheet& sheet = *document().GetGraphSetupPropertySheet();
    ASSERT_TRUE(sheet.SelectPageId(qv::graphsetup::VariablesPage));
    temp().SetFooter("f[x] from 1 to 10", true);
    ASSERT_TRUE(sheet.SelectPageId(qv::graphsetup::GraphsPage));
    ASSERT_TRUE(graphs().BuildGraph());
    ASSERT_TRUE(sheet.Apply());
    // A label on the point at x = 1.375, which a graph of more points moves: the build
    // deletes it as it computes that point.
    ASSERT_GE(window().Add2DTextArea(" (1.375 , 1.890625) ", 0, 1, true), 0);
    const Points before = points(0);
    ASSERT_EQ(before.size(), 25u);
    const std::string caption = document().GetFrame()->GetCaption();
    const std::vector<std::string> notesBefore = noteTexts(temp());
    ASSERT_EQ(notesBefore.size(), 1u);
    const int areasBefore = window().GetTextAreaCount();

    ASSERT_TRUE(sheet.SelectPageId(qv::graphsetup::VariablesPage));
    TGraphVariablesPage& page = variables();
    const std::vector<std::string> functionRows = listRows(page, 24651),
                                   commonRows = listRows(page, 24652);
    ASSERT_EQ(functionRows, std::vector<std::string>{"f[x] = x^2"});
    ASSERT_EQ(commonRows, std::vector<std::string>{"x"});
    auto typePoints = [&](const char* count) {
        QWidget* points = page.ChildWithId(qv::ctl::setupvariables::XPoints)->GetHandle();
        QApplication::setActiveWindow(points->window());
        points->setFocus();
        QApplication::processEvents();
        typeInto(page, qv::ctl::setupvariables::XPoints, count);
        page.ChildWithId(qv::ctl::setupvariables::XLow)->GetHandle()->setFocus();
        QApplication::processEvents();
    };
    typePoints("2000000");
    ASSERT_EQ(temp().XAxisVariable->points, 2000000);

    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        script.messages.clear();
        EXPECT_TRUE(cancelWhen(*app, moment.when, [&] { sheet.Apply(); }));
        QApplication::processEvents();
        EXPECT_EQ(app->GetProgressDialog(), nullptr);
        EXPECT_EQ(script.messages, std::vector<std::string>());
        ASSERT_TRUE(window().IsActiveGraph());
        EXPECT_EQ(points(0), before);
        EXPECT_EQ(footer(window().GetChart2D()->GetChart()), "f[x] from 1 to 10");
        EXPECT_EQ(document().GetFrame()->GetCaption(), caption);
        EXPECT_EQ(noteTexts(temp()), notesBefore);
        EXPECT_EQ(window().GetTextAreaCount(), areasBefore);
        EXPECT_TRUE(page.IsWindowEnabled());
        EXPECT_EQ(listRows(page, 24651), functionRows);
        EXPECT_EQ(listRows(page, 24652), commonRows);
        // The graph still asks to be built with the points typed, and the sheet to be
        // applied: the document's graph keeps its points.
        EXPECT_TRUE(temp().FuncsChanged);
        EXPECT_TRUE(sheet.IsApplyEnabled());
        EXPECT_EQ(document().GetCurrentGraph()->XAxisVariable->points, 25);
    }

    typePoints("300");
    ASSERT_TRUE(sheet.Apply());
    EXPECT_EQ(points(0).size(), 300u);
    EXPECT_EQ(document().GetCurrentGraph()->XAxisVariable->points, 300);
    EXPECT_FALSE(sheet.IsApplyEnabled());
    EXPECT_EQ(listRows(page, 24651), functionRows);
}

// A 3-D graph and a graph file shown before: Cancel while a larger surface is computed shows
// them again as they were; a window that showed nothing shows nothing.
TEST_F(GraphTest, ACancelledBuildShowsAgainWhatTheWindowShowedBefore) {
    GraphData& surface = addSurface();
    show(surface);
    ASSERT_TRUE(window().ShowsChart3D());
    Xrt3dGridInfo grid{};
    Xrt3dGetGridInfo(window().Get3DData(), &grid);
    const int rowsBefore = grid.rows, columnsBefore = grid.columns;
    double corner = 0;
    Xrt3dGetGridValue(window().Get3DData(), 2, 1, &corner);
    ASSERT_EQ(corner, 3); // s[2,1] = 2*1 + 1

    GraphData& large = addGraph("Large");
    addFunction(large, "s[x,z]");
    setX(large, "x", 0, 1, 1000);
    setZ(large, "z", 0, 1, 1000);
    EXPECT_TRUE(cancelWhen(
        *app, [](TProgressDialog& d) { return d.GetPercent() >= 20; },
        [&] { document().GraphFunctions(&large, false); }));
    ASSERT_TRUE(window().ShowsChart3D());
    EXPECT_EQ(window().GetGraphData(), &surface);
    Xrt3dGetGridInfo(window().Get3DData(), &grid);
    EXPECT_EQ(grid.rows, rowsBefore);
    EXPECT_EQ(grid.columns, columnsBefore);
    Xrt3dGetGridValue(window().Get3DData(), 2, 1, &corner);
    EXPECT_EQ(corner, 3);

    // Nothing shown before: nothing shown after.
    window().ClearGraph();
    EXPECT_TRUE(cancelWhen(
        *app, [](TProgressDialog& d) { return d.GetPercent() >= 20; },
        [&] { document().GraphFunctions(&large, false); }));
    EXPECT_FALSE(window().IsActiveGraph());
}

// A small graph built where a graph of many points shows, cancelled as soon as its progress
// shows: the chart shown is drawn once, when it is first shown. Neither the build, which
// sets it aside and shows its progress over it, nor Cancel, which shows it again, draws all
// its points again (a picture of it shows instead).
TEST_F(GraphTest, ACancelledBuildAfterALargeGraphDoesNotDrawItAgain) {
    enterLine("f[x] = x^2");
    GraphData& large = addGraph("Large");
    addFunction(large, "f[x]");
    setX(large, "x", 0, 1, xrt::ChartObject::ValuesWorthAPicture);
    show(large);
    const XrtHandle chart = window().GetChart2D()->GetChart();
    const xrt::ChartObject& shown = *xrt::HandleTable::instance().find<xrt::ChartObject>(chart);
    XrtGetWidget(chart)->grab();
    const qint64 picture = shown.keptPicture.cacheKey();
    ASSERT_FALSE(shown.keptPicture.isNull());

    GraphData& small = addGraph("Small");
    addFunction(small, "f[x]");
    setX(small, "x", 0, 1, 200);
    bool drawnWhileBuilding = true;
    EXPECT_TRUE(cancelWhen(
        *app,
        [&](TProgressDialog&) {
            drawnWhileBuilding = shown.keptPicture.cacheKey() != picture;
            return true;
        },
        [&] { document().GraphFunctions(&small, false); }));
    EXPECT_FALSE(drawnWhileBuilding);
    QApplication::processEvents();
    ASSERT_EQ(window().GetGraphData(), &large);
    ASSERT_EQ(window().GetChart2D()->GetChart(), chart);
    XrtGetWidget(chart)->grab();
    EXPECT_EQ(shown.keptPicture.cacheKey(), picture);
}
