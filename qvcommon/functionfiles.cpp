#include "qvcommon/functionfiles.h"

#include "platform/win/profile/filestore.h"
#include "platform/win/profile/inidocument.h"
#include "qvcommon/commontools.h"
#include "qvcommon/savedtext.h"

#include "numerics/messagesink.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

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

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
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

// The function names of the category whose header line is `header`; nullopt without one.
std::optional<std::vector<std::string>> functionNames(const std::vector<Line>& lines,
                                                      const std::string& header) {
    auto start = std::find_if(lines.begin(), lines.end(),
                              [&](const Line& line) { return line.text == header; });
    if (start == lines.end())
        return std::nullopt;
    std::vector<std::string> names;
    for (auto line = start + 1; line != lines.end() && isLetter(line->text.front()); ++line)
        if (contains(line->text, '[') && contains(line->text, ']') && contains(line->text, '='))
            names.emplace_back(keyOf(line->text));
    return names;
}

// The value of a line whose key is `key`: trimmed, and read by the convention its writer
// (IniFile::WriteString) follows, so a body or a description with blanks at its ends or
// in quotes comes back as it was written.
std::string valueAfterKey(std::string_view line, std::string_view key) {
    std::string_view text = line.substr(key.size() + 1);
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return qv::saved::ValueRead(text);
}

bool hasKey(const Line& line, std::string_view key) {
    return contains(line.text, '=') && keyOf(line.text) == key;
}

// The value of the first line after the header line whose key is `key`, leading blanks
// skipped; nullopt when there is none.
std::optional<std::string> valueOf(const std::vector<Line>& lines, const std::string& header,
                                   std::string_view key) {
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const Line& candidate) { return candidate.text == header; });
    if (line == lines.end())
        return std::nullopt;
    auto found = std::find_if(line + 1, lines.end(),
                              [&](const Line& candidate) { return hasKey(candidate, key); });
    if (found == lines.end())
        return std::nullopt;
    return valueAfterKey(found->text, key);
}

} // namespace

std::optional<std::vector<std::string>>
VarFunIniFile::functionsOf(std::string_view category) const {
    const std::string header = headerLine(category.empty() ? functionSection : category);
    std::optional<std::string> bytes = readFile();
    if (!bytes)
        return std::nullopt;
    return functionNames(linesOf(*bytes), header);
}

std::vector<VarFunIniFile::LibraryFunction> VarFunIniFile::GetAllFunctions() {
    std::vector<LibraryFunction> functions;
    std::optional<std::string> bytes = readFile();
    if (!bytes)
        return functions;
    std::vector<Line> lines = linesOf(*bytes);
    for (const Line& line : lines) {
        std::optional<std::string_view> category = categoryName(line.text);
        if (!category)
            continue;
        // The same walk as functionNames, with each body taken as valueOf takes it: from the
        // first line behind the header with the function's key, which is the function's own
        // line or an earlier one of the same list.
        const std::string header = headerLine(*category);
        auto start = std::find_if(lines.begin(), lines.end(),
                                  [&](const Line& candidate) { return candidate.text == header; });
        if (start == lines.end())
            continue;
        for (auto entry = start + 1; entry != lines.end() && isLetter(entry->text.front());
             ++entry) {
            if (!contains(entry->text, '[') || !contains(entry->text, ']') ||
                !contains(entry->text, '='))
                continue;
            std::string_view key = keyOf(entry->text);
            auto first = std::find_if(start + 1, entry + 1, [&](const Line& candidate) {
                return hasKey(candidate, key);
            });
            functions.push_back(
                {std::string(*category), std::string(key), valueAfterKey(first->text, key)});
        }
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
    const std::string header = headerLine(category.empty() ? functionSection : category);
    std::optional<std::string> bytes = readFile();
    if (!bytes)
        return false;
    value = valueOf(linesOf(*bytes), header, key).value_or("");
    return !value.empty();
}

std::vector<std::string> VarFunIniFile::GetFunctionCatagories() {
    std::vector<std::string> names;
    if (std::optional<std::string> bytes = readFile())
        for (const Line& line : linesOf(*bytes))
            if (auto name = categoryName(line.text))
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
    std::optional<std::string> bytes = readFile();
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
    std::optional<std::string> bytes = readFile();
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
