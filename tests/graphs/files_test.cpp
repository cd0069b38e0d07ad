// Graph files: a chart saved with its attribute section opens again as a file graph with
// the same data and look; wrong file kinds are refused.
#include "platform/chart/chartgeometry.h"
#include "platform/win/profile/filestore.h"
#include "resources/commandids.h"
#include "shell/progressdialog.h"
#include "tests/graphs/graphfixture.h"
#include "tests/support/encodedfiles.h"
#include "tests/support/savedtexts.h"

#include <QAbstractButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

namespace {

// A graph file of `sets` data sets of one point each, set s labelled "series s+1" but
// every tenth, which has no label.
std::string manySetsFile(int sets) {
    std::string text =
        "QuarvelChartData 2\r\nlayout 2\r\nhole 1e+308\r\nsets " + std::to_string(sets) + "\r\n";
    for (int s = 0; s < sets; ++s)
        text += "set " + std::to_string(s) + " 1\r\n" + std::to_string(s) + " " +
                std::to_string(s % 7) + "\r\n";
    text += "end\r\n[Many]\r\nType=1\r\nNumDataSets=" + std::to_string(sets) + "\r\n";
    for (int n = 1; n <= sets; ++n)
        if (n % 10 != 0)
            text += "SetLabel" + std::to_string(n) + "=series " + std::to_string(n) + "\r\n";
    return text;
}

// A graph file of one data set of as many points as the chart draws in four slices.
std::string slicesFile() {
    const int count = 4 * xrt::ChartGeometry::pointsPerSlice;
    std::string text = "QuarvelChartData 2\r\nlayout 2\r\nhole 1e+308\r\nsets 1\r\nset 0 " +
                       std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i)
        text += std::to_string(i % 2) + " " + std::to_string(i) + "\r\n";
    return text + "end\r\n[Large]\r\nType=1\r\nNumDataSets=1\r\n";
}

// Runs `open` with the Cancel of the progress dialog pressed as soon as the dialog is up
// and `when` holds.
template <class App>
void withCancelAtOnce(
    App& app, const std::function<void()>& open,
    const std::function<bool()>& when = [] { return true; }) {
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (TProgressDialog* dialog = app.GetProgressDialog(); dialog && when()) {
            qobject_cast<QAbstractButton*>(dialog->GetDlgItem(TProgressDialog::IdCancel))->click();
            cancel.stop();
        }
    });
    cancel.start(0);
    open();
    cancel.stop();
}

std::string chartText(XrtHandle chart, int id) {
    const char* value = nullptr;
    XrtGetValues(chart, id, &value, 0);
    return value ? value : "";
}

std::string header(XrtHandle chart, bool threeD) {
    const char* const* lines = nullptr;
    if (threeD)
        Xrt3dGetValues(chart, xrt3d::HeaderStrings, &lines, 0);
    else
        XrtGetValues(chart, xrt2d::HeaderStrings, &lines, 0);
    return lines && lines[0] ? lines[0] : "";
}

} // namespace

TEST_F(GraphTest, ATwoDimensionalGraphSavedOpensAgainWithItsDataAndLook) {
    enterLine("f[x] = 3*x");
    GraphData& graph = addGraph("Line");
    addFunction(graph, "f[x]");
    setX(graph, "x", 0, 2, 3);
    graph.SetHeader("First line\r\nsecond line", true);
    graph.SetXAxisTitle("time", true);
    graph.Functions.items[0]->label = "three x";
    graph.Depth = 30;
    graph.BackgroundColor = RGB(1, 2, 3);
    graph.DefaultRotation = 33;
    graph.ShowGridLines = 0;
    graph.Type = xrt2d::Line;
    show(graph);
    const Points before = points(0);

    const std::string path = scratch.path("line.g2d");
    script.then(choose(path));
    window().CmSaveGraph();
    IniFile file(path);
    EXPECT_EQ(file.GetString("Line", "DefaultRotation", ""), "33");
    EXPECT_EQ(file.GetString("Line", "SetLabel1", ""), "three x");

    document().GraphFunctions(path.c_str(), false);
    TGraphWindow& opened = window();
    ASSERT_TRUE(opened.IsActiveGraph());
    EXPECT_EQ(opened.GetGraphData(), nullptr);
    EXPECT_EQ(points(0), before);
    const XrtHandle chart = opened.GetChart2D()->GetChart();
    EXPECT_EQ(header(chart, false), "First line");
    EXPECT_EQ(std::string(XrtGetNthSetLabel(chart, 0)), "three x");
    int depth = 0, background = 0, grid = 0, type = 0;
    XrtGetValues(chart, xrt2d::Depth, &depth, xrt2d::Background, &background, xrt2d::XGridShown,
                 &grid, xrt2d::Type, &type, 0);
    EXPECT_EQ(depth, 30);
    EXPECT_EQ(background, static_cast<int>(RGB(1, 2, 3)));
    EXPECT_EQ(grid, 1); // not kept in the file
    EXPECT_EQ(type, xrt2d::Line);
    EXPECT_EQ(caption(0), path); // as it is: in capitals it would name another file

    // Saved again as a file graph, the defaults are the fixed ones.
    const std::string again = scratch.path("again.g2d");
    script.then(choose(again));
    opened.CmSaveGraph();
    EXPECT_EQ(IniFile(again).GetString("Line", "DefaultRotation", ""), "10");
}

