// The data store's costs, each next to its baseline measured in the same run:
//   - one key derivation (open, key, first page, close): what a start-up with the passphrase
//     cannot avoid, and a start with the derived key kept from an earlier start skips;
//   - start-up (the data folder's open: initialize, copyDB2Data, copyDB2Field) on an empty
//     folder and on an existing database. On the existing one it is set against its floor, what
//     such a start must do at least: open the file with the kept key and read every table on one
//     connection. The literal form (open, key, work, close for every operation) is printed for
//     reference, with the key derivations it makes;
//   - single-row updates, one and 1000 in a row, next to the same updates made directly on one
//     kept SQLCipher connection with the same settings (the limit).
// Every measured run happens in a fresh child process, as a launch of the game would. Every
// statement's result is checked: a failure aborts the benchmark with its error.

#include "Targets.h"

#include "base/Settings.h"
#include "data/BlubbyDAO.h"
#include "data/Database.h"
#include "data/ExpandionDAO.h"
#include "data/FoodDAO.h"
#include "data/GameTables.h"
#include "data/KeyCache.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserPhotoDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserTreasureDAO.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kKey = "BenchKey0123456789abcdefghijABCDEFGHIJ01";   // 40 letters and digits
constexpr int kUpdates = 1000;

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double mean(const std::vector<double>& v) { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / v.size(); }

std::string freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zururiva-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Points the game at folder, in this process and the children it starts.
void useFolder(const std::string& folder) {
    setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
    setenv("ZURURIVA_DB_KEY", kKey, 1);
    unsetenv("ZURURIVA_CONFIG");
}

// What a measuring child sends back: its figures, or why it could not measure.
struct Figures {
    std::vector<double> values;
    std::string error;
};

Figures failed(const std::string& error) { return {{}, error}; }

// "what: the code and SQLite's message"; "" when rc is a success.
std::string sqliteError(sqlite3* db, int rc, const std::string& what) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return "";
    return what + ": " + std::to_string(rc) + " " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// "what: code" for the store's own operations (0 is success).
std::string storeError(int rc, const std::string& what) { return rc == 0 ? "" : what + ": " + std::to_string(rc); }

