/*
 * Checks that a point keeps its three text coordinates as copies of its own and clears them on
 * null, and that points can be stored by pointer in a DynArray.
 */
#include "numerics/dynamicarray.h"
#include "numerics/textpoint.h"

#include <gtest/gtest.h>

namespace {

TEST(StrPoint, KeepsPrivateCopiesAndClearsOnNull) {
    StrPoint point;
    EXPECT_FALSE(point.x || point.y || point.z);

    char buffer[] = "1.5";
    point.SetXPoint(buffer);
    point.SetYPoint("2*pi");
    // Changing the caller's buffer afterwards shows that the point did not just keep the pointer.
    buffer[0] = '9';
    EXPECT_EQ(point.x, "1.5");
    EXPECT_EQ(point.y, "2*pi");
    EXPECT_FALSE(point.z);

    point.SetYPoint(nullptr);
    EXPECT_FALSE(point.y);
    point.SetYPoint("3");
    EXPECT_EQ(point.y, "3");
}

TEST(StrPoint, RowsOfAPointGridLiveInADynArray) {
    DynArray<StrPoint, 10> rows;
    rows.add(new StrPoint);
    auto* full = new StrPoint;
    full->SetXPoint("1");
    full->SetYPoint("2");
    full->SetZPoint("3");
    // add answers the index the element got: the second one lands at 1.
    EXPECT_EQ(rows.add(full), 1);
    EXPECT_EQ(rows.maxfullindex(), 1);
    EXPECT_EQ(rows[1]->z, "3");
}

} // namespace
