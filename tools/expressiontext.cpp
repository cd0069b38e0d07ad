/*
 * Cuts and scans expression texts by plain character searches, without parsing them. The name
 * check and the name scan share one set of refused characters, so a name that NamesIn collects
 * also passes IsValidVariableName.
 */
#include "tools/expressiontext.h"

#include <algorithm>

namespace qv::tools {

namespace {

// Ends with the blank, which the otherwise equal list of RefusedNameCharacters leaves out; a
// change here belongs there too.
constexpr std::string_view refused = "!+-<>*/%^=()[]{},;:#$@&?~`'\"|\\ ";

} // namespace

std::string Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool IsValidVariableName(std::string_view name) {
    return name.find_first_of(refused) == std::string_view::npos;
}

std::vector<std::string> NamesIn(std::string_view expression) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while ((at = expression.find_first_not_of(refused, at)) != std::string_view::npos) {
        // A name at the very end has no delimiter after it: find_first_of gives npos, which min
        // turns into the text's length.
        std::size_t end = std::min(expression.find_first_of(refused, at), expression.size());
        std::string name(expression.substr(at, end - at));
        // Blanks before a bracket do not hide a call: "2*a+sin (b)+a" gives a and b, the second a
        // being a duplicate.
        std::size_t next = expression.find_first_not_of(' ', end);
        const bool call =
            next != std::string_view::npos && (expression[next] == '[' || expression[next] == '(');
        const bool number = (name[0] >= '0' && name[0] <= '9') || name[0] == '.';
        if (!call && !number && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
        at = end;
    }
    return names;
}

const char* RefusedNameCharacters() {
    return "!+-<>*/%^=()[]{},;:#$@&?~`'\"|\\";
}

std::string ModifyString(const std::string& text, bool isEntry) {
    if (isEntry)
        return text.substr(0, text.find(' '));
    std::size_t equals = text.rfind('=');
    if (equals == std::string::npos)
        return text;
    // "y = a + b" becomes "a+b".
    std::string rest = text.substr(equals + 1);
    std::erase(rest, ' ');
    return rest;
}

std::optional<std::string> ShortFunctionName(std::string_view entry) {
    std::size_t bracket = entry.find(']');
    if (bracket == std::string_view::npos)
        return std::nullopt;
    return std::string(entry.substr(0, bracket + 1));
}

std::optional<std::string> UnidentifiedName(std::string_view error) {
    const std::size_t marker = error.find("can not be identified as a variable or a constant!");
    if (marker == std::string_view::npos)
        return std::nullopt;
    const std::string_view quoted = error.substr(0, marker);
    const std::size_t open = quoted.find('\'');
    const std::size_t close = quoted.rfind('\'');
    // A lone quote makes open equal to close, and so gives no name.
    if (open == std::string_view::npos || close <= open)
        return std::nullopt;
    std::string name = Trim(quoted.substr(open + 1, close - open - 1));
    if (name.empty())
        return std::nullopt;
    return name;
}

} // namespace qv::tools
