// The main of every test executable: gtest with strict lookups for every test.

#include <gtest/gtest.h>

#include "support/StrictLookups.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::StrictLookups);
    return RUN_ALL_TESTS();
}
