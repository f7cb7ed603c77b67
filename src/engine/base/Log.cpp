/*
 * Writes one-line reports to stderr and decides which of them count as failures. All of it rests
 * on one shared state: the mode flags, the counters, the last line and the nesting depths that the
 * two scope classes raise and lower. Bad calls and missed lookups become failures only in strict
 * mode and outside their matching scope; a broken rule takes its own path and may abort.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

struct LogState {
    bool strict = false;
    bool quiet = false;
#ifdef ENGINE_ABORT_ON_BROKEN_RULES
    bool abortOnBrokenRule = true;
#else
    bool abortOnBrokenRule = false;
#endif
    int optionalDepth = 0;
    int expectedDepth = 0;
    int errors = 0;          // bad calls reported, expected or not
    int failures = 0;
    std::string last;
    Log::FailureHandler handler;
};

LogState& state() {
    // Created on first use, so reports made during static initialisation of other files already
    // find it.
    static LogState s;
    return s;
}

void write(const std::string& line) {
    // Recorded before the quiet test, so lastLine() works even when nothing is printed.
    state().last = line;
    if (!state().quiet) std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void Log::error(const std::string& subsystem, const std::string& thing, const std::string& what) {
    const std::string line = subsystem + ": " + thing + ": " + what;
    LogState& s = state();
    write(line);
    // Counted before the strict test, so ExpectedError::count() also works when strict mode is
    // off.
    ++s.errors;
    if (!s.strict || s.expectedDepth > 0) return;
    ++s.failures;
    if (s.handler) s.handler(line);
}

bool Log::check(bool holds, const std::string& subsystem, const std::string& rule) {
    if (holds) return true;
    const std::string line = subsystem + ": cannot happen, yet it did: " + rule;
    std::fprintf(stderr, "%s\n", line.c_str());   // even when quiet: this is a fault of the program
    state().last = line;
    if (state().abortOnBrokenRule) {
        // abort() is not required to flush open streams, so the line is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
    return false;
}

void Log::missing(const std::string& subsystem, const std::string& thing, const std::string& what) {
    std::string line = subsystem + ": " + thing + ": " + what;
    LogState& s = state();
    // Leaves early even in strict mode: nothing is printed or counted, but lastLine() still shows
    // the miss.
    if (s.optionalDepth > 0) {
        s.last = line;  // an optional miss is expected; keep stderr for real problems
        return;
    }
    write(line);
    if (!s.strict) return;
    ++s.failures;
    if (s.handler) s.handler(line);
}

void Log::info(const std::string& subsystem, const std::string& message) { write(subsystem + ": " + message); }

void Log::setStrict(bool on) { state().strict = on; }
bool Log::isStrict() { return state().strict; }
void Log::setFailureHandler(FailureHandler h) { state().handler = std::move(h); }
void Log::setQuiet(bool on) { state().quiet = on; }
int Log::failureCount() { return state().failures; }
const std::string& Log::lastLine() { return state().last; }
bool Log::optionalNow() { return state().optionalDepth > 0; }
void Log::setAbortOnBrokenRule(bool on) { state().abortOnBrokenRule = on; }
bool Log::abortsOnBrokenRule() { return state().abortOnBrokenRule; }

// A depth rather than a flag, so leaving an inner scope does not end the outer one.
OptionalLookup::OptionalLookup() { ++state().optionalDepth; }
OptionalLookup::~OptionalLookup() { --state().optionalDepth; }

// Remembers the running total: if 3 errors stood at the start and 2 follow, count() gives 5 - 3 =
// 2. Errors in a nested scope count for the outer one too.
ExpectedError::ExpectedError() : before_(state().errors) { ++state().expectedDepth; }
ExpectedError::~ExpectedError() { --state().expectedDepth; }
int ExpectedError::count() const { return state().errors - before_; }

} // namespace engine
