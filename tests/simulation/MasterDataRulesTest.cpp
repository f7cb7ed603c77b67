// The master-data rules through both of their readers: the designer's `zururiva-master --check
// FILE` and the game's import. A document that breaks a rule is refused by both with the same
// reason, and the import leaves every table (the version row too) as it was.

#include "data/MasterDAO.h"
#include "simulation/DataManager.h"

#include "support/GameStore.h"
#include "support/MasterDocument.h"
#include "support/MasterServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using Doc = testsupport::MasterDocument;

using testsupport::MasterServer;

// Counts matches that don't overlap: after a hit the search resumes behind the whole match, so
// "aa" in "aaa" counts once (hit at 0, next search from 2). The searched text must not be empty,
// because the position would then never move on and the loop would not end.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// One way to spoil a good document. breakIt gets a fresh document that would otherwise be
// accepted, so the fault it makes is the only cause of a refusal. The reason is matched as a
// substring, which lets the same entry serve the checker's output and the import's error stream
// although their lines start differently.
struct Rule {
    const char* story;
    std::function<void(Doc&)> breakIt;
    const char* reason;   // part of the message both paths give
    size_t errors = 1;    // what the fault breaks: more than that is a cascade of false errors
};

// One rule broken per case.
const std::vector<Rule>& rules() {
    // Built on the first call and shared from then on. The row index given to row() and set()
    // counts from 0, while messages count rows and ids from 1: index 2 in toy is reported as "toy
    // row 3", index 4 as "toy id 5". Several cases sit one step past a limit set by a later
    // multiplication in an int (at most 2147483647): a stay of 35791394 minutes is 2147483640
    // seconds and passes, 35791395 would be 2147483700; a push interval of 24855 days is
    // 2147472000 seconds, 24856 would be 2147558400.
    static const std::vector<Rule> all = {
        // shape
        {"a column missing", [](Doc& d) { d.row("toy", 2).erase("size"); }, "toy row 3: column \"size\" is missing"},
        {"a number not quoted", [](Doc& d) { d.row("food", 0)["price"] = picojson::value(0.0); },
         "column \"price\" is not a string"},
        {"text in an integer column", [](Doc& d) { d.set("toy", 0, "price", "cheap"); }, "not a whole number"},
        {"an id out of sequence", [](Doc& d) { d.set("treasure", 4, "id", "7"); }, "id is 7, expected 5"},
        {"two rows with id 1", [](Doc& d) { d.set("food", 1, "id", "1"); }, "food row 2: id is 1, expected 2"},
        {"an empty toy table", [](Doc& d) { d.rows("toy").clear(); }, "toy: no rows"},
        {"an empty treasure table", [](Doc& d) { d.rows("treasure").clear(); }, "treasure: no rows"},
        {"an empty parameter table", [](Doc& d) { d.rows("parameter").clear(); }, "parameter: no rows"},
        {"a table that is not an array", [](Doc& d) { d.tables()["food"] = picojson::value(picojson::object()); },
         "food: not an array of rows"},
        {"a player table named", [](Doc& d) { d.tables()["userStatus"] = picojson::value(picojson::array()); },
         "player table"},
        // whole numbers the game keeps
        {"a price beyond an int", [](Doc& d) { d.set("toy", 4, "price", "4294967306"); },
         "toy row 5: column \"price\" holds 4294967306, beyond the whole numbers the game keeps"},
        {"a price beyond 64 bits", [](Doc& d) { d.set("food", 2, "price", "92233720368547758070"); }, "not a whole number"},
        {"the largest 64-bit number", [](Doc& d) { d.set("expandion", 1, "price", "9223372036854775807"); },
         "beyond the whole numbers the game keeps"},
        {"a negative price", [](Doc& d) { d.set("toy", 4, "price", "-100000"); },
         "toy id 5: price is -100000, expected 0 to 2147483647"},
        {"a negative food price", [](Doc& d) { d.set("food", 1, "price", "-1"); }, "food id 2: price is -1"},
        {"a negative expansion price", [](Doc& d) { d.set("expandion", 2, "price", "-5"); }, "expandion id 3: price is -5"},
        // times
        {"food that is gone at once", [](Doc& d) { d.set("food", 1, "food_empty_time", "0"); },
         "food id 2: food_empty_time is 0, expected 1 to 21474836"},
        {"food lasting beyond its percent", [](Doc& d) { d.set("food", 1, "food_empty_time", "21474837"); },
         "food_empty_time is 21474837"},
        {"a stay of no minutes", [](Doc& d) { d.set("food", 1, "min_stay_time", "0"); }, "min_stay_time is 0"},
        {"a stay beyond its seconds", [](Doc& d) { d.set("food", 2, "max_stay_time", "35791395"); },
         "max_stay_time is 35791395, expected 1 to 35791394"},
        {"a push interval beyond its seconds", [](Doc& d) { d.setParameter("param_push_interval", "24856"); },
         "param_push_interval is 24856, expected 1 to 24855"},
        {"a huge push interval", [](Doc& d) { d.setParameter("param_push_interval", "99999999"); }, "param_push_interval"},
        {"no push interval", [](Doc& d) { d.setParameter("param_push_interval", "0"); }, "param_push_interval is 0"},
        {"hours over midnight", [](Doc& d) {
             // Each hour is valid by itself; only the pair is wrong, because the end (3) lies
             // before the start (22). One error is expected, and it names the end column.
             d.set("blubby", 7, "condition_start_time", "22");
             d.set("blubby", 7, "condition_end_time", "3");
         }, "condition_end_time"},
        {"an hour of 24", [](Doc& d) { d.set("blubby", 3, "condition_start_time", "24"); }, "condition_start_time is 24"},
        // levels within their tables
        {"a rarity without weights", [](Doc& d) { d.set("blubby", 0, "rare_level", "7"); },
         "blubby id 1: rare_level is 7, expected 1 to 3"},
        {"an expansion level beyond the terrace", [](Doc& d) { d.set("blubby", 2, "condition_expansion_level", "5"); },
         "condition_expansion_level is 5"},
        {"six visitors on a toy", [](Doc& d) { d.set("toy", 0, "exist_blubby_num", "6"); }, "exist_blubby_num"},
        {"a toy of size 3", [](Doc& d) { d.set("toy", 5, "size", "3"); }, "toy id 6: size is 3"},
        // friend points and shells
        {"a favourite beyond twice an int", [](Doc& d) { d.setParameter("param_friend_point_favorite", "1073741824"); },
         "param_friend_point_favorite is 1073741824, expected 1 to 1073741823"},
        {"more points met than a creature holds", [](Doc& d) { d.setParameter("param_friend_point_met", "1000"); },
         "param_friend_point_met is 1000"},
        {"a food giving more points than a creature holds", [](Doc& d) { d.set("food", 0, "inc_friend_point", "1000"); },
         "food id 1: inc_friend_point is 1000"},
        {"a rarity's shells beyond a gift", [](Doc& d) { d.setParameter("param_rare_shell_num", "1,715827883,3"); },
         "param_rare_shell_num: 715827883 is outside 0 to 715827882"},
        {"a gold chance over 100", [](Doc& d) { d.setParameter("param_rare_goldshell_prob", "0,101,5"); },
         "param_rare_goldshell_prob: 101 is outside 0 to 100"},
        {"a favourite toy chance over 100", [](Doc& d) { d.setParameter("param_blubby_favorite_toy_prob", "101"); },
         "param_blubby_favorite_toy_prob is 101"},
        {"a stay's shells beyond a gift", [](Doc& d) { d.setParameter("param_shellnum_for_staytime", "30,1|9999,800000000"); },
         "a shell count of 800000000 is outside 0 to 715827882"},
        {"a negative present", [](Doc& d) { d.setParameter("param_present_shell_share", "-3"); },
         "param_present_shell_share is -3"},
        // ids, tags and references
        {"a toy tag off its id", [](Doc& d) { d.set("toy", 3, "toy_tag", "2005"); }, "toy_tag must be 2000 + id"},
        {"a food tag off its id", [](Doc& d) { d.set("food", 2, "food_tag", "3001"); }, "food_tag must be 3000 + id"},
        {"a condition naming no toy", [](Doc& d) { d.set("blubby", 13, "condition_toy_id", "12,40"); }, "names toy 40"},
        {"a condition naming no food", [](Doc& d) { d.set("blubby", 13, "condition_food_id", "9"); }, "names food 9"},
        {"a favourite naming no toy", [](Doc& d) { d.set("blubby", 2, "favorite_toy_id", "99"); }, "names toy 99"},
        {"a friendship with nobody", [](Doc& d) { d.set("blubby", 14, "condition_for_blubby", "99,20"); },
         "names creature 99"},
        {"half a friendship pair", [](Doc& d) { d.set("blubby", 14, "condition_for_blubby", "1,20,2"); },
         "whole (creature, points) pairs"},
        {"a treasure naming no creature", [](Doc& d) { d.set("blubby", 30, "treasure_id", "99"); },
         "treasure_id 99 does not exist"},
        {"a treasure of another creature", [](Doc& d) { d.set("treasure", 2, "blubby_tag", "1004"); },
         "treasure 3 belongs to another creature", 2},   // and creature 1004 has two treasures
        {"a path out of the resources", [](Doc& d) { d.set("toy", 0, "plist_path", "../x/y"); }, "not a resource name"},
        // the parameter tables
        {"the first food table not at 0", [](Doc& d) { d.setParameter("param_blubbys_for_food1", "1,0|4,100|99,0"); },
         "first bound must be 0"},
        {"a food range of no width", [](Doc& d) { d.setParameter("param_blubbys_for_food2", "3,0|3,120|99,0"); },
         "upper ends must ascend"},
        {"a food table short of the crowding bound", [](Doc& d) { d.setParameter("param_blubbys_for_food3", "5,0|12,140"); },
         "below the food's max_blubby_num"},
        {"stays beyond the table", [](Doc& d) { d.setParameter("param_shellnum_for_staytime", "30,2|100,3"); },
         "below the longest stay"},
        {"friend points beyond the table", [](Doc& d) { d.setParameter("param_present_shell_friend_point", "29,2|50,4"); },
         "below param_friend_point_favorite"},
        {"an empty rarity list", [](Doc& d) { d.setParameter("param_rare_shell_num", ""); }, "param_rare_shell_num"},
        {"an empty player text", [](Doc& d) { d.setParameter("param_twitter_text", ""); },
         "param_twitter_text: the text is empty"},
        // what the game and its tutorials name
        {"the tutorial's toy too dear", [](Doc& d) { d.set("toy", 0, "price", "601"); },
         "toy id 1 (the tutorial's first toy): price is 601, expected 0 to 600"},
        {"the tutorial's toy paid in gold", [](Doc& d) { d.set("toy", 0, "price_kind", "1"); }, "expected 0 (normal shells)"},
        {"a fourth food", [](Doc& d) {
             // The new row is a copy of the third food with its id and tag moved on to 4 and 3000
             // + 4. That keeps the id sequence and the tag rule satisfied, so the number of foods
             // is the only thing left to refuse.
             picojson::object food = d.row("food", 2);
             food["id"] = picojson::value("4");
             food["food_tag"] = picojson::value("3004");
             d.rows("food").push_back(picojson::value(food));
         }, "food: 4 foods, the game has exactly 3"},
    };
    return all;
}

