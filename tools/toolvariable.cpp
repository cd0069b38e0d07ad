/*
 * Borrows a document variable for a computation: Prepare saves or declares it, and Restore undoes
 * whichever was done.
 */
#include "toolvariable.h"

#include "parser.h"

Variable* TToolVariable::Prepare() {
    if (Prepared)
        return Get();
    if (Variable* existing = Doc.find_var(Name)) {
        Saved.emplace(existing);
        // The lock is set explicitly here and in Restore, so it does not depend on what copying a
        // Variable carries over.
        Saved->locked = existing->locked;
        Prepared = true;
        return existing;
    }
    auto* declared = new Variable(Name, Complex{}, false);
    Doc.variables.add(declared);
    Prepared = Doc.find_var(Name) == declared;
    return Prepared ? declared : nullptr;
}

Variable* TToolVariable::Get() const {
    return Prepared ? Doc.find_var(Name) : nullptr;
}

bool TToolVariable::Restore() {
    if (!Prepared)
        return true;
    // Cleared first, so a second call, such as the destructor's, does nothing.
    Prepared = false;
    Variable* variable = Doc.find_var(Name);
    if (!Saved)
        return variable == nullptr || Doc.variables.remove(variable) != 0;
    if (variable != nullptr) {
        *variable = *Saved;
        variable->locked = Saved->locked;
    }
    Saved.reset();
    return true;
}
