// The sanitizers' options of every test executable: leaks inside system libraries are
// suppressed (tests/lsan.supp), undefined behaviour stops the test with a stack trace.
extern "C" {

const char* __lsan_default_options() {
    return "suppressions=" QV_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
