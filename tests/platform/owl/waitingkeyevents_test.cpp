// Keys that wait while a dialog blocks the window they reach, played against a stand-in
// for the X server: keys typed, read by the program, sent again and read back in every
// order, with the dialog opening and closing in between. Each key must reach a window that
// takes keys exactly once, in the order it was typed.
#include "platform/owl/waitingkeyevents.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace {

constexpr unsigned char sentByAProgram = 0x80;
constexpr unsigned char keyPress = 2;

TWaitingKeyEvents::TEvent typed(unsigned number) {
    TWaitingKeyEvents::TEvent event{};
    event[0] = keyPress;
    event[4] = static_cast<unsigned char>(number & 0xff); // the time field, as a label
    event[5] = static_cast<unsigned char>(number >> 8);
    return event;
}

unsigned label(const TWaitingKeyEvents::TEvent& event) {
    return event[4] | (event[5] << 8);
}

// The X server's queue towards the program and what reached a window.
struct Server {
    TWaitingKeyEvents waiting;
    std::deque<TWaitingKeyEvents::TEvent> toProgram;
    std::vector<unsigned> delivered;
    std::vector<unsigned> dropped; // reached a blocked window: Qt drops these
    bool blocked = false;
    unsigned next = 0;

    void type() { toProgram.push_back(typed(next++)); }
    void read() {
        TWaitingKeyEvents::TEvent event = toProgram.front();
        toProgram.pop_front();
        const bool resent = (event[0] & sentByAProgram) != 0;
        if (waiting.Keep(event, resent, blocked))
            return;
        (blocked ? dropped : delivered).push_back(label(event));
    }
    void readAll() {
        while (!toProgram.empty())
            read();
    }
    void sendAgain() {
        for (TWaitingKeyEvents::TEvent event : waiting.Release(blocked)) {
            event[0] |= sentByAProgram;
            toProgram.push_back(event);
        }
    }
    void settle() {
        blocked = false;
        for (int round = 0; round < 1000 && (!toProgram.empty() || !waiting.Empty()); ++round) {
            readAll();
            sendAgain();
        }
    }
    std::vector<unsigned> all() const {
        std::vector<unsigned> order(next);
        for (unsigned i = 0; i < next; ++i)
            order[i] = i;
        return order;
    }
};

TEST(WaitingKeyEvents, KeysPassUntouchedWhileNoDialogBlocks) {
    Server server;
    for (int i = 0; i < 3; ++i) {
        server.type();
        server.read();
    }
    EXPECT_EQ(server.delivered, server.all());
    EXPECT_TRUE(server.waiting.Empty());
}

// Ctrl+O and a name typed at once: the dialog opens after the first key and gets the
// keyboard a moment later; the keys typed in between reach it, before the ones typed after.
TEST(WaitingKeyEvents, KeysTypedBeforeTheDialogHasTheKeyboardReachItFirst) {
    Server server;
    server.type();
    server.read(); // Ctrl+O: the dialog opens
    server.blocked = true;
    server.type();
    server.type();
    server.read();
    server.read();
    EXPECT_EQ(server.delivered, std::vector<unsigned>{0});
    server.sendAgain(); // still blocked: nothing goes
    EXPECT_TRUE(server.toProgram.empty());
    server.blocked = false; // the dialog has the keyboard
    server.type();          // typed now, before the waiting keys came back
    server.sendAgain();
    server.settle();
    EXPECT_EQ(server.delivered, server.all());
    EXPECT_TRUE(server.dropped.empty());
    EXPECT_TRUE(server.waiting.Empty());
}

// A second dialog opens while keys sent again are on their way back: they wait again,
// ahead of the keys typed after them.
TEST(WaitingKeyEvents, KeysThatComeBackBlockedStayAheadOfNewerOnes) {
    Server server;
    server.blocked = true;
    server.type();
    server.type();
    server.read();
    server.read();
    server.blocked = false;
    server.sendAgain();
    server.type();
    server.blocked = true;
    server.readAll();
    server.settle();
    EXPECT_EQ(server.delivered, server.all());
    EXPECT_TRUE(server.dropped.empty());
}

// Keys sent again to a window that went are dropped by the server; once they count as
// lost, the keys after them are not kept for ever.
TEST(WaitingKeyEvents, KeysLostOnTheirWayBackDoNotHoldTheKeyboard) {
    Server server;
    server.blocked = true;
    server.type();
    server.read();
    server.blocked = false;
    server.sendAgain();
    server.toProgram.clear(); // the window went
    server.waiting.ForgetOnTheirWay();
    server.type();
    server.read();
    EXPECT_EQ(server.delivered, std::vector<unsigned>{1});
    EXPECT_TRUE(server.waiting.Empty());
}

// A dialog that the window manager never gives the keyboard: once the keys have waited as
// long as a hand-over may take, they are taken out (and refused aloud), in their order, and
// nothing of them is sent again later; the keys typed after that pass as typed.
TEST(WaitingKeyEvents, KeysThatWaitedTooLongAreGivenUpAndNeverReplayed) {
    Server server;
    server.blocked = true;
    for (int i = 0; i < 3; ++i)
        server.type();
    server.readAll();
    std::vector<unsigned> givenUp;
    for (const TWaitingKeyEvents::TEvent& event : server.waiting.Discard())
        givenUp.push_back(label(event));
    EXPECT_EQ(givenUp, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_TRUE(server.waiting.Empty());
    server.blocked = false;
    server.type();
    server.read();
    server.sendAgain();
    EXPECT_TRUE(server.toProgram.empty());
    EXPECT_EQ(server.delivered, std::vector<unsigned>{3});
}

// Random interleavings of typing, reading, dialogs opening and closing and sending
// again: no key is dropped, doubled or reordered.
TEST(WaitingKeyEvents, EveryOrderOfEventsKeepsEveryKeyInItsPlace) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        Server server;
        for (int step = 0; step < 200; ++step) {
            switch (random() % 4) {
            case 0:
                server.type();
                break;
            case 1:
                if (!server.toProgram.empty())
                    server.read();
                break;
            case 2:
                server.blocked = random() % 2 == 0;
                break;
            default:
                server.sendAgain();
                break;
            }
        }
        server.settle();
        ASSERT_TRUE(server.dropped.empty()) << "seed " << seed;
        ASSERT_EQ(server.delivered, server.all()) << "seed " << seed;
        ASSERT_TRUE(server.waiting.Empty()) << "seed " << seed;
    }
}

} // namespace