TEST_F(GraphTest, AThreeDimensionalGraphKeepsItsViewAndColoursInItsFile) {
    enterLine("s[x,z] = x - z");
    GraphData& graph = addGraph("Saddle");
    addFunction(graph, "s[x,z]");
    setX(graph, "x", 0, 1, 4);
    setZ(graph, "z", 0, 1, 4);
    graph.XRotation = 40;
    graph.DefaultScale = 0.5f;
    graph.GraphForegroundColor = RGB(9, 8, 7);
    graph.SetHeader("Saddle head", true);
    show(graph);

    const std::string path = scratch.path("saddle.G3D");
    script.then(choose(path));
    window().CmSaveGraph();
    document().GraphFunctions(path.c_str(), false);
    const XrtHandle chart = window().GetChart3D()->GetChart();
    double rotation = 0;
    int foreground = 0;
    Xrt3dGetValues(chart, xrt3d::XRotation, &rotation, xrt3d::GraphForeground, &foreground, 0);
    EXPECT_DOUBLE_EQ(rotation, 40);
    EXPECT_EQ(foreground, static_cast<int>(RGB(9, 8, 7)));
    EXPECT_EQ(header(chart, true), "Saddle head");
    // Set Default restores the default orientation kept in the file.
    window().CmSetDefaultOrientation();
    double scale = 0;
    Xrt3dGetValues(chart, xrt3d::Scale, &scale, 0);
    EXPECT_DOUBLE_EQ(scale, 0.5);

    // A view no chart can draw takes the defaults, named in one notice.
    IniFile(path).WriteString("Saddle", "PerspectiveDepth", "inf");
    IniFile(path).WriteString("Saddle", "Scale", "-1");
    IniFile(path).WriteString("Saddle", "DefaultXRotation", "nan");
    script.messages.clear();
    script.answer(IDOK);
    document().GraphFunctions(path.c_str(), false);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find(
                  "\n\n[Saddle] PerspectiveDepth=inf cannot be right; the default 20.000 is used."
                  "\n[Saddle] Scale=-1 cannot be right; the default 1.000 is used."
                  "\n[Saddle] DefaultXRotation=nan cannot be right; the default 25.000 is used."),
              std::string::npos)
        << script.messages[0];
    const XrtHandle reopened = window().GetChart3D()->GetChart();
    double depth = 0;
    Xrt3dGetValues(reopened, xrt3d::PerspectiveDepth, &depth, xrt3d::Scale, &scale,
                   xrt3d::XRotation, &rotation, 0);
    EXPECT_DOUBLE_EQ(depth, 20);
    EXPECT_DOUBLE_EQ(scale, 1);
    EXPECT_DOUBLE_EQ(rotation, 40) << "a value within the view's range is kept";
}

