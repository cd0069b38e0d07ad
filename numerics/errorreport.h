// The common end of every error report of the math classes: once the reporting object has
// stored the text as its last error, the text is shown under the class's caption unless the
// object is silent, and the evaluation leaves for the recovery point unless the object's
// no-jump flag is set.
#pragma once

#include <string>

namespace qv {

void deliverError(const std::string& text, const char* caption, unsigned flags, bool silent,
                  bool nojump);

} // namespace qv