// Gives each test its own store, already holding a good document. A refusal can then be told from
// an import that never ran, since there are rows to lose.
class MasterDataRules : public ::testing::Test {
protected:
    // The store has to be started before the import can write to it. A failed ASSERT here makes
    // the framework skip the test body, so the tests may rely on the good document being stored.
    void SetUp() override {
        ASSERT_TRUE(store.start().ok());
        ASSERT_TRUE(DataManager::getInstance()->importMasterData(Doc().text()));
    }

    // Every master and player table and the version row, as the file holds them.
    std::string snapshot() {
        // Builds one line per row: the table name, then each value after a "|". The table name
        // keeps rows of different tables apart, and an empty table adds nothing, so losing its
        // rows changes the text as well.
        std::string all;
        for (const char* table : {"toy", "food", "blubby", "expandion", "treasure", "parameter", "userBlubby",
                                  "userTreasure", "userStatus", "master"}) {
            // SQL promises no row order without "order by"; sorting by id keeps two snapshots of
            // the same data equal.
            for (const auto& row : store.query(std::string("select * from ") + table + " order by id")) {
                all += table;
                for (const auto& value : row) all += "|" + value;
                all += "\n";
            }
        }
        return all;
    }

    testsupport::GameStore store;
    // The checker takes a path, not a text, so documents are written here before it runs.
    testsupport::TempDir files;
};

} // namespace

