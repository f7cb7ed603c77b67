/*
 * Keeps reported figures in one process-wide map until printTargets() writes them to stdout in
 * name order.
 */
#include "Targets.h"

#include <cstdio>
#include <map>

namespace bench {

namespace {
struct Figure { double value; std::string unit; std::string target; };
std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> all;   // sorted by name, so the lines are easy to compare
    return all;
}
} // namespace

void reportTarget(const std::string& name, double value, const std::string& unit, const std::string& target) {
    // A repeated name overwrites, so when the library reruns a benchmark the last run's figure
    // stands.
    figures()[name] = Figure{value, unit, target};
}

void printTargets() {
    for (const auto& [name, f] : figures()) {
        // Three significant digits: 3.14159 prints as 3.14, 1234.5 as 1.23e+03.
        std::printf("TARGET %s: %.3g%s%s (%s)\n", name.c_str(), f.value, f.unit.empty() ? "" : " ",
                    f.unit.c_str(), f.target.c_str());
    }
    std::fflush(stdout);
}

} // namespace bench
