/*
 * Checks an owning array of pointers whose slots may be empty, largely by comparing a text picture
 * of the slots with the expected one. Elements are handed over through Items, whose slots() gives
 * a string such as "AB.D......" and at the same time compares the element count with filled.
 * Elements log their names on destruction, so a test can tell a destroyed element from one that
 * merely moved. compactflag decides whether remove closes the gap it makes, and several tests
 * switch it off to get holes. Index errors go to a recording sink, and jumpflag decides whether
 * they also throw.
 */
#include "numerics/dynamicarray.h"
#include "numerics/recovery.h"
#include "tests/support/recordingsink.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// An element that writes its name into a log when it is destroyed.
struct Item {
    char name;
    std::string* destroyed;
    Item(char n, std::string& log) : name(n), destroyed(&log) {}
    ~Item() { *destroyed += name; }
};

// An array of named items. The log outlives the array so that its destruction is seen.
struct Items {
    std::string destroyed;
    DynArray<Item, 10> array;

    // The raw pointer is passed on to the array, which becomes the owner: nothing here deletes it.
    Item* make(char name) { return new Item(name, destroyed); }
    void fill(const std::string& names) {
        for (char name : names)
            array.add(make(name));
    }
    // The slots as text, '.' for an empty slot; checks that `filled` counts the elements.
    std::string slots() const {
        std::string text;
        int count = 0;
        // Runs to capacity and not to filled, because with holes the last element can lie beyond
        // the count: "ABC.E....." has four elements, the last of them in slot 4.
        for (int slot = 0; slot < array.capacity; ++slot) {
            const Item* item = array.items[slot];
            text += item ? item->name : '.';
            count += item ? 1 : 0;
        }
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and would not
        // compile in a function that returns a string.
        EXPECT_EQ(array.filled, count) << text;
        return text;
    }
};

// The refused operations are compared with this message as a whole: text, caption and flags.
const RecordedMessage indexError{"Index Out Of Range", "DYNAMIC ARRAY ERROR", 0x2030};

TEST(DynArray, StartsEmptyWithTenSlots) {
    Items t;
    EXPECT_EQ(t.array.capacity, 10);
    EXPECT_EQ(t.array.filled, 0);
    EXPECT_EQ(t.array.cursor, 0);
    EXPECT_TRUE(t.array.compactflag);
    EXPECT_TRUE(t.array.jumpflag);
    EXPECT_EQ(t.array.maxfullindex(), -1);

    // With no filled slot to stop at, resetfirst leaves the cursor on the last slot and resetlast
    // on slot 0. Either way it remains a valid index into items.
    t.array.resetfirst();
    EXPECT_EQ(t.array.cursor, 9);
    EXPECT_EQ(t.array.next(), nullptr);
    EXPECT_EQ(t.array.cursor, 9);
    t.array.resetlast();
    EXPECT_EQ(t.array.cursor, 0);
    EXPECT_EQ(t.array.previous(), nullptr);
}

TEST(DynArray, GrowsOnlyWhenEverySlotIsTaken) {
    Items t;
    t.fill("ABCDEFGHIJ");
    EXPECT_EQ(t.array.capacity, 10);
    // The eleventh element finds all ten slots taken, so the array doubles to 20 and the element
    // lands in slot 10. addchunk then adds just the five slots asked for, which gives 25, and the
    // next element follows in slot 11.
    EXPECT_EQ(t.array.add(t.make('K')), 10);
    EXPECT_EQ(t.slots(), "ABCDEFGHIJK.........");
    EXPECT_EQ(t.array.maxfullindex(), 10);
    EXPECT_EQ(t.array.addchunk(5), 25);
    EXPECT_EQ(t.array.add(t.make('L')), 11);
}

