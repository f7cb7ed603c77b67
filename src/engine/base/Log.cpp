#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

struct LogState {
    bool strict = false;
    bool quiet = false;
    int optionalDepth = 0;
    int failures = 0;
    std::string last;
    Log::FailureHandler handler;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(const std::string& line) {
    state().last = line;
    if (!state().quiet) std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

void Log::error(const std::string& subsystem, const std::string& thing, const std::string& what) {
    write(subsystem + ": " + thing + ": " + what);
}

void Log::missing(const std::string& subsystem, const std::string& thing, const std::string& what) {
    std::string line = subsystem + ": " + thing + ": " + what;
    LogState& s = state();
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

OptionalLookup::OptionalLookup() { ++state().optionalDepth; }
OptionalLookup::~OptionalLookup() { --state().optionalDepth; }

} // namespace engine
