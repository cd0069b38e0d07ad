/*
 * Checks a doubly linked list that creates, links and destroys its own elements. Nodes wraps the
 * list, names each new element and gives it a log to write to on destruction. After a change,
 * chain() reads the names from head to tail and compares them with the walk back over prev and
 * with the count, so a link mended in one direction only is noticed.
 */
#include "numerics/linkedlist.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// An element that records its destruction; the links come last, as the list expects.
struct Node {
    char name = '?';
    std::string* destroyed = nullptr;
    // The list creates elements without arguments, so the log is still null until Nodes::add sets
    // it. Elements made by a direct insert never get one and are destroyed unrecorded.
    ~Node() {
        if (destroyed)
            *destroyed += name;
    }
    Node* next = nullptr;
    Node* prev = nullptr;
};

struct Nodes {
    std::string destroyed;
    LinkList<Node> list;

    Node* add(char name) {
        Node* node = list.add();
        node->name = name;
        node->destroyed = &destroyed;
        return node;
    }
    void fill(const std::string& names) {
        for (char name : names)
            add(name);
    }
    // The position must not exceed the number of elements; beyond that the walk would follow a
    // null pointer.
    Node* at(int position) const {
        Node* node = list.gethead();
        while (position-- > 0)
            node = node->next;
        return node;
    }
    // The names from head to tail; checks that the walk back and the count agree with it.
    std::string chain() const {
        std::string forward, backward;
        for (const Node* node = list.gethead(); node; node = node->next)
            forward += node->name;
        // Each name goes in at the front, which undoes the reversed order, so both texts match
        // when the links agree.
        for (const Node* node = list.gettail(); node; node = node->prev)
            backward.insert(backward.begin(), node->name);
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(list.count(), static_cast<int>(forward.size()));
        EXPECT_EQ(list.head == nullptr, list.tail == nullptr);
        return forward;
    }
};

TEST(LinkList, AddAppendsAtTheTail) {
    Nodes t;
    Node* first = t.add('A');
    EXPECT_EQ(t.list.count(), 1);
    EXPECT_EQ(t.list.gethead(), first);
    EXPECT_EQ(t.list.gettail(), first);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(first->prev, nullptr);

    t.fill("BC");
    EXPECT_EQ(t.chain(), "ABC");
    EXPECT_EQ(t.list.gethead(), first);
}

TEST(LinkList, InsertLinksANewElementBeforeTheGivenOne) {
    Nodes t;
    t.fill("BD");
    // The new element goes before D in position 1, so "BD" becomes "BCD".
    t.list.insert(t.at(1))->name = 'C';
    EXPECT_EQ(t.chain(), "BCD");
    Node* head = t.list.insert(t.list.gethead());
    head->name = 'A';
    EXPECT_EQ(t.list.gethead(), head);
    EXPECT_EQ(head->prev, nullptr);
    EXPECT_EQ(t.chain(), "ABCD");

    EXPECT_EQ(t.list.insert(nullptr), nullptr);
    EXPECT_EQ(t.chain(), "ABCD");
}

TEST(LinkList, DelUnlinksDestroysAndReturnsTheSuccessor) {
    struct Case {
        std::string names;
        int position;
        char following; // 0: none
        std::string left;
    };
    const std::vector<Case> cases = {
        {"ABC", 0, 'B', "BC"}, // the head
        {"ABC", 1, 'C', "AC"}, // between two
        {"ABC", 2, 0, "AB"},   // the tail
        {"A", 0, 0, ""},       // the only element
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names + " at " + std::to_string(c.position));
        Nodes t;
        t.fill(c.names);
        Node* following = t.list.del(t.at(c.position));
        EXPECT_EQ(following ? following->name : 0, c.following);
        // Read while t is still alive, so that only the deleted element is in the log and not
        // those destroyed with the list.
        EXPECT_EQ(t.destroyed, std::string(1, c.names[c.position]));
        EXPECT_EQ(t.chain(), c.left);
        if (t.list.head) {
            EXPECT_EQ(t.list.head->prev, nullptr);
            EXPECT_EQ(t.list.tail->next, nullptr);
        }
    }
    Nodes t;
    EXPECT_EQ(t.list.del(nullptr), nullptr);
}

TEST(LinkList, AWalkCanDeleteAsItGoes) {
    Nodes t;
    t.fill("AbCdeF");
    // A deleted node can no longer be asked for its next, so the walk goes on from what del
    // returns. In "AbCdeF", deleting d returns e, which is deleted in turn.
    for (Node* node = t.list.gethead(); node;)
        node = std::islower(node->name) ? t.list.del(node) : node->next;
    EXPECT_EQ(t.chain(), "ACF");
    EXPECT_EQ(t.destroyed, "bde");
}

TEST(LinkList, FlushAndDestructionDestroyEveryElement) {
    // Declared outside the block because the elements of second write to it when the list is
    // destroyed at the closing brace.
    std::string destroyedAtEnd;
    {
        Nodes t;
        t.list.flush();
        EXPECT_EQ(t.chain(), "");
        t.fill("ABC");
        t.list.flush();
        EXPECT_EQ(t.destroyed, "ABC");
        EXPECT_EQ(t.chain(), "");

        // Still usable; what is left goes with the list.
        LinkList<Node> second;
        for (char name : std::string("XY")) {
            Node* node = second.add();
            node->name = name;
            node->destroyed = &destroyedAtEnd;
        }
    }
    EXPECT_EQ(destroyedAtEnd, "XY");
}

} // namespace
