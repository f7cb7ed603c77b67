// The data store's costs, each next to its baseline measured in the same run:
//   - one key derivation (open, key, first page, close): what a start-up with the passphrase
//     cannot avoid, and a start with the derived key kept from an earlier start skips;
//   - start-up (the data folder's open: initialize, copyDB2Data, copyDB2Field) on an empty
//     folder and on an existing database, ours and the literal form (open, key, work, close for every operation);
//   - single-row updates, one and 1000 in a row, next to the same updates made directly on one
//     kept SQLCipher connection with the same settings (the limit).
// Every measured run happens in a fresh child process, as a launch of the game would.

#include "Targets.h"

#include "base/Settings.h"
#include "data/BlubbyDAO.h"
#include "data/Database.h"
#include "data/ExpandionDAO.h"
#include "data/FoodDAO.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/TreasureDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserPhotoDAO.h"
#include "data/UserStatusDAO.h"
#include "data/UserTreasureDAO.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"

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

// Runs body in a fresh child; body returns figures, which come back through a pipe.
std::vector<double> inChild(const std::function<std::vector<double>()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Settings::getInstance().reload();
        const std::vector<double> figures = body();
        const size_t n = figures.size();
        ssize_t ignored = write(fds[1], &n, sizeof n);
        ignored = write(fds[1], figures.data(), n * sizeof(double));
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    size_t n = 0;
    std::vector<double> figures;
    if (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n) && n < 100000) {
        figures.resize(n);
        if (read(fds[0], figures.data(), n * sizeof(double)) != static_cast<ssize_t>(n * sizeof(double))) figures.clear();
    }
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return figures;
}

// The launch order of the game, timed.
double timedStartUp(bool literal) {
    Database::getInstance().setReopenEachOperation(literal);
    const auto start = std::chrono::steady_clock::now();
    if (!DataFolder::open(Settings::getInstance().dataDir()).ok()) return -1;
    return millisSince(start);
}

void load(SQLiteDAO* dao, int count, const std::function<Row(int)>& row) {
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back(row(i));
    dao->setRows(rows);
    dao->insertParseData();
}

// A database as a player's would look after some days: a full master and some history.
std::string makeExistingDatabase() {
    const std::string folder = freshFolder();
    useFolder(folder);
    inChild([] {
        DataFolder::open(Settings::getInstance().dataDir());
        const auto filled = [](size_t columns, int id) {
            Row r(columns, "1");
            r[0] = std::to_string(id);
            r[1] = "名字" + std::to_string(id);
            return r;
        };
        load(ToyDAO::getInstance(), 28, [&](int i) { return filled(12, i); });
        load(FoodDAO::getInstance(), 3, [&](int i) { return filled(13, i); });
        load(BlubbyDAO::getInstance(), 31, [&](int i) { return filled(16, i); });
        load(ExpandionDAO::getInstance(), 4, [&](int i) { return filled(6, i); });
        load(TreasureDAO::getInstance(), 31, [&](int i) { return filled(5, i); });
        load(ParameterDAO::getInstance(), 1, [&](int i) { return filled(53, i); });
        UserBlubbyDAO::getInstance()->insertInitData();
        UserTreasureDAO::getInstance()->insertInitData();
        for (int i = 0; i < 40; ++i) UserPhotoDAO::getInstance()->saveImage(1001 + i % 31, "photo" + std::to_string(i) + ".png");
        return std::vector<double>{};
    });
    // The first start on the existing file keeps the derived key, as the game's second launch does.
    inChild([] { return std::vector<double>{timedStartUp(false)}; });
    return folder;
}

// ---------------------------------------------------------------------------------------

double g_kdfMs = 0;

double measureKdf(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, kKey, 40);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return millisSince(start);
}

double kdfMs() {
    if (g_kdfMs > 0) return g_kdfMs;
    const std::string folder = makeExistingDatabase();
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) runs.push_back(measureKdf(folder + "/blubby.db"));
    std::filesystem::remove_all(folder);
    g_kdfMs = mean(runs);
    return g_kdfMs;
}

