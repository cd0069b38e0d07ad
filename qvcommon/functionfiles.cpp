#include "qvcommon/functionfiles.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/inidocument.h"
#include "platform/win/profile/textdecoding.h"
#include "qvcommon/commontools.h"
#include "qvcommon/savedtext.h"

#include "numerics/messagesink.h"

#include <algorithm>
#include <cerrno>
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

std::string_view bareName(std::string_view fullName) {
    return fullName.substr(0, fullName.find('['));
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

// The lines of a library file's text, with where its categories lie. A category's lines
// run from the one after its header (the first header that names it) up to the next
// category header: its functions are the definitions among the lines that begin with a
// letter, from its first line on; its values (bodies and descriptions) are looked up
// among all of its lines, so that a function without a description never takes the
// description of a same-named function of a later category.
class LibraryLines {
public:
    explicit LibraryLines(std::string_view text) : lines_(linesOf(text)) {
        std::size_t next = lines_.size();
        nextHeader_.resize(lines_.size());
        for (std::size_t i = lines_.size(); i-- > 0;) {
            nextHeader_[i] = next;
            if (categoryName(lines_[i].text))
                next = i;
        }
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (auto name = categoryName(lines_[i].text))
                firstHeader_.try_emplace(qv::win::nameKey(*name), i);
    }

    const std::vector<Line>& lines() const { return lines_; }

    struct Range {
        std::size_t begin, end;
    };
    // The lines of the category `name`, under its first header; nullopt without one. Names
    // are found as the library writer finds them (without regard to case or the blanks
    // around them), so that what is read from a category is what a write to it changes.
    std::optional<Range> category(std::string_view name) const {
        auto found = firstHeader_.find(qv::win::nameKey(name));
        if (found == firstHeader_.end())
            return std::nullopt;
        return Range{found->second + 1, nextHeader_[found->second]};
    }

    // The full names of the category's functions, in file order.
    std::vector<std::string_view> functionNames(Range range) const {
        std::vector<std::string_view> names;
        for (std::size_t i = range.begin; i < range.end && isLetter(lines_[i].text.front()); ++i)
            if (isDefinition(lines_[i].text))
                names.push_back(keyOf(lines_[i].text));
        return names;
    }

    // The value of the first line of the category whose key is `key`; nullopt when none.
    // Keys, too, are found as the writer finds them.
    std::optional<std::string> value(Range range, std::string_view key) const {
        for (std::size_t i = range.begin; i < range.end; ++i)
            if (contains(lines_[i].text, '=') && qv::win::sameName(keyOf(lines_[i].text), key))
                return valueOfLine(lines_[i].text);
        return std::nullopt;
    }

    // Every key of the category (in the form names are found by) to its first line, read in
    // one pass.
    std::unordered_map<std::string, std::string_view> firstValues(Range range) const {
        std::unordered_map<std::string, std::string_view> values;
        for (std::size_t i = range.begin; i < range.end; ++i)
            if (contains(lines_[i].text, '='))
                values.try_emplace(qv::win::nameKey(keyOf(lines_[i].text)), lines_[i].text);
        return values;
    }

private:
    std::vector<Line> lines_;
    std::vector<std::size_t> nextHeader_; // after each line, the next category header's line
    std::unordered_map<std::string, std::size_t> firstHeader_; // each category's first header
};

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
    auto range = lines.category(category.empty() ? functionSection : category);
    if (!range)
        return std::nullopt;
    std::vector<std::string> names;
    for (std::string_view name : lines.functionNames(*range))
        names.emplace_back(name);
    return names;
}

std::vector<VarFunIniFile::LibraryFunction> VarFunIniFile::GetAllFunctions() {
    std::vector<LibraryFunction> functions;
    std::optional<std::string> text = readText();
    if (!text)
        return functions;
    const LibraryLines lines(*text);
    // Each category's values are gathered once, however many times its header stands in
    // the file: a header found again lists the functions of its first place again.
    // Keyed by where the category's lines begin: its names in any case share that place.
    std::unordered_map<std::size_t, std::unordered_map<std::string, std::string_view>> valuesOf;
    for (const Line& line : lines.lines()) {
        std::optional<std::string_view> category = listedCategoryName(line.text);
        if (!category)
            continue;
        auto range = lines.category(*category);
        if (!range)
            continue;
        auto values = valuesOf.find(range->begin);
        if (values == valuesOf.end())
            values = valuesOf.emplace(range->begin, lines.firstValues(*range)).first;
        for (std::string_view key : lines.functionNames(*range))
            functions.push_back({std::string(*category), std::string(key),
                                 valueOfLine(values->second.at(qv::win::nameKey(key)))});
    }
    return functions;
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
            qv::win::equalsIgnoringCase(bareName(fullName), name))
            return true;
    return false;
}

bool VarFunIniFile::GetFuncFullName(std::string_view name, std::string& fullName,
                                    std::string_view category) {
    fullName.clear();
    for (const std::string& candidate : functionsOf(category).value_or(std::vector<std::string>()))
        if (qv::win::equalsIgnoringCase(bareName(candidate), name)) {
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
    if (auto range = lines.category(category.empty() ? functionSection : category))
        value = lines.value(*range, key).value_or("");
    return !value.empty();
}

std::vector<std::string> VarFunIniFile::GetFunctionCatagories() {
    std::vector<std::string> names;
    if (std::optional<std::string> text = readText())
        for (const Line& line : linesOf(*text))
            if (auto name = listedCategoryName(line.text))
                names.emplace_back(*name);
    return names;
}

bool VarFunIniFile::IsFunctionCatagory(std::string_view name) {
    std::vector<std::string> names = GetFunctionCatagories();
    return std::find(names.begin(), names.end(), name) != names.end();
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
