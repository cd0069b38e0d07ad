/*
 * Exercises the 3-D chart functions through their handles: what they answer for dead or foreign
 * handles, which property values read back, how mouse drags with Shift or Ctrl change the view,
 * and what printing, the clipboard and drawing to an image produce. Charts and grids put in the
 * fixture's lists are destroyed by TearDown, while the test of destroyed objects does that itself.
 * The drag test sends mouse events to the attached window, reads the view properties before and
 * after, and compares pixels of two renderings.
 */
#include "tests/platform/chart/chartfixture.h"

#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QPrinter>
#include <QWidget>

#include <climits>

using namespace charttest;
using namespace xrt3d;

namespace {

// Every 3-D function with a handle of each kind; none may crash or answer anything but
// its "nothing" for a handle that is 0 or whose object is gone.
void callEverything3d(XrtHandle chart, XrtHandle grid, XrtHandle text) {
    // The outputs start at 7 so that a call that resets them can be told from one that leaves them
    // alone. Xrt3dGetValues has to write 0 or null for a dead handle, while Xrt3dGetGridInfo has
    // to leave info as it was.
    int i = 7;
    double d = 7;
    const char* s = "x";
    const double values[] = {1, 2};
    Xrt3dPickResult pick{7, 7, 7, 7, 7};
    Xrt3dMapResult map{7, 7, 7};
    Xrt3dGridInfo info{7, 7, 7, 7};

    Xrt3dAttachWindow(chart, nullptr);
    // Each property is followed by its value, and a 0 in the place of a property ends the list.
    Xrt3dSetValues(chart, Mesh, 1, XRotation, 3.5, Name, "n", 0);
    Xrt3dGetValues(chart, Mesh, &i, XRotation, &d, Name, &s, 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(s, nullptr);
    Xrt3dSetPropString(chart, HeaderFont, "Arial,14,Bold");
    Xrt3dSetNthDataLabel(chart, 0, 0, "label");
    EXPECT_EQ(Xrt3dGetNthDataLabel(chart, 0, 0), nullptr);
    EXPECT_EQ(Xrt3dPick(chart, 10, 10, &pick), XrtRegionNone);
    // A pick that hits nothing still fills in its result: row goes from 7 to -1, and the map below
    // sets z to the hole value.
    EXPECT_EQ(pick.row, -1);
    EXPECT_EQ(Xrt3dMap(chart, 10, 10, &map), XrtRegionNone);
    EXPECT_EQ(map.z, XrtDefaultHole);
    EXPECT_EQ(Xrt3dPrint(chart, 3, 4, 0, 0, 0, 0), 0);
    EXPECT_EQ(Xrt3dDrawToClipboard(chart, 1), 0);
    EXPECT_TRUE(Xrt3dDrawToImage(chart, 100, 100).isNull());
    EXPECT_EQ(Xrt3dGetWidget(chart), nullptr);
    EXPECT_EQ(Xrt3dTextCreate(chart), 0u);

    EXPECT_EQ(Xrt3dSaveDataToFile(grid, "/nonexistent/never", 0), 0);
    EXPECT_EQ(Xrt3dGetGridInfo(grid, &info), 0);
    EXPECT_EQ(info.rows, 7);
    EXPECT_EQ(Xrt3dSetGridValue(grid, 0, 0, 1), 0);
    EXPECT_EQ(Xrt3dGetGridValue(grid, 0, 0, &d), 0);
    EXPECT_EQ(Xrt3dSetIrGridXValues(grid, values, 2), 0);
    EXPECT_EQ(Xrt3dSetIrGridYValues(grid, values, 2), 0);
    EXPECT_EQ(Xrt3dGetGridXValue(grid, 0, &d), 0);
    EXPECT_EQ(Xrt3dGetGridYValue(grid, 0, &d), 0);

    Xrt3dTextSetValues(text, TextX, 3, TextStrings, "t", 0);
    i = 7;
    Xrt3dTextGetValues(text, TextX, &i, 0);
    EXPECT_EQ(i, 0);

    // Destroying comes last. For objects that are already gone these are second destroy calls on
    // the same handles, which must do nothing.
    Xrt3dDestroyData(grid, 1);
    Xrt3dTextDestroy(text);
    Xrt3dDestroy(chart);
}

// Qt tells the button that caused an event apart from the buttons held after it. A move is caused
// by no button but keeps the left one held, while a release is caused by the left one and leaves
// none held. sendEvent delivers directly, so the window has handled the event when this returns.
void sendMouse(QWidget& window, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, window.mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(&window, &event);
}

// The way is split into two moves, so a handler that added up distances from the press point would
// overshoot. From (100, 100) to (140, 120) the first move is at (120, 110): adding 20 and then 40
// would give 60 pixels across instead of 40.
void drag(QWidget& window, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
    sendMouse(window, QEvent::MouseButtonPress, from, modifiers);
    sendMouse(window, QEvent::MouseMove, (from + to) / 2, modifiers);
    sendMouse(window, QEvent::MouseMove, to, modifiers);
    sendMouse(window, QEvent::MouseButtonRelease, to, modifiers);
}

// The view properties read at one moment, so that a test can compare the state before a drag with
// the state after it.
struct View {
    double depth, scale, dx, dy, xRotation, yRotation, zRotation;
};

View viewOf(XrtHandle chart) {
    View v{};
    Xrt3dGetValues(chart, PerspectiveDepth, &v.depth, Scale, &v.scale, XTranslation, &v.dx,
                   YTranslation, &v.dy, XRotation, &v.xRotation, YRotation, &v.yRotation, ZRotation,
                   &v.zRotation, 0);
    return v;
}

} // namespace

TEST_F(ChartTest, ZeroHandlesAreHarmless3d) {
    callEverything3d(0, 0, 0);
}

TEST_F(ChartTest, DestroyedObjectsAreHarmless3d) {
    QWidget window;
    const XrtHandle chart = Xrt3dCreate(&window);
    const XrtHandle grid = Xrt3dMakeGridData(2, 2, 1e308, 1, 1, 0, 0, 1);
    const XrtHandle text = Xrt3dTextCreate(chart);
    ASSERT_NE(chart, 0u);
    ASSERT_NE(grid, 0u);
    ASSERT_NE(text, 0u);
    // The chart still refers to the grid when the grid is destroyed on the next line, so drawing
    // has to cope with data that has gone.
    Xrt3dSetValues(chart, Data, grid, 0);
    Xrt3dDestroyData(grid, 1);
    EXPECT_FALSE(Xrt3dDrawToImage(chart, 200, 150).isNull()); // draws without its data
    Xrt3dDestroy(chart);                                      // takes its text with it
    // No child widget may stay behind in the window once its chart is destroyed.
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
    // The handles are not 0 here but name objects that no longer exist, and they must get the same
    // answers as 0 does.
    callEverything3d(chart, grid, text);
}

TEST_F(ChartTest, TwoDAndThreeDHandlesDoNotReachEachOther) {
    const XrtHandle chart2d = XrtCreate();
    const XrtHandle chart3d = Xrt3dCreate();
    const XrtHandle data = XrtDataCreate(XrtLayoutSharedX, 1, 1);
    const XrtHandle grid = Xrt3dMakeGridData(1, 1, 1e308, 1, 1, 0, 0, 1);
    // The objects are registered before the destroy calls of the wrong kind, as those must have no
    // effect. TearDown later destroys each through the function of its own kind.
    charts_.push_back(chart2d);
    charts3d_.push_back(chart3d);
    data_.push_back(data);
    grids_.push_back(grid);
    EXPECT_EQ(XrtDataGetNSets(grid), 0);
    Xrt3dGridInfo info{};
    EXPECT_EQ(Xrt3dGetGridInfo(data, &info), 0);
    EXPECT_EQ(XrtTextAreaCreate(chart3d), 0u);
    EXPECT_EQ(Xrt3dTextCreate(chart2d), 0u);
    const XrtHandle text = Xrt3dTextCreate(chart3d);
    // The 5 is a marker that reads back at the end only if the text has outlived the destroy calls
    // meant for 2-D objects.
    Xrt3dTextSetValues(text, TextX, 5, 0);
    XrtTextAreaDestroy(text); // a 3-D text is not a 2-D text area
    XrtDestroy(chart3d);
    XrtDataDestroy(grid);
    Xrt3dDestroy(chart2d);
    Xrt3dDestroyData(data, 1);
    // All the objects must still be there: both charts draw, the grid gives its info, the data has
    // its one set and the text its 5.
    EXPECT_FALSE(Xrt3dDrawToImage(chart3d, 50, 50).isNull());
    EXPECT_FALSE(XrtDrawToImage(chart2d, 50, 50).isNull());
    EXPECT_EQ(Xrt3dGetGridInfo(grid, &info), 1);
    EXPECT_EQ(XrtDataGetNSets(data), 1);
    int x = 0;
    Xrt3dTextGetValues(text, TextX, &x, 0);
    EXPECT_EQ(x, 5);
}

TEST_F(ChartTest, TheViewReadsBackItsDefaultsAndWhatWasSet) {
    const XrtHandle chart = Xrt3dCreate();
    charts3d_.push_back(chart);
    View v = viewOf(chart);
    EXPECT_EQ(v.depth, 20);
    EXPECT_EQ(v.xRotation, 25);
    EXPECT_EQ(v.yRotation, 0.34);
    EXPECT_EQ(v.zRotation, 310);
    EXPECT_EQ(v.dx, 0);
    EXPECT_EQ(v.dy, 0);
    EXPECT_EQ(v.scale, 1);
    // Each variable starts at the opposite of the expected default, so a value that is not written
    // fails the test.
    int mesh = 0, hidden = 0, shaded = 1;
    Xrt3dGetValues(chart, Mesh, &mesh, HiddenLines, &hidden, Shaded, &shaded, 0);
    EXPECT_EQ(mesh, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shaded, 0);
    // The view is real whatever the caller passes; the switches are whole numbers.
    Xrt3dSetValues(chart, XRotation, 40, Scale, 0.9, ZRotation, 12.5, Zoned, 1.0, 0);
    // Properties can also be given as text: "7.25" has to read back as the number 7.25.
    Xrt3dSetPropString(chart, PerspectiveDepth, "7.25");
    Xrt3dSetPropString(chart, HeaderFont, "Arial,14,Bold");
    v = viewOf(chart);
    EXPECT_EQ(v.xRotation, 40);
    EXPECT_EQ(v.scale, 0.9);
    EXPECT_EQ(v.zRotation, 12.5);
    EXPECT_EQ(v.depth, 7.25);
    int zoned = 0;
    const char* font = nullptr;
    Xrt3dGetValues(chart, Zoned, &zoned, HeaderFont, &font, 0);
    EXPECT_EQ(zoned, 1);
    EXPECT_STREQ(font, "Arial,14,Bold");
    // Data labels are kept by index; null removes one.
    Xrt3dSetNthDataLabel(chart, 0, 1, "g[x,z]");
    EXPECT_STREQ(Xrt3dGetNthDataLabel(chart, 0, 1), "g[x,z]");
    // Setting label 1 must not bring a label 0 into being.
    EXPECT_EQ(Xrt3dGetNthDataLabel(chart, 0, 0), nullptr);
    Xrt3dSetNthDataLabel(chart, 0, 1, nullptr);
    EXPECT_EQ(Xrt3dGetNthDataLabel(chart, 0, 1), nullptr);
}

TEST_F(ChartTest, ModifiedDragsTurnMoveAndScaleTheView) {
    QWidget window;
    window.resize(640, 480);
    // makeSurface starts the view at x rotation 90, z rotation 0 and depth 0, so the first drag
    // below ends at 100 and 20 degrees.
    const XrtHandle chart = makeSurface(5, 5, 0, 1, 0, 1, [](double x, double) { return x; });
    Xrt3dAttachWindow(chart, &window);
    ASSERT_NE(Xrt3dGetWidget(chart), nullptr);
    EXPECT_EQ(window.childAt(100, 100), nullptr); // clicks land on the window
    const View start = viewOf(chart);

    // Shift turns: half a degree per pixel, about z across and about x down.
    drag(window, {100, 100}, {140, 120}, Qt::ShiftModifier);
    View v = viewOf(chart);
    EXPECT_DOUBLE_EQ(v.zRotation, start.zRotation + 20);
    EXPECT_DOUBLE_EQ(v.xRotation, start.xRotation + 10);
    // 200 pixels to the left are -100 degrees. From 20 that gives -80, which is stored as 280. The
    // drag ends outside the window and still counts in full.
    drag(window, {100, 100}, {-100, 100}, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(viewOf(chart).zRotation, 360 - 80); // kept within 0 to 360

    // Without Shift or Ctrl a drag changes nothing.
    v = viewOf(chart);
    drag(window, {100, 100}, {300, 300}, Qt::NoModifier);
    EXPECT_EQ(viewOf(chart).zRotation, v.zRotation);
    EXPECT_EQ(viewOf(chart).dx, v.dx);

    // Ctrl moves the picture with the mouse.
    Xrt3dSetValues(chart, XRotation, 90.0, ZRotation, 0.0, Scale, 0.5, 0);
    // The turns above are undone first, so that the picture is again seen straight from above and
    // a shift of the view is a plain shift of pixels.
    const QImage before = render3d(chart, "drag-before");
    // This drag goes 64 pixels right and 48 up. Translations are fractions of the window size with
    // y pointing up: 64 / 640 = 0.1 and 48 / 480 = 0.1.
    drag(window, {300, 200}, {364, 152}, Qt::ControlModifier);
    v = viewOf(chart);
    EXPECT_DOUBLE_EQ(v.dx, 0.1);
    EXPECT_DOUBLE_EQ(v.dy, 0.1);
    const QImage after = render3d(chart, "drag-after");
    // Grid point (2, 2) is the centre of the 5 x 5 surface. Taking (64, -48) from its new place
    // gives its place before the drag, and both pixels must have the same colour. The size has to
    // be that of the two renderings, 640 x 480.
    const QPointF moved = gridPixel(chart, 640, 480, 2, 2);
    EXPECT_EQ(before.pixelColor(moved.toPoint() - QPoint(64, -48)),
              after.pixelColor(moved.toPoint()));

    // Shift and Ctrl: up to grow, across for the perspective depth.
    drag(window, {300, 300}, {320, 100}, Qt::ShiftModifier | Qt::ControlModifier);
    v = viewOf(chart);
    // 200 pixels up take the scale from 0.5 to 1.0, and 20 pixels to the right add 2 to the depth,
    // a tenth per pixel.
    EXPECT_DOUBLE_EQ(v.scale, 1.0);
    EXPECT_DOUBLE_EQ(v.depth, start.depth + 2);
}

TEST_F(ChartTest, PrintsCopiesAndRenders3d) {
    const XrtHandle chart = makeSurface(5, 5, 0, 1, 0, 1, [](double x, double y) { return x * y; });
    // A list of strings ends with a null pointer.
    const char* header[] = {"Printed", nullptr};
    Xrt3dSetValues(chart, HeaderStrings, header, 0);
    const QString path = dir_.filePath("chart.pdf");
    // The hook sets the printer up to write a PDF file. It holds path by reference, so it is taken
    // out again before path goes out of scope.
    XrtSetPrintHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    EXPECT_EQ(Xrt3dPrint(chart, 3, 4, 0, 0, 0, 0), 1);
    XrtSetPrintHook(nullptr);
    EXPECT_TRUE(readBytes(path.toStdString()).startsWith("%PDF"));

    QWidget window;
    window.resize(320, 200);
    Xrt3dAttachWindow(chart, &window);
    // The clipboard is emptied first, so that an image left from before cannot pass for this one.
    QApplication::clipboard()->clear();
    ASSERT_EQ(Xrt3dDrawToClipboard(chart, 1), 1);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(320, 200));

    // The scale multiplies the size in pixels: 300 * 1.5 = 450 and 200 * 1.5 = 300.
    EXPECT_EQ(Xrt3dDrawToImage(chart, 300, 200, 1.5).size(), QSize(450, 300));
    EXPECT_TRUE(Xrt3dDrawToImage(chart, 0, 100).isNull());
    EXPECT_EQ(Xrt3dDrawToImage(chart, 3, 3).size(), QSize(3, 3)); // too small to show anything
}
