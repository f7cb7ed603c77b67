// A process killed in the middle of a change that writes several rows leaves the file with the
// state before or the state after, never a mix. The child dies right before its Nth write, for
// every N in turn, until the change completes.

#include "SmallMaster.h"
#include "data/CrashHook.h"
#include "data/GameTables.h"
#include "data/UserFoodDAO.h"
#include "data/UserToyDAO.h"
#include "support/ChildProcess.h"
#include "support/CrashHookRequired.h"
#include "support/GameStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

std::string joined(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (const auto& value : row) text += value + "|";
    }
    return text;
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_CRASH_HOOK(); }

    // A started store with the small master data, made by a child so this process stays fresh.
    void makeBaseline() {
        ASSERT_EQ(testsupport::runInChild([this] {
                      if (!baseline.start().ok()) _exit(2);
                      smallmaster::importAll();
                  }), 0);
        ASSERT_EQ(testsupport::runInChild([this] { _exit(baseline.start().ok() ? 0 : 2); }), 0);
        ASSERT_EQ(baseline.value("select count(*) from toy"), "4");
    }

    // Runs the change in a child on a copy of the baseline, dying before write 1, 2, 3 …; every
    // outcome must read as before or after. Returns how many crash points were tried.
    int killAtEveryWrite(const std::function<void()>& change, const std::string& stateSql,
                         const std::string& before, const std::string& after) {
        for (int n = 1; n < 200; ++n) {
            testsupport::GameStore run;   // its own folder, this process's settings point there
            if (std::filesystem::exists(baseline.dbPath())) std::filesystem::copy_file(baseline.dbPath(), run.dbPath());
            if (std::filesystem::exists(baseline.dir.file("zururiva.conf"))) {   // with the derived key it keeps
                std::filesystem::copy_file(baseline.dir.file("zururiva.conf"), run.dir.file("zururiva.conf"));
            }
            const int status = testsupport::runInChild([&] {
                if (!run.start().ok()) _exit(2);
                CrashHook::armAt(n);
                change();
            });
            const std::string state = joined(run.query(stateSql));
            if (status == 0) {
                EXPECT_EQ(state, after) << "completed with crash point " << n;
                return n;
            }
            EXPECT_EQ(status, CrashHook::kExitStatus) << "crash point " << n;
            EXPECT_TRUE(state == before || state == after) << "crash point " << n << ": " << state;
            if (status != CrashHook::kExitStatus) return n;
        }
        ADD_FAILURE() << "the change never completed";
        return 0;
    }

    testsupport::GameStore baseline;
};

// Story: the shells were paid, the process died before the toy was recorded, and the player had
// paid for nothing.
TEST_F(KillTest, ToyPurchaseIsPaidAndGrantedTogether) {
    makeBaseline();
    const int points = killAtEveryWrite([] { if (UserToyDAO::getInstance()->purchaseToy(4) != 0) _exit(5); },
                                        "select normal_shell, (select count(*) from userToy) from userStatus",
                                        "600|0|", "480|1|");
    EXPECT_GE(points, 3) << "pay, grant and commit are separate writes";
}

TEST_F(KillTest, FoodPurchaseIsPaidAndGrantedTogether) {
    makeBaseline();
    const int points = killAtEveryWrite([] { if (UserFoodDAO::getInstance()->purchaseFood(2) != 0) _exit(5); },
                                        "select normal_shell, (select have_num from userFood where id = 2) from userStatus",
                                        "600|0|", "500|3|");
    EXPECT_GE(points, 3);
}

// A first start cut short leaves no half-made store, and the next start makes the whole one.
TEST_F(KillTest, FirstStartCreatesEverythingOrNothing) {
    const std::string full = std::to_string(std::size(GameTables::all)) + "|1|1|3|14|1|";
    const std::string counts =
        "select (select count(*) from sqlite_master where type = 'table'), (select count(*) from master), "
        "(select count(*) from userSetting), (select count(*) from userFood), (select count(*) from userField), "
        "(select count(*) from userStatus)";
    for (int n = 1; n < 200; ++n) {
        testsupport::GameStore run;
        const int status = testsupport::runInChild([&] {
            CrashHook::armAt(n);
            run.start();
        });
        const std::string tables = run.value("select count(*) from sqlite_master where type = 'table'");
        const std::string state = tables == "0" || tables.empty() ? "empty" : joined(run.query(counts));
        if (status == 0) {
            EXPECT_EQ(state, full);
            EXPECT_GT(n, 30) << "every table and first row is a write of its own";
            return;
        }
        ASSERT_EQ(status, CrashHook::kExitStatus) << n;
        EXPECT_EQ(state, "empty") << "crash point " << n;
        ASSERT_EQ(testsupport::runInChild([&] { _exit(run.start().ok() ? 0 : 2); }), 0) << n;
        EXPECT_EQ(joined(run.query(counts)), full) << "the start after crash point " << n;
    }
    FAIL() << "the first start never completed";
}

} // namespace

// A child killed mid-change never runs its destructors; the folders it made must not outlive it.
TEST(KilledChild, LeavesNoTemporaryFolderBehind) {
    const testsupport::TempDir parentTemp;
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before ? before : "";
    setenv("TMPDIR", parentTemp.path().c_str(), 1);
    const int status = testsupport::runInChild([] {
        testsupport::TempDir store;
        store.useAsDataDir();
        std::ofstream(store.file("blubby.db")) << "half a change";
        _exit(CrashHook::kExitStatus);
    });
    if (before) setenv("TMPDIR", kept.c_str(), 1); else unsetenv("TMPDIR");
    EXPECT_EQ(status, CrashHook::kExitStatus);
    EXPECT_TRUE(std::filesystem::is_empty(parentTemp.path()));
}

// Story: the player's own build carried the crash hook, so a game started with
// ZURURIVA_CRASH_AT set ended with status 77 at its first write. Only a build configured with
// the test hooks dies there; any other starts whole.
TEST(CrashHookBuild, OnlyABuildWithTheTestHooksDiesAtZururivaCrashAt) {
    testsupport::GameStore run;
    const int status = testsupport::runInChild([&] {
        setenv("ZURURIVA_CRASH_AT", "1", 1);
        _exit(run.start().ok() ? 0 : 2);
    });
    EXPECT_EQ(status, CrashHook::kCompiledIn ? CrashHook::kExitStatus : 0);
    if (!CrashHook::kCompiledIn) {
        EXPECT_EQ(run.value("select count(*) from userStatus"), "1");
    }
}
