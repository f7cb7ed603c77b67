// The main of every test executable: gtest with strict lookups for every test, and the release
// pool drained after each.

#include <gtest/gtest.h>

#include <cstdlib>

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
    return RUN_ALL_TESTS();
}
