/*
 * Cuts polygons and triangles at given heights by interpolating along their edges. clipBetween()
 * sends a polygon through clipSide() twice, first for the lower bound and then for the upper,
 * while crossing() looks for the segment at a single height. Both take their cut points from
 * atHeight().
 */
#include "platform/chart/levelcuts.h"

namespace xrt {

namespace {

// p.z and q.z must differ, or this divides by zero; callers pass only edges whose ends lie on
// different sides of z.
Vec3 atHeight(const Vec3& p, const Vec3& q, double z) {
    const double t = (z - p.z) / (q.z - p.z);
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, z};
}

// One pass of polygon clipping: keeps the side where keep(z) holds.
template <typename Keep>
void clipSide(const std::vector<Vec3>& in, double bound, Keep keep, std::vector<Vec3>& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec3& p = in[i];
        const Vec3& q = in[(i + 1) % in.size()];
        const bool pIn = keep(p.z), qIn = keep(q.z);
        if (pIn)
            out.push_back(p);
        if (pIn != qIn)
            out.push_back(atHeight(p, q, bound));
    }
}

} // namespace

// A triangle with heights 0, 2, 4 and bounds 1 to 3 becomes 1, 2, 4, 1 after the first pass and 1,
// 2, 3, 3, 1 after the second.
void clipBetween(const std::vector<Vec3>& in, double lo, double hi, std::vector<Vec3>& out) {
    static thread_local std::vector<Vec3> above;
    clipSide(
        in, lo, [lo](double z) { return z >= lo; }, above);
    clipSide(
        above, hi, [hi](double z) { return z <= hi; }, out);
}

bool crossing(const Vec3& a, const Vec3& b, const Vec3& c, double level, Vec3& from, Vec3& to) {
    const Vec3* v[3] = {&a, &b, &c};
    // An edge lying on the level is the crossing, in both triangles that share it.
    for (int i = 0; i < 3; ++i)
        if (v[i]->z == level && v[(i + 1) % 3]->z == level) {
            from = *v[i];
            to = *v[(i + 1) % 3];
            return true;
        }
    Vec3 found[2];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const Vec3& p = *v[i];
        const Vec3& q = *v[(i + 1) % 3];
        if ((p.z >= level) != (q.z >= level))
            found[n++] = atHeight(p, q, level);
    }
    // Going round a triangle the side changes either twice or not at all, so found cannot
    // overflow. A single corner on the level with the others below it yields a segment of no
    // length.
    if (n != 2)
        return false;
    from = found[0];
    to = found[1];
    return true;
}

} // namespace xrt