bool sendAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool receiveAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Runs body in a fresh child; its figures (or its error) come back through a pipe.
Figures inChild(const std::function<Figures()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return failed("no pipe to a child");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return failed("no child process");
    if (pid == 0) {
        close(fds[0]);
        Settings::getInstance().reload();
        const Figures figures = body();
        const size_t counts[2] = {figures.values.size(), figures.error.size()};
        const bool sent = sendAll(fds[1], counts, sizeof counts) &&
                          sendAll(fds[1], figures.values.data(), counts[0] * sizeof(double)) &&
                          sendAll(fds[1], figures.error.data(), counts[1]);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    Figures figures;
    size_t counts[2] = {0, 0};
    if (!receiveAll(fds[0], counts, sizeof counts) || counts[0] > 100000 || counts[1] > 100000) {
        figures.error = "the child sent no figures";
    } else {
        figures.values.resize(counts[0]);
        figures.error.resize(counts[1]);
        if (!receiveAll(fds[0], figures.values.data(), counts[0] * sizeof(double)) ||
            !receiveAll(fds[0], figures.error.data(), counts[1])) {
            figures = failed("the child's figures were cut short");
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (figures.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) figures.error = "the child failed";
    return figures;
}

// The launch order of the game, timed.
Figures timedStartUp(bool literal) {
    Database::getInstance().setReopenEachOperation(literal);
    const auto start = std::chrono::steady_clock::now();
    const StoreStatus status = DataFolder::open(Settings::getInstance().dataDir());
    const double ms = millisSince(start);
    if (!status.ok()) return failed("the data folder did not open: " + status.message);
    return {{ms, static_cast<double>(Database::getInstance().literalOpens())}, ""};
}

std::string load(SQLiteDAO* dao, int count, const std::function<Row(int)>& row) {
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back(row(i));
    dao->setRows(rows);
    return storeError(dao->insertParseData(), "rows of " + dao->tableName);
}

// A database as a player's would look after some days: a full master and some history. "" when
// it could not be made, with the reason in error.
std::string makeExistingDatabase(std::string& error) {
    const std::string folder = freshFolder();
    if (folder.empty()) {
        error = "no folder";
        return "";
    }
    useFolder(folder);
    Figures made = inChild([] {
        const StoreStatus status = DataFolder::open(Settings::getInstance().dataDir());
        if (!status.ok()) return failed("the data folder did not open: " + status.message);
        const auto filled = [](size_t columns, int id) {
            Row r(columns, "1");
            r[0] = std::to_string(id);
            r[1] = "名字" + std::to_string(id);
            return r;
        };
        for (const std::string& e : {load(ToyDAO::getInstance(), 28, [&](int i) { return filled(12, i); }),
                                     load(FoodDAO::getInstance(), 3, [&](int i) { return filled(13, i); }),
                                     load(BlubbyDAO::getInstance(), 31, [&](int i) { return filled(16, i); }),
                                     load(ExpandionDAO::getInstance(), 4, [&](int i) { return filled(6, i); }),
                                     load(TreasureDAO::getInstance(), 31, [&](int i) { return filled(5, i); }),
                                     load(ParameterDAO::getInstance(), 1, [&](int i) { return filled(53, i); }),
                                     storeError(UserBlubbyDAO::getInstance()->insertInitData(), "creature rows"),
                                     storeError(UserTreasureDAO::getInstance()->insertInitData(), "treasure rows")}) {
            if (!e.empty()) return failed(e);
        }
        for (int i = 0; i < 40; ++i) {
            const int rc = UserPhotoDAO::getInstance()->saveImage(1001 + i % 31, "photo" + std::to_string(i) + ".png");
            if (rc != 0) return failed(storeError(rc, "photo row"));
        }
        return Figures{};
    });
    // The first start on the existing file keeps the derived key, as the game's second launch does.
    if (made.error.empty()) made = inChild([] { return timedStartUp(false); });
    if (!made.error.empty()) {
        error = made.error;
        std::filesystem::remove_all(folder);
        return "";
    }
    return folder;
}

// ---------------------------------------------------------------------------------------

// One key derivation: open, key with the passphrase, first page, close. -1 with the error.
double measureKdf(const std::string& path, std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    error = sqliteError(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), "open");
    if (error.empty()) error = sqliteError(db, sqlite3_key(db, kKey, 40), "key");
    if (error.empty()) error = sqliteError(db, sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), "first read");
    const int closed = sqlite3_close_v2(db);
    if (error.empty()) error = sqliteError(nullptr, closed, "close");
    return error.empty() ? millisSince(start) : -1;
}

// The floor of a start on an existing file: opened with the key kept by an earlier start (no
// derivation), and every table read whole, each value as text, on that one connection.
Figures timedFloor() {
    const std::string path = Settings::getInstance().databasePath();
    const std::string kept = KeyCache::rawKeyFor(path, kKey);
    if (kept.empty()) return failed("no derived key is kept for " + path);
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    std::string error = sqliteError(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), "open");
    if (error.empty()) error = sqliteError(db, sqlite3_key(db, kept.data(), static_cast<int>(kept.size())), "key");
    long values = 0;
    for (const TableDefinition* table : GameTables::all) {
        if (!error.empty()) break;
        sqlite3_stmt* statement = nullptr;
        error = sqliteError(db, sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table->name).c_str(), -1, &statement, nullptr),
                            std::string("reading ") + table->name);
        int rc = SQLITE_ROW;
        while (error.empty() && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) values += sqlite3_column_text(statement, c) != nullptr;
        }
        if (error.empty()) error = sqliteError(db, rc, std::string("reading ") + table->name);
        sqlite3_finalize(statement);
    }
    const int closed = sqlite3_close_v2(db);
    if (error.empty()) error = sqliteError(nullptr, closed, "close");
    if (!error.empty()) return failed(error);
    return {{millisSince(start), static_cast<double>(values)}, ""};
}

double g_kdfMs = 0;

