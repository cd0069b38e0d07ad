/*
 * Checks how a ToolParameters object starts out, how its root finder coefficients hold their
 * positions and how a text becomes the 3-D graph type, with a new object for each test or text so
 * that nothing carries over.
 */
#include "worksheet/document/toolparameters.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolParameters, ANewDocumentHasThePagesDefaults) {
    ToolParameters p;
    EXPECT_EQ(p.IntType, 1);
    EXPECT_EQ(p.IntPrecision, 14);
    EXPECT_EQ(p.IntAccuracy, 20);
    EXPECT_FALSE(p.IntFunc);
    EXPECT_EQ(p.DiffDispThirdDir, 1);
    EXPECT_EQ(p.DeridUzitingNumCoefficients, 2);
    EXPECT_EQ(p.StatPlottingNumIntervals, 10);
    EXPECT_TRUE(p.StatPlottingHystogramPlot);
    EXPECT_FALSE(p.StatPlottingAutoGraph);
    EXPECT_EQ(p.QuickGraph2DGraphType, 14);
    EXPECT_EQ(p.QuickGraph3DGraphType, 2u);
    // This counts slots, not coefficients: it is 110 here while no coefficient is set, and 110
    // again after the clear in the next test.
    EXPECT_EQ(p.GetNumRootFinderXpSlots(), 110);
    EXPECT_TRUE(p.Matrices.empty());
}

TEST(ToolParameters, RootFinderCoefficientsKeepTheirPositions) {
    ToolParameters p;
    p.SetRootFinderXp("5x", 5);
    EXPECT_EQ(p.GetRootFinderXp(3), nullptr);
    ASSERT_NE(p.GetRootFinderXp(5), nullptr);
    EXPECT_EQ(*p.GetRootFinderXp(5), "5x");

    for (int n = 0; n < 5; ++n)
        p.SetRootFinderXp(std::to_string(n).c_str(), n);
    // Null empties slot 2 without closing the gap, so 3 and 4 must stay readable under their own
    // numbers.
    p.SetRootFinderXp(nullptr, 2);
    EXPECT_EQ(p.GetRootFinderXp(2), nullptr);
    EXPECT_EQ(*p.GetRootFinderXp(3), "3");
    EXPECT_EQ(*p.GetRootFinderXp(4), "4");

    // A write past the 110 slots makes more of them, a write at -1 is dropped, and a read at -1 or
    // 100000 gives null.
    p.SetRootFinderXp("far", 200);
    EXPECT_EQ(*p.GetRootFinderXp(200), "far");
    EXPECT_GT(p.GetNumRootFinderXpSlots(), 200);
    p.SetRootFinderXp("ignored", -1);
    EXPECT_EQ(p.GetRootFinderXp(-1), nullptr);
    EXPECT_EQ(p.GetRootFinderXp(100000), nullptr);

    p.ClearRootFinderXp();
    EXPECT_EQ(p.GetNumRootFinderXpSlots(), 110);
    for (int n = 0; n < 110; ++n)
        EXPECT_EQ(p.GetRootFinderXp(n), nullptr) << n;
}

TEST(ToolParameters, TheQuickGraph3DTypeComesFromItsFileText) {
    struct Case {
        const char* text;
        unsigned long word;
        bool read; // the text was a type word or no text
    };
    // A text that is no whole number of 0 or more gives the default, not what its digits
    // start with.
    for (Case c :
         {Case{nullptr, 1111, true}, Case{"", 1111, true}, Case{"1011", 1011, true},
          Case{"1000000", 1000000, true}, Case{"abc", 1111, false}, Case{"11x", 1111, false},
          Case{"-5", 1111, false}, Case{"99999999999", 1111, false}}) {
        // The member starts at 2 and the fallback is 1111, so a refused text must overwrite it:
        // "11x" returns false and leaves 1111, neither 11 nor 2.
        ToolParameters p;
        EXPECT_EQ(p.SetQuickGraph3DGraphType(c.text), c.read) << (c.text ? c.text : "null");
        EXPECT_EQ(p.QuickGraph3DGraphType, c.word) << (c.text ? c.text : "null");
        EXPECT_EQ(p.GetQuickGraph3DGraphTypeString(), std::to_string(c.word));
    }
}

} // namespace
