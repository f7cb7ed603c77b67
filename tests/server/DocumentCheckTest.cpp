// The document checker, run as the designer runs it: `zururiva-master --check FILE`.

#include "support/MasterServer.h"
#include "support/TempDir.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <picojson.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using testsupport::readFile;

using testsupport::MasterServer;

// Runs the checker over the shipped documents and over damaged ones, and judges it by its exit
// status and by the text it prints. Master data is damaged by editing a parsed copy of the shipped
// file and writing that to a temporary folder, while broken version documents are written out as
// literal text. A refused document has to give status 1 and a message with the expected wording;
// an unknown table gives a warning and status 0.
std::string shippedMasterData() { return testsupport::MasterServer::shippedDocuments() + "/static/setting-master.json"; }
std::string shippedVersions() { return testsupport::MasterServer::shippedDocuments() + "/json/game-master.json"; }

// Returns a reference into the document, so writing to the row changes doc itself. The table has
// to exist and the index has to lie within it, as neither is checked here.
picojson::object& rowOf(picojson::value& doc, const std::string& table, size_t index) {
    return doc.get<picojson::object>()[table].get<picojson::array>()[index].get<picojson::object>();
}

// Stores the value as a JSON string even when it is a number, since the documents keep their
// columns as text.
void setText(picojson::value& doc, const std::string& table, size_t index, const std::string& column,
             const std::string& text) {
    rowOf(doc, table, index)[column] = picojson::value(text);
}

} // namespace

TEST(DocumentCheck, ShippedDocumentsPass) {
    for (const auto& file : {shippedMasterData(), shippedVersions()}) {
        const auto run = MasterServer::check(file);
        EXPECT_EQ(run.status, 0) << run.output;
        // Looks at the output as well, so an error that is printed but leaves the status at 0
        // still fails the test.
        EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    }
}

TEST(DocumentCheck, ShippedContentIsComplete) {
    picojson::value doc;
    // picojson returns its error message from parse, and an empty string means success.
    ASSERT_EQ(picojson::parse(doc, readFile(shippedMasterData())), "");
    auto count = [&](const char* table) { return doc.get<picojson::object>()[table].get<picojson::array>().size(); };
    // Creatures and toys have a lower bound and may grow, while the tables compared with EXPECT_EQ
    // have to change together with this test.
    EXPECT_GE(count("blubby"), 31u);
    EXPECT_GE(count("toy"), 28u);
    EXPECT_EQ(count("food"), 3u);
    EXPECT_EQ(count("expandion"), 4u);
    EXPECT_EQ(count("treasure"), count("blubby"));
    EXPECT_EQ(count("parameter"), 1u);

    // Rarity levels 1 to 3, most creatures common; every kind of condition in use.
    int common = 0, rare3 = 0, byToy = 0, byHour = 0, byLevel = 0, byFriend = 0;
    for (const auto& v : doc.get<picojson::object>()["blubby"].get<picojson::array>()) {
        const auto& row = v.get<picojson::object>();
        // at() throws for a column that a row lacks, so a missing column fails the test instead of
        // counting as a value.
        auto text = [&](const char* c) { return row.at(c).get<std::string>(); };
        common += text("rare_level") == "1";
        rare3 += text("rare_level") == "3";
        byToy += text("condition_toy_id") != "0";
        // Hours 0 to 23 cover the whole day, so a row counts as bound to an hour once either end
        // differs.
        byHour += text("condition_start_time") != "0" || text("condition_end_time") != "23";
        byLevel += text("condition_expansion_level") != "0";
        byFriend += text("condition_for_blubby") != "0";
    }
    // Asks for a strict majority: of 31 creatures at least 16 have to be common, as 15 * 2 = 30 is
    // not enough.
    EXPECT_GT(common * 2, static_cast<int>(count("blubby")));
    EXPECT_GT(rare3, 0);
    EXPECT_GT(byToy, 0);
    EXPECT_GT(byHour, 0);
    EXPECT_GT(byLevel, 0);
    EXPECT_GT(byFriend, 0);
}

struct BrokenCase {
    const char* story;
    std::function<void(picojson::value&)> breakIt;
    const char* expected;  // part of the checker's message
};