// The mean of a few derivations on a database made for it; -1 with the error.
double kdfMs(std::string& error) {
    if (g_kdfMs > 0) return g_kdfMs;
    const std::string folder = makeExistingDatabase(error);
    if (folder.empty()) return -1;
    std::vector<double> runs;
    for (int i = 0; i < 5 && error.empty(); ++i) runs.push_back(measureKdf(folder + "/blubby.db", error));
    std::filesystem::remove_all(folder);
    if (!error.empty()) return -1;
    g_kdfMs = mean(runs);
    return g_kdfMs;
}

void BM_StoreKeyDerivation(benchmark::State& state) {
    std::string error;
    const std::string folder = makeExistingDatabase(error);
    if (folder.empty()) return bench::fail(state, error);
    std::vector<double> runs;
    for (auto _ : state) {
        const double ms = measureKdf(folder + "/blubby.db", error);
        if (!error.empty()) break;
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::filesystem::remove_all(folder);
    if (!error.empty()) return bench::fail(state, error);
    g_kdfMs = mean(runs);
    bench::reportTarget("store_kdf_ms", g_kdfMs, "ms", "the cost of one key derivation, for reference");
}
BENCHMARK(BM_StoreKeyDerivation)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StoreStartUpEmptyFolder(benchmark::State& state) {
    std::vector<double> runs;
    std::string error;
    for (auto _ : state) {
        const std::string folder = freshFolder();
        useFolder(folder);
        const Figures start = inChild([] { return timedStartUp(false); });
        std::filesystem::remove_all(folder);
        if (!start.error.empty()) return bench::fail(state, start.error);
        runs.push_back(start.values.at(0));
        state.SetIterationTime(start.values.at(0) / 1000);
    }
    const std::string folder = freshFolder();
    useFolder(folder);
    const Figures literal = inChild([] { return timedStartUp(true); });
    std::filesystem::remove_all(folder);
    if (!literal.error.empty()) return bench::fail(state, literal.error);
    const double kdf = kdfMs(error);
    if (!error.empty()) return bench::fail(state, error);
    state.counters["literal_ms"] = literal.values[0];
    bench::reportTarget("store_startup_empty_ms", mean(runs), "ms",
                        "no target; literal form " + std::to_string(static_cast<int>(literal.values[0])) + " ms, one derivation " +
                            std::to_string(static_cast<int>(kdf)) + " ms");
}
BENCHMARK(BM_StoreStartUpEmptyFolder)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StoreStartUpExisting(benchmark::State& state) {
    std::string error;
    const std::string folder = makeExistingDatabase(error);
    if (folder.empty()) return bench::fail(state, error);
    useFolder(folder);
    // Each start and its floor one right after the other, so a burst of load falls on both.
    std::vector<double> runs, floors, ratios;
    double valuesRead = 0;
    for (auto _ : state) {
        const Figures ours = inChild([] { return timedStartUp(false); });
        const Figures floor = ours.error.empty() ? inChild(timedFloor) : Figures{};
        error = !ours.error.empty() ? ours.error : floor.error;
        if (!error.empty()) break;
        runs.push_back(ours.values.at(0));
        floors.push_back(floor.values.at(0));
        ratios.push_back(ours.values[0] / std::max(floor.values[0], 1e-6));
        valuesRead = floor.values.at(1);
        state.SetIterationTime(ours.values[0] / 1000);
    }
    std::vector<double> literal;
    double derivations = 0;
    for (int i = 0; i < 2 && error.empty(); ++i) {
        const Figures f = inChild([] { return timedStartUp(true); });
        error = f.error;
        if (!error.empty()) break;
        literal.push_back(f.values.at(0));
        derivations = f.values.at(1);
    }
    std::filesystem::remove_all(folder);
    if (!error.empty()) return bench::fail(state, error);

    std::sort(ratios.begin(), ratios.end());
    const double ours = mean(runs), floor = mean(floors);
    state.counters["literal_ms"] = mean(literal);
    state.counters["floor_ms"] = floor;
    bench::reportTarget("store_startup_existing_ms", ours, "ms", "for reference; its floor below");
    bench::reportTarget("store_startup_floor_ms", floor, "ms",
                        "the file opened with the kept key and every table read on one connection (" +
                            std::to_string(static_cast<long>(valuesRead)) + " values)");
    bench::reportTarget("store_startup_vs_floor", ratios[ratios.size() / 2], "", "median of the pairs' ratios; target <= 2");
    bench::reportTarget("store_startup_speedup", mean(literal) / ours, "",
                        "the literal form, for reference: " + std::to_string(static_cast<long>(derivations)) +
                            " key derivations, one per operation");
}
BENCHMARK(BM_StoreStartUpExisting)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// In one child: one update at a time (ours and literal), then 1000 in a row (ours and the limit).
Figures measureUpdates() {
    const StoreStatus opened = DataFolder::open(Settings::getInstance().dataDir());
    if (!opened.ok()) return failed("the data folder did not open: " + opened.message);
    UserStatusDAO* status = UserStatusDAO::getInstance();
    std::string error;
    const auto update = [&](int i) {
        if (error.empty()) error = storeError(status->updateData("normal_shell = " + std::to_string(i), "id = 1"), "update");
    };

    std::vector<double> single;
    for (int i = 0; i < 50; ++i) {
        const auto start = std::chrono::steady_clock::now();
        update(i);
        single.push_back(millisSince(start));
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kUpdates; ++i) update(i);
    const double ours = millisSince(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kUpdates; ++i) {
        update(i);
        if (status->getOneDataById(1, "normal_shell") != std::to_string(i) && error.empty()) error = "the copy lags the file";
    }
    const double oursWithReads = millisSince(start);
    if (!error.empty()) return failed(error);

    // The limit: the same statements on one kept SQLCipher connection, default journal and sync.
    sqlite3* db = nullptr;
    error = sqliteError(db, sqlite3_open_v2(Settings::getInstance().databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), "open");
    if (error.empty()) error = sqliteError(db, sqlite3_key(db, kKey, 40), "key");
    if (error.empty()) error = sqliteError(db, sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), "first read");
    Database::getInstance().close();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kUpdates && error.empty(); ++i) {
        const std::string sql = "UPDATE userStatus  SET normal_shell = " + std::to_string(i) + " WHERE id = 1";
        error = sqliteError(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), "the limit's update");
    }
    const double limit = millisSince(start);
    const int closed = sqlite3_close_v2(db);
    if (error.empty()) error = sqliteError(nullptr, closed, "close");
    if (!error.empty()) return failed(error);

    Database::getInstance().setReopenEachOperation(true);
    std::vector<double> literal;
    for (int i = 0; i < 3; ++i) {
        start = std::chrono::steady_clock::now();
        update(i);
        status->getOneDataById(1, "normal_shell");
        literal.push_back(millisSince(start));
    }
    if (!error.empty()) return failed(error);
    return {{mean(single), ours, limit, mean(literal), oursWithReads}, ""};
}

