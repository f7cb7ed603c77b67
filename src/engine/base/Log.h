#pragma once
// One-line reports of bad calls and missing assets: "scene file: main.csb: node 'header' not
// found". The caller then goes on with a harmless value; nothing here throws or aborts.
//
// Strict mode (tests, the asset checker): a missing node or file counts as a failure and is
// passed to the failure handler, unless the lookup runs inside an OptionalLookup scope. Off
// until whoever starts the engine switches it on (the strict test main does).

#include <functional>
#include <string>

namespace engine {

class Log {
public:
    using FailureHandler = std::function<void(const std::string& line)>;

    static void error(const std::string& subsystem, const std::string& thing, const std::string& what);    // a bad call
    static void missing(const std::string& subsystem, const std::string& thing, const std::string& what);  // a lookup that found nothing
    static void info(const std::string& subsystem, const std::string& message);                            // progress worth a line

    static void setStrict(bool on);                    // missing lookups become failures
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

} // namespace engine
