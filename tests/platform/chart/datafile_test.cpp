/*
 * Checks that 2-D chart data saved as text reads back equal, and that a file breaking the format
 * gives the handle 0. Some tests save through XrtDataSaveToFile, others write the text by hand
 * into the fixture's temporary folder. The format seen in those texts is a header line with a
 * version, then layout, hole and number of sets, for each set its index, its number of points and
 * the points themselves, and an end line.
 */
#include "tests/platform/chart/chartfixture.h"

#include <QFile>

#include <cmath>
#include <limits>

using namespace charttest;

TEST_F(ChartTest, DataFileSavesAndLoadsBackEqual) {
    // Numbers that text easily spoils: 0.1 and 2 / 3 need enough digits, -0.0 its sign and the
    // smallest denormal its tiny exponent. 1e308 is also the hole, so gaps are covered too.
    const double values[] = {0.1,      -1e-300,
                             1e308,    123456789.123456789,
                             -0.0,     std::numeric_limits<double>::denorm_min(),
                             2.0 / 3.0};
    const XrtHandle data = XrtDataCreate(XrtLayoutPerSetX, 3, 7);
    XrtDataSetHole(data, 1e308);
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 7; ++i) {
            // The offset and the factor depend on s, so the sets differ and a mix-up between them
            // shows. Set 2 starts with 1e308 * 3, which is too large for a double and becomes
            // infinity.
            XrtDataSetXElement(data, s, i, values[(i + s) % 7] * (s + 1));
            XrtDataSetYElement(data, s, i, values[(i + 2 * s) % 7]);
        }
    XrtDataRemoveSet(data, 1); // sets of different content, then a set count of 2
    const std::string path = dir_.filePath("chart.g2d").toStdString();
    ASSERT_EQ(XrtDataSaveToFile(data, path.c_str(), 0), 1);

    const XrtHandle back = XrtDataCreateFromFile(path.c_str(), 0);
    ASSERT_NE(back, 0u);
    ASSERT_EQ(XrtDataGetNSets(back), 2);
    double hole = 0;
    XrtDataGetHoleIndirect(back, &hole);
    EXPECT_EQ(hole, 1e308);
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(XrtDataGetNPoints(back, s), 7);
        for (int i = 0; i < 7; ++i) {
            double a = 0, b = 0;
            XrtDataGetXElementIndirect(data, s, i, &a);
            XrtDataGetXElementIndirect(back, s, i, &b);
            // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(a), std::signbit(b));
            EXPECT_EQ(a, b) << "x of set " << s << " point " << i;
            XrtDataGetYElementIndirect(data, s, i, &a);
            XrtDataGetYElementIndirect(back, s, i, &b);
            EXPECT_EQ(a, b) << "y of set " << s << " point " << i;
        }
    }
    XrtDataDestroy(data);
    XrtDataDestroy(back);
}

TEST_F(ChartTest, DataFileLeavesRoomForAnIniSection) {
    const XrtHandle data = XrtDataCreate(XrtLayoutSharedX, 2, 3);
    const std::string path = dir_.filePath("chart.g2d").toStdString();
    ASSERT_EQ(XrtDataSaveToFile(data, path.c_str(), 0), 1);
    const QByteArray text = readBytes(path);
    expectCrLfLinesWithoutSections(text);
    // A graph file appends its attribute section; the data still read back.
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::Append);
    file.write("[My Graph]\r\nHeader=Title\r\nNumDataSets=2\r\n");
    file.close();
    const XrtHandle back = XrtDataCreateFromFile(path.c_str(), 0);
    // Reading has to stop at the end line, or the appended section would be taken for damaged
    // data.
    EXPECT_EQ(XrtDataGetNSets(back), 2);
    EXPECT_EQ(XrtDataGetNPoints(back, 1), 3);
    XrtDataDestroy(data);
    XrtDataDestroy(back);
}

TEST_F(ChartTest, DataFileWithLineFeedsOnlyIsRead) {
    const std::string path = writeTextFile(
        dir_, "lf.g2d",
        "QuarvelChartData 2\nlayout 2\nhole 1e+308\nsets 1\nset 0 2\n1 2\n3 4\nend\n");
    const XrtHandle data = XrtDataCreateFromFile(path.c_str(), 0);
    ASSERT_NE(data, 0u);
    double y = 0;
    // The set holds the points (1, 2) and (3, 4), so point 1 has y = 4.
    XrtDataGetYElementIndirect(data, 0, 1, &y);
    EXPECT_EQ(y, 4);
    XrtDataDestroy(data);
}

TEST_F(ChartTest, DamagedDataFilesAreRefused) {
    // These opening lines are valid, so a text that starts with them is refused for what follows.
    const char* head = "QuarvelChartData 2\r\nlayout 1\r\nhole 1e+308\r\n";
    const std::string cases[] = {
        "",                                                              // empty
        "[Graph]\r\nHeader=x\r\n",                                       // only an INI section
        "QuarvelChartData 9\r\n",                                        // another version
        std::string(head) + "sets 1\r\nset 0 2\r\n1 2\r\n",              // ends inside a set
        std::string(head) + "sets 1\r\nset 0 1\r\n1 two\r\nend\r\n",     // not a number
        std::string(head) + "sets 1\r\nset 0 1\r\n1 2 3\r\nend\r\n",     // three numbers
        std::string(head) + "sets 1\r\nset 5 1\r\n1 2\r\nend\r\n",       // wrong set index
        std::string(head) + "sets -1\r\nend\r\n",                        // negative count
        std::string(head) + "sets 1\r\nset 0 99999999999\r\nend\r\n",    // absurd count
        std::string(head) + "sets 1\r\nset 0 1\r\n1 2\r\n",              // no end
        "QuarvelChartData 2\r\nlayout 7\r\nhole 1\r\nsets 0\r\nend\r\n", // unknown layout
    };
    int n = 0;
    for (const auto& text : cases) {
        // Every text gets a file of its own, bad0, bad1 and so on. The temporary name lives until
        // the call has returned, so its c_str() stays valid.
        const std::string path = writeTextFile(dir_, ("bad" + std::to_string(n++)).c_str(), text);
        EXPECT_EQ(XrtDataCreateFromFile(path.c_str(), 0), 0u) << text;
    }
    EXPECT_EQ(XrtDataCreateFromFile(dir_.filePath("missing").toStdString().c_str(), 0), 0u);
    EXPECT_EQ(XrtDataCreateFromFile(nullptr, 0), 0u);
}

TEST_F(ChartTest, SavingOverAFileReplacesIt) {
    // The old content begins with x, so finding the header at the start afterwards shows that it
    // was replaced.
    const std::string path = writeTextFile(dir_, "old.g2d", std::string(10000, 'x'));
    const XrtHandle data = XrtDataCreate(XrtLayoutSharedX, 1, 1);
    ASSERT_EQ(XrtDataSaveToFile(data, path.c_str(), 0), 1);
    EXPECT_TRUE(readBytes(path).startsWith("QuarvelChartData"));
    // Missing folders are not created on saving; the answer is 0.
    EXPECT_EQ(
        XrtDataSaveToFile(data, dir_.filePath("no/such/folder/x.g2d").toStdString().c_str(), 0), 0);
    XrtDataDestroy(data);
}
