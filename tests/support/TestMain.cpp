// The main of every test executable: gtest with strict lookups for every test, the release
// pool drained after each, and the process's state given back as it was before each
// (support/ProcessReset.h), so that a binary run whole passes as its tests run one by one.

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ProcessReset.h"
#include "support/ReleasePoolDrainer.h"
#include "support/StrictLookups.h"

int main(int argc, char** argv) {
    // No display and no sound card needed: SDL draws off-screen and the mixer stays silent,
    // unless whoever runs the tests chose other drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::StrictLookups);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ReleasePoolDrainer);
    // Appended last, so it ends each test first (gtest ends listeners in reverse order): a listener
    // the test left behind still fails that test, before its result is printed.
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ProcessReset);
    return RUN_ALL_TESTS();
}
