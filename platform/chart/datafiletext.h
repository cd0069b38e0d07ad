// The plain-text form shared by the component's data files: lines ending in CR LF (read in
// any encoding and with any line ends, as platform/win/profile/textdecoding.h decodes
// every text file), whitespace-separated fields, numbers in the shortest form that
// reads back to the same double with "." as the decimal point whatever the locale.
// Files are written through a temporary file renamed over the old one.
#pragma once

#include <charconv>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace xrt {

// Writes a file's text through a temporary file renamed over `path`; false on failure.
bool saveDataFileText(const std::string& text, const std::string& path);

// Builds a file's text.
class DataFileWriter {
public:
    // A line of the given parts, ended by CR LF.
    void line(std::initializer_list<std::string_view> parts);
    // A line of a keyword followed by numbers.
    void numbers(std::string_view keyword, const double* values, std::size_t count);
    // The text written so far.
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Reads a file line by line and says where it went wrong. A large file takes a while:
// `stop` (when given) is asked while the file is read and decoded and then every few
// thousand lines, and a true answer ends the reading as if the file ended there, with no
// error.
class DataFileReader {
public:
    explicit DataFileReader(std::function<bool()> stop = {}) : stop_(std::move(stop)) {}

    // Reads the file and its first line, `magic` and `version`; false (with error())
    // when it cannot be read or is not of that format.
    bool open(const std::string& path, std::string_view magic, int version,
              const std::string& formatName);
    // The next line split into fields; false at the end of the file.
    bool next(std::vector<std::string_view>& fields);
    // The next line as `keyword` followed by exactly `count` fields; empty otherwise.
    std::vector<std::string_view> expect(std::string_view keyword, std::size_t count);
    // Records what is wrong at the current line; answers null, for a reader to return.
    std::nullptr_t fail(const std::string& what);
    const std::string& error() const { return error_; }
    // The bytes of the file not read yet: a count of values needs at least as many.
    std::size_t remaining() const { return pos_ < text_.size() ? text_.size() - pos_ : 0; }

private:
    std::function<bool()> stop_;
    bool stopped_ = false;
    std::string text_, error_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

template <typename T> bool parseField(std::string_view field, T& value) {
    auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

// Parses every field from `first` on as a double; false when one is not a number.
bool parseNumbers(const std::vector<std::string_view>& fields, std::size_t first,
                  std::vector<double>& out);

} // namespace xrt
