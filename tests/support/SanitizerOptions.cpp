// Built into every program of the sanitizer build: the options AddressSanitizer, LeakSanitizer
// and UndefinedBehaviorSanitizer start with. Built in rather than set in the environment, so a
// test run from plain ctest, and a program a test starts with an environment of its own (the
// game under a script, the master-data server), check and report the same way. The environment
// (ASAN_OPTIONS, ...) is read after these and wins for the options it names.

extern "C" {

const char* __asan_default_options() {
    return "halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
           ":detect_leaks=1";
}

// Only system libraries are listed there; nothing of the game or its tests is ever suppressed.
const char* __lsan_default_options() { return "suppressions=" ZURURIVA_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

}

// Libraries that are closed stay loaded until the program ends. SDL closes the ones it opened
// itself (the X11 client libraries, libdbus, the GL drivers) when its video part quits, and a
// leak they leave would otherwise be reported from "<unknown module>", which no suppression
// can name. This way every report names the library it came from.
extern "C" int dlclose(void*) { return 0; }
