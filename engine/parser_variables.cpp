// The parser's operations on its variables, by name and by position (-1: the current one).
#include "engine/parser.h"

#include <algorithm>

namespace {

// The variable selected by name, or the current one for a null name.
Variable* selected(Parser& parser, const char* name) {
    if (name == nullptr) {
        // The cursor is used only while the list holds something. With an empty list the result is
        // null, and the setters below then do nothing.
        return parser.variables.filled > 0 ? parser.variables[parser.variables.cursor] : nullptr;
    }
    return parser.find_var(name);
}

} // namespace

int Parser::find_variable(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    const int k = variable_index.find(variables, name);
    // A hit also makes the variable the current one, so even a plain query such as is_variable or
    // get_var_lowlimit changes what position -1 and a null name refer to afterwards. A miss leaves
    // the cursor where it was.
    if (k >= 0) {
        variables.cursor = k;
    }
    return k;
}

int Parser::add_variable(Variable* variable) {
    return variable_index.add(variables, variable);
}

std::size_t Parser::max_var_length() {
    std::size_t longest = 0;
    // A slot can be null, so the loop runs to the capacity and skips the gaps instead of stopping
    // after the filled count. Without variables the result is 0.
    for (int k = 0; k < variables.capacity; ++k) {
        if (Variable* variable = variables.items[static_cast<std::size_t>(k)]) {
            longest = std::max(longest, variable->name.size());
        }
    }
    return longest;
}

bool Parser::is_variable(std::string_view name) {
    return find_variable(name) >= 0;
}

// Besides testing, this selects: on success the cursor stands on the slot, whether k was -1 or a
// real position. The methods by position depend on it and read variables.cursor afterwards,
// because their own k may still be -1. On failure the cursor keeps its place.
bool Parser::is_variable(int k) {
    if (k == -1) {
        k = variables.cursor;
    }
    if (k < 0 || k >= variables.capacity ||
        variables.items[static_cast<std::size_t>(k)] == nullptr) {
        return false;
    }
    variables.cursor = k;
    return true;
}

Variable* Parser::find_var(std::string_view name) {
    int k = find_variable(name);
    return k >= 0 ? variables.items[static_cast<std::size_t>(k)] : nullptr;
}

bool Parser::var_assigned(std::string_view name) {
    Variable* variable = find_var(name);
    return variable != nullptr && variable->assigned;
}

bool Parser::var_assigned(int k) {
    // The order matters: the slot is read only after is_variable has accepted k and moved the
    // cursor to it.
    return is_variable(k) && variables.items[static_cast<std::size_t>(variables.cursor)]->assigned;
}

bool Parser::var_incremented(std::string_view name) {
    Variable* variable = find_var(name);
    return variable != nullptr && variable->incremented;
}

Complex Parser::get_var_lowlimit(std::string_view name) {
    Variable* variable = find_var(name);
    // An unknown name gives a default Complex, so the result alone does not tell whether the
    // variable exists.
    return variable != nullptr ? variable->low : Complex{};
}

Complex Parser::get_var_hilimit(std::string_view name) {
    Variable* variable = find_var(name);
    return variable != nullptr ? variable->high : Complex{};
}

long Parser::get_var_numpoints(std::string_view name) {
    Variable* variable = find_var(name);
    return variable != nullptr ? variable->points : 0;
}

void Parser::set_var_lowlimit(Complex value, const char* name) {
    if (Variable* variable = selected(*this, name)) {
        variable->SetVarLowLimit(value);
    }
}

void Parser::set_var_hilimit(Complex value, const char* name) {
    if (Variable* variable = selected(*this, name)) {
        variable->SetVarHiLimit(value);
    }
}

void Parser::set_var_numpoints(long points, const char* name) {
    if (Variable* variable = selected(*this, name)) {
        variable->SetVarNumPoints(points);
    }
}

void Parser::set_var_value(Complex value, const char* name) {
    if (Variable* variable = selected(*this, name)) {
        variable->value = value;
        variable->assigned = true;
    }
}

