// Sanitizer settings of the unit tests in the sanitizer build: the first
// report of any kind ends the test executable with a failing status.

// The sanitizer runtimes look these up by name before main; the variables
// ASAN_OPTIONS and UBSAN_OPTIONS still add to them.
extern "C" const char* __asan_default_options() { return "halt_on_error=1:detect_leaks=1:exitcode=86:handle_abort=1"; }
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1:exitcode=86"; }
