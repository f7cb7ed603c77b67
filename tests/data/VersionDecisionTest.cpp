// MasterDAO: whether a start downloads the master data, and the version row it stores.

#include "data/MasterDAO.h"

#include "support/GameStore.h"

#include <gtest/gtest.h>

namespace {

// Checks how a version entry passed to setVersionData is weighed against the stored master row.
// Each test calls masterStoring to rewrite row 1 behind a fresh MasterDAO, hands over an entry,
// then reads the decision from the accessor or the row through SQL. An entry that calls for no
// download reaches the row at once; one that does is held until writeWaitingVersion.
class VersionDecision : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.start().ok()); }

    // A fresh accessor (the decision only ever turns true) over a stored version row.
    MasterDAO* masterStoring(const std::string& version, const std::string& dataVersion) {
        // Drops a true decision left by the previous case; otherwise the false check ahead of
        // setVersionData would fail from the second case on.
        delete MasterDAO::getInstance();
        MasterDAO* master = MasterDAO::getInstance();
        master->initParam();
        master->updateData("version = " + SQLiteDAO::quoteText(version) +
                               ", master_data_version = " + SQLiteDAO::quoteText(dataVersion),
                           "id = 1");
        return master;
    }

    testsupport::GameStore store;
};

} // namespace

TEST_F(VersionDecision, DownloadsWhenAnyTestHolds) {
    struct Case {
        const char* story;
        const char* storedVersion;
        const char* storedDataVersion;
        const char* force;
        bool download;
    };
    // The entry is always version "1.0.0", data version "7".
    const Case cases[] = {
        {"first start: stored version is \"0\"", "0", "0", "0", true},
        {"same app version as stored", "1.0.0", "6", "0", true},
        {"same data version as stored", "0.9.0", "7", "0", true},
        {"force flag set", "0.9.0", "6", "1", true},
        {"force flag any non-zero number", "0.9.0", "6", "-2", true},
        {"nothing holds", "0.9.0", "6", "0", false},
        {"force flag not a number reads as 0", "0.9.0", "6", "yes", false},
    };
    for (const auto& c : cases) {
        MasterDAO* master = masterStoring(c.storedVersion, c.storedDataVersion);
        EXPECT_FALSE(master->isNeedGetMasterData()) << c.story;
        // Fields go by position: the second is the app version, the third the ad request mode, the
        // fourth the force flag and the fifth the data version.
        master->setVersionData({"2", "1.0.0", "0", c.force, "7"});
        EXPECT_EQ(master->isNeedGetMasterData(), c.download) << c.story;
        // Without a download the entry is stored at once; with one, it waits for the document
        // the import accepts.
        const std::string stored = std::string(c.storedVersion) + "/" + c.storedDataVersion;
        // With "0.9.0/6" stored and force "0" the row already reads "1.0.0/7" here; with force "1"
        // it still reads "0.9.0/6".
        EXPECT_EQ(store.value("select version || '/' || master_data_version from master where id = 1"),
                  c.download ? stored : "1.0.0/7")
            << c.story;
        // Returns 0 in the cases without a download too, where the row already holds the entry.
        EXPECT_EQ(master->writeWaitingVersion(), 0) << c.story;
        EXPECT_EQ(store.value("select version || '/' || master_data_version from master where id = 1"), "1.0.0/7")
            << c.story;
    }
}

TEST_F(VersionDecision, ValuesAreStoredIntactQuotesIncluded) {
    MasterDAO* master = masterStoring("0.9.0", "6");
    // Neither version matches the stored pair and force is "0", so the row is written without a
    // writeWaitingVersion call.
    master->setVersionData({"1", "1.0.0'); DROP TABLE userStatus; --", "1", "0", "it's 7"});
    EXPECT_EQ(store.value("select version from master where id = 1"), "1.0.0'); DROP TABLE userStatus; --");
    EXPECT_EQ(store.value("select master_data_version from master where id = 1"), "it's 7");
    EXPECT_EQ(store.value("select count(*) from userStatus"), "1");
    EXPECT_EQ(store.value("select count(*) from master"), "1");
}

TEST_F(VersionDecision, AdsAreShownWhenRequestModeIsZero) {
    for (const auto& [mode, ads] : {std::pair{"0", true}, std::pair{"1", false}}) {
        MasterDAO* master = masterStoring("0.9.0", "6");
        master->setVersionData({"1", "1.0.0", mode, "0", "7"});
        EXPECT_EQ(master->isNeedDiplayAd(), ads) << mode;
    }
}
