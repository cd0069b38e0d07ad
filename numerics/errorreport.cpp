#include "errorreport.h"

#include "messagesink.h"
#include "recovery.h"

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
