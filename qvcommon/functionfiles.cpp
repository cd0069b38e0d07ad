#include "qvcommon/functionfiles.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/textdecoding.h"
#include "qvcommon/commontools.h"
#include "qvcommon/savedtext.h"

#include "numerics/messagesink.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace {

struct Line {
    std::size_t offset;
    std::string_view text;
};

// The file's lines: runs of bytes up to a CR or LF (and, for the header scan, a NUL).
// The breaks between lines are skipped whole, so empty lines never appear.
std::vector<Line> linesOf(std::string_view bytes, bool nulEndsLine = false) {
    auto isBreak = [nulEndsLine](char c) {
        return c == '\r' || c == '\n' || (nulEndsLine && c == '\0');
    };
    std::vector<Line> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && isBreak(bytes[i]))
            ++i;
        std::size_t start = i;
        while (i < bytes.size() && !isBreak(bytes[i]))
            ++i;
        if (i > start)
            lines.push_back({start, bytes.substr(start, i - start)});
    }
    return lines;
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool contains(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// The name of a category header: first non-blank "[", a "]", and no "=" on the line.
std::optional<std::string_view> categoryName(std::string_view line) {
    std::size_t open = line.find_first_not_of(" \t\v\f");
    if (open == std::string_view::npos || line[open] != '[' || contains(line, '='))
        return std::nullopt;
    std::size_t close = line.find(']', open);
    if (close == std::string_view::npos)
        return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

// The name of a category header that lists as a category. A header without a name ("[]",
// "[ ]") still ends the category before it, but is no category of its own: an empty name
// asks for the current section, so the functions under it could never be asked for.
std::optional<std::string_view> listedCategoryName(std::string_view line) {
    std::optional<std::string_view> name = categoryName(line);
    if (!name || name->find_first_not_of(" \t\v\f") == std::string_view::npos)
        return std::nullopt;
    return name;
}

// The text before the first "=" of a line.
std::string_view keyOf(std::string_view line) {
    return line.substr(0, line.find('='));
}

int sizeOfList(const std::vector<std::string>& names) {
    int size = 0;
    for (const std::string& name : names)
        size += static_cast<int>(name.size()) + 1;
    return size + 1;
}

} // namespace

VarFunIniFile::VarFunIniFile(std::string path, std::string functionSection,
                             std::string variableSection)
    : IniFile(std::move(path)),
      variableSection(variableSection.empty() ? "DECLARED VARIABLES" : std::move(variableSection)),
      functionSection(functionSection.empty() ? "DECLARED FUNCTIONS" : std::move(functionSection)) {
    if (this->path.empty())
        qv::showMessage("File Name Not Provided, File Could Not Be Opened!", "File Access",
                        qv::MB_ICONEXCLAMATION);
}

void VarFunIniFile::SetFunctionFlagStr(std::string_view name) {
    if (name.empty())
        return;
    functionSection = name;
    functionHeader = notScanned;
}

std::optional<std::string> VarFunIniFile::readFile() const {
    if (path.empty())
        return std::nullopt;
    std::optional<std::string> bytes = qv::win::readWholeFile(path);
    if (!bytes)
        ShowFileNotOpened(path, errno);
    return bytes;
}

bool VarFunIniFile::WriteVariable(std::string_view name, std::string_view text) {
    return WriteString(variableSection, name, text);
}

bool VarFunIniFile::WriteFunction(std::string_view fullName, std::string_view body) {
    return WriteString(functionSection, fullName, body);
}

std::string VarFunIniFile::GetVariable(std::string_view key, std::string_view defaultValue) {
    return GetString(variableSection, key, defaultValue);
}

std::vector<std::string> VarFunIniFile::GetVariableNames() {
    return GetKeyNames(variableSection);
}

int VarFunIniFile::GetNumVariables() {
    return static_cast<int>(GetVariableNames().size());
}

namespace {

// The line that opens the section `name`: "[name]".
std::string headerLine(std::string_view name) {
    std::string line;
    line.reserve(name.size() + 2);
    line += '[';
    line += name;
    line += ']';
    return line;
}

// A function definition: its key, the text before the first "=", holds the bracketed
// parameter list. A description's key is the bare name, so a description that holds "[",
// "]" and "=" itself ("Returns P[x] = ...") is no definition.
bool isDefinition(std::string_view line) {
    if (!contains(line, '='))
        return false;
    std::string_view key = keyOf(line);
    std::size_t open = key.find('[');
    return open != std::string_view::npos && key.find(']', open) != std::string_view::npos;
}

// The value of a key line, the text after its first "=": trimmed, and read by the
// convention its writer (IniFile::WriteString) follows, so a body or a description with
// blanks at its ends or in quotes comes back as it was written.
std::string valueOfLine(std::string_view line) {
    return qv::saved::ValueRead(qv::win::trimmed(line.substr(keyOf(line).size() + 1)));
}

// The lines of a library file's text, with where its categories lie. Category names are
// found as the library writer finds them (without regard to case or the blanks around
// them), so that what is read from a category is what a write to it changes; a category
// whose header stands more than once is one category, its lines those under each of its
// headers in file order. The lines under a header run from the one after it up to the next
// category header: the category's functions are the definitions among the lines that
// begin with a letter, from the first line under each header on; its values (bodies and
// descriptions) are looked up among all of its lines, first line first, so that a function
// without a description never takes the description of a same-named function of another
// category.
class LibraryLines {
public:
    struct Range {
        std::size_t begin, end;
    };
    using Ranges = std::vector<Range>;

    explicit LibraryLines(std::string_view text) : lines_(linesOf(text)) {
        std::size_t next = lines_.size();
        std::vector<std::size_t> nextHeader(lines_.size());
        for (std::size_t i = lines_.size(); i-- > 0;) {
            nextHeader[i] = next;
            if (categoryName(lines_[i].text))
                next = i;
        }
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (auto name = categoryName(lines_[i].text)) {
                auto [category, added] = categories_.try_emplace(qv::win::nameKey(*name));
                category->second.push_back({i + 1, nextHeader[i]});
                if (added && listedCategoryName(lines_[i].text))
                    listed_.emplace_back(*name);
            }
    }

    const std::vector<Line>& lines() const { return lines_; }
    // The listed categories, each once, named as first written, in file order.
    const std::vector<std::string>& listed() const { return listed_; }

    // The lines of the category `name`; empty when it has no header.
    const Ranges& category(std::string_view name) const {
        static const Ranges none;
        auto found = categories_.find(qv::win::nameKey(name));
        return found == categories_.end() ? none : found->second;
    }

    // The lines of the category's functions, in file order.
    std::vector<std::size_t> functionLines(const Ranges& ranges) const {
        std::vector<std::size_t> found;
        for (const Range& range : ranges)
            for (std::size_t i = range.begin; i < range.end && isLetter(lines_[i].text.front());
                 ++i)
                if (isDefinition(lines_[i].text))
                    found.push_back(i);
        return found;
    }

    // The full names of the category's functions, in file order.
    std::vector<std::string_view> functionNames(const Ranges& ranges) const {
        std::vector<std::string_view> names;
        for (std::size_t i : functionLines(ranges))
            names.push_back(keyOf(lines_[i].text));
        return names;
    }

    // The value of the first line of the category whose key is `key`; nullopt when none.
    // Keys, too, are found as the writer finds them.
    std::optional<std::string> value(const Ranges& ranges, std::string_view key) const {
        for (const Range& range : ranges)
            for (std::size_t i = range.begin; i < range.end; ++i)
                if (contains(lines_[i].text, '=') && qv::win::sameName(keyOf(lines_[i].text), key))
                    return valueOfLine(lines_[i].text);
        return std::nullopt;
    }

    // Every key of the category (in the form names are found by) to its first line, read in
    // one pass.
    std::unordered_map<std::string, std::string_view> firstValues(const Ranges& ranges) const {
        std::unordered_map<std::string, std::string_view> values;
        for (const Range& range : ranges)
            for (std::size_t i = range.begin; i < range.end; ++i)
                if (contains(lines_[i].text, '='))
                    values.try_emplace(qv::win::nameKey(keyOf(lines_[i].text)), lines_[i].text);
        return values;
    }

    // The lines that define a function which no category lists: in front of every header,
    // under a header without a name, behind a line that ends its category's list (a
    // comment, a line beginning with a digit or a blank), or written with blanks in front.
    // Such a function can never be called. Lines that begin with neither a letter nor
    // blanks (";CPOUND[P,I,N]=...", the examples of the user library) are comments, and
    // lines beginning with a digit define nothing a call could name. Each stretch of them
    // that no listed function interrupts comes as the positions of its first and last line.
    std::vector<std::pair<std::size_t, std::size_t>> unlistedDefinitions() const {
        std::vector<bool> listed(lines_.size());
        for (const auto& [key, ranges] : categories_)
            if (!key.empty())
                for (std::size_t i : functionLines(ranges))
                    listed[i] = true;
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        bool interrupted = true;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (listed[i]) {
                interrupted = true;
                continue;
            }
            const std::string_view text = qv::win::trimmed(lines_[i].text);
            if (text.empty() || !isLetter(text.front()) || !isDefinition(text))
                continue;
            if (interrupted)
                runs.emplace_back(i, i);
            runs.back().second = i;
            interrupted = false;
        }
        return runs;
    }

private:
    std::vector<Line> lines_;
    // Each category (by the key its name is found by) to the lines under its headers.
    std::unordered_map<std::string, Ranges> categories_;
    std::vector<std::string> listed_;
};

// Counts the lines of a text up to offsets taken in increasing order, in one pass.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    // The number of the line (from 1) that begins at `offset`, at or behind the last asked.
    std::size_t numberAt(std::size_t offset) {
        number_ += static_cast<std::size_t>(
            std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                       text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
        counted_ = offset;
        return number_;
    }

private:
    std::string_view text_;
    std::size_t counted_ = 0;
    std::size_t number_ = 1;
};

// "3", "3 and 5", "3, 5 and 9 to 12": the line numbers of the runs.
std::string runsText(const std::vector<VarFunIniFile::LibraryContents::LineRun>& runs) {
    std::string text;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k > 0)
            text += k + 1 == runs.size() ? " and " : ", ";
        text += std::to_string(runs[k].first);
        if (runs[k].last != runs[k].first)
            text += " to " + std::to_string(runs[k].last);
    }
    return text;
}

} // namespace

