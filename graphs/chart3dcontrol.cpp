/*
 * Hosts a 3-D chart in a plain widget: Create makes the window first, then a chart attached to it,
 * and the destructor destroys the chart only if one was made.
 */
#include "graphs/chart3dcontrol.h"

#include <QWidget>

TChart3D::TChart3D(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {}

TChart3D::TChart3D(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, TResId(resourceId), module) {}

TChart3D::~TChart3D() {
    if (Chart != 0)
        Xrt3dDestroy(Chart);
}

bool TChart3D::Create() {
    if (!TControl::Create())
        return false;
    Chart = Xrt3dCreate();
    if (Chart == 0)
        return false;
    Xrt3dAttachWindow(Chart, GetHandle());
    return true;
}

QWidget* TChart3D::MakeControl(QWidget* parentWidget) {
    return new QWidget(parentWidget);
}
