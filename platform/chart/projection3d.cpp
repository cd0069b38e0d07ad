/*
 * Turns points of the chart's box into screen positions. The constructor combines the three
 * rotations into one matrix, camera() applies it, plane() adds the perspective, and screen()
 * scales and shifts the result. fit() has to run before screen() is of use, since it derives the
 * scale and origin from the rotated box.
 */
#include "platform/chart/projection3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xrt {

namespace {

constexpr double radians = std::numbers::pi / 180.0;
// The eye stays outside the box (whose corners are sqrt(3) from its centre).
constexpr double nearestEye = 3;

} // namespace

Projection3D::Projection3D(double xRotation, double yRotation, double zRotation, double eyeDistance)
    : eye_(eyeDistance > 0 ? std::max(eyeDistance, nearestEye) : 0) {
    const double z = zRotation * radians, x = xRotation * radians, y = yRotation * radians;
    // Turn about the upright axis, then tilt the top towards the viewer, then roll about
    // the line of sight.
    const double turn[3][3] = {
        {std::cos(z), -std::sin(z), 0}, {std::sin(z), std::cos(z), 0}, {0, 0, 1}};
    // A tilt of 90 degrees takes the top point (0, 0, 1) to (0, -1, 0), straight at the viewer,
    // because y grows away from the eye.
    const double tilt[3][3] = {
        {1, 0, 0}, {0, std::cos(x), -std::sin(x)}, {0, std::sin(x), std::cos(x)}};
    const double roll[3][3] = {
        {std::cos(y), 0, -std::sin(y)}, {0, 1, 0}, {std::sin(y), 0, std::cos(y)}};
    auto multiply = [](const double a[3][3], const double b[3][3], double out[3][3]) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    };
    double tiltTurn[3][3];
    // The matrix nearest the point acts first, so the product is roll * tilt * turn; another order
    // would give a different view.
    multiply(tilt, turn, tiltTurn);
    multiply(roll, tiltTurn, m_);
}

Vec3 Projection3D::camera(const Vec3& p) const {
    return {m_[0][0] * p.x + m_[0][1] * p.y + m_[0][2] * p.z,
            m_[1][0] * p.x + m_[1][1] * p.y + m_[1][2] * p.z,
            m_[2][0] * p.x + m_[2][1] * p.y + m_[2][2] * p.z};
}

QPointF Projection3D::plane(const Vec3& p) const {
    const Vec3 c = camera(p);
    // The eye sits at y = -eye_. With eye_ 3, a point at y = -1 is enlarged by 3 / 2 and one at y
    // = 1 shrunk to 3 / 4. Within the box the divisor stays above 1.2.
    const double k = eye_ > 0 ? eye_ / (eye_ + c.y) : 1;
    return {c.x * k, c.z * k};
}

void Projection3D::fit(const QRectF& area, double scale, QPointF shift) {
    double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    // The box is convex, so its eight corners bound the whole picture; each bit of corner picks
    // the sign of one axis.
    for (int corner = 0; corner < 8; ++corner) {
        const QPointF p =
            plane({corner & 1 ? 1.0 : -1.0, corner & 2 ? 1.0 : -1.0, corner & 4 ? 1.0 : -1.0});
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        bottom = std::min(bottom, p.y());
        top = std::max(top, p.y());
    }
    const double fitted = std::min(area.width() / std::max(right - left, 1e-9),
                                   area.height() / std::max(top - bottom, 1e-9));
    // A scale that is zero, negative or not finite counts as 1, and an area of negative size gives
    // a scale of 0 instead of a mirrored picture.
    scale_ = std::max(fitted, 0.0) * (scale > 0 && std::isfinite(scale) ? scale : 1);
    const QPointF middle((left + right) / 2, (bottom + top) / 2);
    // Chosen so that the middle of the projected box, not the box's own centre, lands on the
    // area's centre plus shift. The signs differ because screen y runs downwards.
    origin_ = area.center() + shift + QPointF(-middle.x() * scale_, middle.y() * scale_);
}

QPointF Projection3D::screen(const Vec3& p) const {
    const QPointF q = plane(p);
    return origin_ + QPointF(q.x() * scale_, -q.y() * scale_);
}

bool Projection3D::facesViewer(const Vec3& onFace, const Vec3& normal) const {
    const Vec3 n = camera(normal);
    if (eye_ <= 0)
        return n.y < 0;
    const Vec3 c = camera(onFace);
    // Tests the normal against the line from the eye to the face, so only the sign matters and the
    // normal need not have length 1. With eye_ 3 and no rotation, the front face gives -1 * (-1 +
    // 3) = -2 and is visible. A face seen exactly edge-on counts as turned away.
    return n.x * c.x + n.y * (c.y + eye_) + n.z * c.z < 0;
}

} // namespace xrt
