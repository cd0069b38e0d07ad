// The slot of each variable of a parser by its name, so that looking a name up does not
// read every variable: a document that declares thousands of variables reads them in time
// in step with their number. The parser tells the index of the variables it adds itself;
// any other change of the array (a removal, an add by a graph or a tool) shows in its
// `changes` count, and the next lookup then indexes the array again.
#pragma once

#include "engine/variable.h"
#include "numerics/dynamicarray.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class VariableNameIndex {
public:
    using Variables = DynArray<Variable, 10>;

    // The slot of the variable named `name`, -1 when there is none.
    int find(const Variables& variables, std::string_view name);
    // Adds `variable` to `variables` and to the index; returns its slot.
    int add(Variables& variables, Variable* variable);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> slots_;
    unsigned long long changes_ = ~0ULL; // the array's count when the index matched it

    void rebuild(const Variables& variables);
};
