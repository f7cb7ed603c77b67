#pragma once
// Drains the release pool after every test, once its fixture is gone: the nodes a test made
// without a frame loop (a pixel test's tree, a node list, an entity) are released, so the leak
// check of the sanitizer build reports only memory the code really lost. The shared test main
// installs it for every test executable, so no fixture has to remember.

#include <gtest/gtest.h>

#include "engine/base/ReleasePool.h"

namespace testsupport {

class ReleasePoolDrainer : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ReleasePool::shared().drain(); }
};

} // namespace testsupport
