// A font described with any height, however a file got it, becomes a Qt font of a size
// that can be drawn.
#include "platform/owl/font.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace {

TEST(Font, AnyHeightGivesADrawableSize) {
    struct Case {
        int height;
        int pixels; // -1: the face's own size
    };
    const Case cases[] = {
        {-13, 13},       {20, 16},        {0, -1},         {-1000000, 4096},
        {1000000, 4096}, {INT_MIN, 4096}, {INT_MAX, 4096},
    };
    for (const Case& c : cases) {
        LOGFONT description;
        description.lfHeight = c.height;
        std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "Arial");
        const TFont font(description);
        EXPECT_EQ(font.GetQFont().pixelSize(), c.pixels) << c.height;
    }
}

} // namespace