void BM_StoreUpdates(benchmark::State& state) {
    std::string error;
    const std::string folder = makeExistingDatabase(error);
    if (folder.empty()) return bench::fail(state, error);
    useFolder(folder);
    std::vector<double> single, ours, limit, literal, withReads;
    for (auto _ : state) {
        const Figures f = inChild(measureUpdates);
        error = f.error;
        if (!error.empty()) break;
        single.push_back(f.values.at(0));
        ours.push_back(f.values.at(1));
        limit.push_back(f.values.at(2));
        literal.push_back(f.values.at(3));
        withReads.push_back(f.values.at(4));
        state.SetIterationTime(f.values[1] / 1000);
    }
    std::filesystem::remove_all(folder);
    if (!error.empty()) return bench::fail(state, error);
    state.counters["limit_ms"] = mean(limit);
    state.counters["with_reads_ms"] = mean(withReads);
    state.counters["single_ms"] = mean(single);
    state.counters["single_literal_ms"] = mean(literal);
    bench::reportTarget("store_update_ms", mean(single), "ms",
                        "no target; literal form " + std::to_string(mean(literal)).substr(0, 6) + " ms");
    bench::reportTarget("store_updates_1000_ms", mean(ours), "ms",
                        "target < " + std::to_string(mean(limit) * 1.5).substr(0, 6) + ", 1.5 x the limit");
    bench::reportTarget("store_updates_vs_raw", mean(ours) / mean(limit), "", "target <= 1.5");
}
BENCHMARK(BM_StoreUpdates)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
