/*
 * Checks the grids of values behind 3-D charts: how regular and irregular ones get their
 * coordinates, which sizes, indices and counts are refused, and that grid files load back equal
 * or, when damaged, not at all. contentOf reads a whole grid through the chart functions, so
 * comparing two readings shows whether a refused call has changed anything. Grids put in grids_
 * are destroyed by TearDown. For files with impossible sizes loadGridData is called directly,
 * because it also gives the reason for the refusal.
 */
#include "tests/platform/chart/chartfixture.h"

#include "platform/chart/griddatafile.h"

#include <QFile>

#include <climits>

#include <cmath>
#include <limits>

using namespace charttest;

namespace {

// Marks a missing value. Every grid carries its own hole, so some tests use -99 or -1 instead.
constexpr double hole = 1e308;

// Every value, row x and column y of a grid, for comparing two grids.
struct GridContent {
    Xrt3dGridInfo info{};
    std::vector<double> x, y, values;
};

// The info comes first because its sizes drive the loops. emplace_back adds a 0 and the getter
// writes into that new element. Values are kept row by row: (1, 2) of a 2 x 3 grid is element 1 *
// 3 + 2 = 5. For a handle without a grid the info stays zero and the vectors stay empty.
GridContent contentOf(XrtHandle grid) {
    GridContent c;
    Xrt3dGetGridInfo(grid, &c.info);
    for (int r = 0; r < c.info.rows; ++r)
        Xrt3dGetGridXValue(grid, r, &c.x.emplace_back());
    for (int j = 0; j < c.info.columns; ++j)
        Xrt3dGetGridYValue(grid, j, &c.y.emplace_back());
    for (int r = 0; r < c.info.rows; ++r)
        for (int j = 0; j < c.info.columns; ++j)
            Xrt3dGetGridValue(grid, r, j, &c.values.emplace_back());
    return c;
}

void expectSameBits(const std::vector<double>& a, const std::vector<double>& b, const char* what) {
    // ASSERT_EQ returns from this function if the sizes differ, so the loop cannot read past the
    // end of b.
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]) << what << " " << i;
        // 0.0 and -0.0 pass the comparison above, so a lost sign shows here.
        EXPECT_EQ(std::signbit(a[i]), std::signbit(b[i])) << what << " " << i;
    }
}

} // namespace

TEST_F(ChartTest, RegularGridsSpaceTheirRowsAndColumnsAndStartAsHoles) {
    // Three rows from x = 1 in steps of 0.5 and four columns from y = -1 in steps of 0.25. These
    // numbers are exact in binary, so the coordinates can be compared without a tolerance.
    const XrtHandle grid = Xrt3dMakeGridData(3, 4, -99, 0.5, 0.25, 1, -1, 1);
    ASSERT_NE(grid, 0u);
    grids_.push_back(grid);
    const GridContent c = contentOf(grid);
    EXPECT_EQ(c.info.kind, Xrt3dRegularGrid);
    EXPECT_EQ(c.info.rows, 3);
    EXPECT_EQ(c.info.columns, 4);
    EXPECT_EQ(c.info.hole, -99);
    EXPECT_EQ(c.x, (std::vector<double>{1, 1.5, 2}));
    EXPECT_EQ(c.y, (std::vector<double>{-1, -0.75, -0.5, -0.25}));
    for (double v : c.values)
        EXPECT_EQ(v, -99);
    // A regular grid keeps its spacing.
    const double xs[] = {0, 1, 2};
    // The count matches the three rows, so it is the kind of the grid that causes the refusal.
    EXPECT_EQ(Xrt3dSetIrGridXValues(grid, xs, 3), 0);
    EXPECT_EQ(contentOf(grid).x, c.x);
}

