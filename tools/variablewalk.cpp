/*
 * Drives the page's callbacks over the variable's range, forwards and optionally back. Each pass
 * handles its point before testing for the end.
 */
#include "tools/variablewalk.h"

#include "engine/variable.h"

namespace qv::tools {

bool WalkVariable(Variable& variable, bool twoValued, const VariableWalk& walk) {
    variable.ResetIncrement();
    bool first = true;
    do {
        walk.Point(first);
        first = false;
    } while (!walk.Ended() && variable.Increment());
    // Stepping back first keeps pass 2 from repeating the high limit.
    if (!twoValued || walk.Ended() || !variable.Decrement())
        return false;
    if (walk.BeforePass2)
        walk.BeforePass2();
    first = true;
    do {
        walk.Point(first);
        first = false;
    } while (!walk.Ended() && walk.MoreInPass2() && variable.Decrement());
    return true;
}

} // namespace qv::tools
