// Where a sheet steps when a graph it answered is drawn: wholly on the graph's screen,
// beside the plot area where there is room, else where it covers the least of it, a
// corner of the screen before other places that cover as much.
#include "worksheet/sheetplacement.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetPlacement, TheSheetStaysOnTheGraphsScreenAndCoversAsLittleAsItCan) {
    struct Case {
        const char* what;
        QRect screen, plot, sheet;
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
        // A plot that fills the screen: the sheet (880 wide, as the Math Tools sheet is)
        // goes to the corner that covers the least, all of it on the screen (it was moved
        // to x = 1307 once, two thirds off the screen).
        {"no room beside a plot that fills the screen", wide, QRect(5, 80, 1590, 880),
         QRect(360, 190, 880, 620), QPoint(720, 0)},
        // Not in the middle of the plot, where a graph's peaks and roots are.
        {"covering as much everywhere: to a corner", wide, QRect(0, 0, 1600, 1000),
         QRect(360, 190, 880, 620), QPoint(720, 380)},
        // Two screens side by side: the sheet comes to the screen that holds the graph.
        {"moved onto the graph's screen", QRect(1600, 0, 1920, 1080), QRect(1600, 0, 960, 1080),
         QRect(100, 100, 800, 600), QPoint(2560, 100)},
        {"a sheet off the screen at the right comes back whole, into the corner", wide,
         QRect(0, 0, 1000, 1000), QRect(1307, 100, 880, 600), QPoint(720, 0)},
        // Geometries of the program on a 1600x1000 screen: the plot areas that the graph
        // window reported, the sheets as they opened (centred, 21 pixels further for each
        // further document). The top-right corner hides 730x396 pixels of the histogram's
        // plot area where the top edge at the sheet's own x hid 880x396, a sixth more.
        {"the Statistics example's histogram", wide, QRect(6, 116, 1444, 823),
         QRect(360, 244, 880, 512), QPoint(720, 0)},
        {"the Roots example's curve", wide, QRect(6, 116, 1495, 823), QRect(381, 265, 880, 512),
         QPoint(720, 0)},
        // A 3-D plot area is the box as drawn: the Quick Graph sheet leaves its middle free.
        {"a quick 3-D surface", wide, QRect(380, 173, 675, 726), QRect(511, 307, 665, 528),
         QPoint(935, 0)},
        {"larger than the screen: its corner on the screen", QRect(0, 0, 800, 600),
         QRect(0, 0, 800, 600), QRect(50, 50, 1000, 700), QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        const QPoint place = SheetPlaceOffGraph(c.screen, c.plot, c.sheet);
        EXPECT_EQ(place, c.expected) << c.what << ": got " << place.x() << "," << place.y();
        const QRect placed(place, c.sheet.size());
        if (c.sheet.width() <= c.screen.width() && c.sheet.height() <= c.screen.height()) {
            EXPECT_TRUE(c.screen.contains(placed)) << c.what;
        }
    }
}

} // namespace
