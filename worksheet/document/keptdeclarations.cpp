#include "worksheet/document/keptdeclarations.h"

#include "engine/parser.h"

#include <algorithm>
#include <utility>

namespace {

// The variable's value as the document file writes it (with its range), none when the
// parser has no such variable of the user's: a graph's or tool's variable of the run is
// none of the user's declarations and settles nothing.
std::optional<std::string> variableFound(Parser& parser, const std::string& name) {
    const int k = parser.find_variable(name);
    if (k < 0 || parser.variables.items[static_cast<std::size_t>(k)]->temporary)
        return std::nullopt;
    const bool shownRanges = std::exchange(parser.show_inc_vars, true);
    const std::string* value = parser.get_var_str_value(k, 14, false);
    parser.show_inc_vars = shownRanges;
    return value ? *value : std::string();
}

// The function's body, none when the parser has no such function.
std::optional<std::string> functionFound(Parser& parser, const std::string& name) {
    const int k = parser.find_function(name);
    if (k < 0)
        return std::nullopt;
    const std::string* body = parser.get_func_value(k);
    return body ? *body : std::string();
}

using Found = std::optional<std::string> (*)(Parser&, const std::string&);

void settle(std::vector<KeptEntry>& kept, Parser& parser, Found found) {
    for (KeptEntry& entry : kept)
        entry.found = found(parser, entry.entry.key);
}

void dropRedeclared(std::vector<KeptEntry>& kept, Parser& parser, Found found) {
    std::erase_if(kept, [&](const KeptEntry& entry) {
        return found(parser, entry.entry.key) != entry.found;
    });
}

} // namespace

void KeptDeclarations::KeepVariable(const qv::win::IniEntry& entry, std::string after) {
    Variables.push_back({entry, std::move(after), std::nullopt});
}

void KeptDeclarations::KeepFunction(const qv::win::IniEntry& entry, std::string after) {
    Functions.push_back({entry, std::move(after), std::nullopt});
}

void KeptDeclarations::Settle(Parser& parser) {
    settle(Variables, parser, variableFound);
    settle(Functions, parser, functionFound);
}

void KeptDeclarations::DropRedeclared(Parser& parser) {
    dropRedeclared(Variables, parser, variableFound);
    dropRedeclared(Functions, parser, functionFound);
}

bool KeptDeclarations::UserChanged(Parser& parser) {
    DropRedeclared(parser);
    const bool sound = std::exchange(parser.sound_on, false);
    const bool flags = std::exchange(parser.allow_flag_vars, true);
    const std::size_t before = Variables.size();
    // Not over a run's own variable of the name, which its end removes.
    std::erase_if(Variables, [&](const KeptEntry& entry) {
        const Variable* present = parser.find_var(entry.entry.key);
        return !entry.found && !(present && present->temporary) &&
               DeclareVariableEntry(parser, entry.entry);
    });
    parser.sound_on = sound;
    parser.allow_flag_vars = flags;
    Settle(parser);
    return Variables.size() != before;
}

bool DeclareVariableEntry(Parser& parser, const qv::win::IniEntry& entry) {
    const std::string& name = entry.key;
    std::string value = entry.value;
    std::optional<Variable> before;
    if (const Variable* present = parser.find_var(name))
        before.emplace(present);
    // Silent: the caller names a statement that does not evaluate.
    auto declare = [&](const std::string& statement) {
        parser.eval_exp(statement, true, true, false);
        return !parser.IsAnError();
    };
    bool declared = true;
    if (value.find('(') != std::string::npos) {
        // "value (low,high,points,increment)": the range first, then the value.
        std::string range = value;
        declared = declare(name + "=" + Parser::get_var_dec_value(range));
        value = value.substr(0, value.find(" ("));
    }
    if (declared)
        declared = declare(qv::win::equalsIgnoringCase(value, "?") ? name : name + "=" + value);
    if (!declared) {
        // Half a declaration (a range without its value, limits without their number of
        // points) would be saved in place of what the file has.
        if (Variable* present = parser.find_var(name); present && before)
            *present = *before;
        else if (present)
            parser.delete_variable(parser.find_variable(name));
    }
    return declared;
}
