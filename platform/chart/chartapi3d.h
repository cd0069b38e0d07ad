// The 3-D half of the chart component: charts of a grid of values, drawn as a surface
// or as bars, with their data and text areas.
//
// A grid has rows along x and columns along y; each grid point holds a value z, drawn
// upwards. A regular grid spaces its rows and columns evenly from a first x and y by a
// step; an irregular grid is given the x of each row and the y of each column. A value
// equal to the grid's hole value, or not a finite number, is missing: nothing that
// touches it is drawn.
//
// Handles, property lists and their values work as for 2-D charts (chartapi.h); the ids are
// in chartproperties3d.h. Every function accepts 0 or a stale handle and then does nothing.
#pragma once

#include "platform/chart/chartapi.h"

class QImage;
class QWidget;

enum Xrt3dGridKind : int { Xrt3dRegularGrid = 1, Xrt3dIrregularGrid = 2 };

struct Xrt3dGridInfo {
    int kind;    // Xrt3dGridKind
    int rows;    // along x
    int columns; // along y
    double hole;
};

// What Xrt3dPick found. The two map values locate the pick for Xrt3dMap; row and column
// are those of the grid point the pick is on (the nearest corner of the cell or the bar
// under it, else the nearest drawn point), -1 when the chart shows none; distance is
// the pixels from the pick to where that point is drawn (INT_MAX without one).
struct Xrt3dPickResult {
    int mapX, mapY;
    int row, column;
    int distance;
};

// What Xrt3dMap found: x, y and z of the grid point, each the hole without one.
struct Xrt3dMapResult {
    double x, y, z;
};

// ---- charts ----------------------------------------------------------------------------

// Makes a chart; with a parent widget it is shown in it at once (as Xrt3dAttachWindow).
XrtHandle Xrt3dCreate(QWidget* parent = nullptr);
// Shows the chart in `window`: a child widget that fills it and follows its size. Mouse
// events pass through to `window`; on their way, left-button drags turn the view:
//   Shift       rotates: right and left turn about z, down and up tilt about x,
//               half a degree per pixel;
//   Ctrl        moves the picture with the mouse (the x and y translation);
//   Shift+Ctrl  up and down scale the picture (doubling for 200 pixels up), right and
//               left change the perspective depth by one for 10 pixels.
// The view ids read back what the drags set.
void Xrt3dAttachWindow(XrtHandle chart, QWidget* window);
// Destroys the chart, its widget and its text areas. Its data are left alone.
void Xrt3dDestroy(XrtHandle chart);
// The widget that shows the chart, null when not attached.
QWidget* Xrt3dGetWidget(XrtHandle chart);

void Xrt3dSetValue(XrtHandle chart, int id, const XrtValue& value);
void Xrt3dGetValue(XrtHandle chart, int id, XrtOut out);
template <typename... Pairs> void Xrt3dSetValues(XrtHandle chart, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::setOne(Xrt3dSetValue), chart, pairs...);
}
template <typename... Pairs> void Xrt3dGetValues(XrtHandle chart, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::getOne(Xrt3dGetValue), chart, pairs...);
}
// Sets a property from a text; fonts are given as "Face,size[,Bold][,Italic]" in points.
void Xrt3dSetPropString(XrtHandle chart, int id, const char* text);

// Label of data set `index` (the grid's functions or point sets, in the caller's order);
// the labels head the zone legend. The answer is owned by the chart and valid until the
// label changes; null when the set has none. `reserved` is 0.
void Xrt3dSetNthDataLabel(XrtHandle chart, int reserved, int index, const char* text);
const char* Xrt3dGetNthDataLabel(XrtHandle chart, int reserved, int index);

// ---- output: as XrtPrint, XrtDrawToClipboard and XrtDrawToImage --------------------------

int Xrt3dPrint(XrtHandle chart, int placement, int margin, int left, int top, int width,
               int height);
int Xrt3dDrawToClipboard(XrtHandle chart, int format);
QImage Xrt3dDrawToImage(XrtHandle chart, int width, int height, double scale = 1.0);

// ---- picking -----------------------------------------------------------------------------

// Finds the region at window position (x, y) (XrtRegion) and the grid point there.
int Xrt3dPick(XrtHandle chart, int x, int y, Xrt3dPickResult* result);
// The grid point of a pick's map values: its region, and its x, y and z in `result`.
int Xrt3dMap(XrtHandle chart, int mapX, int mapY, Xrt3dMapResult* result);

// ---- data --------------------------------------------------------------------------------

// A regular grid of rows x columns, every value the hole. Row i lies at
// xFirst + i * xStep, column j at yFirst + j * yStep. 0 for a size that is negative or
// too large. `reserved` is 1.
XrtHandle Xrt3dMakeGridData(int rows, int columns, double hole, double xStep, double yStep,
                            double xFirst, double yFirst, int reserved);
// An irregular grid, every value and every row and column coordinate the hole.
XrtHandle Xrt3dMakeIrGridData(int rows, int columns, double hole, int reserved);
// A grid read from a file written by Xrt3dSaveDataToFile; 0 when it cannot be read.
XrtHandle Xrt3dMakeDataFromFile(const char* path, int reserved);
// The same, with what is wrong in `error`, and `stop` asked as XrtDataReadFile asks it.
XrtHandle Xrt3dReadDataFile(const char* path, std::string& error,
                            const std::function<bool()>& stop = {});
// Writes the grid file (the format is described in griddatafile.h). Answers 1 on success.
int Xrt3dSaveDataToFile(XrtHandle data, const char* path, int reserved);
// The text that Xrt3dSaveDataToFile writes, as XrtDataFileText.
std::string Xrt3dDataFileText(XrtHandle data);
void Xrt3dDestroyData(XrtHandle data, int reserved);

// The grid's kind, size and hole value. Answers 1, or 0 for a bad handle.
int Xrt3dGetGridInfo(XrtHandle data, Xrt3dGridInfo* info);
// Value setters and getters answer 1, or 0 (writing nothing) for a row or column
// outside the grid.
int Xrt3dSetGridValue(XrtHandle data, int row, int column, double value);
int Xrt3dGetGridValue(XrtHandle data, int row, int column, double* value);
// Gives an irregular grid the x of every row or the y of every column: `count` must be
// the number of rows or columns. Answers 1, or 0 (changing nothing) otherwise or for a
// regular grid.
int Xrt3dSetIrGridXValues(XrtHandle data, const double* values, int count);
int Xrt3dSetIrGridYValues(XrtHandle data, const double* values, int count);
// The x of a row and the y of a column, for grids of either kind.
int Xrt3dGetGridXValue(XrtHandle data, int row, double* value);
int Xrt3dGetGridYValue(XrtHandle data, int column, double* value);

// ---- text areas (notes and point labels) ------------------------------------------------

XrtHandle Xrt3dTextCreate(XrtHandle chart);
void Xrt3dTextDestroy(XrtHandle text);
void Xrt3dTextSetValue(XrtHandle text, int id, const XrtValue& value);
void Xrt3dTextGetValue(XrtHandle text, int id, XrtOut out);
template <typename... Pairs> void Xrt3dTextSetValues(XrtHandle text, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::setOne(Xrt3dTextSetValue), text, pairs...);
}
template <typename... Pairs> void Xrt3dTextGetValues(XrtHandle text, Pairs... pairs) {
    xrt_detail::forPairs(xrt_detail::getOne(Xrt3dTextGetValue), text, pairs...);
}