std::optional<std::string> VarFunIniFile::readText() const {
    std::optional<std::string> bytes = readFile();
    if (!bytes)
        return std::nullopt;
    return qv::win::decodeText(std::move(*bytes)).text;
}

std::optional<std::vector<std::string>>
VarFunIniFile::functionsOf(std::string_view category) const {
    std::optional<std::string> text = readText();
    if (!text)
        return std::nullopt;
    const LibraryLines lines(*text);
    const LibraryLines::Ranges& ranges =
        lines.category(category.empty() ? functionSection : category);
    if (ranges.empty())
        return std::nullopt;
    std::vector<std::string> names;
    for (std::string_view name : lines.functionNames(ranges))
        names.emplace_back(name);
    return names;
}

VarFunIniFile::LibraryContents VarFunIniFile::ReadLibrary() {
    LibraryContents contents;
    std::optional<std::string> text = readText();
    if (!text)
        return contents;
    const LibraryLines lines(*text);
    contents.categories = lines.listed();
    for (const std::string& category : contents.categories) {
        const LibraryLines::Ranges& ranges = lines.category(category);
        const auto values = lines.firstValues(ranges);
        auto valueOf = [&values](std::string_view key) {
            auto found = values.find(qv::win::nameKey(key));
            return found == values.end() ? std::string() : valueOfLine(found->second);
        };
        for (std::string_view key : lines.functionNames(ranges))
            contents.functions.push_back(
                {category, std::string(key), valueOf(key), valueOf(VarFunIniFile::BareName(key))});
    }
    LineCounter counter(*text);
    for (auto [first, last] : lines.unlistedDefinitions()) {
        if (contents.unlistedLines.empty())
            contents.unlistedText = lines.lines()[first].text;
        const std::size_t firstNumber = counter.numberAt(lines.lines()[first].offset);
        contents.unlistedLines.push_back(
            {firstNumber, counter.numberAt(lines.lines()[last].offset)});
    }
    ReportUnlisted(contents);
    return contents;
}

