// Data list files (values separated by blanks, tabs, line breaks and commas, evaluated as
// expressions) and data point files (one point a line: x, y and z texts).
#include "engine/parser.h"

#include "engine/messagetext.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/textdecoding.h"
#include "qvcommon/savedtext.h"

#include <cerrno>
#include <optional>
#include <sstream>

namespace {

constexpr const char* kLoadCaption = "Load Data Point File";
constexpr unsigned kLoadBox = qv::MB_OK | qv::MB_ICONEXCLAMATION | qv::MB_TASKMODAL;

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

// The whole file's text, read by the readers' shared opener (which refuses a device, a
// pipe, a folder or an oversized file) and decoded as every text file is (UTF-16, the
// Western set, any line ends); 0, or the errno of the failure.
int readFile(const std::string& path, std::string& text) {
    std::optional<qv::win::DecodedText> decoded = qv::win::readTextFile(path);
    if (!decoded) {
        return errno;
    }
    text = std::move(decoded->text);
    return 0;
}

// The message of a failed read: the reader's own text, and the reason of a refusal.
std::string unreadText(const char* text, const std::string& path, int error) {
    return qv::win::withRefusalReason(qv::formatMessage(text, {path}), error);
}

// A point number such as "12)": it holds ")", ends with it and holds no "(".
bool isPointNumber(const std::string& item) {
    return !item.empty() && item.back() == ')' && item.find('(') == std::string::npos;
}

// Walks the items of a data file. An item is a run of characters other than the
// separators; `separators` always holds blank, tab, carriage return and line feed.
class ItemReader {
public:
    ItemReader(const std::string& text, const char* separators)
        : text_(text), separators_(separators) {}

