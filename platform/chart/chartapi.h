// The chart component: C-style functions over small integer handles.
//
// A chart, a data object and a text area are each known to callers by a handle: a
// 32-bit number handed out once and never reused, 0 meaning none. Every function accepts
// 0 or a handle whose object is gone and then does nothing (getters answer 0 or null).
//
// Properties are set and read by number (see chartproperties2d.h) through zero-terminated
// lists of id and value pairs, as in XrtSetValues(chart, xrt2d::Depth, 20, 0). The
// value's C++ type says what it is: an integer (also booleans, colours as 0x00BBGGRR
// and handles), a double for real properties, a text, a null-terminated array of texts
// (header and footer lines) or a null-terminated array of data style pointers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

class QImage;
class QPrinter;
class QWidget;

using XrtHandle = std::uint32_t;

// The value that marks a missing point unless a data object is given another.
inline constexpr double XrtDefaultHole = 1e308;

// How one data set is drawn. Colours are 0x00BBGGRR values.
struct XrtDataStyle {
    int lpat;   // line pattern: 1 none, 2 solid, 3 long dash, 4 dotted, 5 short dash, 6 dash-dot
    int fpat;   // fill pattern: 1 none, 2 solid, 3 to 8 hatches
    int color;  // line and fill colour
    int width;  // line width in pixels
    int point;  // point shape, 1 none; see xrt2d::PointShape
    int pcolor; // point colour
    int psize;  // point size in pixels
    int reserved1;
    int reserved2;
};

// What XrtPick found: the nearest point and its distance in pixels; set and point are
// -1 and the distance is INT_MAX when the chart shows no point.
struct XrtPickResult {
    int set;
    int point;
    int distance;
};

// A text shown on an axis in place of the number `value`.
struct XrtValueLabel {
    double value;
    const char* text;
};

// Regions answered by XrtPick.
enum XrtRegion : int {
    XrtRegionPlotArea = -100, // the graph area: the data area with its axes
    XrtRegionLegend = -99,
    XrtRegionHeader = -98,
    XrtRegionFooter = -97,
    XrtRegionNone = -96, // the chart's background, or no chart
};

// Which distance XrtPick measures.
enum XrtPickFocus : int { XrtFocusX = 1, XrtFocusY = 2, XrtFocusXY = 3 };

// Data layouts of XrtDataCreate: every set on the same x values, or each set its own.
enum XrtDataLayout : int { XrtLayoutSharedX = 1, XrtLayoutPerSetX = 2 };

// One property value and one place to read a property into.
using XrtValue =
    std::variant<long long, double, const char*, const char* const*, XrtDataStyle* const*>;
using XrtOut = std::variant<int*, long*, long long*, unsigned*, unsigned long*, bool*, double*,
                            const char**, char**, const char* const**, char***>;

namespace xrt_detail {
template <typename V> XrtValue toValue(V v) {
    if constexpr (std::is_floating_point_v<V>) {
        return static_cast<double>(v);
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        return static_cast<long long>(v);
    } else if constexpr (std::is_null_pointer_v<V>) {
        return static_cast<const char*>(nullptr);
    } else if constexpr (std::is_convertible_v<V, const char*>) {
        return static_cast<const char*>(v);
    } else if constexpr (std::is_convertible_v<V, const char* const*>) {
        return static_cast<const char* const*>(v);
    } else {
        static_assert(std::is_convertible_v<V, XrtDataStyle* const*>, "unsupported property value");
        return static_cast<XrtDataStyle* const*>(v);
    }
}

// Walks a zero-terminated list of id and value (or id and out pointer) pairs.
template <typename F> void forPairs(F, XrtHandle, int /*end of list*/) {}
template <typename F, typename V, typename... Rest>
void forPairs(F call, XrtHandle handle, int id, V value, Rest... rest) {
    call(handle, id, value);
    forPairs(call, handle, rest...);
}
inline constexpr auto setOne = [](auto set) {
    return [set](XrtHandle h, int id, auto value) { set(h, id, toValue(value)); };
};
inline constexpr auto getOne = [](auto get) {
    return [get](XrtHandle h, int id, auto* out) { get(h, id, XrtOut(out)); };
};
} // namespace xrt_detail

// ---- charts ----------------------------------------------------------------------------

// Makes a chart; with a parent widget it is shown in it at once (as XrtAttachWindow).
XrtHandle XrtCreate(QWidget* parent = nullptr);
// Shows the chart in `window`: a child widget that fills it and follows its size. Mouse
// events pass through to `window`.
void XrtAttachWindow(XrtHandle chart, QWidget* window);
// Destroys the chart, its widget and its text areas. Its data object is left alone.
void XrtDestroy(XrtHandle chart);
// The widget that shows the chart, null when not attached.
QWidget* XrtGetWidget(XrtHandle chart);

