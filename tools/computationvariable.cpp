/*
 * Borrows a parser's variable for a stepped computation and gives it back. Take notes either that
 * it made the variable or the value and range of the one it found. Restore replays that note and
 * forgets the parser, so a second call undoes nothing twice.
 */
#include "tools/computationvariable.h"

#include "engine/parser.h"

#include <utility>

namespace qv::tools {

bool ComputationVariable::Take(Parser& document, const std::string& variable) {
    // A second Take first gives back the variable of the one before.
    Restore();
    kept = false;
    name = variable;
    Variable* existing = document.find_var(name);
    declared = existing == nullptr;
    if (declared) {
        auto* made = new Variable(name, {}, true);
        made->temporary = true;
        if (document.variables.add(made) < 0)
            return false;
    } else {
        // A document saved while the run steps it writes it as it is now.
        kept = existing->KeepDeclaration();
        value = existing->value;
        ranged = existing->incremented;
        if (ranged) {
            points = existing->points;
            high = existing->high;
            low = existing->low;
        }
    }
    // Set last, so after a refused variable the object counts as not taken.
    parser = &document;
    return true;
}

Variable* ComputationVariable::Get() const {
    return parser ? parser->find_var(name) : nullptr;
}

bool ComputationVariable::Restore() {
    if (!parser)
        return true;
    Parser& document = *parser;
    parser = nullptr;
    Variable* variable = document.find_var(name);
    // A vanished variable is a failure for one declared here, but not for one that existed before.
    if (!variable)
        return !declared;
    // One the user declared meanwhile (a statement while the run was not holding it) stays.
    if (declared)
        return !variable->temporary || document.variables.remove(variable) != 0;
    if (ranged) {
        variable->SetVarLowLimit(low);
        variable->SetVarHiLimit(high);
        variable->SetVarNumPoints(points);
    } else {
        variable->SetVarNumPoints(0);
    }
    document.set_var_value(value, name.c_str());
    if (std::exchange(kept, false))
        variable->DropDeclaration();
    return true;
}

} // namespace qv::tools
