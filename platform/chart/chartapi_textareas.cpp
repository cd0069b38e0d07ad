// The text-area functions of 2-D charts: notes and point labels drawn over a chart.
#include "platform/chart/chartapi.h"

#include "platform/chart/chart2d.h"
#include "platform/chart/chartcalls.h"

using namespace xrt;

XrtHandle XrtTextAreaCreate(XrtHandle chart) {
    return createTextArea<TextArea2D, Chart2D>(chart);
}

void XrtTextAreaDestroy(XrtHandle textArea) {
    destroyTextArea<TextArea2D>(textArea);
}

void XrtTextAreaSetValue(XrtHandle textArea, int id, const XrtValue& value) {
    setTextAreaValue<TextArea2D>(textArea, id, value);
}

void XrtTextAreaGetValue(XrtHandle textArea, int id, XrtOut out) {
    getTextAreaValue<TextArea2D>(textArea, id, out);
}
