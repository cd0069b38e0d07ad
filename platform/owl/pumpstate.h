// What the program is in the middle of: waiting events processed from inside a long
// computation (TApplication::PumpWaitingMessages), and modal steps waiting for their
// answer (RunModal, which nests when a modal step's own loop starts another). Whatever
// those events start runs in the middle of that work.
#pragma once

bool IsPumpingWaitingMessages();
// How many of those are running, one inside another.
int PumpingDepth();

// Counts as processing waiting messages for as long as it lives: a step that lets waiting
// events run in a loop of its own (a wait that keeps its windows drawn) holds one, so that
// nothing that waits for the program's own loop runs inside it.
class TPumpingWaitingMessages {
public:
    TPumpingWaitingMessages();
    ~TPumpingWaitingMessages();
    TPumpingWaitingMessages(const TPumpingWaitingMessages&) = delete;
    TPumpingWaitingMessages& operator=(const TPumpingWaitingMessages&) = delete;
};
// How many modal requests are waiting for their answer now.
int ModalDepth();

// Counts one more call of a step that can nest for as long as it lives, also when the
// step leaves by an exception.
class TNestingCount {
public:
    explicit TNestingCount(int& depth) : Depth(depth) { ++Depth; }
    ~TNestingCount() { --Depth; }
    TNestingCount(const TNestingCount&) = delete;
    TNestingCount& operator=(const TNestingCount&) = delete;

private:
    int& Depth;
};
