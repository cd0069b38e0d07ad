/*
 * Queues key events in order: Keep stores those that must wait, Release hands them out for sending
 * again, and OnTheirWay counts them until they return through Keep.
 */
#include "platform/owl/waitingkeyevents.h"

#include <iterator>

bool TWaitingKeyEvents::Keep(const TEvent& event, bool resent, bool blocked) {
    if (resent && OnTheirWay > 0) {
        --OnTheirWay;
        bool kept = false;
        // One that came back before it was kept: this one follows it.
        if (blocked || CameBackBlocked > 0) {
            // Returned events fill the front in turn: with X waiting, A and then B coming back
            // give A B X.
            Waiting.insert(Waiting.begin() + static_cast<std::ptrdiff_t>(CameBackBlocked), event);
            ++CameBackBlocked;
            kept = true;
        }
        if (OnTheirWay == 0)
            CameBackBlocked = 0;
        return kept;
    }
    // Even an unblocked key waits while older ones are queued or still returning.
    if (Waiting.empty() && OnTheirWay == 0 && !blocked)
        return false;
    Waiting.push_back(event);
    return true;
}

std::vector<TWaitingKeyEvents::TEvent> TWaitingKeyEvents::Release(bool blocked) {
    // A second batch is held until the first is back, as the two could mix.
    if (blocked || OnTheirWay > 0 || Waiting.empty())
        return {};
    std::vector<TEvent> released(std::make_move_iterator(Waiting.begin()),
                                 std::make_move_iterator(Waiting.end()));
    Waiting.clear();
    OnTheirWay = released.size();
    CameBackBlocked = 0;
    return released;
}

std::vector<TWaitingKeyEvents::TEvent> TWaitingKeyEvents::Discard() {
    std::vector<TEvent> dropped(std::make_move_iterator(Waiting.begin()),
                                std::make_move_iterator(Waiting.end()));
    Waiting.clear();
    // OnTheirWay stays, since events already sent will still return and be counted down.
    CameBackBlocked = 0;
    return dropped;
}

void TWaitingKeyEvents::ForgetOnTheirWay() {
    OnTheirWay = 0;
    CameBackBlocked = 0;
}
