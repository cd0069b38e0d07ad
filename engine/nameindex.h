// The slot of each element of a parser's array by its name, so that looking a name up
// does not read every element: a document that declares thousands of variables or
// functions, and calls each of them, runs in time in step with their number. The parser
// tells the index of the elements it adds itself; any other change of the array (a
// removal, an add by a graph or a tool) shows in its `changes` count, and the next lookup
// then indexes the array again. `Name` is the member that holds the name looked up: a
// variable's name, a function's short name.
#pragma once

#include "numerics/dynamicarray.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

template <class T, std::string T::*Name> class NameIndex {
public:
    using Elements = DynArray<T, 10>;

    // The slot of the element named `name`, -1 when there is none. Of two elements of the
    // same name the one in the lower slot is found, as a scan from the first slot would.
    int find(const Elements& elements, std::string_view name) {
        if (changes_ != elements.changes)
            rebuild(elements);
        auto found = slots_.find(name);
        if (found == slots_.end())
            return -1;
        // A name changed in place does not show in the count: such an entry no longer
        // matches its element, and the index is made again.
        const T* element = elements.items[static_cast<std::size_t>(found->second)];
        if (element == nullptr || element->*Name != name) {
            rebuild(elements);
            found = slots_.find(name);
            return found != slots_.end() ? found->second : -1;
        }
        return found->second;
    }

    // Adds `element` to `elements` and to the index; returns its slot.
    int add(Elements& elements, T* element) {
        const bool inStep = changes_ == elements.changes;
        const std::string name = element->*Name;
        const int slot = elements.add(element);
        if (inStep) {
            // An add takes the lowest empty slot, which may lie below an element of the same
            // name: the lower slot is the one a scan finds.
            auto [entry, added] = slots_.try_emplace(name, slot);
            if (!added && slot < entry->second)
                entry->second = slot;
            changes_ = elements.changes;
        }
        return slot;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> slots_;
    unsigned long long changes_ = ~0ULL; // the array's count when the index matched it

    void rebuild(const Elements& elements) {
        slots_.clear();
        for (int slot = 0; slot < elements.capacity; ++slot)
            if (const T* element = elements.items[static_cast<std::size_t>(slot)])
                slots_.try_emplace(element->*Name, slot);
        changes_ = elements.changes;
    }
};
