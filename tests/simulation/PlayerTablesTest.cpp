// A file that holds the player's tables but misses one of them is refused as damaged and left
// as it is; a new file still gets every table.
//
// Story: after `DROP TABLE userStatus` the game made a new one with a new player's 600 and 60
// shells and started the tutorial again, while userToy kept the player's three toys: one player
// mixed of two.

#include "data/Database.h"
#include "data/GameTables.h"
#include "simulation/DataFolder.h"
#include "support/Files.h"
#include "support/GameStore.h"

#include <gtest/gtest.h>

namespace {

std::string tableCount(const testsupport::GameStore& store) {
    return store.value("select count(*) from sqlite_master where type = 'table'");
}

} // namespace

TEST(PlayerTables, AFileMissingOnePlayerTableIsRefusedAndLeftAsItIs) {
    int checked = 0;
    for (const TableDefinition* table : GameTables::all) {
        if (table->owner != TableDefinition::Player) continue;
        SCOPED_TRACE(table->name);
        testsupport::GameStore store;
        ASSERT_TRUE(store.start().ok());
        store.query("insert into userToy (toy_id) values (4)");
        store.query(std::string("drop table ") + table->name);
        Database::getInstance().close();
        const std::string before = testsupport::readFile(store.dbPath());

        const StoreStatus status = store.start();
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.outcome, StoreStatus::Outcome::kCannotOpen);
        EXPECT_NE(status.message.find(table->name), std::string::npos) << status.message;
        Database::getInstance().close();
        EXPECT_TRUE(testsupport::readFile(store.dbPath()) == before) << "the file is left byte for byte";
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

// A master table is rebuilt from the master data at every start; missing, it is simply made
// again. A new file gets every table, player and master.
TEST(PlayerTables, ANewFileGetsEveryTableAndAMissingMasterTableIsMadeAgain) {
    testsupport::GameStore store;
    ASSERT_TRUE(store.start().ok());
    EXPECT_EQ(tableCount(store), std::to_string(std::size(GameTables::all)));
    store.query("drop table toy");
    ASSERT_TRUE(store.start().ok());
    EXPECT_EQ(tableCount(store), std::to_string(std::size(GameTables::all)));
}
