/*
 * The message comes before the throw, since nothing after it runs; with nojump set, control
 * returns to the caller.
 */
#include "numerics/errorreport.h"

#include "numerics/messagesink.h"
#include "numerics/recovery.h"

namespace qv {

void deliverError(const std::string& text, const char* caption, unsigned flags, bool silent,
                  bool nojump) {
    if (!silent) {
        showMessage(text, caption, flags);
    }
    if (!nojump) {
        throw RecoveryJump{1};
    }
}

} // namespace qv
