#pragma once
// Makes every test strict: from the start of each test, a node or file the code asks for and
// does not find, or a bad call the engine reports (Log::error), fails that test with the
// engine's line, unless the lookup runs inside an engine::OptionalLookup scope or the bad call
// inside an engine::ExpectedError scope; a broken "cannot happen" rule (Log::check) aborts the
// test. The shared test main installs it for every test executable, so no fixture has to
// remember; the game and the benchmarks stay lenient.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace testsupport {

class StrictLookups : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::Log::setStrict(true);
        engine::Log::setAbortOnBrokenRule(true);
        engine::Log::setFailureHandler(&failTheRunningTest);
    }

    // also reached from worker threads (downloads, audio); gtest records failures thread-safely
    static void failTheRunningTest(const std::string& line) {
        if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) return;  // between tests: the line is on stderr
        ADD_FAILURE() << "engine reported a miss or a bad call: " << line;
    }
};

} // namespace testsupport
