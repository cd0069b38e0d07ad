#include "engine/variablenameindex.h"

int VariableNameIndex::find(const Variables& variables, std::string_view name) {
    if (changes_ != variables.changes)
        rebuild(variables);
    auto found = slots_.find(name);
    return found != slots_.end() ? found->second : -1;
}

int VariableNameIndex::add(Variables& variables, Variable* variable) {
    const bool inStep = changes_ == variables.changes;
    const std::string name = variable->name;
    const int slot = variables.add(variable);
    if (inStep) {
        // The first of two equal names keeps its entry, as a scan from the first slot would
        // find it.
        slots_.try_emplace(name, slot);
        changes_ = variables.changes;
    }
    return slot;
}

void VariableNameIndex::rebuild(const Variables& variables) {
    slots_.clear();
    for (int slot = 0; slot < variables.capacity; ++slot)
        if (const Variable* variable = variables.items[static_cast<std::size_t>(slot)])
            slots_.try_emplace(variable->name, slot);
    changes_ = variables.changes;
}
