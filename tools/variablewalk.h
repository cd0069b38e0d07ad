// The walk of a table's variable over its range: pass 1 from the low limit to the high
// limit and, for both branches of a root, pass 2 back from the point before the high limit.
// The page's callbacks handle each point and say when the walk ends.
#pragma once

#include <functional>

class Variable;

namespace qv::tools {

struct VariableWalk {
    // Each point; `first` at the first point of a pass.
    std::function<void(bool first)> Point;
    // True once the walk is to end (Stop, or a point that ended the computation).
    std::function<bool()> Ended;
    // Whether pass 2 takes one more point.
    std::function<bool()> MoreInPass2;
    // Once before pass 2, with the variable at the point before the high limit.
    std::function<void()> BeforePass2;
};

// Walks `variable`; pass 2 only when `twoValued`. True when pass 2 ran.
bool WalkVariable(Variable& variable, bool twoValued, const VariableWalk& walk);

} // namespace qv::tools
