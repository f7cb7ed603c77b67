/*
 * Keeps the figures and errors of a benchmark run in two process-wide stores and turns them into
 * printed lines and an exit status. Benchmarks fill the stores as they run; printTargets() reads
 * them afterwards and checks each figure against the target written in its own text.
 */
#include "Targets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace bench {

namespace {
struct Figure { double value; std::string unit; std::string target; };
std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> all;   // sorted by name, so the lines are easy to compare
    return all;
}
std::vector<std::string>& failures() {
    static std::vector<std::string> all;
    return all;
}

std::string line(const std::string& name, const Figure& f) {
    char value[64];
    std::snprintf(value, sizeof value, "%.3g", f.value);
    return "TARGET " + name + ": " + value + (f.unit.empty() ? "" : " ") + f.unit + " (" + f.target + ")";
}
} // namespace

// A repeated name overwrites the earlier figure, so when the library calls a benchmark function
// several times to settle its iteration count, the last call's figure is printed.
void reportTarget(const std::string& name, double value, const std::string& unit, const std::string& target) {
    figures()[name] = Figure{value, unit, target};
}

void fail(benchmark::State& state, const std::string& error) {
    failures().push_back(error);
    state.SkipWithError(error.c_str());
}

bool meetsTarget(double value, const std::string& target) {
    const size_t at = target.find("target ");
    if (at == std::string::npos) return true;
    const char* p = target.c_str() + at + 7;
    struct Comparison { const char* sign; bool (*holds)(double, double); };
    // The two-character signs come first: if "<" were tried before "<=", "<= 5" would leave "= 5",
    // which reads as no number, and the target would pass unchecked.
    static const Comparison comparisons[] = {
        {"<=", [](double v, double b) { return v <= b; }}, {">=", [](double v, double b) { return v >= b; }},
        {"<", [](double v, double b) { return v < b; }},   {">", [](double v, double b) { return v > b; }},
    };
    for (const Comparison& c : comparisons) {
        const std::string sign = c.sign;
        if (std::string(p).compare(0, sign.size(), sign) != 0) continue;
        char* end = nullptr;
        // strtod skips the space before the number and stops after it, so "target < 60 on 2 cores"
        // gives 60.
        const double bound = std::strtod(p + sign.size(), &end);
        if (end == p + sign.size()) return true;   // no number: not a target to check
        return c.holds(value, bound);
    }
    return true;
}

int printTargets() {
    std::vector<std::string> missed;
    for (const auto& [name, f] : figures()) {
        std::printf("%s\n", line(name, f).c_str());
        // The unrounded value is compared: 8.001 with "target < 8" prints as 8 yet counts as
        // missed.
        if (!meetsTarget(f.value, f.target)) missed.push_back(line(name, f));
    }
    for (const std::string& m : missed) std::printf("MISSED %s\n", m.c_str());
    for (const std::string& f : failures()) std::printf("FAILED %s\n", f.c_str());
    std::fflush(stdout);
    return missed.empty() && failures().empty() ? 0 : 1;
}

} // namespace bench
