// The derived key kept between starts: used only while it fits the file and the passphrase.

#include "data/KeyCache.h"
#include "support/ChildProcess.h"
#include "support/GameStore.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class KeyCacheTest : public ::testing::Test {
protected:
    // Two starts in children: the first makes the file, the second finds it and keeps the key.
    void SetUp() override {
        for (int i = 0; i < 2; ++i) ASSERT_EQ(testsupport::runInChild([this] { _exit(store.start().ok() ? 0 : 2); }), 0);
        Settings::getInstance().reload();
    }
    std::string rawKey() { return KeyCache::rawKeyFor(store.dbPath(), testsupport::kTestDbKey); }
    testsupport::GameStore store;
};

TEST_F(KeyCacheTest, KeptKeyOpensTheFileAndTheNextStartUsesIt) {
    const std::string raw = rawKey();
    ASSERT_EQ(raw.size(), 67u) << "x'" << "64 hex digits" << "'";
    EXPECT_EQ(store.query("select count(*) from userField", raw), (std::vector<std::vector<std::string>>{{"14"}}));
    EXPECT_EQ(testsupport::runInChild([this] { _exit(store.start().ok() ? 0 : 2); }), 0);
}

TEST_F(KeyCacheTest, KeptKeyIsNotUsedForAnotherPassphrase) {
    EXPECT_EQ(KeyCache::rawKeyFor(store.dbPath(), std::string(40, 'Q')), "");
    setenv("ZURURIVA_DB_KEY", std::string(40, 'Q').c_str(), 1);
    Settings::getInstance().reload();
    EXPECT_EQ(store.start().code, SQLITE_NOTADB);
}

TEST_F(KeyCacheTest, KeptKeyIsNotUsedForAnotherFile) {
    std::filesystem::remove(store.dbPath());
    ASSERT_EQ(testsupport::runInChild([this] { _exit(store.start().ok() ? 0 : 2); }), 0);   // a new salt
    Settings::getInstance().reload();
    EXPECT_EQ(rawKey(), "");
    EXPECT_TRUE(store.start().ok());
    Settings::getInstance().reload();
    EXPECT_NE(rawKey(), "") << "kept again for the new file";
}

TEST_F(KeyCacheTest, SpoiltEntryFallsBackToThePassphrase) {
    const std::string entry = Settings::getInstance().get("db_derived_key");
    ASSERT_FALSE(entry.empty());
    Settings::getInstance().store("db_derived_key", entry.substr(0, entry.size() - 4) + "0000");
    ASSERT_TRUE(store.start().ok());
    EXPECT_EQ(store.value("select count(*) from userField"), "14");
    EXPECT_EQ(Settings::getInstance().get("db_derived_key"), entry) << "replaced by the right one";
}

} // namespace
