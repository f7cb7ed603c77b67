// One process plays several players' folders in turn: each open of a data folder reads that
// folder alone, and nothing of the folder open before stays in a store, a copy, the parameter
// record, the data manager or the key-value store.
//
// Story: the stores were bound to the first folder they opened, so a second folder in the same
// process read and wrote the first player's file (or a file already deleted).

#include "../data/SmallMaster.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/KeyValueStore.h"
#include "engine/resources/FileUtils.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"
#include "support/GameStore.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string shells() { return UserStatusDAO::getInstance()->getOneDataById(1, "normal_shell"); }

// A player with a history: shells, a toy on place 3, the master data, a carried value, a stored flag.
void playFirstPlayer() {
    if (ToyDAO::getInstance()->countAllData() == 0) smallmaster::importAll();
    ParameterDAO::getInstance()->setParam();
    ASSERT_EQ(UserStatusDAO::getInstance()->updateData("normal_shell = 1234", "id = 1"), 0);
    DataManager* manager = DataManager::getInstance();
    manager->fieldData[3].toy_tag = 2004;
    ASSERT_EQ(manager->copyField2DB(), 0);
    manager->selectedToyId = 2004;
    manager->terraceOffset = DataManager::Point{-120, 0};
    engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
}

TEST(DataFolder, EachOpenReadsItsOwnFolderAndNothingOfTheOneBefore) {
    testsupport::GameStore first;
    testsupport::GameStore second;
    ASSERT_TRUE(DataFolder::open(first.dir.path()).ok());
    playFirstPlayer();

    ASSERT_TRUE(DataFolder::open(second.dir.path()).ok());
    DataManager* manager = DataManager::getInstance();
    EXPECT_EQ(UserStatusDAO::getInstance()->getDBPath(), second.dir.file("blubby.db"));
    EXPECT_EQ(shells(), "600") << "a new player's first rows";
    EXPECT_EQ(ToyDAO::getInstance()->countAllData(), 0) << "no master data in this folder yet";
    EXPECT_EQ(manager->fieldData[3].toy_tag, 0);
    EXPECT_EQ(manager->selectedToyId, 0);
    EXPECT_EQ(manager->terraceOffset.x, 0);
    EXPECT_EQ(manager->tableAccessors.size(), 16u) << "every accessor registered again";
    EXPECT_EQ(ParameterDAO::getInstance()->params.friendPointMet, 0) << "the record waits for setParam";
    EXPECT_FALSE(engine::KeyValueStore::shared().getBoolForKey("foxFlag", false));
    EXPECT_EQ(engine::FileUtils::shared().getWritablePath(), second.dir.path() + "/");
    EXPECT_EQ(second.value("select normal_shell from userStatus"), "600");
    EXPECT_EQ(first.value("select normal_shell from userStatus"), "1234") << "the first player's file untouched";

    ASSERT_TRUE(DataFolder::open(first.dir.path()).ok());
    EXPECT_EQ(shells(), "1234");
    EXPECT_EQ(ToyDAO::getInstance()->countAllData(), 4);
    EXPECT_EQ(manager->fieldData[3].toy_tag, 2004);
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey("foxFlag", false));
}

// A folder that cannot be opened says why, shows nothing of the player before, and the next
// open of a good folder works as the first of the process would.
TEST(DataFolder, AFolderThatCannotBeOpenedLeavesNothingOfThePlayerBefore) {
    testsupport::GameStore good;
    testsupport::GameStore bad;
    std::ofstream(bad.dir.file("blubby.db"), std::ios::binary) << std::string(8192, 'x');
    std::ofstream(bad.dir.file("plain")) << "not a folder";
    const struct {
        const char* name;
        std::string folder;
        int code;
    } cases[] = {
        {"a file that is no database", bad.dir.path(), SQLITE_NOTADB},
        {"a folder below a regular file", bad.dir.file("plain/game"), SQLITE_CANTOPEN},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DataFolder::open(good.dir.path()).ok()) << c.name;
        playFirstPlayer();

        const StoreStatus status = DataFolder::open(c.folder);
        EXPECT_EQ(status.outcome, StoreStatus::Outcome::kCannotOpen) << c.name;
        EXPECT_EQ(status.code, c.code) << c.name;
        EXPECT_FALSE(status.message.empty()) << c.name;
        EXPECT_EQ(UserStatusDAO::getInstance()->countAllData(), 0) << c.name;
        EXPECT_EQ(DataManager::getInstance()->fieldData[3].toy_tag, 0) << c.name;
        EXPECT_EQ(DataManager::getInstance()->selectedToyId, 0) << c.name;
        EXPECT_EQ(UserStatusDAO::getInstance()->updateData("normal_shell = 1", "id = 1"), c.code) << c.name << ": writes refused";
        EXPECT_EQ(good.value("select normal_shell from userStatus"), "1234") << c.name;
    }
}

} // namespace
