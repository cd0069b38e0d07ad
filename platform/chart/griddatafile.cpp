/*
 * Turns a grid into the text of its data file and back. gridDataText() and readGridData() handle
 * the same lines in the same order, so a change to one needs its match in the other. Reading
 * checks the kind, hole and size before it allocates the grid, then fills in coordinates and
 * values. The first mismatch ends it with a null result, and loadGridData() passes on the message
 * the reader recorded.
 */
#include "platform/chart/griddatafile.h"

#include "platform/chart/datafiletext.h"

namespace xrt {

namespace {

constexpr const char* magic = "QuarvelChartGrid";
// Compared for equality on reading: raising it makes the reader refuse files that carry the old
// number.
constexpr int version = 1;

} // namespace

std::string gridDataText(const GridData& data) {
    DataFileWriter out;
    out.line({magic, " ", std::to_string(version)});
    // Any kind but the regular one is written as irregular, because the reader accepts just these
    // two.
    out.line({"kind ", std::to_string(data.kind == Xrt3dRegularGrid ? Xrt3dRegularGrid
                                                                    : Xrt3dIrregularGrid)});
    out.numbers("hole", &data.hole, 1);
    out.line({"size ", std::to_string(data.rows), " ", std::to_string(data.columns)});
    // A regular grid stores only first value and step; loading recomputes its coordinates with
    // spaceEvenly().
    if (data.kind == Xrt3dRegularGrid) {
        const double xs[2] = {data.xFirst, data.xStep}, ys[2] = {data.yFirst, data.yStep};
        out.numbers("xgrid", xs, 2);
        out.numbers("ygrid", ys, 2);
    } else {
        out.numbers("x", data.x.data(), data.x.size());
        out.numbers("y", data.y.data(), data.y.size());
    }
    for (int r = 0; r < data.rows; ++r)
        out.numbers("row",
                    data.values.data() +
                        static_cast<std::size_t>(r) * static_cast<std::size_t>(data.columns),
                    static_cast<std::size_t>(data.columns));
    // Lets the reader tell a complete file from one cut off after a row.
    out.line({"end"});
    return out.text();
}

bool saveGridData(const GridData& data, const std::string& path) {
    return saveDataFileText(gridDataText(data), path);
}

namespace {

std::unique_ptr<GridData> readGridData(DataFileReader& in, const std::string& path) {
    std::vector<std::string_view> f;
    std::vector<double> numbers;
    // The next line as `keyword` and exactly `count` numbers, into `numbers`.
    auto numbersLine = [&](std::string_view keyword, std::size_t count) {
        // The emptiness test guards f[0], as next() also succeeds on a blank line, which then
        // counts as a mismatch.
        return in.next(f) && !f.empty() && f[0] == keyword && f.size() == count + 1 &&
               parseNumbers(f, 1, numbers);
    };
    if (!in.open(path, magic, version, "chart grid file"))
        return nullptr;
    auto kindLine = in.expect("kind", 1);
    int kind = 0;
    if (kindLine.empty() || !parseField(kindLine[1], kind) ||
        (kind != Xrt3dRegularGrid && kind != Xrt3dIrregularGrid))
        return in.fail("expected \"kind 1\" or \"kind 2\"");
    if (!numbersLine("hole", 1))
        return in.fail("expected \"hole\" and a number");
    // Copied out, since each later numbersLine() overwrites `numbers`; the same goes for x0 and dx
    // below.
    const double hole = numbers[0];
    auto sizeLine = in.expect("size", 2);
    long long rows = -1, columns = -1;
    constexpr long long most = GridData::MostValues;
    // Each factor is bounded before the product is formed: at most 50000000 squared, which fits in
    // a long long. The bounds also make the later casts to int lossless.
    if (sizeLine.empty() || !parseField(sizeLine[1], rows) || !parseField(sizeLine[2], columns) ||
        rows < 0 || columns < 0 || rows > most || columns > most || rows * columns > most)
        return in.fail("expected \"size\", the rows and the columns");
    // A regular grid gives its coordinates as a first value and a step: only its values
    // show how many rows and columns it has, so it has at least one of each.
    if (kind == Xrt3dRegularGrid && (rows == 0 || columns == 0))
        return in.fail("a regular grid has at least one row and one column");
    // Each value and each coordinate the file gives takes a digit and a separator: a grid
    // the rest of the file cannot hold is not allocated.
    const long long given = rows * columns + (kind == Xrt3dIrregularGrid ? rows + columns : 0);
    // An irregular grid of 2 rows and 3 columns gives 6 values and 5 coordinates, so at least 22
    // bytes must remain; a regular one needs 12.
    if (static_cast<unsigned long long>(given) > in.remaining() / 2)
        return in.fail("the file is too short for " + std::to_string(rows) + " rows of " +
                       std::to_string(columns) + " values");
    auto data =
        std::make_unique<GridData>(kind, static_cast<int>(rows), static_cast<int>(columns), hole);
    if (kind == Xrt3dRegularGrid) {
        if (!numbersLine("xgrid", 2))
            return in.fail("expected \"xgrid\", the first x and its step");
        const double x0 = numbers[0], dx = numbers[1];
        if (!numbersLine("ygrid", 2))
            return in.fail("expected \"ygrid\", the first y and its step");
        data->spaceEvenly(x0, dx, numbers[0], numbers[1]);
    } else {
        // With no rows the line is the bare keyword "x", just as gridDataText() writes it.
        if (!numbersLine("x", data->x.size()))
            return in.fail("expected \"x\" and the x of every row");
        data->x = numbers;
        if (!numbersLine("y", data->y.size()))
            return in.fail("expected \"y\" and the y of every column");
        data->y = numbers;
    }
    for (int r = 0; r < data->rows; ++r) {
        if (!numbersLine("row", static_cast<std::size_t>(data->columns)))
            return in.fail("expected \"row\" and " + std::to_string(columns) + " values");
        // Row r starts at r * columns: with 3 columns, row 1 fills places 3 to 5. numbersLine()
        // has already made sure there are exactly that many numbers.
        std::copy(numbers.begin(), numbers.end(),
                  data->values.begin() + static_cast<std::ptrdiff_t>(r) * data->columns);
    }
    if (in.expect("end", 0).empty())
        return in.fail("expected \"end\"");
    return data;
}

} // namespace

std::unique_ptr<GridData> loadGridData(const std::string& path, std::string& error,
                                       const std::function<bool()>& stop) {
    DataFileReader in(stop);
    auto data = readGridData(in, path);
    // `error` is left alone on success. After a stop the result is null with an empty message,
    // which tells the caller that the file was not at fault.
    if (!data)
        error = in.error();
    return data;
}

} // namespace xrt
