// DataManager::importMasterData: a checked document rebuilds the master tables it names, all
// together or not at all; the player's tables are never touched.

#include "data/BlubbyDAO.h"
#include "data/CrashHook.h"
#include "data/Database.h"
#include "data/MasterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserBlubbyDAO.h"
#include "simulation/DataManager.h"

#include "support/CrashHookRequired.h"
#include "support/GameStore.h"
#include "support/MasterDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test feeds a document built by MasterDocument through DataManager::importMasterData, then
// reads the database file with SQL through the store, so what counts is what was stored. The
// copies the DAOs hold are asked separately, since they must agree with the file. Tests of a
// refused or interrupted import compare two snapshot() texts. GoogleTest builds a new fixture for
// each test, so a test that needs tables already filled imports a plain document first.
class MasterImport : public ::testing::Test {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so no test works on a
    // store that did not start.
    void SetUp() override { ASSERT_TRUE(store.start().ok()); }

    // Leaves the validator argument at its default; the test of dying processes calls
    // importMasterData itself to pass one.
    bool import(const std::string& text) { return DataManager::getInstance()->importMasterData(text); }
    std::string count(const std::string& table) { return store.value("select count(*) from " + table); }

    // Everything the file holds, table by table, to compare before and after (one connection,
    // so one key derivation per snapshot).
    std::string snapshot() {
        std::string all;
        sqlite3* db = nullptr;
        // Read-write: a process that died mid-import leaves a journal that the first reader rolls back.
        sqlite3_open_v2(store.dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The key must be given before the first statement, because no page can be read without
        // it.
        sqlite3_key(db, testsupport::kTestDbKey, 40);
        // Only tables listed here are compared: master tables, the player's tables, then the
        // version and validator rows. A new table stays outside the before and after checks until
        // it is added.
        for (const char* table : {"toy", "food", "blubby", "expandion", "treasure", "parameter", "userBlubby",
                                  "userTreasure", "userStatus", "userToy", "userFood", "master", "masterValidator"}) {
            sqlite3_stmt* stmt = nullptr;
            // Ordering by id keeps the text the same when rebuilding a table only changes the
            // physical order of its rows.
            sqlite3_prepare_v2(db, (std::string("select * from ") + table + " order by id").c_str(), -1, &stmt, nullptr);
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                all += table;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const unsigned char* v = sqlite3_column_text(stmt, c);
                    // A row becomes its table name and its columns joined by bars, such as
                    // "toy|1|changed", a form the last checks of the dying process test search
                    // for. NULL reads as an empty column.
                    all += std::string("|") + (v ? reinterpret_cast<const char*>(v) : "");
                }
                all += "\n";
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close_v2(db);
        return all;
    }

    testsupport::GameStore store;
};

} // namespace

TEST_F(MasterImport, FirstImportFillsTheMasterTablesAndGivesEveryCreatureAndTreasureAPlayerRow) {
    testsupport::MasterDocument doc;
    ASSERT_TRUE(import(doc.text()));
    EXPECT_EQ(count("toy"), std::to_string(doc.rows("toy").size()));
    EXPECT_EQ(count("food"), "3");
    EXPECT_EQ(count("blubby"), std::to_string(doc.rows("blubby").size()));
    EXPECT_EQ(count("expandion"), "4");
    EXPECT_EQ(count("treasure"), std::to_string(doc.rows("treasure").size()));
    EXPECT_EQ(count("parameter"), "1");
    EXPECT_EQ(count("userBlubby"), count("blubby"));
    // The count alone would not show that the player rows point at the right creatures: row 31
    // must carry tag 1031, and likewise treasure row 31 tag 4031.
    EXPECT_EQ(store.value("select blubby_id from userBlubby where id = 31"), "1031");
    EXPECT_EQ(count("userTreasure"), count("treasure"));
    EXPECT_EQ(store.value("select treasure_id from userTreasure where id = 31"), "4031");
    // Values land as the document wrote them, Chinese texts included; the caches agree.
    EXPECT_EQ(store.value("select name from toy where id = 1"), doc.get("toy", 0, "name"));
    // The line above read the file; this one asks the DAO's copy for the same value.
    EXPECT_EQ(ToyDAO::getInstance()->getOneDataById(1, "name"), doc.get("toy", 0, "name"));
    EXPECT_EQ(DataManager::getInstance()->hasMasterData(), true);
}

TEST_F(MasterImport, ADocumentNamingTwoTablesRebuildsExactlyThose) {
    ASSERT_TRUE(import(testsupport::MasterDocument().text()));
    const std::string creaturesBefore = store.value("select group_concat(name) from blubby");
    testsupport::MasterDocument doc;
    doc.keepOnly({"food", "toy"});
    // Row indexes of the document start at 0 while ids start at 1, so index 1 is id 2, and index
    // 27 below is id 28.
    doc.set("food", 1, "name", "新饼干");
    doc.set("toy", 27, "name", "新玩具");
    ASSERT_TRUE(import(doc.text()));
    EXPECT_EQ(store.value("select name from food where id = 2"), "新饼干");
    EXPECT_EQ(store.value("select name from toy where id = 28"), "新玩具");
    EXPECT_EQ(store.value("select group_concat(name) from blubby"), creaturesBefore);
    EXPECT_EQ(count("parameter"), "1");
}

