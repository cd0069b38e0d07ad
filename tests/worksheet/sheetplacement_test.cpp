// Where a sheet steps when a graph it answered is drawn: wholly on the graph's screen,
// beside the graph where there is room, else where it covers the least of it.
#include "worksheet/sheetplacement.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetPlacement, TheSheetStaysOnTheGraphsScreenAndCoversAsLittleAsItCan) {
    struct Case {
        const char* what;
        QRect screen, graph, sheet;
        QPoint expected;
    };
    const QRect wide(0, 0, 1600, 1000);
    const Case cases[] = {
        {"off the graph already: stays", wide, QRect(0, 0, 800, 1000), QRect(900, 100, 600, 500),
         QPoint(900, 100)},
        {"room on the right", wide, QRect(0, 0, 1000, 1000), QRect(300, 100, 500, 500),
         QPoint(1000, 100)},
        {"room on the left only", wide, QRect(600, 0, 1000, 1000), QRect(700, 100, 500, 500),
         QPoint(100, 100)},
        {"room below only", wide, QRect(0, 0, 1600, 500), QRect(200, 100, 800, 400),
         QPoint(200, 500)},
        // The graph window of a maximised frame fills the screen: the sheet (880 wide, as
        // the Math Tools sheet is) goes to the corner that covers the least, all of it on
        // the screen (it was moved to x = 1307 before, two thirds off the screen).
        {"no room beside a graph that fills the screen", wide, QRect(5, 80, 1590, 880),
         QRect(360, 190, 880, 620), QPoint(0, 0)},
        {"covering as much everywhere: it stays", wide, QRect(0, 0, 1600, 1000),
         QRect(360, 190, 880, 620), QPoint(360, 190)},
        // Two screens side by side: the sheet comes to the screen that holds the graph.
        {"moved onto the graph's screen", QRect(1600, 0, 1920, 1080), QRect(1600, 0, 960, 1080),
         QRect(100, 100, 800, 600), QPoint(2560, 100)},
        {"a sheet off the screen at the right comes back whole", wide, QRect(0, 0, 1000, 1000),
         QRect(1307, 100, 880, 600), QPoint(720, 100)},
        {"larger than the screen: its corner on the screen", QRect(0, 0, 800, 600),
         QRect(0, 0, 800, 600), QRect(50, 50, 1000, 700), QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        const QPoint place = SheetPlaceOffGraph(c.screen, c.graph, c.sheet);
        EXPECT_EQ(place, c.expected) << c.what << ": got " << place.x() << "," << place.y();
        const QRect placed(place, c.sheet.size());
        if (c.sheet.width() <= c.screen.width() && c.sheet.height() <= c.screen.height()) {
            EXPECT_TRUE(c.screen.contains(placed)) << c.what;
        }
    }
}

} // namespace
