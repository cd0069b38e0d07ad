// Columns wide enough for their values: the widths a list's columns take from what their
// texts need and the room of the list.
#include "tools/columnfit.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnFit, ColumnsTakeWhatTheyNeedAndShareTheRoomLeft) {
    struct Case {
        std::vector<int> needed;
        int room;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {{40, 60}, 300, {140, 160}},       // 200 spare: 100 each
        {{40, 60, 50}, 152, {40, 60, 52}}, // the odd pixels go to the last
        {{200, 250}, 300, {200, 250}},     // wider than the list: never cut
        {{120, 100}, 220, {120, 100}},     // exactly the room
        {{}, 300, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::tools::ShareColumnWidths(c.needed, c.room), c.widths) << c.room;
}

} // namespace