TEST_F(MasterImport, NewCreaturesGainPlayerRowsAndOldOnesKeepTheirCounters) {
    ASSERT_TRUE(import(testsupport::MasterDocument().text()));
    // Values other than the starting ones, so that a player row created anew by the second import
    // would show.
    UserBlubbyDAO::getInstance()->updateData("meet_num = 4, friend_point = 50", "id = 1");
    testsupport::MasterDocument doc;
    doc.addCreature();
    ASSERT_TRUE(import(doc.text()));
    EXPECT_EQ(count("userBlubby"), "32");
    EXPECT_EQ(store.value("select meet_num || ',' || friend_point from userBlubby where id = 1"), "4,50");
    EXPECT_EQ(store.value("select blubby_id || ',' || friend_point from userBlubby where id = 32"), "1032,0");
    // The added creature brings a treasure with it, so the treasures grow from 31 to 32 as well.
    EXPECT_EQ(count("userTreasure"), "32");
}

TEST_F(MasterImport, KeysNamingNoTableArePassedOver) {
    testsupport::MasterDocument doc;
    doc.tables()["season"] = picojson::value(picojson::array());
    // "master" is a real table but not one a document may rebuild, so the key is ignored and the
    // version stays "0". A player table is treated more strictly: naming one refuses the whole
    // document, even with no rows.
    doc.tables()["master"] = picojson::value(picojson::array());
    ASSERT_TRUE(import(doc.text()));
    EXPECT_EQ(count("toy"), std::to_string(doc.rows("toy").size()));
    EXPECT_EQ(store.value("select version from master where id = 1"), "0");
}

TEST_F(MasterImport, ABadDocumentLeavesEveryTableAsItWas) {
    ASSERT_TRUE(import(testsupport::MasterDocument().text()));
    UserBlubbyDAO::getInstance()->updateData("friend_point = 50", "id = 3");
    const std::string before = snapshot();

    struct Case {
        const char* story;
        std::function<void(testsupport::MasterDocument&)> breakIt;
    };
    // Each case breaks one rule in an otherwise valid document. The missing column sits in the
    // last table, so the tables before it are good and must still not be written.
    const Case cases[] = {
        {"a player table named", [](auto& d) {
             picojson::object row;
             row["id"] = picojson::value("1");
             d.tables()["userStatus"] = picojson::value(picojson::array{picojson::value(row)});
         }},
        {"a player table named with no rows", [](auto& d) { d.tables()["userBlubby"] = picojson::value(picojson::array()); }},
        {"a column missing in the last table", [](auto& d) { d.row("treasure", 30).erase("blubby_tag"); }},
        {"a number not quoted", [](auto& d) { d.row("toy", 3)["price"] = picojson::value(120.0); }},
        {"a null value", [](auto& d) { d.row("blubby", 5)["hint"] = picojson::value(); }},
        {"a table that is not an array", [](auto& d) { d.tables()["food"] = picojson::value(picojson::object()); }},
        {"a row that is not an object", [](auto& d) { d.rows("expandion").push_back(picojson::value("row")); }},
        {"two rows with id 1", [](auto& d) { d.set("food", 1, "id", "1"); }},
        {"an empty table", [](auto& d) { d.rows("treasure").clear(); }},
    };
    for (const auto& c : cases) {
        testsupport::MasterDocument doc;
        // Valid changes go along with every fault, so an import that applied only part of the
        // document would alter the snapshot.
        for (auto& row : doc.rows("toy")) row.get<picojson::object>()["name"] = picojson::value("changed");
        doc.addCreature();
        // The fault comes last because addCreature also adds a treasure, which would refill the
        // table that the empty table case clears.
        c.breakIt(doc);
        EXPECT_FALSE(import(doc.text())) << c.story;
        EXPECT_EQ(snapshot(), before) << c.story;
        EXPECT_EQ(BlubbyDAO::getInstance()->countAllData(), 31) << c.story;   // the cache follows the file
    }
}

