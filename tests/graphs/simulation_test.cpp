// A simulation lets messages run between its frames: commands that rebuild or clear the
// graph it plays may run meanwhile, and the simulation ends without touching what they
// freed, leaving the new chart as they made it. Whenever it stops, the chart shows the frame
// its data hold.
#include "tests/graphs/graphfixture.h"

#include "platform/chart/chartobject.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

// Runs `work` from the event loop at its next turn.
void postToLoop(std::function<void()> work) {
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

class SimulationTest : public GraphTest {
protected:
    SimulationTest() {
        enterLine("f[x] = x");
        enterLine("g[x] = 2*x");
        GraphData& family = addGraph("Family");
        addFunction(family, "f[x]");
        addFunction(family, "g[x]");
        setX(family, "x", 0, 2, 3);
        family.DataLayout = 1;
        show(family);
        window().UpdateGraph(&family, true);
        while (window().GetSimulationDelay() > 0)
            window().FasterSimulation();
    }
    GraphData& family() const { return *window().GetGraphData(); }
};

// A command run inside the simulation's loop, on the document and the graph it plays.
struct CommandDuringSimulation {
    const char* name;
    std::function<void(TZentorComLineWindow&, GraphData&)> run;
    bool chartRemains;
};

TEST_F(SimulationTest, ACommandThatDropsTheChartBetweenFramesEndsTheSimulation) {
    const std::vector<CommandDuringSimulation> commands = {
        {"a rebuild",
         [](TZentorComLineWindow& doc, GraphData& graph) {
             doc.GetGraphWindow()->UpdateGraph(&graph, false);
         },
         true},
        {"a rebuild with new frames",
         [](TZentorComLineWindow& doc, GraphData& graph) {
             doc.GetGraphWindow()->UpdateGraph(&graph, true);
         },
         true},
        {"the math window and the graph again",
         [](TZentorComLineWindow& doc, GraphData&) {
             doc.ToggleGraphWindow();
             doc.ToggleGraphWindow();
         },
         true},
        {"clearing the graph",
         [](TZentorComLineWindow& doc, GraphData&) { doc.GetGraphWindow()->ClearGraph(); }, false},
    };
    for (const CommandDuringSimulation& command : commands) {
        SCOPED_TRACE(command.name);
        window().UpdateGraph(&family(), true);
        ASSERT_TRUE(window().IsSimulationReady());
        app->SetStopFlag(false);
        bool ran = false;
        postToLoop([&] {
            command.run(document(), family());
            ran = true;
            // Ends a simulation that went on playing after the command: it would read
            // frames the command freed.
            postToLoop([this] { app->SetStopFlag(true); });
        });
        EXPECT_TRUE(window().RunSimulation());
        EXPECT_TRUE(ran);
        EXPECT_FALSE(app->GetStopFlag()) << "the simulation went on after its chart went";
        EXPECT_FALSE(window().IsSimulating());
        QApplication::processEvents();
        app->SetStopFlag(false);
        if (!command.chartRemains) {
            EXPECT_FALSE(window().IsActiveGraph());
            continue;
        }
        // The new chart holds both curves as the build made them, the last function first:
        // 2x, then x.
        ASSERT_TRUE(window().IsActiveGraph());
        ASSERT_EQ(XrtDataGetNSets(window().Get2DData()), 2);
        EXPECT_EQ(points(0), (Points{{0, 0}, {1, 2}, {2, 4}}));
        EXPECT_EQ(points(1), (Points{{0, 0}, {1, 1}, {2, 2}}));
    }
}

// What the screen shows of the chart: its widget's part of its window's picture. The widgets
// over it (the button that shows the math window) are painted out of it and of `drawn`.
std::pair<QImage, QImage> shownAndDrawn(QWidget* chart, QImage drawn) {
    auto* picture = dynamic_cast<QImage*>(chart->backingStore()->paintDevice());
    if (!picture)
        return {};
    const qreal scale = picture->devicePixelRatio();
    QWidget* window = chart->window();
    const QRect area(chart->mapTo(window, QPoint(0, 0)), chart->size());
    QImage shown = picture->copy(QRect(area.topLeft() * scale, area.size() * scale))
                       .convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(scale);
    drawn = drawn.convertToFormat(QImage::Format_RGB32);
    drawn.setDevicePixelRatio(scale);
    for (QWidget* other : window->findChildren<QWidget*>()) {
        if (!other->isVisible() || other == chart || other->isAncestorOf(chart) ||
            chart->isAncestorOf(other))
            continue;
        const QRect over =
            QRect(other->mapTo(window, QPoint(0, 0)), other->size()).intersected(area);
        if (over.isEmpty() || !chart->parentWidget()->isAncestorOf(other))
            continue;
        const QRect inChart = over.translated(-area.topLeft());
        for (QImage* image : {&shown, &drawn})
            QPainter(image).fillRect(inChart, Qt::black);
    }
    return {shown, drawn};
}

// How many pixels of two pictures of one size differ by more than the few levels in which
// drawing on the screen and into a picture may shade an edge differently.
int pixelsApart(const QImage& one, const QImage& other) {
    if (one.size() != other.size())
        return one.width() * one.height();
    constexpr int shading = 32;
    int apart = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > shading ||
                std::abs(qGreen(a) - qGreen(b)) > shading ||
                std::abs(qBlue(a) - qBlue(b)) > shading)
                ++apart;
        }
    return apart;
}

// A simulation stopped by the quick graph page's Stop leaves the chart showing what its data
// hold, a chart of many values, which keeps its picture, and a small one alike: the screen,
// and after a repaint and a resize too, shows what printing and copying draw.
TEST_F(SimulationTest, AStoppedSimulationShowsWhatItsDataHold) {
    for (const long count : {3L, 1000L, static_cast<long>(xrt::ChartObject::ValuesWorthAPicture)}) {
        SCOPED_TRACE(std::to_string(count) + " points");
        setX(family(), "x", 0, 2, count);
        window().UpdateGraph(&family(), true);
        QApplication::processEvents();
        ASSERT_TRUE(window().IsSimulationReady());
        app->SetStopFlag(false);
        // The first frame is the curve the build showed; Stop comes while it shows.
        postToLoop([this] { app->SetStopFlag(true); });
        EXPECT_TRUE(window().RunSimulation());
        QApplication::processEvents();
        app->SetStopFlag(false);
        const XrtHandle chart = window().GetChart2D()->GetChart();
        QWidget* widget = XrtGetWidget(chart);
        ASSERT_TRUE(widget && widget->isVisible());
        const struct {
            const char* what;
            std::function<void()> step;
        } steps[] = {
            {"once stopped", [] {}},
            {"after a repaint", [widget] { widget->repaint(); }},
            {"after a resize",
             [widget] {
                 widget->window()->resize(widget->window()->size() + QSize(40, 30));
                 QApplication::processEvents();
             }},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.step();
            const auto [shown, drawn] =
                shownAndDrawn(widget, XrtDrawToImage(chart, widget->width(), widget->height()));
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(pixelsApart(shown, drawn), 0)
                << "the screen shows a curve its data do not hold";
        }
    }
}

} // namespace
