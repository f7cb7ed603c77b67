#pragma once
// Makes every test strict about lookups: from the start of each test, a node or file the code
// asks for and does not find fails that test with the engine's line, unless the lookup runs
// inside an engine::OptionalLookup scope. The shared test main installs it for every test
// executable, so no fixture has to remember; the game and the benchmarks stay lenient.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace testsupport {

class StrictLookups : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::Log::setStrict(true);
        engine::Log::setFailureHandler(&failTheRunningTest);
    }

    // also reached from worker threads (downloads, audio); gtest records failures thread-safely
    static void failTheRunningTest(const std::string& line) {
        if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) return;  // between tests: the line is on stderr
        ADD_FAILURE() << "engine reported a miss: " << line;
    }
};

} // namespace testsupport
