// How the 3-D chart's box reaches the screen: turned by the view's rotations, seen in
// perspective from the eye's distance (or in parallel), and fitted into the graph area.
#pragma once

#include <QPointF>
#include <QRectF>

namespace xrt {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
};

class Projection3D {
public:
    Projection3D() = default;
    // Rotations in degrees (see xrt3d::XRotation); `eyeDistance` 0 or less: parallel.
    Projection3D(double xRotation, double yRotation, double zRotation, double eyeDistance);

    // The point in the viewer's frame: x to the right, y away from the viewer, z up.
    Vec3 camera(const Vec3& p) const;
    // Maps the box [-1, 1]^3 into `area` as large as it fits keeping its shape, then
    // scales the picture by `scale` about the area's centre and moves it by `shift`.
    void fit(const QRectF& area, double scale, QPointF shift);
    QPointF screen(const Vec3& p) const;
    // Larger for points farther from the viewer.
    double depth(const Vec3& p) const { return camera(p).y; }
    // Whether the face through `onFace` with outward `normal` shows its outside.
    bool facesViewer(const Vec3& onFace, const Vec3& normal) const;
    // Pixels per box unit at the box's centre.
    double pixelsPerUnit() const { return scale_; }

private:
    // The projection before fitting: x to the right, y up.
    QPointF plane(const Vec3& p) const;

    double m_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double eye_ = 0;
    double scale_ = 1;
    QPointF origin_;
};

} // namespace xrt
