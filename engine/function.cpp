/*
 * Splits a name such as f[x,y] into a short name and parameter names, and puts a call's arguments
 * into the body as text. SetFuncValue fills both value and working_value; substitution changes
 * working_value alone, so ResetModFuncValue must run before the arguments of another call go in.
 * ModFuncValue is the one-parameter case of SubstituteParameters, which asks IsParameterUse at
 * each position it reaches.
 */
#include "engine/function.h"

#include "engine/tokencharacters.h"

using qv::tokens::isDelimiter;
using qv::tokens::isDigit;
using qv::tokens::isWhiteSpace;

namespace {

bool endsName(char c) {
    return isDelimiter(c) || isWhiteSpace(c);
}

} // namespace

Function::Function(std::string_view fullName, std::string_view body) {
    SetFuncName(fullName);
    SetFuncValue(body);
}

void Function::SetFuncName(std::string_view fullName) {
    SetFuncFullName(fullName);
    SetFuncShortName(fullName);
    SetFuncVariables(fullName);
}

void Function::SetFuncFullName(std::string_view text) {
    full_name = text;
}

void Function::SetFuncShortName(std::string_view text) {
    short_name = text.substr(0, text.find('['));
}

void Function::SetFuncVariables(std::string_view fullName) {
    parameters.clear();
    parameter_cursor = 0;
    parameter_count = 0;
    std::size_t open = fullName.find('[');
    if (open == std::string_view::npos) {
        return;
    }
    std::string piece;
    // A name is stored when its ',' or ']' is reached: f[x,y without the closing bracket yields x
    // alone, and f[] yields one empty name. Blanks stay part of a name.
    for (char c : fullName.substr(open + 1)) {
        if (c == ',' || c == ']') {
            parameters.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    parameter_count = static_cast<int>(parameters.size());
}

std::string Function::GetFuncVariable(bool restart) {
    if (restart) {
        parameter_cursor = 0;
    }
    if (parameter_cursor >= parameters.size()) {
        return {};
    }
    return parameters[parameter_cursor++];
}

std::string Function::GetFuncVariable(int k) const {
    if (parameters.empty()) {
        return {};
    }
    if (k < 1 || k > parameter_count) {
        return parameters.back();
    }
    return parameters[static_cast<std::size_t>(k - 1)];
}

bool Function::IsFuncVariable(std::string_view name) const {
    for (const std::string& parameter : parameters) {
        if (parameter == name) {
            return true;
        }
    }
    return false;
}

void Function::SetFuncValue(std::string_view text) {
    value = text;
    working_value = value;
}

void Function::ResetModFuncValue() {
    working_value = value;
}

void Function::SetFuncLabel(std::string_view text) {
    label = text;
}

const std::string& Function::GetFuncFullNameAndValue() {
    name_value_text.clear();
    if (!full_name.empty() && !value.empty()) {
        name_value_text = full_name + " = " + value;
    }
    // The reference is to a member rebuilt by each call, so a caller that needs the old text must
    // copy it.
    return name_value_text;
}

bool Function::IsParameterUse(std::string_view text, std::size_t pos, std::string_view name) {
    if (name.empty() || text.substr(pos, name.size()) != name) {
        return false;
    }
    std::size_t end = pos + name.size();
    if (end < text.size() && !endsName(text[end])) {
        return false;
    }
    // Steps back over a numeric factor: for the x in 1+2x it stops behind the '+', and in a2x
    // behind the 'a', which makes x part of a longer name.
    std::size_t before = pos;
    while (before > 0 && (isDigit(text[before - 1]) || text[before - 1] == '.')) {
        --before;
    }
    return before == 0 || endsName(text[before - 1]) || isDigit(text[before - 1]);
}

std::vector<bool> Function::SubstituteParameters(const std::vector<std::string>& arguments) {
    std::vector<bool> replaced(parameters.size(), false);
    std::string result;
    std::size_t pos = 0;
    // Matches are sought in the old text while the output grows in result. With parameters x,y and
    // arguments y,x the body x+2y becomes y+2x; two separate passes would end at x+2x.
    while (pos < working_value.size()) {
        bool done = false;
        for (std::size_t k = 0; k < parameters.size() && k < arguments.size(); ++k) {
            if (!arguments[k].empty() && IsParameterUse(working_value, pos, parameters[k])) {
                result += arguments[k];
                pos += parameters[k].size();
                replaced[k] = true;
                done = true;
                break;
            }
        }
        if (!done) {
            result += working_value[pos++];
        }
    }
    working_value = std::move(result);
    return replaced;
}

bool Function::ModFuncValue(int k, std::string_view argument) {
    if (k < 0 || parameters.empty()) {
        return false;
    }
    std::size_t index =
        k >= 1 && k <= parameter_count ? static_cast<std::size_t>(k - 1) : parameters.size() - 1;
    // The entries before index stay empty, which makes SubstituteParameters pass over those
    // parameters. For k = 2 the list is an empty string and then the argument.
    std::vector<std::string> arguments(index + 1);
    arguments[index] = argument;
    return SubstituteParameters(arguments)[index] || argument == parameters[index];
}