TEST_F(GraphTest, FilesOfOtherKindsAreRefusedAndMissingColoursTakeTheSettings) {
    GraphData& graph = addGraph("Points");
    addPoints(graph, "data", {"1", "2"}, {"3", "4"});
    show(graph);
    const std::string text = scratch.path("notes.txt");
    std::ofstream(text) << "plain text\n";
    script.then(choose(text)).answer(IDOK);
    window().CmOpenGraph();
    EXPECT_EQ(script.messages.back().rfind("You have selected a file type", 0), 0u);
    EXPECT_TRUE(window().IsActiveGraph()); // the chart shown stays

    script.answer(IDOK);
    window().UpdateGraph(text.c_str(), false);
    EXPECT_EQ(script.messages.back().rfind("You must select a valid Quarvel graph file", 0), 0u);

    // A graph file without colour keys takes the settings' default colours.
    const std::string path = scratch.path("bare.g2d");
    script.then(choose(path));
    document().GraphFunctions(&graph, false);
    window().CmSaveGraph();
    qv::win::deleteProfileKey(path, "Points", "BackgroundColor");
    IniFile(settingsPath()).WriteString("Graph Default Colors", "Background", "5,6,7");
    document().GraphFunctions(path.c_str(), false);
    int background = 0;
    XrtGetValues(window().GetChart2D()->GetChart(), xrt2d::Background, &background, 0);
    EXPECT_EQ(background, static_cast<int>(RGB(5, 6, 7)));
}

// A view value of a graph file outside what the view holds takes its default, and every
// such value is named in the one notice of the opening; the chart never gets it.
TEST_F(GraphTest, DamagedViewValuesOfAGraphFileTakeTheirDefaultsInOneNotice) {
    GraphData& graph = addGraph("View");
    addPoints(graph, "data", {"1", "2", "3"}, {"3", "4", "2"});
    show(graph);
    const std::string path = scratch.path("view.g2d");
    script.then(choose(path));
    window().CmSaveGraph();

    struct Damage {
        const char* key;
        const char* value;
        int used; // the default the reading takes
    };
    const Damage damages[] = {
        // in the order of the reading
        {"NumDataSets", "2147483647", 1}, {"Depth", "2147483647", 20},
        {"MarginBottom2D", "10001", 75},  {"MarginLeft2D", "-2147483648", 67},
        {"DefaultDepth", "-1", 20},       {"DefaultMarginTop2D", "99999", 16},
    };
    std::string lines;
    for (const Damage& damage : damages) {
        IniFile(path).WriteString("View", damage.key, damage.value);
        lines += (lines.empty() ? "" : "\n") + std::string("[View] ") + damage.key + "=" +
                 damage.value + " cannot be right; the default " + std::to_string(damage.used) +
                 " is used.";
    }
    script.messages.clear();
    script.answer(IDOK);
    document().GraphFunctions(path.c_str(), false);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("\n\n" + lines), std::string::npos) << script.messages[0];
    const XrtHandle chart = window().GetChart2D()->GetChart();
    int depth = 0, left = 0, bottom = 0;
    XrtGetValues(chart, xrt2d::Depth, &depth, xrt2d::MarginLeft, &left, xrt2d::MarginBottom,
                 &bottom, 0);
    EXPECT_EQ(depth, 20);
    EXPECT_EQ(left, 67);
    EXPECT_EQ(bottom, 75);
    EXPECT_EQ(std::string(XrtGetNthSetLabel(chart, 0)), "data");
    // The view commands restore the defaults within bounds too, and step no further out.
    window().CmSetDefaultOrientation();
    int top = 0;
    XrtGetValues(chart, xrt2d::Depth, &depth, xrt2d::MarginTop, &top, 0);
    EXPECT_EQ(depth, 20);
    EXPECT_EQ(top, 16);
    IniFile(path).WriteInt("View", "DefaultMarginTop2D", GraphData::WidestMargin - 10);
    window().CmSetDefaultMargin();
    window().CmIncreaseMargin();
    XrtGetValues(chart, xrt2d::MarginTop, &top, 0);
    EXPECT_EQ(top, GraphData::WidestMargin);
}

