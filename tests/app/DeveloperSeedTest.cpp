// The developer seed goes through the game's own purchases, serving and placing, so the player
// it makes is one the game itself could have made.

#include "app/DeveloperSeed.h"
#include "data/SmallMaster.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

TEST(DeveloperSeed, MakesAPlayerPastTheTutorialsWithToysPlacedAndFoodServed) {
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    smallmaster::importAll();
    const int shellsBefore = std::stoi(store.value("select normal_shell from userStatus where id = 1"));

    ASSERT_TRUE(DeveloperSeed::apply());

    EXPECT_EQ(store.value("select tutorial_flag from userStatus where id = 1"), "8");
    // Of the small master's toys only 2003 (80) and 2004 (120) fit a normal place for normal shells.
    EXPECT_EQ(store.query("select toy_tag from userField where toy_tag != 0 order by position_index"),
              (std::vector<std::vector<std::string>>{{"2003"}, {"2004"}}));
    EXPECT_EQ(store.query("select toy_id from userToy where toy_id != 0 order by toy_id"),
              (std::vector<std::vector<std::string>>{{"2003"}, {"2004"}}));
    EXPECT_EQ(store.value("select food_id from userFood where is_put = 1"), "3002");
    EXPECT_EQ(std::stoi(store.value("select normal_shell from userStatus where id = 1")),
              shellsBefore - 80 - 120 - 100);
}

TEST(DeveloperSeed, WithoutMasterDataChangesNothing) {
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    EXPECT_FALSE(DeveloperSeed::apply());
    EXPECT_EQ(store.value("select tutorial_flag from userStatus where id = 1"), "0");
    EXPECT_EQ(store.value("select count(*) from userField where toy_tag != 0"), "0");
}
