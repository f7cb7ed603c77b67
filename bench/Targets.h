#pragma once
// Named figures printed after the benchmark table, one line each:
//   TARGET store_startup_existing_ms: 3.1 ms (target < 20)
// A benchmark records its figures with reportTarget(); main() prints them all at the end.

#include <string>

namespace bench {

// name as the issue gives it, the measured value, its unit ("ms", "fps", "" for counts and
// ratios), and the target text without brackets ("target < 20").
void reportTarget(const std::string& name, double value, const std::string& unit, const std::string& target);

void printTargets();   // called by main() after the benchmarks ran

} // namespace bench