TEST_F(ChartTest, GridValuesOutsideTheGridAreRefused) {
    const XrtHandle grid = Xrt3dMakeGridData(2, 3, hole, 1, 1, 0, 0, 1);
    grids_.push_back(grid);
    // Each value tells its place, 12 being row 1, column 2, so a write that went astray would show
    // when the contents are compared.
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 3; ++j)
            ASSERT_EQ(Xrt3dSetGridValue(grid, r, j, r * 10 + j), 1);
    const auto before = contentOf(grid).values;
    // Row and column have to be checked one by one. In a grid stored row by row, (0, 3) would fall
    // on (1, 0) and (1, -1) on (0, 2), both inside the block. INT_MAX and INT_MIN are there for
    // index arithmetic that could overflow.
    for (auto [row, column] :
         {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {1, 3}, {2, 2}, {INT_MAX, 0}, {0, INT_MIN}}) {
        EXPECT_EQ(Xrt3dSetGridValue(grid, row, column, 7), 0) << row << "," << column;
        // A refused read must leave the caller's variable alone. 5 is not a value of this grid, so
        // a stray read would show.
        double v = 5;
        EXPECT_EQ(Xrt3dGetGridValue(grid, row, column, &v), 0);
        EXPECT_EQ(v, 5);
    }
    EXPECT_EQ(contentOf(grid).values, before);
    double v = 0;
    EXPECT_EQ(Xrt3dGetGridValue(grid, 1, 2, &v), 1);
    EXPECT_EQ(v, 12);
    // A null result pointer is refused even though the point exists.
    EXPECT_EQ(Xrt3dGetGridValue(grid, 1, 2, nullptr), 0);
    // Sizes that are negative or too large make no grid.
    EXPECT_EQ(Xrt3dMakeGridData(-1, 3, hole, 1, 1, 0, 0, 1), 0u);
    EXPECT_EQ(Xrt3dMakeIrGridData(3, -1, hole, 1), 0u);
    // 100000 * 100000 is 10,000,000,000, more than a 32-bit int holds, so the product must not
    // wrap round to a size that looks acceptable.
    EXPECT_EQ(Xrt3dMakeIrGridData(100000, 100000, hole, 1), 0u);
}

TEST_F(ChartTest, IrregularGridsTakeTheirCoordinatesWhole) {
    const XrtHandle grid = Xrt3dMakeIrGridData(3, 2, hole, 1);
    grids_.push_back(grid);
    GridContent c = contentOf(grid);
    EXPECT_EQ(c.info.kind, Xrt3dIrregularGrid);
    // Without a spacing there is nothing to work the coordinates out from, so each is the hole
    // until it is set.
    EXPECT_EQ(c.x, (std::vector<double>(3, hole)));
    EXPECT_EQ(c.y, (std::vector<double>(2, hole)));
    const double xs[] = {0, 0.1, 5}, ys[] = {-2, 2};
    // The wrong number of coordinates changes nothing.
    EXPECT_EQ(Xrt3dSetIrGridXValues(grid, xs, 2), 0);
    // ys has two elements, so the count must be compared with the grid's two columns before the
    // array is read.
    EXPECT_EQ(Xrt3dSetIrGridYValues(grid, ys, 3), 0);
    EXPECT_EQ(Xrt3dSetIrGridXValues(grid, nullptr, 3), 0);
    EXPECT_EQ(contentOf(grid).x, c.x);
    EXPECT_EQ(Xrt3dSetIrGridXValues(grid, xs, 3), 1);
    EXPECT_EQ(Xrt3dSetIrGridYValues(grid, ys, 2), 1);
    c = contentOf(grid);
    EXPECT_EQ(c.x, (std::vector<double>{0, 0.1, 5}));
    EXPECT_EQ(c.y, (std::vector<double>{-2, 2}));
    double v = 0;
    // Three rows have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(Xrt3dGetGridXValue(grid, 3, &v), 0);
    EXPECT_EQ(Xrt3dGetGridYValue(grid, -1, &v), 0);
}

