#include "expressiontext.h"

#include <algorithm>

namespace qv::tools {

namespace {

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

const char* RefusedNameCharacters() {
    return "!+-<>*/%^=()[]{},;:#$@&?~`'\"|\\";
}

std::string ModifyString(const std::string& text, bool isEntry) {
    if (isEntry)
        return text.substr(0, text.find(' '));
    std::size_t equals = text.rfind('=');
    if (equals == std::string::npos)
        return text;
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

} // namespace qv::tools