void XrtSetValue(XrtHandle chart, int id, const XrtValue& value);
void XrtGetValue(XrtHandle chart, int id, XrtOut out);
template <typename... Pairs> void XrtSetValues(XrtHandle chart, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::setOne(XrtSetValue), chart, pairs...);
}
template <typename... Pairs> void XrtGetValues(XrtHandle chart, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::getOne(XrtGetValue), chart, pairs...);
}
// Sets a property from a text; fonts are given as "Face,size[,Bold][,Italic]" in points.
void XrtSetPropString(XrtHandle chart, int id, const char* text);

// Legend label of a set; the chart keeps it when data sets go. The answer is owned by
// the chart and valid until the label changes; null when the set has none.
void XrtSetNthSetLabel(XrtHandle chart, int set, const char* text);
const char* XrtGetNthSetLabel(XrtHandle chart, int set);
// Shows `label->text` at `label->value` on the x axis (axis 0) or y axis (axis 1) when the
// axis's annotation method is xrt2d::AnnotateValueLabels. A null text removes the label.
void XrtSetValueLabel(XrtHandle chart, int axis, const XrtValueLabel* label);
// Redraws the chart after its data's elements changed.
void XrtArrDataFastUpdate(XrtHandle chart, int reserved, int pointCount);

// ---- output ----------------------------------------------------------------------------

// Asked before printing to choose and set up the printer; false cancels. Without a
// hook the standard print dialog is shown.
using XrtPrintHook = std::function<bool(QPrinter& printer)>;
void XrtSetPrintHook(XrtPrintHook hook);
// Prints the chart on one page. placement: 1 actual size, 2 stretched to the area,
// 3 as large as fits keeping its shape. margin: page margin in tenths of an inch. A
// width and height above 0 give the area on the page (tenths of an inch from the page
// margin's corner); 0 means the whole printable area. Answers 1 when printed.
int XrtPrint(XrtHandle chart, int placement, int margin, int left, int top, int width, int height);
// Copies a picture of the chart at its window's size to the clipboard. Answers 1 on success.
int XrtDrawToClipboard(XrtHandle chart, int format);
// Renders the chart into an image of width x height logical pixels at `scale` device
// pixels per logical pixel (1.5 for 150 %). A null image for a bad handle or size.
QImage XrtDrawToImage(XrtHandle chart, int width, int height, double scale = 1.0);
// Draws the chart for its window now rather than at the window's next paint, which then
// shows this picture. A large series is drawn in slices, and `stop` is asked between
// them: when it answers true the drawing ends there. Answers false only when stopped
// (a chart without a window to draw for draws nothing now and answers true).
bool XrtDrawAhead(XrtHandle chart, const std::function<bool()>& stop);

// Finds the region at window position (x, y) and the nearest data point to it.
int XrtPick(XrtHandle chart, int dataView, int x, int y, XrtPickResult* result, int focus);

// ---- data --------------------------------------------------------------------------------

// Data of `sets` sets of `points` points each, every value the hole.
XrtHandle XrtDataCreate(int layout, int sets, int points);
// Data read from a file written by XrtDataSaveToFile; 0 when it cannot be read.
XrtHandle XrtDataCreateFromFile(const char* path, int reserved);
// The same, with what is wrong in `error` when it cannot be read. `stop` (when given) is
// asked now and then while the file is read; when it answers true the reading ends, with
// 0 and no error.
XrtHandle XrtDataReadFile(const char* path, std::string& error,
                          const std::function<bool()>& stop = {});
// Writes the data file (the format is described in chartdatafile.h). Answers 1 on success.
int XrtDataSaveToFile(XrtHandle data, const char* path, int reserved);
// The text that XrtDataSaveToFile writes, for a writer that adds more behind it in the same
// file; empty for a handle that holds no data.
std::string XrtDataFileText(XrtHandle data);
void XrtDataDestroy(XrtHandle data);
void XrtDataSetHole(XrtHandle data, double hole);
int XrtDataGetHoleIndirect(XrtHandle data, double* hole);
// Element setters and getters answer 1, or 0 for a set or point out of range.
int XrtDataSetXElement(XrtHandle data, int set, int point, double value);
int XrtDataSetYElement(XrtHandle data, int set, int point, double value);
int XrtDataGetXElementIndirect(XrtHandle data, int set, int point, double* value);
int XrtDataGetYElementIndirect(XrtHandle data, int set, int point, double* value);
int XrtDataGetNSets(XrtHandle data);
int XrtDataGetNPoints(XrtHandle data, int set);
// Removes a set; the later sets move down by one.
int XrtDataRemoveSet(XrtHandle data, int set);

// ---- text areas (notes and point labels) ------------------------------------------------

XrtHandle XrtTextAreaCreate(XrtHandle chart);
void XrtTextAreaDestroy(XrtHandle textArea);
void XrtTextAreaSetValue(XrtHandle textArea, int id, const XrtValue& value);
void XrtTextAreaGetValue(XrtHandle textArea, int id, XrtOut out);
template <typename... Pairs> void XrtTextAreaSetValues(XrtHandle textArea, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::setOne(XrtTextAreaSetValue), textArea, pairs...);
}
template <typename... Pairs> void XrtTextAreaGetValues(XrtHandle textArea, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::getOne(XrtTextAreaGetValue), textArea, pairs...);
}
