/*
 * Puts a chart on paper, on the clipboard or into an image, each time by running the chart's own
 * paint on another device. Copying and image drawing share one helper that makes the picture;
 * printing paints straight onto the printer, scaled from the chart's logical pixels. Printing
 * works from a handle, since its dialog can outlive the chart, while the other two take the chart
 * itself.
 */
#include "platform/chart/chartoutput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace xrt {

namespace {

// An empty hook tests false, and printChart then shows the print dialog instead.
XrtPrintHook& printHook() {
    static XrtPrintHook hook;
    return hook;
}

// Rounds up so a fractional scale loses no edge: 101 x 50 at 1.5 gives 152 x 75 pixels. The pixel
// ratio must be set before the painter starts, so that paint can work in logical pixels.
QImage render(const ChartObject& chart, QSize size, double scale) {
    QImage image(static_cast<int>(std::ceil(size.width() * scale)),
                 static_cast<int>(std::ceil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    chart.paint(painter, size);
    return image;
}

} // namespace

int printChart(XrtHandle handle, ChartLookup lookup, int placement, int margin, int left, int top,
               int width, int height) {
    const ChartObject* chart = lookup(handle);
    if (chart == nullptr)
        return 0;
    QPrinter printer(QPrinter::HighResolution);
    if (printHook()) {
        if (!printHook()(printer))
            return 0;
    } else {
        QPrintDialog dialog(&printer, chart->widget ? chart->widget->window() : nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
    }
    // The hook or dialog may have destroyed the chart.
    chart = lookup(handle);
    if (chart == nullptr)
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const double dpi = printer.resolution();
    const double tenth = dpi / 10;
    const QRectF printable = painter.viewport();
    // Margins and placement count in tenths of an inch: at 600 dpi a margin of 5 is 300 device
    // pixels.
    QRectF area =
        printable.adjusted(margin * tenth, margin * tenth, -margin * tenth, -margin * tenth);
    if (width > 0 && height > 0)
        area = QRectF(area.left() + left * tenth, area.top() + top * tenth, width * tenth,
                      height * tenth);
    // Margins wider than the paper would leave nothing to draw in, so the whole printable area is
    // used.
    if (area.width() < 1 || area.height() < 1)
        area = printable;
    const QSize size = chart->viewSize();
    // Placement 2 keeps both factors and may distort; any value but 1 and 2 takes the smaller. A
    // 640 x 480 chart in an area of 4800 x 6000 gets 7.5 and 12.5, so 7.5 is used and 1200 stays
    // free above and below.
    double sx = area.width() / size.width(), sy = area.height() / size.height();
    if (placement == 1) { // a pixel of the screen is 1/96 inch on paper
        sx = sy = dpi / 96;
    } else if (placement != 2) {
        sx = sy = std::min(sx, sy);
    }
    painter.translate(area.left() + (area.width() - size.width() * sx) / 2,
                      area.top() + (area.height() - size.height() * sy) / 2);
    painter.scale(sx, sy);
    chart->paint(painter, size);
    return painter.end() ? 1 : 0;
}

int copyChart(const ChartObject* chart) {
    if (chart == nullptr || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    const double scale = chart->widget ? chart->widget->devicePixelRatioF() : 1.0;
    const QImage image = render(*chart, chart->viewSize(), scale);
    if (image.isNull())
        return 0;
    QGuiApplication::clipboard()->setImage(image);
    return 1;
}

QImage drawChart(const ChartObject* chart, int width, int height, double scale) {
    // The negated test also rejects a NaN scale. The product is taken in double, so large sizes
    // cannot overflow int.
    if (chart == nullptr || width <= 0 || height <= 0 || !(scale > 0) || scale > 16 ||
        static_cast<double>(width) * height * scale * scale > 400e6)
        return {};
    if (!chart->widget) // picking then answers for what was drawn last
        chart->lastSize = QSize(width, height);
    return render(*chart, QSize(width, height), scale);
}

} // namespace xrt

void XrtSetPrintHook(XrtPrintHook hook) {
    xrt::printHook() = std::move(hook);
}
