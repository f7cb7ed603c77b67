#pragma once
// The ordered list of upgrade steps of the game's store, one per schema version after the
// first release's (1): step k brings version k-1 to k, and the last one's version is
// GameTables::kSchemaVersion.

#include "data/UpgradeStep.h"

#include <vector>

namespace UpgradeSteps {

const std::vector<UpgradeStep>& all();

} // namespace UpgradeSteps
