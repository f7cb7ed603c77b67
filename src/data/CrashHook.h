#pragma once
// Test-only crash hook for the kill tests: the process dies (`_exit(77)`) right before its Nth
// counted write, so a test can check that the file then holds the state before or after a
// multi-row change, never a mix.
//
// Counted writes: every statement that changes the file (insert, update, delete, replace,
// create, drop, each row of a bulk load) and every commit of a whole transaction.
// N comes from the environment variable ZURURIVA_CRASH_AT (read at the first write) or from
// armAt(). Only builds configured with -DZURURIVA_TEST_HOOKS=ON (scripts/build does) have the
// hook; the player's build counts nothing and ignores ZURURIVA_CRASH_AT.

class CrashHook {
public:
    static constexpr int kExitStatus = 77;   // what the dying process exits with

#ifdef ZURURIVA_TEST_HOOKS
    static constexpr bool kCompiledIn = true;
    static void beforeWrite();      // counts one write; ends the process at the armed one
    static void armAt(long n);      // die right before the nth write from now; 0 disarms
    static long writesCounted();    // writes counted since start or the last armAt()
    static void readEnvironmentAgain();   // disarmed; the next write reads ZURURIVA_CRASH_AT again (between tests)
#else
    static constexpr bool kCompiledIn = false;   // the kill tests skip
    static void beforeWrite() {}
    static void armAt(long) {}
    static long writesCounted() { return 0; }
    static void readEnvironmentAgain() {}
#endif
};