// Runs each broken document through both readers and asks the same of them: refusal, the expected
// reason, and the expected number of errors. After the import it also compares the whole store
// with the snapshot taken before the loop.
TEST_F(MasterDataRules, EachRuleIsRefusedByTheCheckerAndByTheImportWithOneReason) {
    // A start whose version entry asks for this document: the entry is stored only with an
    // accepted one.
    MasterDAO* master = MasterDAO::getInstance();
    // The last value is the master data version, the one read back from the version row at the end
    // of the test.
    master->setVersionData({"2", "1.0.0", "0", "0", "20990101"});
    // With no download pending, the import would have no entry to store, and an unchanged version
    // row after a refusal would prove nothing.
    ASSERT_TRUE(master->isNeedGetMasterData());
    // Taken once, after the version entry was set. Each case is compared with this same state, so
    // a small change left by one refusal can't become the baseline of the next.
    const std::string before = snapshot();

    for (const auto& rule : rules()) {
        Doc doc;
        // Makes the toy table differ from the stored one even when the fault is elsewhere. With a
        // broken food price, for example, an import that wrote the toys before finding the fault
        // would otherwise put back identical rows, and the snapshot would not show it. The rule is
        // applied afterwards so that its fault has the last word.
        for (auto& row : doc.rows("toy")) row.get<picojson::object>()["description"] = picojson::value("changed");
        rule.breakIt(doc);
        const std::string file = files.file("broken.json");
        // The stream is a temporary and is closed at the end of this statement, so the text is
        // completely on disk before the checker opens the file.
        std::ofstream(file) << doc.text();

        const MasterServer::CheckRun checked = MasterServer::check(file);
        EXPECT_EQ(checked.status, 1) << rule.story;
        EXPECT_NE(checked.output.find(rule.reason), std::string::npos) << rule.story << ":\n" << checked.output;
        // An exact count, not a minimum: one fault must not set off further messages. The treasure
        // given to another creature is the case that expects 2.
        EXPECT_EQ(count(checked.output, ": error: "), rule.errors) << rule.story << ":\n" << checked.output;

        // The framework allows one capture of the error stream at a time, so each start needs its
        // matching GetCapturedStderr before the next round. The check in between is an EXPECT,
        // which carries on after a failure and still reaches that call; an ASSERT would leave the
        // capture open.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(DataManager::getInstance()->importMasterData(doc.text())) << rule.story;
        const std::string refused = testing::internal::GetCapturedStderr();
        EXPECT_NE(refused.find(rule.reason), std::string::npos) << rule.story << ":\n" << refused;
        EXPECT_EQ(count(refused, "document refused: "), rule.errors) << rule.story << ":\n" << refused;
        EXPECT_EQ(snapshot(), before) << rule.story;
    }

    // The same start with a good document stores the entry with it.
    ASSERT_TRUE(DataManager::getInstance()->importMasterData(Doc().text()));
    // No new version entry was set after the loop, so this also shows that the refusals left the
    // pending one in place for the next accepted document.
    EXPECT_EQ(store.value("select master_data_version from master where id = 1"), "20990101");
}