// Faults the checker names together with what follows from them. Each rule on its own, through
// the checker and the import alike, is in tests/simulation/MasterDataRulesTest.cpp.
TEST(DocumentCheck, BrokenMasterDataIsRefusedWithItsReason) {
    const std::vector<BrokenCase> cases = {
        {"a creature without treasure", [](picojson::value& d) {
             // Removes the last treasure, which is number 31 in the shipped data. Adding treasures
             // there means changing the expected message too.
             d.get<picojson::object>()["treasure"].get<picojson::array>().pop_back();
         }, "treasure_id 31 does not exist"},
        {"a master table left out", [](picojson::value& d) { d.get<picojson::object>().erase("food"); },
         "table \"food\" is missing"},
        {"the tutorial's toy a big one", [](picojson::value& d) { setText(d, "toy", 0, "size", "2"); },
         "size is 2, expected 1"},
        {"no creature to meet", [](picojson::value& d) {
             d.get<picojson::object>()["blubby"].get<picojson::array>().clear();
         }, "blubby: no rows"},
        {"a special creature left out", [](picojson::value& d) {
             auto& creatures = d.get<picojson::object>()["blubby"].get<picojson::array>();
             // Keeps the first 28 rows, so creature 29 is the first one gone.
             creatures.resize(28);
         }, "creature 29 is missing"},
    };
    picojson::value shipped;
    ASSERT_EQ(picojson::parse(shipped, readFile(shippedMasterData())), "");
    testsupport::TempDir dir;
    for (const auto& c : cases) {
        // Every case starts from a fresh copy, so the damage of one does not carry over into the
        // next.
        picojson::value doc = shipped;
        c.breakIt(doc);
        const std::string file = dir.file("broken.json");
        std::ofstream(file) << doc.serialize();
        const auto run = MasterServer::check(file);
        EXPECT_EQ(run.status, 1) << c.story;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.story << ":\n" << run.output;
    }
}

TEST(DocumentCheck, BrokenVersionDocumentsAndSyntaxErrors) {
    // Each text breaks one thing: the version looked for, a value's type, the list's type, a
    // missing end, text after the end, a number out of range, the outermost type. 4294967296 is 2
    // to the power of 32, one more than 32 unsigned bits can hold.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"master":[{"id":"1","version":"0.9.0","request_mode":"0","force_update_flag":"0","master_data_version":"1"}]})",
         "no entry for version \"1.0.0\""},
        {R"({"master":[{"id":"1","version":"1.0.0","request_mode":0,"force_update_flag":"0","master_data_version":"1"}]})",
         "\"request_mode\" is missing or not a string"},
        {R"({"master":{}})", "\"master\" is not an array"},
        {R"({"toy": [)", "not JSON"},
        {R"({"master":[{"id":"1","version":"1.0.0","request_mode":"0","force_update_flag":"0","master_data_version":"1"}]} x)",
         "text after the end of the document"},
        {R"({"master":[{"id":"1","version":"1.0.0","request_mode":"4294967296","force_update_flag":"0","master_data_version":"1"}]})",
         "\"request_mode\" is not a whole number the game keeps"},
        {R"([1, 2])", "not a JSON object"},
    };
    testsupport::TempDir dir;
    for (const auto& [text, expected] : cases) {
        const std::string file = dir.file("doc.json");
        // The same file is used for every case; opening it for writing empties it, so nothing of a
        // longer text stays behind.
        std::ofstream(file) << text;
        const auto run = MasterServer::check(file);
        EXPECT_EQ(run.status, 1) << text;
        EXPECT_NE(run.output.find(expected), std::string::npos) << text << ":\n" << run.output;
    }
}

TEST(DocumentCheck, UnknownTableIsOnlyAWarning) {
    picojson::value doc;
    ASSERT_EQ(picojson::parse(doc, readFile(shippedMasterData())), "");
    // The added table is empty and the rest is the shipped data, so its name is all there is to
    // remark on.
    doc.get<picojson::object>()["season"] = picojson::value(picojson::array());
    testsupport::TempDir dir;
    std::ofstream(dir.file("doc.json")) << doc.serialize();
    const auto run = MasterServer::check(dir.file("doc.json"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("warning: \"season\" names no master table"), std::string::npos) << run.output;
}
