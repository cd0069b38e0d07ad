// The control that hosts one 3-D chart of the chart component, and the owners of the
// component's 3-D data and text handles: each owner holds one handle and destroys what it
// stands for with itself.
#pragma once

#include "platform/chart/chartapi3d.h"
#include "platform/owl/control.h"

class TChart3D : public TControl {
public:
    TChart3D(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    // Bound to the dialog control `resourceId`.
    TChart3D(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TChart3D() override;

    // Makes the window, then the chart shown in it; false when either fails (the chart
    // handle then stays 0, which every chart call tolerates).
    bool Create() override;
    static const char* GetClassName() { return "OlectraChart3D"; }
    XrtHandle GetChart() const { return Chart; }

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;

private:
    XrtHandle Chart = 0;
};

class TChart3DData {
public:
    explicit TChart3DData(XrtHandle data) : Data(data) {}
    ~TChart3DData() { Xrt3dDestroyData(Data, 1); }
    TChart3DData(const TChart3DData&) = delete;
    TChart3DData& operator=(const TChart3DData&) = delete;

    XrtHandle Data;
};

// A note or point label of a 3-D chart.
class TChart3DTextArea {
public:
    explicit TChart3DTextArea(XrtHandle text) : TextArea(text) {}
    ~TChart3DTextArea() { Xrt3dTextDestroy(TextArea); }
    TChart3DTextArea(const TChart3DTextArea&) = delete;
    TChart3DTextArea& operator=(const TChart3DTextArea&) = delete;

    XrtHandle TextArea;
};
