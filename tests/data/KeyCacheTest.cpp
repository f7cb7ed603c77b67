// The derived key kept between starts: used only while it fits the file and the passphrase.

#include "data/KeyCache.h"
#include "support/ChildProcess.h"
#include "support/GameStore.h"
#include "support/TempDir.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <openssl/evp.h>

// Test hook: every PBKDF2 of the process, the game's own and SQLCipher's, passes through here and
// the full-round ones (a key derivation, not the two rounds of SQLCipher's page-check key) are counted.
namespace {
long fullDerivations = 0;
}

extern "C" int PKCS5_PBKDF2_HMAC_SHA1(const char* pass, int passLength, const unsigned char* salt, int saltLength,
                                      int rounds, int keyLength, unsigned char* out) {
    using Derive = int (*)(const char*, int, const unsigned char*, int, int, int, unsigned char*);
    static const Derive real = reinterpret_cast<Derive>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC_SHA1"));
    if (rounds > 1000) ++fullDerivations;
    return real(pass, passLength, salt, saltLength, rounds, keyLength, out);
}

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
    const std::string first = rawKey();
    std::filesystem::remove(store.dbPath());
    ASSERT_EQ(testsupport::runInChild([this] { _exit(store.start().ok() ? 0 : 2); }), 0);   // a new salt
    Settings::getInstance().reload();
    EXPECT_NE(rawKey(), first);
    EXPECT_NE(rawKey(), "") << "kept at once for the new file";
    EXPECT_TRUE(store.start().ok());
    EXPECT_EQ(store.value("select count(*) from userField"), "14") << "the passphrase alone still reads the new file";
}

TEST_F(KeyCacheTest, SpoiltEntryFallsBackToThePassphrase) {
    const std::string entry = Settings::getInstance().get("db_derived_key");
    ASSERT_FALSE(entry.empty());
    Settings::getInstance().store("db_derived_key", entry.substr(0, entry.size() - 4) + "0000");
    ASSERT_TRUE(store.start().ok());
    EXPECT_EQ(store.value("select count(*) from userField"), "14");
    EXPECT_EQ(Settings::getInstance().get("db_derived_key"), entry) << "replaced by the right one";
}

// An install derives its key once: the first launch keys the new file and keeps the derived key,
// every later launch (and a kill test's child, which starts like one) uses it. Each launch is a
// child process reporting its count; no key is configured, so the first launch makes one.
TEST(KeyDerivation, OncePerInstall) {
    testsupport::TempDir dir;
    dir.useAsDataDir();
    unsetenv("ZURURIVA_DB_KEY");
    unsetenv("ZURURIVA_CONFIG");
    std::vector<int> perLaunch;
    for (int launch = 0; launch < 3; ++launch) {
        perLaunch.push_back(testsupport::runInChild([] {
            Settings::getInstance().reload();
            fullDerivations = 0;
            if (!testsupport::GameStore::openNamedFolder().ok()) _exit(99);   // the game's launch
            _exit(static_cast<int>(fullDerivations));
        }));
    }
    EXPECT_EQ(perLaunch, (std::vector<int>{1, 0, 0}));
}

} // namespace