    // Skips blanks and line breaks (not tabs) before the first item; false when the file
    // then ends.
    bool start() {
        pos_ = text_.find_first_not_of(" \r\n");
        return pos_ != std::string::npos;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    // The last item read was in quotes.
    bool quoted() const { return quoted_; }
    // The next item and the character that ended it (0 at the end of the file). An item
    // in quotes that a separator or the end follows is read without them, a doubled
    // quote within as one (qvcommon/savedtext.h): it may hold separators.
    std::string next(char& terminator) {
        quoted_ = false;
        if (auto read = qv::saved::ReadQuotedItem(std::string_view(text_).substr(pos_))) {
            const std::size_t end = pos_ + read->length;
            if (end == text_.size() ||
                std::string_view(separators_).find(text_[end]) != std::string_view::npos) {
                terminator = end < text_.size() ? text_[end] : 0;
                pos_ = end;
                quoted_ = true;
                return std::move(read->item);
            }
        }
        std::size_t end = text_.find_first_of(separators_, pos_);
        if (end == std::string::npos) {
            end = text_.size();
        }
        std::string item = text_.substr(pos_, end - pos_);
        terminator = end < text_.size() ? text_[end] : 0;
        pos_ = end;
        return item;
    }
    // Skips the separators after an item; true when a line break was among them.
    // With `commas` (the points' reading, where a comma holds a place) it gets the number
    // of commas in front of the line break, and a comma behind one starts the next line
    // with an empty item (its x missing).
    bool skipSeparators(int* commas = nullptr) {
        bool lineBreak = false;
        while (pos_ < text_.size() &&
               std::string_view(separators_).find(text_[pos_]) != std::string_view::npos) {
            lineBreak = lineBreak || isBreak(text_[pos_]);
            if (commas && text_[pos_] == ',') {
                if (lineBreak) {
                    break;
                }
                ++*commas;
            }
            ++pos_;
        }
        return lineBreak;
    }

private:
    const std::string& text_;
    const char* separators_;
    std::size_t pos_ = 0;
    bool quoted_ = false;
};

} // namespace

int Parser::get_file_data(DynArray<std::string, 10>& items, const std::string& path, int f) {
    // Failures of a reader for a built-in are its messages 15 to 17; otherwise the file's
    // own texts under "Load Data Point File".
    auto fail = [&](int code, const char* text, int error = 0) {
        if (f >= 0) {
            mathlib_exception(code, f, path);
        } else {
            SetLastError(unreadText(text, path, error), -1);
            if (!silent_mode) {
                qv::showMessage(error_text, kLoadCaption, kLoadBox);
            }
        }
        return 0;
    };
    std::string text;
    if (int error = readFile(path, text)) {
        return fail(15, "Data File ' %s ' Could Not Be Located!", error);
    }
    ItemReader reader(text, " \t\r\n,");
    if (!reader.start()) {
        return fail(16, "No Data Found In The ' %s ' Data File!");
    }
    int appended = 0;
    int lineCount = 0;
    int columns = 0;
    bool columnsValid = true;
    bool lineClosed = false;
    while (!reader.atEnd()) {
        char terminator = 0;
        std::string item = reader.next(terminator);
        if (!isPointNumber(item)) {
            items.add(new std::string(std::move(item)));
            if (++appended >= kMaxDataItems) {
                return fail(17, "Too Many Data Points Found In The ' %s ' Data File, Limit Is "
                                "32767 Points!");
            }
            ++lineCount;
            if (isBreak(terminator)) {
                if (!lineClosed) {
                    columns = lineCount;
                    lineClosed = true;
                } else if (lineCount != columns) {
                    columnsValid = false;
                }
                lineCount = 0;
            }
        }
        reader.skipSeparators();
    }
    record(DataFileName, {}, path);
    record(ReadDataFile);
    return lineClosed && columnsValid ? columns : 1;
}

bool Parser::get_file_data(DataList& list, const std::string& path, int f) {
    list.flush();
    auto report = [&](const std::string& message) {
        if (f >= 0) {
            mathlib_exception(33, f, message);
        } else {
            SetLastError(message, -1);
            if (!silent_mode) {
                qv::showMessage(error_text, kLoadCaption, kLoadBox);
            }
        }
        return false;
    };
    if (file_depth >= kMaxDataFileNesting) {
        return report(qv::formatMessage(
            "The data file ' %s ' is read through more than 8 data files that refer to each "
            "other!",
            {path}));
    }
    int filesOfThisList = kMaxDataFilesPerList;
    int& filesLeft = data_files_left ? *data_files_left : filesOfThisList;
    if (filesLeft <= 0) {
        return report(qv::formatMessage(
            "The data file ' %s ' is not read: one data list reads at most 256 data files!",
            {path}));
    }
    --filesLeft;
    DynArray<std::string, 10> items;
    if (get_file_data(items, path, -1) == 0 || items.filled == 0) {
        return false;
    }
    std::string message;
    {
        Parser reader(lib_folder, user_folder);
        reader.file_depth = file_depth + 1;
        reader.data_files_left = &filesLeft;
        for (int i = 0; i < items.filled; ++i) {
            Complex value;
            reader.eval_exp(*items[i], value, true, false, false);
            if (reader.IsAnError()) {
                parser_error = true;
                list.flush();
                std::string cause = reader.GetLastError();
                if (cause.empty()) {
                    return false;
                }
                message = qv::formatMessage(
                    "The Following Error Occurred While Loading Data Point %d In File %s : %s",
                    {std::to_string(i), path, cause});
                break;
            }
            if (value.im != 0) {
                parser_error = true;
                list.flush();
                message =
                    qv::formatMessage("An Imaginary Number Was Found In Data Point %d In File %s",
                                      {std::to_string(i), path});
                break;
            }
            list.replace(new long double(value.re), list.filled);
        }
    }
    return message.empty() ? true : report(message);
}

bool Parser::rem_data_column(DynArray<std::string, 10>& items, int columns, int column) {
    if (items.filled <= 0 || columns <= 0 || column <= 0) {
        return false;
    }
    bool removed = false;
    int counter = 1;
    for (int i = 0; i < items.filled;) {
        if (counter == column) {
            items.Delete(i);
            removed = true;
        } else {
            ++i;
        }
        counter = counter == columns ? 1 : counter + 1;
    }
    return removed;
}

std::string Parser::too_many_points_message(const std::string& path) {
    return qv::formatMessage(
        "Too many data points found in the ' %s ' data file, limit is %d points!",
        {path, std::to_string(kMaxDataPoints)});
}

bool Parser::get_file_points(DynArray<StrPoint, 10>& points, const std::string& path, int f,
                             bool stop, bool quiet, bool singleValues) {
    const bool showBoxes = !(silent_mode && quiet);
    auto report = [&](const std::string& message) {
        SetLastError(message, -1);
        if (showBoxes) {
            qv::showMessage(error_text, kLoadCaption, kLoadBox);
        }
        return false;
    };
    auto fail = [&](const char* text, int error = 0) {
        return report(unreadText(text, path, error));
    };
    std::string text;
    if (int error = readFile(path, text)) {
        return fail("Data File ' %s ' Could Not Be Located!", error);
    }
    ItemReader reader(text, singleValues ? " \t\r\n" : " \t\r\n,");
    if (!reader.start()) {
        return fail("No Data Found In The ' %s ' Data File!");
    }
    int counted = 0; // points begun
    int irregular = 0;
    int position = 0; // of the next item within its line
    std::unique_ptr<StrPoint> point;
    // Ends a line: a point of the wrong shape is reported (the first by its number, the
    // second by a summary); Cancel stops the reading.
    auto endLine = [&]() {
        position = 0;
        if (!point) {
            return true;
        }
        bool wrongShape = singleValues ? point->y.has_value() : !point->y.has_value();
        if (wrongShape && ++irregular <= 2) {
            const char* format =
                irregular == 1
                    ? (singleValues
                           ? "Invalid data found in the ' %s ' data file at point number %d. There "
                             "were y value coordinates found.  Only single data values are "
                             "valid, please remove the y data values in this file."
                           : "Invalid data found in the ' %s ' data file at point number %d. There "
                             "was no y value found for the data point.  Please verify that there "
                             "is x-y data values in this file and the file format is correct.")
                    : (singleValues
                           ? "It appears there are y coordinate values found in the ' %s ' which "
                             "are invalid.  Please remove the y data values in this file and "
                             "verify that the file format is correct."
                           : "It appears there are multiple data points in the ' %s ' which are "
                             "missing the y coordinate values.  Please verify that there is x-y "
                             "data values in this file and the file format is correct.");
            SetLastError(qv::formatMessage(format, {path, std::to_string(counted)}), -1);
            if (showBoxes && qv::showMessage(error_text, kLoadCaption,
                                             qv::MB_OKCANCEL | qv::MB_ICONEXCLAMATION |
                                                 qv::MB_TASKMODAL) == qv::IDCANCEL) {
                point.reset();
                return false;
            }
        }
        points.add(point.release());
        return true;
    };
    while (!reader.atEnd()) {
        char terminator = 0;
        std::string item = reader.next(terminator);
        if (!reader.quoted() && isPointNumber(item)) {
            // A numbered line keeps its values in the x, y and z places.
            if (position > 0) {
                ++position;
            }
        } else {
            if (position == 0) {
                // The limit counts points, not the values they hold.
                if (++counted > kMaxDataPoints) {
                    return report(too_many_points_message(path));
                }
                point = std::make_unique<StrPoint>();
                point->SetXPoint(item.c_str());
            } else if (position == 1) {
                point->SetYPoint(item.c_str());
            } else if (position == 2) {
                point->SetZPoint(item.c_str());
            }
            ++position;
        }
        int commas = 0;
        bool lineEnd = reader.skipSeparators(&commas) || reader.atEnd();
        if (lineEnd && !endLine()) {
            return false;
        }
        // Two commas with nothing between them hold a place without a value of the point
        // begun: the missing y in front of a z, as the data point file writer writes it.
        if (!lineEnd && commas > 1 && point) {
            position += commas - 1;
        }
    }
    if (point && !endLine()) {
        return false;
    }
    record(DataFileName, {}, path);
    record(ReadDataFile);
    return true;
}
