/*
 * Sends charts to a printer, the clipboard and images, and checks what arrives. Printing goes
 * through a hook that configures the QPrinter and whose return value decides whether anything is
 * printed, which lets the test direct the output to a PDF file.
 */
#include "tests/platform/chart/chartfixture.h"

#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QWidget>

using namespace charttest;

TEST_F(ChartTest, PrintsToPdf) {
    const XrtHandle chart = makeChart(xrt2d::Plot, {{{0, 0}, {1, 1}, {2, 0}}});
    const char* header[] = {"Printed", nullptr};
    XrtSetValues(chart, xrt2d::HeaderStrings, header, 0);
    const QString path = dir_.filePath("chart.pdf");
    int asked = 0;
    XrtSetPrintHook([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    EXPECT_EQ(XrtPrint(chart, 3, 4, 0, 0, 0, 0), 1);
    EXPECT_EQ(asked, 1);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 1000);

    // Cancelled: nothing printed.
    const QString other = dir_.filePath("cancelled.pdf");
    XrtSetPrintHook([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(other);
        return false;
    });
    EXPECT_EQ(XrtPrint(chart, 3, 4, 0, 0, 0, 0), 0);
    EXPECT_FALSE(QFile::exists(other));
    // The hooks capture locals of this test by reference, so none may stay installed after it
    // returns.
    XrtSetPrintHook(nullptr);
}

TEST_F(ChartTest, CopiesItsPictureToTheClipboard) {
    QWidget window;
    window.resize(320, 200);
    const XrtHandle chart = makeChart(xrt2d::Bar, {{{0, 1}, {1, 2}}});
    XrtAttachWindow(chart, &window);
    // Emptied first, so that a picture left from an earlier copy cannot satisfy the checks.
    QApplication::clipboard()->clear();
    ASSERT_EQ(XrtDrawToClipboard(chart, 1), 1);
    const QImage image = QApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    // The picture takes its size from the attached window, which was resized to 320 by 200 above.
    EXPECT_EQ(image.size(), QSize(320, 200));
}

TEST_F(ChartTest, RendersOnlySensibleImageSizes) {
    const XrtHandle chart = makeChart(xrt2d::Plot, {{{0, 0}}});
    EXPECT_TRUE(XrtDrawToImage(chart, 0, 100).isNull());
    EXPECT_TRUE(XrtDrawToImage(chart, 100, -1).isNull());
    EXPECT_TRUE(XrtDrawToImage(chart, 100, 100, 0).isNull());
    // That would be 10,000,000,000 pixels, more than a 32-bit count can hold.
    EXPECT_TRUE(XrtDrawToImage(chart, 100000, 100000).isNull());
    const QImage tiny = XrtDrawToImage(chart, 3, 3); // too small for anything: still an image
    EXPECT_EQ(tiny.size(), QSize(3, 3));
}