// Story: the checker said "ok" to a document the game refused, and one bad row made it report
// a false "id is N, expected N-1" for every row after it.
TEST_F(MasterDataRules, TheCheckerRefusesWhatTheGameRefusesAndNamesEachFaultOnce) {
    const std::string good = Doc().text();
    struct Case {
        const char* story;
        // Held as a string of its own because some texts are joined in the table itself, such as
        // good + " {}"; a pointer into such a temporary would dangle once the table is built.
        std::string text;
        const char* reason;
        // Compared with the checker's output only; for the import this test looks for the reason
        // but does not count the messages.
        size_t errors;
    };
    Doc columnMissing;
    columnMissing.row("toy", 2).erase("price");
    // Indexes 4 and 20 are rows 5 and 21. Exactly two errors are expected, so the rows after the
    // unreadable row 5 must not be reported as out of sequence. The reason looked for is that of
    // row 21, which shows that checking goes on past the first broken row.
    Doc twoRowsBroken;
    twoRowsBroken.row("blubby", 4).erase("hint");
    twoRowsBroken.set("blubby", 20, "voice_type", "loud");
    Doc rarityBroken;
    rarityBroken.setParameter("param_rare_blubby_prob", "70,x,5");
    Doc favoriteBroken;
    favoriteBroken.setParameter("param_friend_point_favorite", "0");
    const Case cases[] = {
        {"text after the end", good + " {}", "text after the end of the document", 1},
        {"a second document after the first", good + good, "text after the end of the document", 1},
        {"a column missing in one row", columnMissing.text(), "toy row 3: column \"price\" is missing", 1},
        {"two broken rows", twoRowsBroken.text(), "blubby row 21: column \"voice_type\" holds \"loud\"", 2},
        // Every creature's rarity would be out of an unusable list: the list alone is reported.
        {"an unusable rarity list", rarityBroken.text(), "param_rare_blubby_prob: \"70,x,5\" is not a list", 1},
        // Every friendship and food would ask for more than the cap: the cap alone is reported.
        {"a favourite cap of 0", favoriteBroken.text(), "param_friend_point_favorite is 0", 1},
    };
    for (const auto& c : cases) {
        const std::string file = files.file("doc.json");
        // Opening the file again empties it, so a shorter document leaves no tail of the longer
        // one before it, as after the doubled document.
        std::ofstream(file) << c.text;
        const MasterServer::CheckRun checked = MasterServer::check(file);
        EXPECT_EQ(checked.status, 1) << c.story;
        EXPECT_NE(checked.output.find(c.reason), std::string::npos) << c.story << ":\n" << checked.output;
        EXPECT_EQ(count(checked.output, ": error: "), c.errors) << c.story << ":\n" << checked.output;

        testing::internal::CaptureStderr();
        EXPECT_FALSE(DataManager::getInstance()->importMasterData(c.text)) << c.story;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.reason), std::string::npos) << c.story;
    }
}