// Graph > Open Graph From File with a file that is no graph file, whatever its name says:
// a notice names it, and the window keeps the graph it shows.
TEST_F(GraphTest, AFileThatIsNoGraphFileIsNamedAndTheGraphShownStays) {
    GraphData& graph = addGraph("Kept");
    addPoints(graph, "data", {"1", "2"}, {"3", "4"});
    show(graph);
    const Points before = points(0);
    std::string noise(4096, '\0');
    std::mt19937 random(59);
    for (char& byte : noise)
        byte = static_cast<char>(random());
    const struct {
        const char* name;
        std::string content;
    } files[] = {
        {"nonsense.g2d", "These are words, not a graph.\r\n[Words]\r\nHeader=none\r\n"},
        {"noise.g2d", noise},
        {"noise.g3d", noise},
        {"empty.g3d", ""},
        {"cut.g2d", "QuarvelChartData 2\r\nlayout 1\r\nhole 1e308\r\nsets 1\r\nset 0 3\r\n0 1\r\n"},
    };
    for (const auto& file : files) {
        const std::string path = scratch.path(file.name);
        std::ofstream(path, std::ios::binary) << file.content;
        script.messages.clear();
        script.then(choose(path)).answer(IDOK);
        window().CmOpenGraph();
        ASSERT_EQ(script.messages.size(), 1u) << file.name;
        EXPECT_EQ(
            script.messages[0].rfind("The file \"" + path + "\" is not a Quarvel graph file", 0),
            0u)
            << script.messages[0];
        EXPECT_EQ(window().GetGraphData(), &graph) << file.name;
        EXPECT_TRUE(window().GetGraphFilePath().empty()) << file.name;
        EXPECT_EQ(points(0), before) << file.name;
    }
}

// A graph file of many data sets gives each set its label; Cancel pressed while it is read
// leaves the graph shown as it was.
TEST_F(GraphTest, AGraphFileOfManySetsLabelsEachAndCancelKeepsTheGraphShown) {
    const int sets = 3000;
    const std::string path = scratch.path("many.g2d");
    std::ofstream(path, std::ios::binary) << manySetsFile(sets);
    document().GraphFunctions(path.c_str(), false);
    ASSERT_TRUE(window().IsActiveGraph());
    const XrtHandle chart = window().GetChart2D()->GetChart();
    EXPECT_EQ(XrtDataGetNSets(window().Get2DData()), sets);
    for (int set : {0, 8, 9, 1500, 2998, 2999}) {
        const char* label = XrtGetNthSetLabel(chart, set);
        EXPECT_EQ(std::string(label ? label : ""),
                  (set + 1) % 10 == 0 ? "" : "series " + std::to_string(set + 1))
            << set;
    }

    GraphData& graph = addGraph("Kept");
    addPoints(graph, "data", {"1", "2"}, {"3", "4"});
    show(graph);
    const Points before = points(0);
    script.messages.clear();
    withCancelAtOnce(*app, [&] { document().GraphFunctions(path.c_str(), false); });
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
    EXPECT_EQ(window().GetGraphData(), &graph);
    EXPECT_EQ(points(0), before);
}

// The first drawing of a large graph file is made while the progress dialog is up: a
// Cancel pressed while it is drawn stops the opening, and the graph shown before is shown
// again, its file commands usable; without Cancel the graph is shown from that drawing.
TEST_F(GraphTest, CancelWhileALargeGraphFileIsDrawnStopsTheOpening) {
    GraphData& graph = addGraph("Kept");
    addPoints(graph, "data", {"1", "2"}, {"3", "4"});
    show(graph);
    const Points before = points(0);
    const std::string path = scratch.path("large.g2d");
    std::ofstream(path, std::ios::binary) << slicesFile();
    bool cancelled = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        TProgressDialog* dialog = app->GetProgressDialog();
        if (dialog && dialog->GetText() == "Generating Graph!" && !cancelled) {
            qobject_cast<QAbstractButton*>(dialog->GetDlgItem(TProgressDialog::IdCancel))->click();
            cancelled = true;
        }
    });
    cancel.start(0);
    document().GraphFunctions(path.c_str(), false);
    cancel.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
    ASSERT_TRUE(window().IsActiveGraph()) << "Open Graph From File and Save Graph To File";
    EXPECT_EQ(window().GetGraphData(), &graph);
    EXPECT_TRUE(window().GetGraphFilePath().empty());
    EXPECT_EQ(points(0), before);

    document().GraphFunctions(path.c_str(), false);
    ASSERT_TRUE(window().IsActiveGraph());
    EXPECT_EQ(XrtDataGetNPoints(window().Get2DData(), 0), 4 * xrt::ChartGeometry::pointsPerSlice);
}