Complex Parser::get_var_value(std::string_view name) {
    Variable* variable = find_var(name);
    if (variable == nullptr) {
        return {};
    }
    // The recording follows the null test, so an unknown name leaves no PushVariable step behind.
    if (mapping) {
        record(PushVariable, {}, std::string(name));
    }
    return variable->value;
}

const std::string* Parser::get_var_value(int k, int precision) {
    if (!is_variable(k)) {
        return nullptr;
    }
    return &variables.items[static_cast<std::size_t>(variables.cursor)]->GetVarValueStr(precision,
                                                                                        false);
}

const std::string* Parser::get_var_value(std::string_view name, int precision) {
    Variable* variable = find_var(name);
    return variable != nullptr ? &variable->GetVarValueStr(precision, false) : nullptr;
}

bool Parser::is_var_locked(std::string_view name) {
    Variable* variable = find_var(name);
    return variable != nullptr && variable->locked;
}

void Parser::set_var_lock(std::string_view name, bool on) {
    if (Variable* variable = find_var(name)) {
        variable->locked = on;
    }
}

const std::string* Parser::get_var_str_value(std::string_view name, int precision,
                                             bool definition) {
    int k = find_variable(name);
    return k >= 0 ? get_var_str_value(k, precision, definition) : nullptr;
}

const std::string* Parser::get_var_str_value(int k, int precision, bool definition) {
    if (!is_variable(k)) {
        return nullptr;
    }
    return variable_text(*variables.items[static_cast<std::size_t>(variables.cursor)], precision,
                         definition);
}

const std::string* Parser::get_var_declared_str(int k, int precision) {
    if (!is_variable(k)) {
        return nullptr;
    }
    const Variable* variable = variables.items[static_cast<std::size_t>(variables.cursor)];
    return variable_text(variable->declared ? *variable->declared : *variable, precision, false);
}

const std::string* Parser::variable_text(const Variable& variable, int precision, bool definition) {
    AnswerStream out;
    init_variable_stream(out);
    if (definition) {
        variable.GetVarDefStr(out, precision, show_inc_vars);
    } else {
        variable.GetVarValueStr(out, precision, show_inc_vars);
    }
    // The text is kept in a member that the next call overwrites. Two results held as pointers
    // would both show the later text, so a caller needing both must copy the first.
    var_text = out.str();
    return &var_text;
}

const std::string* Parser::get_var_str(int k, int precision, bool definition) {
    if (!get_var_str_value(k, precision, definition)) {
        return nullptr;
    }
    // get_var_str_value has left the bare text in var_text and the cursor on the variable, so a
    // variable x with the text 5 becomes "x = 5". The right side is complete before var_text is
    // replaced.
    var_text = variables.items[static_cast<std::size_t>(variables.cursor)]->name + " = " + var_text;
    return &var_text;
}

const std::string* Parser::get_var_name(int k) {
    return is_variable(k) ? &variables.items[static_cast<std::size_t>(variables.cursor)]->name
                          : nullptr;
}

std::string& Parser::get_var_dec_value(std::string& text) {
    std::size_t open = text.rfind('(');
    if (open == std::string::npos) {
        return text;
    }
    std::size_t comma = text.rfind(',');
    // The caller's string itself is cut down to what lies between the last '(' and the last comma
    // after it: "3.5(1.25,2)" becomes "1.25". A comma before the parenthesis does not count.
    text = comma != std::string::npos && comma > open ? text.substr(open + 1, comma - open - 1)
                                                      : text.substr(open + 1);
    return text;
}

bool Parser::delete_variable(int k) {
    // is_variable comes first because it turns -1 into a real slot and sets the cursor that the
    // two later tests use. A locked variable, or a removal that reports 0, leaves vars_saved
    // untouched.
    if (!is_variable(k) || variables.items[variables.cursor]->locked ||
        variables.remove(variables.cursor) == 0) {
        return false;
    }
    vars_saved = false;
    return true;
}

void Parser::delete_all_vars() {
    // Going from the highest slot down, a removal that shifts later entries could not make the
    // loop skip one. Locked variables stay.
    for (int slot = variables.maxfullindex(); slot >= 0; --slot) {
        if (variables.items[slot] != nullptr && !variables.items[slot]->locked &&
            variables.remove(slot) != 0) {
            vars_saved = false;
        }
    }
}