TEST_F(ChartTest, GridFilesSaveAndLoadBackEqual) {
    const double values[] = {0.1,      -1e-300,
                             hole,     123456789.123456789,
                             -0.0,     std::numeric_limits<double>::denorm_min(),
                             2.0 / 3.0};
    // Between them the three grids cover a negative spacing, a hole other than 1e308, and a grid
    // with columns but no rows.
    const XrtHandle regular = Xrt3dMakeGridData(4, 3, hole, 0.1, -0.3, -1, 7, 1);
    const XrtHandle irregular = Xrt3dMakeIrGridData(3, 5, -1, 1);
    const XrtHandle empty = Xrt3dMakeIrGridData(0, 4, hole, 1);
    grids_.insert(grids_.end(), {regular, irregular, empty});
    // Coordinates may hold a negative zero and a hole as well, and they need not rise from one to
    // the next.
    const double xs[] = {0.5, -0.0, 1e10}, ys[] = {1, 2, hole, 4, 1.0 / 3};
    Xrt3dSetIrGridXValues(irregular, xs, 3);
    Xrt3dSetIrGridYValues(irregular, ys, 5);
    // k runs on from one grid to the next. The regular grid uses up 0 to 11, so the irregular one
    // starts with values[12 % 7], which is values[5].
    int k = 0;
    for (XrtHandle grid : {regular, irregular}) {
        Xrt3dGridInfo info{};
        Xrt3dGetGridInfo(grid, &info);
        for (int r = 0; r < info.rows; ++r)
            for (int j = 0; j < info.columns; ++j)
                Xrt3dSetGridValue(grid, r, j, values[k++ % 7]);
    }
    for (XrtHandle grid : {regular, irregular, empty}) {
        // The file name is the same for every grid, so the second and third save also replace an
        // existing file.
        const std::string path = dir_.filePath("grid.g3d").toStdString();
        ASSERT_EQ(Xrt3dSaveDataToFile(grid, path.c_str(), 0), 1);
        const XrtHandle back = Xrt3dMakeDataFromFile(path.c_str(), 0);
        ASSERT_NE(back, 0u);
        grids_.push_back(back);
        const GridContent a = contentOf(grid), b = contentOf(back);
        EXPECT_EQ(a.info.kind, b.info.kind);
        EXPECT_EQ(a.info.rows, b.info.rows);
        EXPECT_EQ(a.info.columns, b.info.columns);
        EXPECT_EQ(a.info.hole, b.info.hole);
        expectSameBits(a.x, b.x, "x");
        expectSameBits(a.y, b.y, "y");
        expectSameBits(a.values, b.values, "values");
    }
}

TEST_F(ChartTest, GridFilesAreCrLfTextThatAnIniSectionMayFollow) {
    const XrtHandle grid = Xrt3dMakeGridData(2, 2, hole, 1, 1, 0, 0, 1);
    grids_.push_back(grid);
    Xrt3dSetGridValue(grid, 1, 1, 42);
    const std::string path = dir_.filePath("graph.g3d").toStdString();
    ASSERT_EQ(Xrt3dSaveDataToFile(grid, path.c_str(), 0), 1);
    const QByteArray text = readBytes(path);
    expectCrLfLinesWithoutSections(text);
    QFile file(QString::fromStdString(path));
    // The section goes after the end line, where the reader must already have stopped.
    file.open(QIODevice::Append);
    file.write("[Graph]\r\nHeader=Title\r\nMesh=1\r\n");
    file.close();
    const XrtHandle back = Xrt3dMakeDataFromFile(path.c_str(), 0);
    ASSERT_NE(back, 0u);
    grids_.push_back(back);
    double v = 0;
    Xrt3dGetGridValue(back, 1, 1, &v);
    EXPECT_EQ(v, 42);
    // Lines ending in LF alone read the same.
    QByteArray lf = text;
    // text was read before the section was appended, so this copy holds the grid alone and differs
    // from the saved file just in its line ends.
    lf.replace("\r\n", "\n");
    const std::string lfPath = writeTextFile(dir_, "lf.g3d", lf.toStdString());
    const XrtHandle fromLf = Xrt3dMakeDataFromFile(lfPath.c_str(), 0);
    ASSERT_NE(fromLf, 0u);
    grids_.push_back(fromLf);
    EXPECT_EQ(contentOf(fromLf).values, contentOf(grid).values);
}