// Cancel pressed while a large graph file is still being read stops the reading itself:
// the file, damaged at its very end, is never read that far, so no notice comes, and
// the graph shown stays.
TEST_F(GraphTest, CancelWhileALargeGraphFileIsReadStopsTheReading) {
    GraphData& graph = addGraph("Kept");
    addPoints(graph, "data", {"1", "2"}, {"3", "4"});
    show(graph);
    const Points before = points(0);
    const std::string path = scratch.path("damaged.g2d");
    {
        std::ofstream file(path, std::ios::binary);
        const int count = 200000;
        file << "QuarvelChartData 2\r\nlayout 2\r\nhole 1e+308\r\nsets 1\r\nset 0 " << count
             << "\r\n";
        for (int i = 0; i < count - 1; ++i)
            file << (i % 2) << " " << i << "\r\n";
        file << "no number\r\nend\r\n[Damaged]\r\nType=1\r\n";
    }
    script.messages.clear();
    withCancelAtOnce(*app, [&] { document().GraphFunctions(path.c_str(), false); });
    EXPECT_EQ(script.messages, std::vector<std::string>());
    EXPECT_EQ(app->GetProgressDialog(), nullptr);
    EXPECT_EQ(window().GetGraphData(), &graph);
    EXPECT_EQ(points(0), before);

    // Without Cancel, the damage is named with its line.
    script.answer(IDOK);
    document().GraphFunctions(path.c_str(), false);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("(line 200005: expected two numbers)"), std::string::npos)
        << script.messages[0];
}

