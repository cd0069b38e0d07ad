/*
 * Builds, saves and reads the line-based text of the data files. A writer collects everything in
 * memory before saveDataFileText() stores it. A reader loads the whole file in open(), which has
 * to come first; next() then walks through it line by line, expect() checks a line's shape, and
 * fail() notes the line number. The fields handed out are views into the reader's text, so they
 * must not outlive the reader.
 */
#include "platform/chart/datafiletext.h"

#include "platform/win/profile/textdecoding.h"

#include <QSaveFile>

#include <cerrno>
#include <optional>

namespace xrt {

namespace {

// The shortest form of a double fits easily in 64 characters, so the result's error code needs no
// check.
void appendNumber(std::string& out, double v) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

} // namespace

void DataFileWriter::line(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        text_.append(part);
    text_.append("\r\n");
}

void DataFileWriter::numbers(std::string_view keyword, const double* values, std::size_t count) {
    text_.append(keyword);
    for (std::size_t i = 0; i < count; ++i) {
        // With an empty keyword the line starts directly with the first number, without a leading
        // space.
        if (!keyword.empty() || i > 0)
            text_.push_back(' ');
        appendNumber(text_, values[i]);
    }
    text_.append("\r\n");
}

bool saveDataFileText(const std::string& text, const std::string& path) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, must not replace the old file, so the output is given up
    // before commit().
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool DataFileReader::open(const std::string& path, std::string_view magic, int version,
                          const std::string& formatName) {
    // Decoded as every text file is: a file that another editor saved in UTF-16 or with
    // lone CRs as line ends reads as its text. `stop` is asked while it is read and
    // decoded too, which takes a while for a large file.
    std::optional<qv::win::DecodedText> decoded = qv::win::readTextFile(path, nullptr, stop_);
    if (!decoded) {
        // errno tells a stop from a failed read, and a stop leaves the error text empty.
        stopped_ = errno == ECANCELED;
        if (!stopped_)
            error_ = qv::win::withRefusalReason("it cannot be read", errno);
        return false;
    }
    text_ = std::move(decoded->text);
    auto head = expect(magic, 1);
    int fileVersion = 0;
    if (head.empty() || !parseField(head[1], fileVersion) || fileVersion != version) {
        fail("not a " + formatName + " of this version");
        return false;
    }
    return true;
}

bool DataFileReader::next(std::vector<std::string_view>& out) {
    out.clear();
    constexpr int linesBetweenAsks = 4096;
    if (stop_ && !stopped_ && number_ % linesBetweenAsks == linesBetweenAsks - 1)
        stopped_ = stop_();
    if (stopped_ || pos_ >= text_.size())
        return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos)
        end = text_.size();
    std::string_view line(text_.data() + pos_, end - pos_);
    // A CR left here would stick to the last field and make parseField() reject it.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Without a final line end this goes one past the text's size, which the test above and
    // remaining() allow for. A blank line still answers true, with no fields.
    pos_ = end + 1;
    ++number_;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return true;
}

// The line is used up even when it does not match, so a caller cannot try another keyword on it. A
// match with `count` 0 still returns the keyword, so it is not empty.
std::vector<std::string_view> DataFileReader::expect(std::string_view keyword, std::size_t count) {
    std::vector<std::string_view> f;
    if (!next(f) || f.size() != count + 1 || f[0] != keyword)
        return {};
    return f;
}

std::nullptr_t DataFileReader::fail(const std::string& what) {
    if (!stopped_)
        error_ = "line " + std::to_string(number_) + ": " + what;
    return nullptr;
}

bool parseNumbers(const std::vector<std::string_view>& fields, std::size_t first,
                  std::vector<double>& out) {
    // On failure `out` keeps the numbers before the bad field.
    out.clear();
    for (std::size_t i = first; i < fields.size(); ++i) {
        double v = 0;
        if (!parseField(fields[i], v))
            return false;
        out.push_back(v);
    }
    return true;
}

} // namespace xrt