TEST_F(ChartTest, DamagedGridFilesAreRefused) {
    const std::string head = "QuarvelChartGrid 1\r\nkind 2\r\nhole 1e308\r\n";
    const std::string good = head + "size 2 2\r\nx 0 1\r\ny 0 1\r\nrow 1 2\r\nrow 3 4\r\nend\r\n";
    // Several of the bad texts are close variants of this one. If it did not load, their refusal
    // would prove nothing.
    ASSERT_NE(Xrt3dMakeDataFromFile(writeTextFile(dir_, "good.g3d", good).c_str(), 0), 0u);
    // Cutting good after its first line feed and putting a new first line in front changes the
    // version and nothing else. The last text gives kind 1 the x and y lines of an irregular grid,
    // where a regular one has xgrid and ygrid.
    const std::string bad[] = {
        "",
        "QuarvelChartData 2\r\nlayout 1\r\nhole 1e308\r\nsets 0\r\nend\r\n", // a 2-D file
        "QuarvelChartGrid 2\r\n" + good.substr(good.find('\n') + 1),         // another version
        "QuarvelChartGrid 1\r\nkind 3\r\nhole 1e308\r\nsize 0 0\r\nx\r\ny\r\nend\r\n",
        head + "size -1 2\r\nx\r\ny 0 1\r\nend\r\n",
        head + "size 100000 100000\r\n",
        head + "size 2 2\r\nx 0\r\ny 0 1\r\nrow 1 2\r\nrow 3 4\r\nend\r\n",     // too few x
        head + "size 2 2\r\nx 0 1\r\ny 0 1\r\nrow 1 2 3\r\nrow 3 4\r\nend\r\n", // too many values
        head + "size 2 2\r\nx 0 1\r\ny 0 1\r\nrow 1 two\r\nrow 3 4\r\nend\r\n",
        head + "size 2 2\r\nx 0 1\r\ny 0 1\r\nrow 1 2\r\n",            // cut short
        head + "size 2 2\r\nx 0 1\r\ny 0 1\r\nrow 1 2\r\nrow 3 4\r\n", // no end
        "QuarvelChartGrid 1\r\nkind 1\r\nhole 1e308\r\nsize 1 1\r\nx 0\r\ny 0\r\nrow 1\r\nend\r\n",
    };
    int n = 0;
    for (const std::string& text : bad) {
        const std::string path = writeTextFile(dir_, ("bad" + std::to_string(n++)).c_str(), text);
        EXPECT_EQ(Xrt3dMakeDataFromFile(path.c_str(), 0), 0u) << text;
    }
    // A size the rest of the file cannot hold is refused before anything is allocated: the
    // values, the coordinates of an irregular grid, and a regular grid without values.
    const struct {
        const char* text;
        const char* error;
    } sizes[] = {
        {"kind 2\r\nhole 1e308\r\nsize 7000 7000\r\nx 0\r\n",
         "line 4: the file is too short for 7000 rows of 7000 values"},
        {"kind 2\r\nhole 1e308\r\nsize 50000000 0\r\nx 0\r\ny\r\nend\r\n",
         "line 4: the file is too short for 50000000 rows of 0 values"},
        {"kind 2\r\nhole 1e308\r\nsize 0 50000000\r\nx\r\ny 0\r\nend\r\n",
         "line 4: the file is too short for 0 rows of 50000000 values"},
        {"kind 1\r\nhole 1e308\r\nsize 50000000 0\r\nxgrid 0 1\r\nygrid 0 1\r\nend\r\n",
         "line 4: a regular grid has at least one row and one column"},
        {"kind 1\r\nhole 1e308\r\nsize 0 50000000\r\nxgrid 0 1\r\nygrid 0 1\r\nend\r\n",
         "line 4: a regular grid has at least one row and one column"},
    };
    // The first size asks for 7000 * 7000 = 49 million values from a file of less than a hundred
    // bytes.
    for (const auto& size : sizes) {
        std::string error;
        const std::string path =
            writeTextFile(dir_, "large.g3d", std::string("QuarvelChartGrid 1\r\n") + size.text);
        // A handle of 0 would not tell why a text was refused, and the first one also breaks off
        // early. The message shows that the size was the reason.
        EXPECT_EQ(xrt::loadGridData(path, error), nullptr) << size.text;
        // The expected text may be just a part of the whole message, so it is searched for instead
        // of compared.
        EXPECT_NE(error.find(size.error), std::string::npos) << error;
    }
    EXPECT_EQ(Xrt3dMakeDataFromFile(dir_.filePath("missing.g3d").toStdString().c_str(), 0), 0u);
    EXPECT_EQ(Xrt3dMakeDataFromFile(nullptr, 0), 0u);
    // A grid file is not 2-D data either.
    const XrtHandle grid = Xrt3dMakeGridData(1, 1, hole, 1, 1, 0, 0, 1);
    grids_.push_back(grid);
    const std::string path = dir_.filePath("grid.g3d").toStdString();
    Xrt3dSaveDataToFile(grid, path.c_str(), 0);
    // The grid file is intact, so it is its header that the 2-D reader has to turn down.
    EXPECT_EQ(XrtDataCreateFromFile(path.c_str(), 0), 0u);
}