// Cancel pressed while a graph file of tens of megabytes is read from disk and decoded, or
// while its attribute section is read, stops the opening there: the file, not a graph file
// at its first line, gives no notice, and the graph shown stays.
TEST_F(GraphTest, CancelWhileALargeGraphFileIsReadAndDecodedStopsTheOpening) {
    GraphData& graph = addGraph("Kept");
    addPoints(graph, "data", {"1", "2"}, {"3", "4"});
    show(graph);
    const Points before = points(0);
    const auto write = [this](const std::string& name, std::string_view first, int count) {
        const std::string path = scratch.path(name);
        std::ofstream file(path, std::ios::binary);
        file << first << "\r\nlayout 2\r\nhole 1e+308\r\nsets 1\r\nset 0 " << count << "\r\n";
        for (int i = 0; i < count; ++i)
            file << (i % 2) << " " << i << ".25\r\n";
        file << "end\r\n[Large]\r\nType=1\r\nNumDataSets=1\r\n";
        return path;
    };
    const std::string damaged = write("damaged.g2d", "QuarvelChartData 999", 2'000'000);
    ASSERT_GT(std::filesystem::file_size(damaged), 20'000'000u);
    // A surface: its file graph is made from the attributes once they are read.
    const std::string surface = scratch.path("surface.g3d");
    {
        const int size = 700;
        std::ofstream file(surface, std::ios::binary);
        file << "QuarvelChartGrid 1\r\nkind 1\r\nhole 1e+308\r\nsize " << size << " " << size
             << "\r\nxgrid 0 1\r\nygrid 0 1\r\n";
        for (int r = 0; r < size; ++r) {
            file << "row";
            for (int c = 0; c < size; ++c)
                file << " " << (r + c) % 97;
            file << "\r\n";
        }
        file << "end\r\n[Surface]\r\nHeader=large\r\n";
    }
    std::uint64_t readings = 0; // before the case
    struct Case {
        const char* what;
        std::string path;
        std::function<bool()> when;
        std::uint64_t readings; // of the file, when Cancel was pressed
    } cases[] = {
        {"while the file is read", damaged, [] { return true; }, 1},
        // The data are read (the first reading) when the attributes are (the second).
        {"while its attributes are read", surface,
         [&readings] { return qv::win::wholeFileReadCount() >= readings + 2; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.messages.clear();
        readings = qv::win::wholeFileReadCount();
        withCancelAtOnce(
            *app, [&] { document().GraphFunctions(c.path.c_str(), false); }, c.when);
        EXPECT_EQ(qv::win::wholeFileReadCount() - readings, c.readings);
        EXPECT_EQ(script.messages, std::vector<std::string>());
        EXPECT_EQ(app->GetProgressDialog(), nullptr);
        ASSERT_TRUE(window().IsActiveGraph()) << "Open Graph From File and Save Graph To File";
        EXPECT_EQ(window().GetGraphData(), &graph);
        EXPECT_EQ(points(0), before);
    }

    // Without Cancel, the damaged file is named as not of this version.
    script.answer(IDOK);
    document().GraphFunctions(damaged.c_str(), false);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("(line 1: not a"), std::string::npos) << script.messages[0];
}

// Whether the graph window's command `id` is enabled, as its menu item would be.
bool commandEnabled(TWindow& window, int id) {
    TCommandEnabler enabler(id);
    window.RouteCommandEnable(enabler);
    return enabler.Enabled;
}

// Cancel at any moment of the opening of a graph file leaves the graph window as it was:
// the chart built from the copy that Graph Setup edits (what F9 and Build Graph show,
// which is no graph of the document's list), its points, the frame's caption with the
// graph's name, and the file commands usable.
TEST_F(GraphTest, CancelAtAnyMomentOfAnOpeningLeavesTheGraphEditedInGraphSetupShown) {
    GraphData& graph = addGraph("Kept");
    addPoints(graph, "data", {"1", "2"}, {"3", "4"});
    ASSERT_TRUE(document().LoadTempGraph());
    GraphData* copy = document().GetTempGraph();
    ASSERT_NE(copy, nullptr);
    show(*copy);
    ASSERT_EQ(window().GetGraphData(), copy);
    const Points before = points(0);
    const std::string caption = document().GetFrame()->GetCaption();
    ASSERT_NE(caption.find("Kept"), std::string::npos) << caption;

    // One data set of many points, drawn in several slices: read, then drawn ahead.
    const std::string large = scratch.path("large.g2d");
    std::ofstream(large, std::ios::binary) << slicesFile();
    const std::string many = scratch.path("many.g2d");
    std::ofstream(many, std::ios::binary) << manySetsFile(3000);
    const auto progressText = [this] {
        TProgressDialog* dialog = app->GetProgressDialog();
        return dialog ? dialog->GetText() : std::string();
    };
    const struct {
        const char* what;
        std::string path;
        std::function<bool()> when;
        // Readings of the file when it was stopped while its data were read: only that one.
        std::optional<std::uint64_t> readings;
    } cases[] = {
        {"while the data are read", large, [] { return true; }, 1},
        {"while the set labels are read", many,
         [this] {
             TProgressDialog* dialog = app->GetProgressDialog();
             return dialog && dialog->GetPercent() > 0 && dialog->GetPercent() < 100;
         },
         std::nullopt},
        {"while the chart is drawn", large,
         [&progressText] { return progressText() == "Generating Graph!"; }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        script.messages.clear();
        const std::uint64_t readings = qv::win::wholeFileReadCount();
        bool asked = false;
        withCancelAtOnce(
            *app, [&] { document().GraphFunctions(c.path.c_str(), false); },
            [&] { return asked = c.when(); });
        if (c.readings) {
            EXPECT_EQ(qv::win::wholeFileReadCount() - readings, *c.readings);
        }
        EXPECT_TRUE(asked) << "Cancel was pressed";
        EXPECT_EQ(script.messages, std::vector<std::string>());
        EXPECT_EQ(app->GetProgressDialog(), nullptr);
        ASSERT_TRUE(window().IsActiveGraph());
        EXPECT_EQ(window().GetGraphData(), copy);
        EXPECT_TRUE(window().GetGraphFilePath().empty());
        EXPECT_EQ(points(0), before);
        EXPECT_EQ(document().GetFrame()->GetCaption(), caption);
        for (int command : {qv::cmd::OpenGraphFile, qv::cmd::SaveGraphFile, qv::cmd::CopyGraph,
                            qv::cmd::PrintGraph})
            EXPECT_TRUE(commandEnabled(window(), command)) << command;
    }
}

// A graph file that another editor saved, in any encoding and with any line ends, opens
// with its data, title and labels, without a notice; saved again it opens the same.
TEST_F(GraphTest, EveryEncodingAndLineEndOpensTheSameGraphFile) {
    const std::string text = "QuarvelChartData 2\nlayout 2\nhole 1e+308\nsets 1\nset 0 3\n"
                             "0 1.5\n1 2.25\n2 -3\nend\n"
                             "[Gr\xc3\xb6\xc3\x9f"
                             "e]\nHeader=25\xc2\xb0 \xe2\x82\xac\nType=1\nNumDataSets=1\n"
                             "SetLabel1=Fl\xc3\xa4"
                             "che\n";
    const Points expected = {{0, 1.5}, {1, 2.25}, {2, -3}};
    int round = 0;
    for (const encodedfiles::Form& form : encodedfiles::AllForms()) {
        SCOPED_TRACE(form.name);
        ++round;
        const std::string path = scratch.path("encoded.g2d");
        ASSERT_EQ(qv::win::replaceFileContent(path, encodedfiles::Encoded(text, form)), 0);
        script.messages.clear();
        document().GraphFunctions(path.c_str(), false);
        EXPECT_EQ(script.messages, std::vector<std::string>());
        ASSERT_TRUE(window().IsActiveGraph());
        EXPECT_EQ(points(0), expected);
        const XrtHandle chart = window().GetChart2D()->GetChart();
        EXPECT_EQ(header(chart, false), "25\xc2\xb0 \xe2\x82\xac");
        EXPECT_EQ(chartText(chart, xrt2d::Name), "Gr\xc3\xb6\xc3\x9f"
                                                 "e");
        EXPECT_EQ(std::string(XrtGetNthSetLabel(chart, 0)), "Fl\xc3\xa4"
                                                            "che");

        // A name of its own each round: saving over the last round's file would ask first.
        const std::string again = scratch.path("again" + std::to_string(round) + ".g2d");
        script.then(choose(again));
        window().CmSaveGraph();
        document().GraphFunctions(again.c_str(), false);
        EXPECT_EQ(script.messages, std::vector<std::string>());
        ASSERT_TRUE(window().IsActiveGraph());
        EXPECT_EQ(points(0), expected);
        EXPECT_EQ(std::string(XrtGetNthSetLabel(window().GetChart2D()->GetChart(), 0)), "Fl\xc3\xa4"
                                                                                        "che");
    }
}

// A graph type beyond the chart's is named in the repaired notice, and the section by the
// graph's own name, not as its header holds it.
TEST_F(GraphTest, ATypeOutOfRangeIsNamedUnderTheGraphsOwnName) {
    const std::string path = scratch.path("type.g2d");
    ASSERT_EQ(qv::win::replaceFileContent(
                  path, "QuarvelChartData 2\r\nlayout 2\r\nhole 1e+308\r\nsets 1\r\n"
                        "set 0 2\r\n0 1\r\n1 2\r\nend\r\n[\\a\\5Db]\r\nType=99\r\n"
                        "NumDataSets=1\r\n"),
              0);
    script.messages.clear();
    script.answer(IDOK);
    document().GraphFunctions(path.c_str(), false);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_NE(script.messages[0].find("\n\n[a]b] Type=99 cannot be right; the default 1 is used."),
              std::string::npos)
        << script.messages[0];
    ASSERT_TRUE(window().IsActiveGraph());
    int type = 0;
    XrtGetValues(window().GetChart2D()->GetChart(), xrt2d::Type, &type, 0);
    EXPECT_EQ(type, xrt2d::Plot);
}

// The titles and labels of a graph file read back whole and as they were: a header of 211
// characters (once cut to 127), blanks at the ends of a footer (once trimmed), and
// generated texts holding what the INI lines treat specially. The file saved from the
// opened graph opens and saves again to the same bytes.
TEST_F(GraphTest, TitlesAndLabelsOfAGraphFileReadBackAsTheyWere) {
    enterLine("f[x] = 3*x");
    SavedTexts texts;
    struct Texts {
        std::string header, footer, xTitle, yTitle, label, name;
    };
    // The graph's name names the file's section: one with "]" or blanks at its ends was
    // cut or trimmed in the header.
    std::vector<Texts> rounds = {{std::string(200, 'h') + " 211 chars", "  padded footer  ",
                                  "x = [time]", "\"quoted\"", "; not a comment", "Titles"},
                                 {"h", "f", "x", "y", "l", "a]b"},
                                 {"h", "f", "x", "y", "l", "  padded name  "},
                                 {"h", "f", "x", "y", "l", "\\20 escaped]"},
                                 {"h", "f", "x", "y", "l", "[in brackets]"}};
    for (int round = 0; round < 12; ++round)
        rounds.push_back({texts.Text(40, true), texts.Text(40, true), texts.Text(20, true),
                          texts.Text(20, true), texts.Text(20, true), texts.Name(12)});
    int round = 0;
    for (const Texts& t : rounds) {
        GraphData& graph = addGraph(t.name.c_str());
        addFunction(graph, "f[x]");
        setX(graph, "x", 0, 2, 3);
        graph.SetHeader(t.header.c_str(), true);
        graph.SetFooter(t.footer.c_str(), true);
        graph.SetXAxisTitle(t.xTitle.c_str(), true);
        graph.SetYAxisTitle(t.yTitle.c_str(), true);
        graph.Functions.items[0]->label = t.label;
        show(graph);
        const std::string path = scratch.path("titles" + std::to_string(round) + ".g2d");
        script.then(choose(path));
        window().CmSaveGraph();
        script.messages.clear();
        document().GraphFunctions(path.c_str(), false);
        EXPECT_EQ(script.messages, std::vector<std::string>()) << round;
        const XrtHandle chart = window().GetChart2D()->GetChart();
        EXPECT_EQ(header(chart, false), t.header) << round;
        EXPECT_EQ(footer(chart), t.footer) << round;
        EXPECT_EQ(chartText(chart, xrt2d::XAxisTitle), t.xTitle) << round;
        EXPECT_EQ(chartText(chart, xrt2d::YAxisTitle), t.yTitle) << round;
        const char* label = XrtGetNthSetLabel(chart, 0);
        EXPECT_EQ(std::string(label ? label : ""), t.label) << round;
        EXPECT_EQ(chartText(chart, xrt2d::Name), t.name) << round;
        if (round == 0) { // a plain name is written as it is
            EXPECT_NE(qv::win::readWholeFile(path).value_or("").find("\r\n[Titles]\r\n"),
                      std::string::npos);
        }

        const std::string again = scratch.path("again" + std::to_string(round) + ".g2d");
        const std::string third = scratch.path("third" + std::to_string(round) + ".g2d");
        script.then(choose(again));
        window().CmSaveGraph();
        document().GraphFunctions(again.c_str(), false);
        EXPECT_EQ(script.messages, std::vector<std::string>()) << round;
        script.then(choose(third));
        window().CmSaveGraph();
        EXPECT_EQ(qv::win::readWholeFile(third), qv::win::readWholeFile(again)) << round;
        document().GetGraphList().del(&graph);
        ++round;
    }
}

// Switches and numbers of a graph file that are no whole numbers, and colours whose parts
// are not three whole numbers from 0 to 255, take their defaults, named in the one notice
// of the opening (they once took the default, or a wrapped colour, without a word).
TEST_F(GraphTest, SwitchesAndColoursThatCannotBeRightAreNamedInTheNotice) {
    GraphData& graph = addGraph("Look");
    addPoints(graph, "data", {"1", "2", "3"}, {"3", "4", "2"});
    show(graph);
    const std::string path = scratch.path("look.g2d");
    script.then(choose(path));
    window().CmSaveGraph();
    const struct {
        const char* key;
        const char* value;
    } damages[] = {
        {"ShowGridLines", "yes"},
        {"XAxisLogarithmic", "1x"},
        {"Type", "abc"},
        {"BackgroundColor", "300,0,0"},
        {"LegendForegroundColor", "1,2"},
        {"HeaderForegroundColor", "-1,0,0"},
    };
    for (const auto& damage : damages)
        IniFile(path).WriteString("Look", damage.key, damage.value);
    script.messages.clear();
    script.answer(IDOK);
    document().GraphFunctions(path.c_str(), false);
    ASSERT_EQ(script.messages.size(), 1u);
    for (const auto& damage : damages)
        EXPECT_NE(script.messages[0].find("[Look] " + std::string(damage.key) + "=" + damage.value +
                                          " cannot be right; the default "),
                  std::string::npos)
            << damage.key << "\n"
            << script.messages[0];
    int grid = 0, background = 0;
    XrtGetValues(window().GetChart2D()->GetChart(), xrt2d::XGridShown, &grid, xrt2d::Background,
                 &background, 0);
    EXPECT_EQ(grid, 1);
    EXPECT_NE(background, static_cast<int>(RGB(44, 0, 0)));
}