// The import checks a document naming some tables together with the stored ones; the checker,
// given the document alone, wants every table.
TEST_F(MasterDataRules, ADocumentOfSomeTablesIsCheckedWithTheStoredOnes) {
    Doc twoTables;
    twoTables.keepOnly({"food", "toy"});
    // The changed name is what later proves that the import wrote the table: the stored food 1
    // came from the unchanged document. Its characters are not ASCII, so the check also covers
    // their way through the JSON text and the database.
    twoTables.set("food", 0, "name", "新饼干");
    const std::string file = files.file("two.json");
    std::ofstream(file) << twoTables.text();
    const MasterServer::CheckRun checked = MasterServer::check(file);
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.output.find("table \"blubby\" is missing"), std::string::npos) << checked.output;
    // The very text the checker has just refused is accepted here, because the creatures it lacks
    // are taken from the store.
    EXPECT_TRUE(DataManager::getInstance()->importMasterData(twoTables.text()));
    EXPECT_EQ(store.value("select name from food where id = 1"), "新饼干");

    // The stored creatures name toy 28 and food 3: a document that drops them is refused.
    Doc fewer;
    fewer.keepOnly({"food", "toy"});
    // Keeps the first 20 rows, so the ids still run from 1 without a gap and the sequence rule has
    // nothing to object to. What fails is the missing toys, not the form of the rows that remain.
    fewer.rows("toy").resize(20);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DataManager::getInstance()->importMasterData(fewer.text()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("toy: 20 toys"), std::string::npos);
    // A table replaced before the refusal would hold 20 rows here instead of the full number.
    EXPECT_EQ(store.value("select count(*) from toy"), std::to_string(Doc().rows("toy").size()));
}
