/*
 * Locks variables and user functions by setting their flags in the parser, and keeps a list of
 * each name with the flag it had before. Variable and FunctionsOf add to that list. Release and
 * the Opened guard both go through set, which looks every name up again, so an entry deleted in
 * the meantime is skipped.
 */
#include "engine/computationlock.h"

#include "engine/parser.h"

#include <algorithm>

namespace qv::engine {

namespace {

// Found by name without selecting it: the parser's current function stays.
Function* functionNamed(Parser& parser, const std::string& name) {
    return parser.function_named(name);
}

} // namespace

void ComputationLock::Variable(const std::string& name) {
    if (::Variable* variable = parser->find_var(name)) {
        held.push_back({false, name, variable->locked});
        variable->locked = true;
    }
}

void ComputationLock::FunctionsOf(int number) {
    const Equation* equation = parser->equations.gethead();
    for (int n = 1; n < number && equation != nullptr; ++n) {
        equation = equation->next;
    }
    if (number < 1 || equation == nullptr) {
        return;
    }
    for (const std::string& name : equation->functions) {
        // Equations can share a function, so a name already held is not taken again.
        const bool taken = std::any_of(held.begin(), held.end(),
                                       [&](const Held& h) { return h.function && h.name == name; });
        Function* function = taken ? nullptr : functionNamed(*parser, name);
        if (function != nullptr) {
            held.push_back({true, name, function->locked});
            function->locked = true;
        }
    }
}

void ComputationLock::set(bool locked) {
    // Newest first matters when a variable is held twice: its entries say false, then true, and
    // the walk ends on false, the original state.
    for (auto h = held.rbegin(); h != held.rend(); ++h) {
        const bool state = locked || h->wasLocked;
        if (h->function) {
            if (Function* function = functionNamed(*parser, h->name)) {
                function->locked = state;
            }
        } else if (::Variable* variable = parser->find_var(h->name)) {
            variable->locked = state;
        }
    }
}

void ComputationLock::Release() {
    set(false);
    held.clear();
}

} // namespace qv::engine
