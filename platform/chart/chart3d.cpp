/*
 * Holds the property types, default view and mouse handling of a 3-D chart. Mouse events set up a
 * drag, and dragView turns each movement into new view properties according to the keys held, then
 * reports the change. Painting builds a new Chart3DGeometry, which reads those same properties, so
 * a drag needs no other link to the drawing.
 */
#include "platform/chart/chart3d.h"

#include "platform/chart/chart3dgeometry.h"
#include "platform/chart/chartproperties3d.h"
#include "platform/chart/griddata.h"

#include <QMouseEvent>

#include <cmath>

namespace xrt {

namespace {

constexpr double degreesPerPixel = 0.5;
constexpr double pixelsPerDoubling = 200;
constexpr double pixelsPerDepthUnit = 10;

// fmod keeps the sign of its first operand, so a negative result is lifted back into 0 to 360: 10
// turned by -30 gives -20, then 340.
double turned(double degrees, double by) {
    const double a = std::fmod(degrees + by, 360.0);
    return a < 0 ? a + 360 : a;
}

} // namespace

const PropSchema& chartSchema3d() {
    using namespace xrt3d;
    static const PropSchema schema = [] {
        PropSchema s;
        for (int id :
             {PerspectiveDepth, Scale, XTranslation, YTranslation, XRotation, YRotation, ZRotation})
            s[id] = PropType::Real;
        for (int id : {LegendFont, HeaderFont, FooterFont, AxisTitleFont, AxisFont, XAxisTitle,
                       YAxisTitle, ZAxisTitle, Name})
            s[id] = PropType::Text;
        s[HeaderStrings] = PropType::TextList;
        s[FooterStrings] = PropType::TextList;
        // Relies on consecutive ids, so a property of another type must not be placed between
        // Background and SurfaceTopColor.
        for (int id = Background; id <= SurfaceTopColor; ++id)
            s[id] = PropType::Integer;
        for (int id :
             {Contours, HiddenLines, Mesh, Shaded, Zoned, Data, ProjectTop, ProjectBottom,
              XGridPattern, YGridPattern, ZGridPattern, XGridShown, YGridShown, ZGridShown, Type})
            s[id] = PropType::Integer;
        return s;
    }();
    return schema;
}

const PropSchema& textAreaSchema3d() {
    using namespace xrt3d;
    static const PropSchema schema = [] {
        PropSchema s;
        s[TextStrings] = PropType::TextList;
        s[TextFont] = PropType::Text;
        for (int id : {TextBackground, TextForeground, AttachRow, AttachColumn, TextX, TextY,
                       AttachTo, TextBorderStyle, TextAnchor})
            s[id] = PropType::Integer;
        return s;
    }();
    return schema;
}

Chart3D::Chart3D() : ChartObject(chartSchema3d()) {
    using namespace xrt3d;
    // The view values equal the fallbacks in Chart3DGeometry. dragView falls back to 0 for
    // rotations, so storing them here lets the first drag start from the view as drawn.
    props.setReal(PerspectiveDepth, 20);
    props.setReal(XRotation, 25);
    props.setReal(YRotation, 0.34);
    props.setReal(ZRotation, 310);
    props.setReal(XTranslation, 0);
    props.setReal(YTranslation, 0);
    props.setReal(Scale, 1);
    props.setInteger(Mesh, 1);
    props.setInteger(HiddenLines, 1);
}

void Chart3D::paint(QPainter& painter, QSizeF size) const {
    paintChart3D(painter, Chart3DGeometry(*this, size));
}

XrtHandle Chart3D::dataHandle() const {
    return static_cast<XrtHandle>(props.integer(xrt3d::Data, 0));
}

long long Chart3D::valueCount() const {
    const GridData* shown = data();
    return shown ? static_cast<long long>(shown->values.size()) : 0;
}

const GridData* Chart3D::data() const {
    return HandleTable::instance().find<GridData>(dataHandle());
}

void Chart3D::windowMouse(const QMouseEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (event.button() == Qt::LeftButton) {
            // Starts without looking at the modifiers, so a key pressed in the middle of a drag
            // takes effect from the next movement.
            dragging_ = true;
            dragFrom_ = event.position();
        }
        break;
    case QEvent::MouseMove:
        if (dragging_ && (event.buttons() & Qt::LeftButton)) {
            dragView(event.position() - dragFrom_, event.modifiers());
            // Moves the start along, so each event adds just the distance since the last one;
            // otherwise earlier movement would be counted again.
            dragFrom_ = event.position();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton)
            dragging_ = false;
        break;
    default:
        break;
    }
}

void Chart3D::dragView(QPointF delta, Qt::KeyboardModifiers modifiers) {
    using namespace xrt3d;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Both keys must be tested before either one alone, or the Shift branch would take this case.
    if (shift && ctrl) {
        // Dragging up by 200 pixels gives exp2(1) and doubles the scale; dragging down by 200
        // halves it. The factor stays positive, so the scale cannot change sign.
        props.setReal(Scale, props.real(Scale, 1) * std::exp2(-delta.y() / pixelsPerDoubling));
        props.setReal(PerspectiveDepth,
                      props.real(PerspectiveDepth, 20) + delta.x() / pixelsPerDepthUnit);
    } else if (shift) {
        props.setReal(ZRotation, turned(props.real(ZRotation, 0), delta.x() * degreesPerPixel));
        props.setReal(XRotation, turned(props.real(XRotation, 0), delta.y() * degreesPerPixel));
    } else if (ctrl) {
        const QSize size = viewSize();
        // Translations are kept as fractions of the view size, so the shift keeps its proportion
        // when the chart is resized. The y sign flips because pixels count downwards.
        props.setReal(XTranslation, props.real(XTranslation, 0) + delta.x() / size.width());
        props.setReal(YTranslation, props.real(YTranslation, 0) - delta.y() / size.height());
    } else {
        // A drag without modifiers leaves the view alone and must not report a change.
        return;
    }
    changed();
}

} // namespace xrt