void VarFunIniFile::ReportUnlisted(const LibraryContents& contents) const {
    // Told once, not at every reading of an unchanged file by any reader of it (every
    // document's parser has its own); again when the file changes and still holds such a
    // line, or holds another one.
    static std::mutex reportedLock;
    static std::unordered_map<std::string, std::string> reportedByPath;
    const std::vector<LibraryContents::LineRun>& runs = contents.unlistedLines;
    std::string report;
    if (runs.size() == 1 && runs[0].first == runs[0].last)
        report = "line " + runsText(runs) + ", \" " + contents.unlistedText +
                 " \", defines a function that no category lists, so it can not be called.";
    else if (!runs.empty())
        report = "the functions on lines " + runsText(runs) +
                 " are listed by no category, so they can not be called.";
    if (!report.empty())
        report = "The function library \" " + path + " \" can not be read as written: " + report +
                 " A function's line begins with its name, at the start of the line, under a "
                 "[CATEGORY] line, with no comment or other line between them.";
    {
        const std::lock_guard<std::mutex> lock(reportedLock);
        std::string& reported = reportedByPath[path];
        if (report == reported)
            return;
        reported = report;
    }
    if (!report.empty())
        qv::showMessage(report, "Function Library", qv::MB_ICONEXCLAMATION);
}