// Growing and shrinking in fixed steps made every add of a long row copy the whole array:
// the capacities an array passes through double on the way up and halve on the way down,
// and the elements keep their order throughout.
TEST(DynArray, DoublesWhenFullAndHalvesWhenHalfEmpty) {
    Items t;
    std::string names;
    std::vector<int> capacities{t.array.capacity};
    for (int k = 0; k < 1000; ++k) {
        names += static_cast<char>('A' + k % 26);
        t.array.add(t.make(names.back()));
        if (t.array.capacity != capacities.back())
            capacities.push_back(t.array.capacity);
    }
    // 1000 elements take seven doublings from 10: 640 slots are too few, and 1280 leave 280 empty.
    EXPECT_EQ(capacities, (std::vector<int>{10, 20, 40, 80, 160, 320, 640, 1280}));
    EXPECT_EQ(t.slots(), names + std::string(280, '.'));

    capacities = {t.array.capacity};
    // filled - 1 is the slot of the last element only while there are no holes, which holds here
    // because compactflag is on.
    while (t.array.filled > 1) {
        // Every third element from the front, the rest from the back.
        const int slot = t.array.filled % 3 == 0 ? 0 : t.array.filled - 1;
        t.array.remove(slot);
        names.erase(static_cast<std::size_t>(slot), 1);
        if (t.array.capacity != capacities.back()) {
            capacities.push_back(t.array.capacity);
            // A halving is due at the moment the elements exactly fill the smaller array: the 1280
            // slots become 640 when 640 elements are left.
            EXPECT_EQ(t.array.filled, t.array.capacity);
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{1280, 640, 320, 160, 80, 40, 20, 10}));
    EXPECT_EQ(t.slots(), names + std::string(9, '.'));
}

TEST(DynArray, RemoveClosesTheGapAndGivesSlotsBack) {
    Items t;
    t.fill("ABCDEFGHIJK");
    // Eleven elements stand in 20 slots. Removing one leaves ten, half of the capacity, so the
    // array goes back to ten slots.
    EXPECT_EQ(t.array.remove(2), 1);
    EXPECT_EQ(t.destroyed, "C");
    EXPECT_EQ(t.slots(), "ABDEFGHIJK");
    EXPECT_EQ(t.array.capacity, 10);

    // Falling to no element at all keeps the ten slots.
    Items single;
    single.fill("A");
    EXPECT_EQ(single.array.remove(0), 1);
    EXPECT_EQ(single.array.capacity, 10);
    EXPECT_EQ(single.slots(), "..........");
}

TEST(DynArray, RemoveWithoutCompactingLeavesAHoleThatAddFillsFirst) {
    Items t;
    t.array.compactflag = false;
    t.fill("ABCDE");
    // The neighbours stay where they are, so the highest filled index remains 4 although only four
    // elements are left.
    EXPECT_EQ(t.array.remove(3), 1);
    EXPECT_EQ(t.slots(), "ABC.E.....");
    EXPECT_EQ(t.array.maxfullindex(), 4);
    EXPECT_EQ(t.array.add(t.make('F')), 3);
    EXPECT_EQ(t.slots(), "ABCFE.....");

    // compact closes such a hole on request.
    t.array.remove(1);
    // After the removal the slots read "A.CFE.....", and compacting from slot 1 pulls C, F and E
    // down by one.
    t.array.compact(1, -1);
    EXPECT_EQ(t.slots(), "ACFE......");
}

