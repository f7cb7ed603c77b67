#pragma once
// Kill tests: the running test is started again in a child process (fresh, with its own
// connection to the parent's database) that dies right before its nth counted write, and the
// parent checks that the file holds the state before or the state after, never a mix.
//
//     TEST_F(Ledger, CollectingAllIsWhole) {
//         ...fixture rows...
//         if (KillTest::inChild()) { KillTest::armChild(); UserShellDAO::getInstance()->getAllShell(); return; }
//         KillTest kill(sim.store, {"userShell", "userStatus"});
//         kill.checkEveryCut();
//     }
//
// The child builds the same fixture (in the parent's folder, whose rows are already there) and
// arms the hook just before the operation, so only the operation's own writes are counted.

#include "data/CrashHook.h"
#include "data/Database.h"
#include "support/ChildProcess.h"
#include "support/CrashHookRequired.h"
#include "support/GameStore.h"
#include "support/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace simtest {

class KillTest {
public:
    static constexpr const char* kChildDir = "SIM_KILL_DATA_DIR";   // set in the child: the parent's folder
    static constexpr const char* kChildCut = "SIM_KILL_AT";          // the write to die before; 0 = none

    static bool inChild() { return std::getenv(kChildDir) != nullptr; }

    // In the child: count from here; after the operation the child reports how many writes it made.
    static void armChild() {
        CrashHook::armAt(std::strtol(std::getenv(kChildCut), nullptr, 10));
        std::atexit([] {
            std::ofstream(std::string(std::getenv(kChildDir)) + "/writes") << CrashHook::writesCounted();
        });
    }

    KillTest(const testsupport::GameStore& store, std::vector<std::string> tables)
        : store_(store), tables_(std::move(tables)) {}

    // Runs the operation whole once, then cut at writes spread over it; every cut must leave
    // the state before or the state after.
    void checkEveryCut() {
        SKIP_WITHOUT_CRASH_HOOK();
        Database::getInstance().close();
        const std::string db = store_.dbPath();
        const std::string saved = db + ".before";
        std::filesystem::copy_file(db, saved, std::filesystem::copy_options::overwrite_existing);
        const std::string before = dump();

        ASSERT_EQ(runChild(0), 0) << "the operation itself failed in the child";
        const std::string after = dump();
        ASSERT_NE(before, after) << "the operation changed nothing";
        const long writes = std::strtol(testsupport::readFile(store_.dir.file("writes")).c_str(), nullptr, 10);
        ASSERT_GT(writes, 0);

        for (long cut : cuts(writes)) {
            restore(saved, db);
            ASSERT_EQ(runChild(cut), CrashHook::kExitStatus) << "the child did not die at write " << cut;
            const std::string state = dump();
            EXPECT_TRUE(state == before || state == after) << "a mix after dying at write " << cut << " of " << writes;
        }
    }

private:
    static std::set<long> cuts(long writes) {
        std::set<long> at = {1, 2, writes};
        for (int i = 1; i < 8; ++i) at.insert(1 + (writes - 1) * i / 8);
        if (writes > 1) at.insert(writes - 1);
        return at;
    }

    int runChild(long cut) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
        // The child starts over as a new process: nothing of the parent's connection survives.
        return testsupport::runInChild([&] {
            setenv(kChildDir, store_.dir.path().c_str(), 1);
            setenv(kChildCut, std::to_string(cut).c_str(), 1);
            execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), "--gtest_brief=1", static_cast<char*>(nullptr));
            _exit(127);
        });
    }

    static void restore(const std::string& saved, const std::string& db) {
        std::filesystem::remove(db + "-journal");
        std::filesystem::copy_file(saved, db, std::filesystem::copy_options::overwrite_existing);
    }

    // Every row of the tables, read on a connection of its own that may roll back a hot journal.
    std::string dump() const {
        std::string out;
        sqlite3* db = nullptr;
        const std::string key = testsupport::kTestDbKey;
        if (sqlite3_open_v2(store_.dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_key(db, key.data(), static_cast<int>(key.size())) == SQLITE_OK) {
            for (const std::string& table : tables_) {
                out += table + ":\n";
                sqlite3_stmt* stmt = nullptr;
                if (sqlite3_prepare_v2(db, ("select * from " + table + " order by id").c_str(), -1, &stmt, nullptr) !=
                    SQLITE_OK) {
                    out += "(missing)\n";
                    continue;
                }
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                        const unsigned char* t = sqlite3_column_text(stmt, c);
                        out += (t ? reinterpret_cast<const char*>(t) : "") + std::string("|");
                    }
                    out += "\n";
                }
                sqlite3_finalize(stmt);
            }
        }
        sqlite3_close_v2(db);
        return out;
    }

    const testsupport::GameStore& store_;
    std::vector<std::string> tables_;
};

} // namespace simtest
