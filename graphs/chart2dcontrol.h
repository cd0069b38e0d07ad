// The control that hosts one 2-D chart of the chart component, and the owners of the
// component's 2-D data and text-area handles: each owner holds one handle and destroys
// what it stands for with itself.
#pragma once

#include "platform/chart/chartapi.h"
#include "platform/owl/control.h"

class TChart2D : public TControl {
public:
    TChart2D(TWindow* parent, int id, int x, int y, int w, int h, TModule* module = nullptr);
    // Bound to the dialog control `resourceId`.
    TChart2D(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TChart2D() override;

    // Makes the window, then the chart shown in it; false when either fails (the chart
    // handle then stays 0, which every chart call tolerates).
    bool Create() override;
    static const char* GetClassName() { return "OlectraChart2D"; }
    XrtHandle GetChart() const { return Chart; }

protected:
    QWidget* MakeControl(QWidget* parentWidget) override;

private:
    XrtHandle Chart = 0;
};

class TChart2DData {
public:
    explicit TChart2DData(XrtHandle data) : Data(data) {}
    ~TChart2DData() { XrtDataDestroy(Data); }
    TChart2DData(const TChart2DData&) = delete;
    TChart2DData& operator=(const TChart2DData&) = delete;

    XrtHandle Data;
};

// A note or point label of a 2-D chart.
class TChart2DTextArea {
public:
    explicit TChart2DTextArea(XrtHandle textArea) : TextArea(textArea) {}
    ~TChart2DTextArea() { XrtTextAreaDestroy(TextArea); }
    TChart2DTextArea(const TChart2DTextArea&) = delete;
    TChart2DTextArea& operator=(const TChart2DTextArea&) = delete;

    XrtHandle TextArea;
};