std::string_view VarFunIniFile::BareName(std::string_view fullName) {
    return fullName.substr(0, fullName.find('['));
}

std::vector<VarFunIniFile::LibraryFunction> VarFunIniFile::GetAllFunctions() {
    return ReadLibrary().functions;
}

int VarFunIniFile::GetNumFunctions() {
    return static_cast<int>(functionsOf({}).value_or(std::vector<std::string>()).size());
}

bool VarFunIniFile::GetFunctionNames(std::vector<std::string>& names, std::string_view category) {
    names = functionsOf(category).value_or(std::vector<std::string>());
    return !names.empty();
}

int VarFunIniFile::SizeOfFunctionNames(std::string_view category) {
    std::optional<std::vector<std::string>> names = functionsOf(category);
    return names ? sizeOfList(*names) : 0;
}

bool VarFunIniFile::IsFunction(std::string_view name, std::string_view category) {
    for (const std::string& fullName : functionsOf(category).value_or(std::vector<std::string>()))
        if (qv::win::equalsIgnoringCase(fullName, name) ||
            qv::win::equalsIgnoringCase(VarFunIniFile::BareName(fullName), name))
            return true;
    return false;
}

bool VarFunIniFile::GetFuncFullName(std::string_view name, std::string& fullName,
                                    std::string_view category) {
    fullName.clear();
    for (const std::string& candidate : functionsOf(category).value_or(std::vector<std::string>()))
        if (qv::win::equalsIgnoringCase(VarFunIniFile::BareName(candidate), name)) {
            fullName = candidate;
            return true;
        }
    return false;
}

bool VarFunIniFile::GetFunctionValue(std::string_view key, std::string& value,
                                     std::string_view category) {
    value.clear();
    std::optional<std::string> text = readText();
    if (!text)
        return false;
    const LibraryLines lines(*text);
    value = lines.value(lines.category(category.empty() ? functionSection : category), key)
                .value_or("");
    return !value.empty();
}

std::vector<std::string> VarFunIniFile::GetFunctionCatagories() {
    std::optional<std::string> text = readText();
    return text ? LibraryLines(*text).listed() : std::vector<std::string>();
}

