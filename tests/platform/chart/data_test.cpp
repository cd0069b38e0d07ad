/*
 * Checks the shape of 2-D data objects: new points are holes, indices out of range are refused
 * without growing anything, removing a set closes the gap, and absurd sizes make no object. The
 * tests destroy their data themselves instead of using the fixture's lists.
 */
#include "tests/platform/chart/chartfixture.h"

using namespace charttest;

TEST_F(ChartTest, NewDataHoldsHolesAndKeepsItsShape) {
    const XrtHandle data = XrtDataCreate(XrtLayoutSharedX, 3, 4);
    EXPECT_EQ(XrtDataGetNSets(data), 3);
    EXPECT_EQ(XrtDataGetNPoints(data, 2), 4);
    // Sets count from 0, so set 3 of three does not exist and has no points.
    EXPECT_EQ(XrtDataGetNPoints(data, 3), 0);
    double hole = 0, y = 0;
    ASSERT_EQ(XrtDataGetHoleIndirect(data, &hole), 1);
    EXPECT_EQ(hole, 1e308);
    ASSERT_EQ(XrtDataGetYElementIndirect(data, 1, 3, &y), 1);
    EXPECT_EQ(y, hole); // unwritten points are gaps, not zeros

    // Out of range: refused, nothing grows.
    EXPECT_EQ(XrtDataSetYElement(data, 0, 4, 1.0), 0);
    EXPECT_EQ(XrtDataSetYElement(data, 3, 0, 1.0), 0);
    EXPECT_EQ(XrtDataSetXElement(data, -1, 0, 1.0), 0);
    EXPECT_EQ(XrtDataGetYElementIndirect(data, 0, -1, &y), 0);
    EXPECT_EQ(XrtDataGetNPoints(data, 0), 4);

    // Removing a set moves the later ones down.
    XrtDataSetYElement(data, 2, 0, 42.0);
    ASSERT_EQ(XrtDataRemoveSet(data, 1), 1);
    EXPECT_EQ(XrtDataGetNSets(data), 2);
    XrtDataGetYElementIndirect(data, 1, 0, &y);
    EXPECT_EQ(y, 42.0);
    // Two sets are left, so index 2 is now past the end.
    EXPECT_EQ(XrtDataRemoveSet(data, 2), 0);
    XrtDataDestroy(data);
}

TEST_F(ChartTest, AbsurdDataSizesAreRefused) {
    EXPECT_EQ(XrtDataCreate(XrtLayoutSharedX, -1, 5), 0u);
    EXPECT_EQ(XrtDataCreate(XrtLayoutSharedX, 5, -1), 0u);
    EXPECT_EQ(XrtDataCreate(XrtLayoutSharedX, 100000, 100000), 0u);
    // Zero is a valid size and gives a real handle.
    const XrtHandle empty = XrtDataCreate(XrtLayoutSharedX, 0, 0);
    EXPECT_NE(empty, 0u);
    XrtDataDestroy(empty);
}