// A document that passes every check and fails while being written, after every table was
// rebuilt inside the transaction: the version row it was to be stored with cannot be written.
TEST_F(MasterImport, AFailureAfterTheTablesWereRebuiltLeavesEveryTableAsItWas) {
    ASSERT_TRUE(import(testsupport::MasterDocument().text()));
    // Gives the import a new version to store, which is the write the trigger below refuses.
    MasterDAO::getInstance()->setVersionData({"2", "1.0.0", "0", "0", "20990101"});
    ASSERT_TRUE(MasterDAO::getInstance()->isNeedGetMasterData());
    const std::string before = snapshot();
    // In SQLite, raise(abort) undoes only the failing statement and leaves the transaction open,
    // so the rebuilt tables return to their old rows only if the import rolls back itself.
    store.query("create trigger refuse before update on master begin select raise(abort, 'refused'); end");

    testsupport::MasterDocument doc;
    for (auto& row : doc.rows("toy")) row.get<picojson::object>()["name"] = picojson::value("changed");
    doc.addCreature();
    EXPECT_FALSE(import(doc.text()));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(BlubbyDAO::getInstance()->countAllData(), 31);   // the caches follow the file
    EXPECT_EQ(ToyDAO::getInstance()->getOneDataById(1, "name"), testsupport::MasterDocument().get("toy", 0, "name"));
}

TEST_F(MasterImport, SyntaxErrorsAreReportedAndTheGameGoesOn) {
    ASSERT_TRUE(import(testsupport::MasterDocument().text()));
    const std::string before = snapshot();
    // In order: a document cut off, an empty one, valid JSON whose top level is not an object,
    // text after the object, bytes that are not UTF-8, and 200 nested arrays never closed.
    for (const std::string& text : {std::string("{\"toy\": ["), std::string(""), std::string("[1,2]"),
                                   std::string("{} trailing"), std::string("\xff\xfe{}"),
                                   std::string(200, '[')}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(import(text)) << text;
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find("master data"), std::string::npos) << text;
        EXPECT_EQ(snapshot(), before) << text;
    }
}

// A process that dies at any write of an import leaves the file as it was before the import,
// the validator of the document too: it lands with the import or not at all.
TEST_F(MasterImport, DyingAtAnyWriteOfAnImportLeavesTheStateBefore) {
    SKIP_WITHOUT_CRASH_HOOK();
    ASSERT_TRUE(import(testsupport::MasterDocument().text()));
    const std::string before = snapshot();
    testsupport::MasterDocument doc;
    for (auto& row : doc.rows("toy")) row.get<picojson::object>()["name"] = picojson::value("changed");
    doc.addCreature();
    const std::string text = doc.text();

    std::string after;
    // The step grows with n: 1, 2, 3, 5, 7, 10, 14, 19 and so on. Early writes are tried closely
    // and later ones more sparsely, which keeps the number of imports small. The loop ends once a
    // child outlives its limit and fills `after`.
    for (long n = 1; after.empty() && n < 100000; n += 1 + n / 3) {
        // An SQLite connection must not be carried across a fork, so the parent closes its own
        // before every round.
        Database::getInstance().close();   // the child opens a connection of its own
        const pid_t child = fork();
        if (child == 0) {
            // Armed after the fork, so only the child can die.
            CrashHook::armAt(n);
            // _exit skips the child's exit handlers and destructors, which belong to the parent's
            // test run. The status tells the outcomes apart: 0 imported, 1 refused, kExitStatus
            // died at the armed write.
            _exit(DataManager::getInstance()->importMasterData(text, {"20261223", "\"v2\"", "Sun, 03 Jan 2027 22:10:25 GMT"}) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        // Opening the file here also rolls back what the dead child left, so the next child starts
        // from the same state.
        const std::string now = snapshot();
        if (WEXITSTATUS(status) == CrashHook::kExitStatus) {
            EXPECT_EQ(now, before) << "died before write " << n;
        } else {
            // The import finished before reaching write n, so it must have succeeded, and this
            // snapshot shows the complete result.
            ASSERT_EQ(WEXITSTATUS(status), 0);
            after = now;
        }
    }
    // If no child ever finished, `after` is still empty and the searches below fail.
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("toy|1|changed"), std::string::npos);
    EXPECT_NE(after.find("userBlubby|32|1032"), std::string::npos);
    EXPECT_NE(after.find("masterValidator|1|20261223|\"v2\"|Sun, 03 Jan 2027 22:10:25 GMT"), std::string::npos) << after;
}

// Story: a document writing a tag as "02001" left the copy of `toy` holding "02001" while the
// file held 2001, so a lookup of toy_tag "2001" found nothing until the next start.
TEST_F(MasterImport, TheCopiesHoldWhatTheFileHoldsAfterAnImport) {
    testsupport::MasterDocument doc;
    doc.set("toy", 0, "toy_tag", "02001");
    doc.set("toy", 1, "price", "0200");
    ASSERT_TRUE(import(doc.text()));
    // The lookup uses the number as the file holds it, without the leading zero, and must find the
    // row with id 1.
    EXPECT_EQ(ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {"2001"})[0], "1");
    // Index 1 in the document is id 2; its price written as "0200" must read back from the copy as
    // "200".
    EXPECT_EQ(ToyDAO::getInstance()->getOneDataById(2, "price"), "200");
}
