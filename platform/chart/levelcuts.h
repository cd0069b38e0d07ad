// Cutting the surface at contour levels: the part of a polygon between two heights,
// and the segment where a triangle crosses one height. Heights are the z of the points.
#pragma once

#include "platform/chart/projection3d.h"

#include <vector>

namespace xrt {

// The part of the convex polygon `in` with lo <= z <= hi, into `out` (empty if none).
void clipBetween(const std::vector<Vec3>& in, double lo, double hi, std::vector<Vec3>& out);
// The segment where the triangle (a, b, c) crosses z = level; false when it does not.
// A corner at the level counts as above it; an edge on the level is the crossing of
// both triangles that share it, so that it is drawn whole whichever is drawn last.
bool crossing(const Vec3& a, const Vec3& b, const Vec3& c, double level, Vec3& from, Vec3& to);

} // namespace xrt
