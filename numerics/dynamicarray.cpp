#include "numerics/dynamicarray.h"

#include "numerics/messagesink.h"
#include "numerics/recovery.h"

namespace qv {

void reportDynArrayIndexError(std::string& lastError, bool jump) {
    lastError = "Index Out Of Range";
    // The box shows in every case: the array has no silent mode, and the evaluator's own
    // silent mode does not reach it.
    showMessage(lastError, "DYNAMIC ARRAY ERROR", MB_ICONEXCLAMATION | MB_TASKMODAL);
    if (jump)
        throw RecoveryJump{1};
}

} // namespace qv
