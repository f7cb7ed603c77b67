#pragma once
// Named figures printed after the benchmark table, one line each:
//   TARGET store_startup_existing_ms: 3.1 ms (target < 20)
// A benchmark records its figures with reportTarget(); main() prints them all at the end.
//
// A figure whose text names a target ("target < 20", "target <= 1.5", "target >= 20", with the
// number right after the comparison) is checked against it: the figures that missed are listed
// again at the end as "MISSED TARGET ...", and the benchmark program ends with status 1. A
// benchmark that cannot measure (a statement failed) calls fail(): it is aborted with its error,
// listed as "FAILED error" (the table above names the benchmark, its error beside it), and the
// program ends with status 1 too.

#include <string>

namespace benchmark { class State; }

namespace bench {

// name as the issue gives it, the measured value, its unit ("ms", "fps", "" for counts and
// ratios), and the target text without brackets ("target < 20", or what the figure is for).
void reportTarget(const std::string& name, double value, const std::string& unit, const std::string& target);

// Aborts the running benchmark with the error (SkipWithError) and records it.
void fail(benchmark::State& state, const std::string& error);

// Called by main() after the benchmarks ran: every figure, then what missed and what failed.
// 0 when every target held and no benchmark failed, else 1.
int printTargets();

// Whether value meets the target its text names; true when the text names none.
bool meetsTarget(double value, const std::string& target);

} // namespace bench