// Add takes the lowest empty slot, however the hole below the last add came about.
TEST(DynArray, AddFindsTheLowestHoleLeftByAnyChange) {
    Items t;
    t.array.compactflag = false;
    t.fill("ABCDEFGHIJKL");
    // The entries run in order on one array, and the add after each entry fills the hole that the
    // entry made. For example, slot 5 is full again when switcher(2, 14) trades C for the empty
    // slot 14, which makes slot 2 the lowest hole.
    std::vector<std::pair<const char*, std::function<void()>>> holes = {
        {"a removal", [&] { t.array.remove(5); }},
        {"a move", [&] { t.array.switcher(2, 14); }},
        {"Delete", [&] { t.array.Delete(0); }},
        {"an insert", [&] { t.array.remove(3), t.array.insert(t.make('x'), 1); }},
    };
    for (auto& [how, makeHole] : holes) {
        // The counter has to rise for each of these operations, including switcher, which only
        // reorders and leaves the number of elements alone.
        const unsigned long long before = t.array.changes;
        makeHole();
        EXPECT_GT(t.array.changes, before) << how;
        std::string expected = t.slots();
        // The hole is read from the picture because Delete and insert shift the slots. There is
        // one to find each time, as no more than 13 elements stand in the 20 slots at this point.
        const std::size_t hole = expected.find('.');
        expected[hole] = 'z';
        EXPECT_EQ(t.array.add(t.make('z')), static_cast<int>(hole)) << how;
        EXPECT_EQ(t.slots(), expected) << how;
    }
}

TEST(DynArray, RemoveTakesTheCursorForMinusOneAndRefusesQuietly) {
    Items t;
    t.array.compactflag = false;
    t.fill("ABCDE");
    t.array.remove(4);
    RecordingSink sink;

    // 15 and 10 lie beyond the ten slots, 4 has just been emptied, and -2 is below the -1 that
    // stands for the cursor. remove answers 0 without a message, whereas Delete reports 10 and -2
    // as index errors.
    for (int refused : {15, 10, 4, -2}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(t.array.remove(refused), 0);
    }
    EXPECT_EQ(t.slots(), "ABCD......");
    EXPECT_TRUE(sink.messages.empty());

    t.array.cursor = 2;
    EXPECT_EQ(t.array.remove(-1), 1);
    EXPECT_EQ(t.slots(), "AB.D......");

    std::string outsiderLog;
    // The unique_ptr keeps ownership of this element, so the array must not delete a pointer it
    // does not hold, or the element would be destroyed twice. The log is declared first because
    // the destructor writes into it.
    auto outsider = std::make_unique<Item>('Z', outsiderLog);
    EXPECT_EQ(t.array.remove(outsider.get()), 0);
    EXPECT_EQ(t.array.remove(t.array.items[3]), 1);
    EXPECT_EQ(t.destroyed, "ECD");
}

