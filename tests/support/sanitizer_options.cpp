// The sanitizers' options of every test executable: leaks inside system libraries are
// suppressed (tests/lsan.supp), undefined behaviour stops the test with a stack trace.
#include <cstdlib>

namespace {

// With no sound server named and none running, the sound client library forks the test to
// start a server of its own; the leak checker then crashed at the exit of such a test under
// load. Tests name a server that is not there (unless one is named already): no sound
// plays, as without a server, and nothing is started.
[[maybe_unused]] const bool soundServerNamed =
    ::setenv("PULSE_SERVER", "unix:/nonexistent/quarvel-tests", 0) == 0;

} // namespace

extern "C" {

const char* __lsan_default_options() {
    return "suppressions=" QV_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
