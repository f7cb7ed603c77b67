// The main of every test executable: gtest with strict lookups for every test, and the release
// pool drained after each.

#include <gtest/gtest.h>

#include "support/ReleasePoolDrainer.h"
#include "support/StrictLookups.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::StrictLookups);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ReleasePoolDrainer);
    return RUN_ALL_TESTS();
}
