// The persistent key-value store: defaults, survival across restarts, and damaged files.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/device/KeyValueStore.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class KeyValues : public testsupport::EngineTest {
protected:
    // The store is shared by all tests in the process. Reloading it after the base set-up drops
    // the values an earlier test left in memory.
    void SetUp() override {
        EngineTest::SetUp();
        KeyValueStore::shared().reload();
    }
};
}

TEST_F(KeyValues, UnsetKeysGiveTheirDefaults) {
    KeyValueStore& s = KeyValueStore::shared();
    // The two flags ask for opposite defaults, so the answer has to come from the caller and not
    // from a fixed value in the store.
    EXPECT_FALSE(s.getBoolForKey("foxFlag", false));
    EXPECT_TRUE(s.getBoolForKey("SOUND_SWITCH", true));
    EXPECT_EQ(s.getIntegerForKey("n", 5), 5);
}

TEST_F(KeyValues, ValuesSurviveARestart) {
    KeyValueStore& s = KeyValueStore::shared();
    s.setBoolForKey("foxFlag", true);
    s.setIntegerForKey("count", 12);
    s.setDoubleForKey("ratio", 0.25);
    s.setStringForKey("name", "贝壳");
    s.reload();  // as a new process would
    EXPECT_TRUE(s.getBoolForKey("foxFlag", false));
    EXPECT_EQ(s.getIntegerForKey("count"), 12);
    EXPECT_DOUBLE_EQ(s.getDoubleForKey("ratio"), 0.25);
    EXPECT_EQ(s.getStringForKey("name"), "贝壳");
    // A deletion has to reach the file as well, or the reload would bring the old count back.
    s.deleteValueForKey("count");
    s.reload();
    EXPECT_FALSE(s.hasKey("count"));
    EXPECT_FALSE(std::ifstream(s.filePath() + ".tmp").good());  // no temporary left behind
}

TEST_F(KeyValues, ADamagedFileReadsAsEmptyAndIsKeptAside) {
    KeyValueStore& s = KeyValueStore::shared();
    engine::ExpectedError damaged;   // each damaged file is reported
    // The text breaks off in the middle of a value, as after an interrupted write.
    write("keyvalue.json", "{\"foxFlag\": tr");
    EXPECT_FALSE(s.getBoolForKey("foxFlag", false));
    write("keyvalue.json", "{\"n\": 1E999999}");  // a number the parser cannot hold throws inside it
    s.reload();
    EXPECT_EQ(s.getIntegerForKey("n", 3), 3);
    // The damaged file is kept under another name, so its content is not lost when the next value
    // is saved.
    EXPECT_TRUE(std::ifstream(s.filePath() + ".damaged").good());
    // Damage must not leave the store stuck: a value set afterwards is saved and read back as
    // usual.
    s.setBoolForKey("foxFlag", true);
    s.reload();
    EXPECT_TRUE(s.getBoolForKey("foxFlag", false));
}
