#include "chartdatafile.h"

#include <QFile>
#include <QSaveFile>

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

namespace xrt {

namespace {

constexpr const char* magic = "QuarvelChartData";
constexpr int version = 2;
// Counts above these are taken for a damaged file rather than allocated.
constexpr long long maxSets = 100000;
constexpr long long maxPoints = 50000000;

void appendNumber(std::string& out, double v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

// Splits the file's text into lines without their CR LF or LF.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos_ = end + 1;
        ++number_;
        return true;
    }
    int number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

// Whitespace-separated fields of one line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <typename T> bool parse(std::string_view field, T& value) {
    auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

} // namespace

bool saveChartData(const ChartData& data, const std::string& path) {
    std::string out;
    auto line = [&](std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts)
            out.append(part);
        out.append("\r\n");
    };
    line({magic, " ", std::to_string(version)});
    line({"layout ", std::to_string(data.layout)});
    out.append("hole ");
    appendNumber(out, data.hole);
    out.append("\r\n");
    line({"sets ", std::to_string(data.sets.size())});
    for (std::size_t s = 0; s < data.sets.size(); ++s) {
        const DataSet& set = data.sets[s];
        line({"set ", std::to_string(s), " ", std::to_string(set.y.size())});
        for (std::size_t i = 0; i < set.y.size(); ++i) {
            appendNumber(out, i < set.x.size() ? set.x[i] : data.hole);
            out.push_back(' ');
            appendNumber(out, set.y[i]);
            out.append("\r\n");
        }
    }
    line({"end"});

    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out.data(), static_cast<qint64>(out.size())) !=
        static_cast<qint64>(out.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::unique_ptr<ChartData> loadChartData(const std::string& path, std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path;
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    LineReader reader(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    std::string_view line;
    auto fail = [&](const std::string& what) {
        error = path + ", line " + std::to_string(reader.number()) + ": " + what;
        return nullptr;
    };
    // Reads the next line as a keyword followed by numbers.
    auto expect = [&](std::string_view keyword,
                      std::size_t count) -> std::vector<std::string_view> {
        if (!reader.next(line))
            return {};
        auto f = fields(line);
        if (f.size() != count + 1 || f[0] != keyword)
            return {};
        return f;
    };

    auto head = expect(magic, 1);
    int fileVersion = 0;
    if (head.empty() || !parse(head[1], fileVersion) || fileVersion != version)
        return fail("not a chart data file of this version");
    auto layoutLine = expect("layout", 1);
    int layout = 0;
    if (layoutLine.empty() || !parse(layoutLine[1], layout) ||
        (layout != XrtLayoutSharedX && layout != XrtLayoutPerSetX))
        return fail("expected \"layout 1\" or \"layout 2\"");
    auto holeLine = expect("hole", 1);
    double hole = 0;
    if (holeLine.empty() || !parse(holeLine[1], hole))
        return fail("expected \"hole\" and a number");
    auto setsLine = expect("sets", 1);
    long long setCount = -1;
    if (setsLine.empty() || !parse(setsLine[1], setCount) || setCount < 0 || setCount > maxSets)
        return fail("expected \"sets\" and a number of sets");

    auto data = std::make_unique<ChartData>(layout, 0, 0);
    data->hole = hole;
    long long total = 0;
    for (long long s = 0; s < setCount; ++s) {
        auto setLine = expect("set", 2);
        long long index = -1, points = -1;
        if (setLine.empty() || !parse(setLine[1], index) || index != s ||
            !parse(setLine[2], points) || points < 0 || (total += points) > maxPoints)
            return fail("expected \"set " + std::to_string(s) + "\" and a number of points");
        DataSet set;
        for (long long i = 0; i < points; ++i) {
            if (!reader.next(line))
                return fail("the file ends inside set " + std::to_string(s));
            auto f = fields(line);
            double x = 0, y = 0;
            if (f.size() != 2 || !parse(f[0], x) || !parse(f[1], y))
                return fail("expected two numbers");
            set.x.push_back(x);
            set.y.push_back(y);
        }
        data->sets.push_back(std::move(set));
    }
    if (expect("end", 0).empty())
        return fail("expected \"end\"");
    return data;
}

} // namespace xrt