void BM_StoreKeyDerivation(benchmark::State& state) {
    const std::string folder = makeExistingDatabase();
    std::vector<double> runs;
    for (auto _ : state) {
        const double ms = measureKdf(folder + "/blubby.db");
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    g_kdfMs = mean(runs);
    bench::reportTarget("store_kdf_ms", g_kdfMs, "ms", "the cost of one key derivation, for reference");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StoreKeyDerivation)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StoreStartUpEmptyFolder(benchmark::State& state) {
    std::vector<double> runs;
    for (auto _ : state) {
        const std::string folder = freshFolder();
        useFolder(folder);
        const double ms = inChild([] { return std::vector<double>{timedStartUp(false)}; }).at(0);
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000);
        std::filesystem::remove_all(folder);
    }
    const std::string folder = freshFolder();
    useFolder(folder);
    const double literal = inChild([] { return std::vector<double>{timedStartUp(true)}; }).at(0);
    std::filesystem::remove_all(folder);
    state.counters["literal_ms"] = literal;
    bench::reportTarget("store_startup_empty_ms", mean(runs), "ms",
                        "no target; literal form " + std::to_string(static_cast<int>(literal)) + " ms, one derivation " +
                            std::to_string(static_cast<int>(kdfMs())) + " ms");
}
BENCHMARK(BM_StoreStartUpEmptyFolder)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StoreStartUpExisting(benchmark::State& state) {
    const std::string folder = makeExistingDatabase();
    const double kdf = kdfMs();
    useFolder(folder);
    std::vector<double> runs;
    for (auto _ : state) {
        const double ms = inChild([] { return std::vector<double>{timedStartUp(false)}; }).at(0);
        runs.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::vector<double> literal;
    for (int i = 0; i < 2; ++i) literal.push_back(inChild([] { return std::vector<double>{timedStartUp(true)}; }).at(0));
    std::filesystem::remove_all(folder);

    const double ours = mean(runs);
    state.counters["literal_ms"] = mean(literal);
    state.counters["kdf_ms"] = kdf;
    bench::reportTarget("store_startup_existing_ms", ours, "ms", "target < " + std::to_string(static_cast<int>(kdf + 10)) +
                                                                     ", one derivation + 10");
    bench::reportTarget("store_startup_overhead_ms", ours - kdf, "ms", "target < 10");
    bench::reportTarget("store_startup_speedup", mean(literal) / ours, "", "target >= 20");
}
BENCHMARK(BM_StoreStartUpExisting)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// In one child: one update at a time (ours and literal), then 1000 in a row (ours and the limit).
std::vector<double> measureUpdates() {
    DataFolder::open(Settings::getInstance().dataDir());
    UserStatusDAO* status = UserStatusDAO::getInstance();
    const auto update = [&](int i) { status->updateData("normal_shell = " + std::to_string(i), "id = 1"); };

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
        status->getOneDataById(1, "normal_shell");   // and the reload a reader pays
    }
    const double oursWithReads = millisSince(start);

    // The limit: the same statements on one kept SQLCipher connection, default journal and sync.
    sqlite3* db = nullptr;
    sqlite3_open_v2(Settings::getInstance().databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, kKey, 40);
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    Database::getInstance().close();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kUpdates; ++i) {
        const std::string sql = "UPDATE userStatus  SET normal_shell = " + std::to_string(i) + " WHERE id = 1";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    const double limit = millisSince(start);
    sqlite3_close_v2(db);

    Database::getInstance().setReopenEachOperation(true);
    std::vector<double> literal;
    for (int i = 0; i < 3; ++i) {
        start = std::chrono::steady_clock::now();
        update(i);
        status->getOneDataById(1, "normal_shell");
        literal.push_back(millisSince(start));
    }
    return {mean(single), ours, limit, mean(literal), oursWithReads};
}

void BM_StoreUpdates(benchmark::State& state) {
    const std::string folder = makeExistingDatabase();
    useFolder(folder);
    std::vector<double> single, ours, limit, literal, withReads;
    for (auto _ : state) {
        const std::vector<double> f = inChild(measureUpdates);
        if (f.size() != 5) continue;
        single.push_back(f[0]);
        ours.push_back(f[1]);
        limit.push_back(f[2]);
        literal.push_back(f[3]);
        withReads.push_back(f[4]);
        state.SetIterationTime(f[1] / 1000);
    }
    std::filesystem::remove_all(folder);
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
