#pragma once
// One-line reports of bad calls and missing assets: "scene file: main.csb: node 'header' not
// found". The caller then goes on with a harmless value; nothing here throws.
//
// Strict mode (tests, the asset checker): a missing node or file, and a bad call, count as a
// failure and are passed to the failure handler, unless the lookup runs inside an
// OptionalLookup scope or the bad call inside an ExpectedError scope (a test provoking it).
// Off until whoever starts the engine switches it on (the strict test main does).
//
// "Cannot happen" checks name the rule the program relies on ("a Transaction ends after the
// ones opened inside it"). A broken rule is a fault of the program, never of the player or the
// data: it aborts where the faults are looked for (the strict test main turns that on, and so
// does a build that defines ENGINE_ABORT_ON_BROKEN_RULES,
// as the project's checks option does); the player's build writes the line to the
// error stream and goes on with the harmless value the caller falls back to.
//
//     if (!engine::Log::check(levelIsOnTop, "database", "a Transaction ends after the ones opened inside it"))
//         return SQLITE_MISUSE;

#include <functional>
#include <string>

namespace engine {

class Log {
public:
    using FailureHandler = std::function<void(const std::string& line)>;

    static void error(const std::string& subsystem, const std::string& thing, const std::string& what);    // a bad call (a failure when strict)
    static void missing(const std::string& subsystem, const std::string& thing, const std::string& what);  // a lookup that found nothing
    static void info(const std::string& subsystem, const std::string& message);                            // progress worth a line

    // A "cannot happen" check: true when the rule holds; else one line naming it, then an abort
    // when aborting on broken rules, else false for the caller's fallback.
    static bool check(bool holds, const std::string& subsystem, const std::string& rule);

    static void setStrict(bool on);                    // missing lookups and bad calls become failures
    static void setAbortOnBrokenRule(bool on);         // check() aborts (default: on when built with ENGINE_ABORT_ON_BROKEN_RULES)
    static bool abortsOnBrokenRule();
    static bool isStrict();                            // strict mode on
    static void setFailureHandler(FailureHandler h);   // called with the line of each failure (default: stderr only)
    static void setQuiet(bool on);                     // suppresses the stderr lines (benchmarks, fuzzing)
    static int failureCount();                         // failures reported since start
    static const std::string& lastLine();              // the last line reported (for tests)
    static bool optionalNow();                         // inside an OptionalLookup scope
};

// Marks the lookups in its scope as optional: a miss is reported as info, never a failure.
class OptionalLookup {
public:
    OptionalLookup();
    ~OptionalLookup();
    OptionalLookup(const OptionalLookup&) = delete;
    OptionalLookup& operator=(const OptionalLookup&) = delete;
};

// Marks the bad calls in its scope as provoked on purpose (a test of a refusal): each is
// reported on the error stream and counted here, never a failure.
//
//     engine::ExpectedError expected;
//     other->addChild(child);              // already has a parent: refused
//     EXPECT_EQ(expected.count(), 1);
class ExpectedError {
public:
    ExpectedError();
    ~ExpectedError();
    ExpectedError(const ExpectedError&) = delete;
    ExpectedError& operator=(const ExpectedError&) = delete;
    int count() const;                                 // bad calls reported since this scope began
private:
    int before_;
};

} // namespace engine
