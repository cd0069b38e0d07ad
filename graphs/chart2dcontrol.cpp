/*
 * Hosts a 2-D chart in a plain widget: Create makes the window first, then a chart attached to it,
 * and the destructor destroys the chart only if one was made.
 */
#include "graphs/chart2dcontrol.h"

#include <QWidget>

TChart2D::TChart2D(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module) {}

TChart2D::TChart2D(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, TResId(resourceId), module) {}

TChart2D::~TChart2D() {
    if (Chart != 0)
        XrtDestroy(Chart);
}

bool TChart2D::Create() {
    if (!TControl::Create())
        return false;
    Chart = XrtCreate();
    if (Chart == 0)
        return false;
    XrtAttachWindow(Chart, GetHandle());
    return true;
}

QWidget* TChart2D::MakeControl(QWidget* parentWidget) {
    return new QWidget(parentWidget);
}
