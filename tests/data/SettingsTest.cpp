// Settings: the file, the environment overrides and the generated database key.

#include "base/Settings.h"
#include "support/TempDir.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

// Checks how settings are put together from the settings file and the environment, and when a
// database key is generated, stored or refused. Each case first prepares files and variables, then
// calls reloaded(), because Settings is a singleton that would otherwise keep values from an
// earlier case. The environment is shared by the whole process too, so SetUp clears the overrides
// and picks a new data folder before each case.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.useAsDataDir();
        for (const char* name : {"ZURURIVA_DB_KEY", "ZURURIVA_CONFIG", "ZURURIVA_MASTER_HOST", "ZURURIVA_CONTENT_HOST"}) {
            unsetenv(name);
        }
    }
    // Returns the same object each time, so values to compare across reloads must be copied out
    // first, as the key is in the first case.
    Settings& reloaded() {
        Settings::getInstance().reload();
        return Settings::getInstance();
    }
    std::string fileText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testsupport::TempDir dir;
};

TEST_F(SettingsTest, FirstStartGeneratesAPrivateKeyAndKeepsIt) {
    const std::string key = reloaded().databaseKey();
    ASSERT_EQ(key.size(), 40u);
    for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    const std::string conf = dir.file("zururiva.conf");
    struct stat st {};
    ASSERT_EQ(stat(conf.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(fileText(conf).find("db_key = " + key), std::string::npos);
    EXPECT_EQ(reloaded().databaseKey(), key) << "the stored key is used on the next start";
}

TEST_F(SettingsTest, StoringTheKeyKeepsTheOtherLines) {
    const std::string conf = dir.file("zururiva.conf");
    // The last line has no line break on purpose: the stored key must still begin a line of its
    // own. The temporary stream closes at the end of the statement, so the text is on disk before
    // the reload.
    std::ofstream(conf) << "# mine\nmaster_host = http://127.0.0.1:1\nnot a setting\nreview_url=https://x/?a=b";
    // Starts with wider permissions, so the 0600 below proves that storing the key narrows them.
    chmod(conf.c_str(), 0644);
    Settings& settings = reloaded();
    EXPECT_EQ(settings.masterHost(), "http://127.0.0.1:1");
    // The value itself contains "=", so only the first one on the line separates name from value.
    EXPECT_EQ(settings.get("review_url"), "https://x/?a=b");
    ASSERT_EQ(settings.databaseKey().size(), 40u);
    const std::string text = fileText(conf);
    // rfind from position 0 matches only at the start, so this asks whether the old text is an
    // untouched prefix.
    EXPECT_EQ(text.rfind("# mine\nmaster_host = http://127.0.0.1:1\nnot a setting\nreview_url=https://x/?a=b\n", 0), 0u) << text;
    struct stat st {};
    ASSERT_EQ(stat(conf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, EnvironmentOverridesTheFile) {
    std::ofstream(dir.file("zururiva.conf")) << "master_host = from-file\ndb_key = " << std::string(40, 'k') << "\n";
    setenv("ZURURIVA_MASTER_HOST", "from-env", 1);
    setenv("ZURURIVA_DB_KEY", std::string(40, 'e').c_str(), 1);
    Settings& settings = reloaded();
    EXPECT_EQ(settings.masterHost(), "from-env");
    EXPECT_EQ(settings.databaseKey(), std::string(40, 'e'));
    // Neither the file nor the environment names content_host, so the caller's default comes back.
    EXPECT_EQ(settings.get("content_host", "fallback"), "fallback");
    EXPECT_EQ(settings.databasePath(), dir.file("blubby.db"));
}

TEST_F(SettingsTest, NamedSettingsFileIsUsedAndMayNameTheFolder) {
    testsupport::TempDir other;
    const std::string conf = other.file("game.conf");
    std::ofstream(conf) << "data_dir = " << other.path() << "\ncontent_host = http://c\n";
    // With this variable gone, the folder can only come from data_dir in the named file.
    unsetenv("ZURURIVA_DATA_DIR");
    setenv("ZURURIVA_CONFIG", conf.c_str(), 1);
    Settings& settings = reloaded();
    EXPECT_EQ(settings.dataDir(), other.path());
    EXPECT_EQ(settings.contentHost(), "http://c");
    ASSERT_EQ(settings.databaseKey().size(), 40u);
    EXPECT_NE(fileText(conf).find("db_key = "), std::string::npos);
}

TEST_F(SettingsTest, KeyThatCannotBeStoredIsNotHandedOut) {
    std::ofstream(dir.file("plain")) << "a regular file";
    // "plain" is a regular file, so no folder can exist below it and the write has to fail.
    setenv("ZURURIVA_DATA_DIR", dir.file("plain/below").c_str(), 1);
    Settings& settings = reloaded();
    EXPECT_EQ(settings.databaseKey(), "");
    EXPECT_NE(settings.keyError().find("cannot write the settings file"), std::string::npos);
}

TEST_F(SettingsTest, NoKeyIsMadeForGameDataThatExists) {
    // The existing file alone blocks generation; a new key could not open data written with
    // another one. The last check shows that no settings file is left behind either.
    std::ofstream(dir.file("blubby.db")) << "written with a key that is gone";
    Settings& settings = reloaded();
    EXPECT_EQ(settings.databaseKey(), "");
    EXPECT_NE(settings.keyError().find("no database key is configured"), std::string::npos);
    EXPECT_FALSE(std::ifstream(dir.file("zururiva.conf")).good());
}

} // namespace