TEST(DynArray, IndexErrorsAreShownLeaveTheArrayAsItWasAndJumpWhenAsked) {
    struct Case {
        const char* what;
        std::function<bool(Items&)> refused; // runs the operation, true for its failure value
    };
    const std::vector<Case> cases = {
        {"operator[] 10", [](Items& t) { return t.array[10] == nullptr; }},
        {"operator[] -1", [](Items& t) { return t.array[-1] == nullptr; }},
        {"Delete 10", [](Items& t) { return t.array.Delete(10) == 0; }},
        {"Delete -2", [](Items& t) { return t.array.Delete(-2) == 0; }},
        {"replace -2", [](Items& t) { return !t.array.replace(t.make('Z'), -2); }},
        {"insert -2", [](Items& t) { return !t.array.insert(t.make('Z'), -2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool jump : {false, true}) {
            // Each pass gets a fresh array and sink, so exactly one message is expected and
            // nothing carries over from the pass before.
            Items t;
            t.fill("ABCDE");
            t.array.jumpflag = jump;
            RecordingSink sink;
            if (jump) {
                // With jumpflag on, the operation leaves by throwing and its failure value never
                // arrives. The checks after the branch hold for both ways out: the message is
                // shown, the error text is kept and the slots are unchanged.
                try {
                    c.refused(t);
                    ADD_FAILURE() << "no jump";
                } catch (const qv::RecoveryJump& j) {
                    EXPECT_EQ(j.value, 1);
                }
            } else {
                EXPECT_TRUE(c.refused(t));
            }
            EXPECT_EQ(sink.messages, std::vector<RecordedMessage>{indexError});
            EXPECT_EQ(t.array.GetLastError(), "Index Out Of Range");
            EXPECT_EQ(t.slots(), "ABCDE.....");
            // A refused element was handed over all the same and does not leak.
            EXPECT_TRUE(t.destroyed.empty() || t.destroyed == "Z") << t.destroyed;
        }
    }
}

TEST(DynArray, DeleteClosesTheGapWhateverTheCompactFlag) {
    Items t;
    t.array.compactflag = false;
    t.fill("ABCDE");
    EXPECT_EQ(t.array.Delete(2), 1);
    EXPECT_EQ(t.slots(), "ABDE......");
    EXPECT_EQ(t.destroyed, "C");

    // An empty slot is closed too, without counting an element.
    t.array.remove(1);
    // The slots read "A.DE......" before this call. Delete takes out the empty slot and still
    // returns 1, while filled has to stay at 3.
    EXPECT_EQ(t.array.Delete(1), 1);
    EXPECT_EQ(t.slots(), "ADE.......");

    // Delete also takes -1 for the cursor, so A in slot 0 goes.
    t.array.cursor = 0;
    EXPECT_EQ(t.array.Delete(-1), 1);
    EXPECT_EQ(t.slots(), "DE........");
    EXPECT_EQ(t.destroyed, "CBA");
}

TEST(DynArray, InsertShiftsUpAndGrowsWhenTheLastSlotIsTaken) {
    Items t;
    t.fill("ABC");
    EXPECT_TRUE(t.array.insert(t.make('X'), 1));
    EXPECT_EQ(t.slots(), "AXBC......");
    // With the cursor at 3, inserting at -1 puts Y in slot 3 and moves C up to slot 4.
    t.array.cursor = 3;
    EXPECT_TRUE(t.array.insert(t.make('Y'), -1));
    EXPECT_EQ(t.slots(), "AXBYC.....");

    Items full;
    full.fill("ABCDEFGHIJ");
    // All ten slots are taken, so J has nowhere to move until the array has grown to 20.
    EXPECT_TRUE(full.array.insert(full.make('Z'), 0));
    EXPECT_EQ(full.slots(), "ZABCDEFGHIJ.........");
}

TEST(DynArray, ReplaceDestroysTheOldElementAndGrowsBeyondTheCapacity) {
    Items t;
    t.fill("ABC");
    EXPECT_TRUE(t.array.replace(t.make('X'), 1));
    EXPECT_EQ(t.slots(), "AXC.......");
    // Replacing with null destroys A and empties its slot. The hole stays although compactflag is
    // on, and filled drops from 3 to 2.
    EXPECT_TRUE(t.array.replace(nullptr, 0));
    EXPECT_EQ(t.slots(), ".XC.......");
    EXPECT_EQ(t.destroyed, "BA");

    // Slot 12 lies beyond the ten slots. The array grows to 23 here, not to the 20 that add would
    // reach by doubling, and the slots in between stay empty.
    EXPECT_TRUE(t.array.replace(t.make('Y'), 12));
    EXPECT_EQ(t.array.capacity, 23);
    EXPECT_EQ(t.slots(), ".XC.........Y..........");
}

TEST(DynArray, MoveAndSwitcherReorderWithoutLosingElements) {
    Items t;
    t.fill("ABCDE");
    // Moving B from slot 1 to slot 4 shifts C, D and E down by one. switcher, further down, trades
    // two slots and leaves those between them alone.
    t.array.move(1, 4);
    EXPECT_EQ(t.slots(), "ACDEB.....");
    t.array.move(2, 2);
    // A -1 leaves the order as it is here, where remove, Delete and insert would take it for the
    // cursor.
    t.array.move(-1, 3);
    EXPECT_EQ(t.slots(), "ACDEB.....");
    t.array.switcher(0, 4);
    EXPECT_EQ(t.slots(), "BCDEA.....");
    t.array.switcher(1, -1);
    EXPECT_EQ(t.slots(), "BCDEA.....");
    EXPECT_TRUE(t.destroyed.empty());
}

TEST(DynArray, IteratesOverFilledSlotsWithItsOwnCursor) {
    Items t;
    t.array.compactflag = false;
    t.fill("ABCDEF");
    t.array.remove(1);
    t.array.remove(4);

    std::string forward;
    t.array.resetfirst();
    // The first element is read from items directly, because resetfirst only places the cursor and
    // next steps on before it returns an element. The slots are "A.CD.F....", and the walk has to
    // skip both holes.
    for (Item* item = t.array.items[t.array.cursor]; item; item = t.array.next())
        forward += item->name;
    EXPECT_EQ(forward, "ACDF");
    // When no element follows, next returns null with the cursor on the last slot, not on F in
    // slot 5.
    EXPECT_EQ(t.array.cursor, 9);

    std::string backward;
    t.array.resetlast();
    EXPECT_EQ(t.array.cursor, 5);
    for (Item* item = t.array.items[t.array.cursor]; item; item = t.array.previous())
        backward += item->name;
    EXPECT_EQ(backward, "FDCA");
    EXPECT_EQ(t.array.cursor, 0);

    // Slot 4 is empty, and the cursor comes to rest on D in slot 3, the filled slot below it.
    t.array.reset(4);
    EXPECT_EQ(t.array.cursor, 3);
}

TEST(DynArray, FlushDestroysEverythingAndStartsAgain) {
    Items t;
    t.fill("ABCDEFGHIJK");
    t.array.cursor = 7;
    t.array.flush();
    // The elements are destroyed in slot order. The capacity falls from 20 to 10, and the next add
    // must start at slot 0 again, so the record of the lowest free slot has to be reset too.
    EXPECT_EQ(t.destroyed, "ABCDEFGHIJK");
    EXPECT_EQ(t.array.capacity, 10);
    EXPECT_EQ(t.array.cursor, 0);
    EXPECT_EQ(t.slots(), "..........");
    EXPECT_EQ(t.array.add(t.make('L')), 0);
}

// Swapping exchanges the elements, slots and position, destroys nothing, and leaves each
// array its own flags: an array that must not jump on an index error keeps not jumping.
TEST(DynArray, SwapExchangesTheElementsAndLeavesEachItsFlags) {
    Items quiet, loud;
    quiet.array.jumpflag = false;
    quiet.array.compactflag = false;
    quiet.fill("ABCDEFGHIJK");
    quiet.array.remove(1);
    quiet.array.cursor = 4;
    loud.fill("XY");
    // Kept to show that the counter of quiet rises across the swap. loud has only seen two adds,
    // so quiet must not simply take over its count.
    const unsigned long long quietChanges = quiet.array.changes;
    quiet.array.swap(loud.array);
    EXPECT_EQ(quiet.destroyed + loud.destroyed, "B"); // removed before the swap
    EXPECT_EQ(quiet.slots(), "XY........");
    EXPECT_EQ(loud.slots(), "A.CDEFGHIJK.........");
    EXPECT_EQ(loud.array.cursor, 4);
    EXPECT_EQ(quiet.array.cursor, 0);
    EXPECT_FALSE(quiet.array.jumpflag);
    EXPECT_FALSE(quiet.array.compactflag);
    EXPECT_TRUE(loud.array.jumpflag);
    EXPECT_GT(quiet.array.changes, quietChanges);
    // The lowest free slot went with the elements.
    EXPECT_EQ(loud.array.add(loud.make('Z')), 1);
    EXPECT_EQ(quiet.array.add(quiet.make('Z')), 2);
}

TEST(DynArray, HoldsPlainValues) {
    DynArray<long double, 10> values;
    for (int k = 0; k < 12; ++k)
        values.add(new long double(k));
    values.remove(0);
    // Of the values 0 to 11, remove takes 0 and Delete takes 1, so ten remain and the first is 2.
    values.Delete(0);
    EXPECT_EQ(values.filled, 10);
    EXPECT_EQ(*values[0], 2.0L);
}

} // namespace
