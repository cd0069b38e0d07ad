// The growable array that holds most objects of the program: a row of slots, each empty or
// owning one heap element, with its own iteration position. It starts with N slots, doubles
// when it runs full and gives back half when it falls to half full, so that adding or
// removing n elements one by one moves each pointer a bounded number of times. Other code reads
// `cursor` and `filled` directly; `changes` counts every change of what a slot holds, so that an
// index kept beside the array knows when it is out of step.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace qv {

// Reports an index error of a DynArray: records the text in `lastError`, shows it, and
// throws RecoveryJump when `jump` is set. Shared by every instance of the template.
void reportDynArrayIndexError(std::string& lastError, bool jump);

} // namespace qv

template <class T, int N> class DynArray {
    static_assert(N > 0, "a DynArray starts with at least one slot");

public:
    std::unique_ptr<T*[]> items; // each slot is null or owns its element
    int capacity = 0;
    int cursor = 0;
    int filled = 0;
    bool compactflag = true;        // removing closes the gap and may give slots back
    bool jumpflag = true;           // an index error abandons the evaluation in progress
    unsigned long long changes = 0; // advanced by every change of what a slot holds

    DynArray() : items(std::make_unique<T*[]>(N)), capacity(N) {}
    ~DynArray() { destroyAll(); }
    DynArray(const DynArray&) = delete;
    DynArray& operator=(const DynArray&) = delete;

    // Takes ownership of `element` and stores it in the lowest empty slot, doubling the
    // slots when none is empty. Returns the slot index.
    int add(T* element) {
        std::unique_ptr<T> owned(element);
        // No slot below `firstFree` is empty: a long row of adds does not look at every
        // filled slot again for each element.
        int slot = std::min(firstFree, capacity);
        while (slot < capacity && items[slot] != nullptr)
            ++slot;
        if (slot == capacity)
            grow();
        store(slot, owned.release());
        firstFree = slot + 1;
        return slot;
    }

    // Grows the slot array by `count` empty slots and returns the new capacity.
    int addchunk(int count) {
        if (count > 0)
            reallocate(capacity + count);
        return capacity;
    }

    // Destroys the element in `index` (-1: the cursor). With compactflag on, later elements
    // close the gap and the array may shrink. Returns 0 for an empty or out-of-range slot.
    int remove(int index) {
        if (index == -1)
            index = cursor;
        if (!inRange(index) || items[index] == nullptr)
            return 0;
        destroy(index);
        if (compactflag) {
            compact(index, -1);
            shrink();
        }
        return 1;
    }

    // Removes the slot holding exactly `element`; 0 when the array does not hold it.
    int remove(const T* element) {
        if (element == nullptr)
            return 0;
        for (int slot = 0; slot < capacity; ++slot)
            if (items[slot] == element)
                return remove(slot);
        return 0;
    }

    // Destroys what `index` (-1: the cursor) holds and stores `element` there; beyond the
    // capacity the array first grows by index + 1 slots. The array takes ownership of
    // `element` even when it refuses a negative index, so nothing handed over can leak.
    bool replace(T* element, int index) {
        std::unique_ptr<T> owned(element);
        if (index == -1)
            index = cursor;
        if (index < 0) {
            Exception(0);
            return false;
        }
        if (index >= capacity)
            addchunk(index + 1);
        else if (items[index] != nullptr)
            destroy(index);
        store(index, owned.release());
        return true;
    }

    // Stores `element` at `index` (-1: the cursor) after moving the elements from there up
    // to the highest filled slot one slot up; doubles the slots when the last one is taken.
    // Takes ownership of `element` even when it refuses the index.
    bool insert(T* element, int index) {
        std::unique_ptr<T> owned(element);
        if (index == -1)
            index = cursor;
        if (index < 0 || index >= capacity) {
            Exception(0);
            return false;
        }
        if (items[capacity - 1] != nullptr)
            grow();
        ++changes;
        emptied(index);
        for (int slot = maxfullindex(); slot >= index; --slot)
            items[slot + 1] = std::exchange(items[slot], nullptr);
        store(index, owned.release());
        return true;
    }

    // Destroys the element at `index` (-1: the cursor) and moves every later element one
    // slot down, whatever compactflag says; never shrinks.
    int Delete(int index) {
        if (index == -1)
            index = cursor;
        if (!inRange(index)) {
            Exception(0);
            return 0;
        }
        if (items[index] != nullptr)
            destroy(index);
        ++changes;
        emptied(index);
        const int last = maxfullindex();
        for (int slot = index; slot < last; ++slot)
            items[slot] = std::exchange(items[slot + 1], nullptr);
        return 1;
    }

    // The highest filled slot, -1 when there is none.
    int maxfullindex() const {
        if (filled < 1)
            return -1;
        int slot = capacity - 1;
        while (slot >= 0 && items[slot] == nullptr)
            --slot;
        return slot;
    }

    // The element in slot `index` (possibly null); an index outside the slots is an error.
    T* operator[](int index) {
        if (!inRange(index)) {
            Exception(0);
            return nullptr;
        }
        return items[index];
    }

    // Closes the empty slot `from` by moving slots from + 1 .. to (-1: filled) one slot down,
    // which leaves slot `to` empty. Does nothing when the range is empty or out of bounds, or
    // when slot `from` is not empty (moving onto it would lose its element).
    void compact(int from, int to) {
        if (to == -1)
            to = filled;
        if (from < 0 || to < 0 || to > filled || from >= to || to >= capacity)
            return;
        if (items[from] != nullptr)
            return;
        ++changes;
        emptied(from);
        for (int slot = from; slot < to; ++slot)
            items[slot] = std::exchange(items[slot + 1], nullptr);
    }

    // Gives back the upper half of the slots (never going below N) when the array holds
    // elements, no more than half of it is filled and that half stands empty.
    void shrink() {
        const int smaller = std::max(N, capacity / 2);
        if (filled == 0 || smaller == capacity || filled > smaller)
            return;
        for (int slot = smaller; slot < capacity; ++slot)
            if (items[slot] != nullptr)
                return;
        reallocate(smaller);
    }

    // Exchanges the contents of two slots.
    void switcher(int first, int second) {
        if (first == second || !inRange(first) || !inRange(second))
            return;
        ++changes;
        emptied(std::min(first, second));
        std::swap(items[first], items[second]);
    }

    // Moves the element at `from` up to `to`; the elements between shift one slot down.
    void move(int from, int to) {
        if (from == to || from < 0 || to < 0 || from > to || to >= capacity || to > filled)
            return;
        ++changes;
        emptied(from);
        T* moving = std::exchange(items[from], nullptr);
        compact(from, to);
        items[to] = moving;
    }

    // Exchanges the slots and their elements and the position of the two arrays; no element
    // is copied or destroyed, and each array keeps its flags and its last error. Both count
    // a change, so that an index kept beside either knows it is out of step.
    void swap(DynArray& other) noexcept {
        std::swap(items, other.items);
        std::swap(capacity, other.capacity);
        std::swap(cursor, other.cursor);
        std::swap(filled, other.filled);
        std::swap(firstFree, other.firstFree);
        ++changes;
        ++other.changes;
    }

    // Destroys every element and starts again with N empty slots.
    void flush() {
        ++changes;
        destroyAll();
        items = std::make_unique<T*[]>(N);
        capacity = N;
        cursor = 0;
        filled = 0;
        firstFree = 0;
    }

    // Puts the cursor on the lowest filled slot (on the last slot when none is filled).
    void resetfirst() {
        cursor = 0;
        while (cursor < capacity - 1 && items[cursor] == nullptr)
            ++cursor;
    }

    // Puts the cursor on the highest filled slot (on slot 0 when none is filled).
    void resetlast() {
        cursor = capacity - 1;
        while (cursor > 0 && items[cursor] == nullptr)
            --cursor;
    }

    // Puts the cursor on the nearest filled slot at or below `index`, stopping at slot 0.
    void reset(int index) {
        cursor = std::clamp(index, 0, capacity - 1);
        while (cursor > 0 && items[cursor] == nullptr)
            --cursor;
    }

    // Advances the cursor to the next filled slot and returns its element; null (with the
    // cursor on the last slot) when there is none.
    T* next() {
        while (cursor < capacity - 1) {
            ++cursor;
            if (items[cursor] != nullptr)
                return items[cursor];
        }
        cursor = capacity - 1;
        return nullptr;
    }

    // Moves the cursor down to the previous filled slot and returns its element; null (with
    // the cursor on slot 0) when there is none.
    T* previous() {
        cursor = std::min(cursor, capacity);
        while (cursor > 0) {
            --cursor;
            if (items[cursor] != nullptr)
                return items[cursor];
        }
        cursor = 0;
        return nullptr;
    }

    // Reports an index error (code 0, the only code): stores and shows "Index Out Of
    // Range" and, with jumpflag set, abandons the evaluation in progress.
    void Exception(int code) { qv::reportDynArrayIndexError(lastError, jumpflag); }

    // The text of the last index error; empty when there was none.
    const std::string& GetLastError() const { return lastError; }

private:
    std::string lastError;
    int firstFree = 0; // no slot below it is empty

    // Slot `slot` may be empty from now on.
    void emptied(int slot) { firstFree = std::min(firstFree, slot); }

    bool inRange(int index) const { return index >= 0 && index < capacity; }

    // Stores an owned element in an empty slot.
    void store(int slot, T* element) {
        ++changes;
        items[slot] = element;
        if (element != nullptr)
            ++filled;
    }

    void destroy(int slot) {
        ++changes;
        emptied(slot);
        delete std::exchange(items[slot], nullptr);
        --filled;
    }

    void destroyAll() {
        ++changes;
        firstFree = 0;
        for (int slot = 0; slot < capacity; ++slot)
            delete std::exchange(items[slot], nullptr);
        filled = 0;
    }

    // Doubles the slots (grows by N at least, should the capacity ever be below N).
    void grow() { addchunk(std::max(N, capacity)); }

    // Replaces the slot array by a zero-filled one of `size` slots holding the first
    // pointers of the old one; callers make sure no element is dropped.
    void reallocate(int size) {
        auto fresh = std::make_unique<T*[]>(size);
        std::copy_n(items.get(), std::min(capacity, size), fresh.get());
        items = std::move(fresh);
        capacity = size;
    }
};
