#include "engine/equation.h"

bool Equation::carriesName(int code) {
    return (code >= DeclareVariable && code <= DataFileName && code != 5);
}

void Equation::set_instruction(int code, Complex value, const char* name) {
    if (code != DataFileName) {
        ops.push_back(code);
    }
    if (code == PushNumber) {
        operands.push_back(value);
    }
    if (carriesName(code) && name != nullptr) {
        names.emplace_back(name);
    }
}

void Equation::clear_data() {
    for (DynArray<long double, 10>& list : data_lists) {
        // An empty list is left as it is: a replay without lists allocates nothing.
        if (list.filled > 0) {
            list.flush();
        }
    }
    current_list = -1;
    lists_opened = false;
}