bool VarFunIniFile::IsFunctionCatagory(std::string_view name) {
    const std::vector<std::string> names = GetFunctionCatagories();
    return std::any_of(names.begin(), names.end(), [name](const std::string& listed) {
        return qv::win::sameName(listed, name);
    });
}

int VarFunIniFile::SizeOfFunctionCatagories() {
    std::vector<std::string> names = GetFunctionCatagories();
    return names.empty() ? 0 : sizeOfList(names);
}

void VarFunIniFile::FindFlags() {
    std::optional<std::string> bytes = readText();
    if (!bytes)
        return;
    variableHeader = functionHeader = setupHeader = absent;
    const std::string variableLine = headerLine(variableSection);
    const std::string functionLine = headerLine(functionSection);
    const std::string setupLine = headerLine(setupSection);
    const std::size_t compared =
        std::max({variableSection.size(), functionSection.size(), setupSection.size()}) + 2;
    for (const Line& line : linesOf(*bytes, true)) {
        std::string_view start = line.text.substr(0, compared);
        int offset = static_cast<int>(line.offset);
        if (start == variableLine)
            variableHeader = offset;
        if (start == functionLine)
            functionHeader = offset;
        if (start == setupLine)
            setupHeader = offset;
    }
    fileEnd = static_cast<int>(bytes->size());
}

void VarFunIniFile::ensureScanned() {
    if (variableHeader == notScanned || functionHeader == notScanned)
        FindFlags();
}

bool VarFunIniFile::FindVariableFlag() {
    ensureScanned();
    return variableHeader >= 0;
}

bool VarFunIniFile::FindFunctionFlag() {
    ensureScanned();
    return functionHeader >= 0;
}

bool VarFunIniFile::FindSetupFlag() {
    ensureScanned();
    return setupHeader >= 0;
}

int VarFunIniFile::SizeOfFile() {
    ensureScanned();
    return std::max(fileEnd, 0);
}

int VarFunIniFile::countCarriageReturns(int end) const {
    std::optional<std::string> bytes = readText();
    if (!bytes)
        return 0;
    auto stop =
        bytes->begin() + std::min<std::ptrdiff_t>(end, static_cast<std::ptrdiff_t>(bytes->size()));
    return static_cast<int>(std::count(bytes->begin(), stop, '\r'));
}

int VarFunIniFile::GetStartOfDecs() {
    ensureScanned();
    if (fileEnd < 0)
        return 0;
    int start = fileEnd;
    if (variableHeader >= 0 && functionHeader >= 0)
        start = std::min(variableHeader, functionHeader);
    else if (variableHeader >= 0)
        start = variableHeader;
    else if (functionHeader >= 0)
        start = functionHeader;
    else if (setupHeader >= 0)
        start = setupHeader;
    if (crBeforeDecs == notScanned)
        crBeforeDecs = countCarriageReturns(start);
    return start - crBeforeDecs;
}

int VarFunIniFile::SizeOfAsciiFile() {
    ensureScanned();
    if (fileEnd < 0)
        return 0;
    if (crTotal == notScanned)
        crTotal = countCarriageReturns(fileEnd);
    return fileEnd - crTotal;
}

int VarFunIniFile::sectionSize(int header) {
    if (header < 0)
        return 0;
    int next = fileEnd;
    for (int other : {variableHeader, functionHeader, setupHeader})
        if (other > header && other < next)
            next = other;
    return next - header;
}

int VarFunIniFile::SizeOfVarSection() {
    ensureScanned();
    return sectionSize(variableHeader);
}

int VarFunIniFile::SizeOfFunSection() {
    ensureScanned();
    return sectionSize(functionHeader);
}

int VarFunIniFile::SizeOfLongestLine() {
    if (longestLine == notScanned) {
        std::optional<std::string> bytes = readFile();
        if (!bytes)
            return 0;
        std::size_t longest = 0;
        for (const Line& line : linesOf(*bytes))
            longest = std::max(longest, line.text.size());
        longestLine = static_cast<int>(longest) + 2;
    }
    return longestLine;
}
