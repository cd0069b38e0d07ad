// The evaluator's recovery point. A math class that reports an error while its no-jump
// flag is clear throws RecoveryJump after storing its last error; the evaluation entry
// points (the parser's eval_exp, the replay of a recorded equation and the event-loop
// guard) catch it and turn it into a failed evaluation. It deliberately does not derive
// from std::exception, so a generic handler cannot swallow it by accident.
#pragma once

namespace qv {

struct RecoveryJump {
    int value = 1;
};

} // namespace qv
