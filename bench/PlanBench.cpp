// The planning run and the catch-up on a full terrace: 14 places with toys (big toys on the four
// pairs), expansion level 4, a food lasting 24 hours and the shipped stay times and creatures.
//
// The planning run is measured next to its limit, right after each run, on the rows that run
// wrote: every write the run must make (the 14 field updates, the schedule table dropped and
// created, the status update, one insert per window) straight on the game's own connection to
// the same file, in one transaction with one prepared statement per kind. What the run spends
// beyond that is choosing the visitors and the table layer's own work. Peak memory is the
// high-water mark of the process during its first planning run, above what it held just before.

#include "Targets.h"

#include "app/Settings.h"
#include "data/Database.h"
#include "data/FoodDAO.h"
#include "data/ParameterDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserScheduleDAO.h"
#include "simulation/UserShellDAO.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "PlanBenchKey0123456789abcdefghijABCDEFGH";   // 40 letters and digits
constexpr int kRuns = 15;
constexpr long long kDay = 24 * 3600;

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// VmRSS or VmHWM of this process in kB.
long statusKb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return 0;
}

void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh store with the shipped master data, food 3003 lasting a day, and a full terrace.
bool setUpTerrace(const std::string& folder) {
    setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
    setenv("ZURURIVA_DB_KEY", kKey, 1);
    unsetenv("ZURURIVA_CONFIG");
    Settings::getInstance().reload();
    Database::getInstance().close();
    auto* manager = DataManager::getInstance();
    if (!manager->initialize().ok()) return false;
    manager->copyDB2Data();
    manager->copyDB2Field();
    const std::string document = readFile(std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json");
    if (!manager->importMasterData(document)) return false;
    ParameterDAO::getInstance()->setParam();

    FoodDAO::getInstance()->updateData("food_empty_time = 1440", "food_tag = 3003");
    UserFoodDAO::getInstance()->updateData("is_put = 0", "is_put = 1");
    UserFoodDAO::getInstance()->updateData("is_put = 1", "food_id = 3003");
    UserStatusDAO::getInstance()->updateData("expansion_level = 4", "id = 1");

    // Big toys on both places of each pair, toys of size 1 on the other six.
    const int bigToys[] = {2008, 2012, 2017, 2021};
    const int pairs[][2] = {{0, 1}, {2, 7}, {4, 10}, {8, 13}};
    for (int i = 0; i < 4; ++i) {
        for (int place : pairs[i]) manager->fieldData[static_cast<size_t>(place)].toy_tag = bigToys[i];
    }
    const int smallPlaces[] = {3, 5, 6, 9, 11, 12};
    const int smallToys[] = {2001, 2004, 2005, 2009, 2016, 2019};
    for (int i = 0; i < 6; ++i) manager->fieldData[static_cast<size_t>(smallPlaces[i])].toy_tag = smallToys[i];
    return true;
}

void refillFood() {
    UserStatusDAO::getInstance()->updateData(
        "food_rest = 100, putting_food_time = " + std::to_string(engine::Clock::now()), "id = 1");
}

double timePlan() {
    refillFood();
    const auto start = std::chrono::steady_clock::now();
    DataManager::getInstance()->ExecuteBlubbyAlgorithm();
    return millisSince(start);
}

double timeCatchUpAfter(long long secondsAway) {
    timePlan();
    engine::Clock::setOffsetSeconds(secondsAway);
    const auto start = std::chrono::steady_clock::now();
    UserScheduleDAO::getInstance()->getAndInsertFieldData();
    const double ms = millisSince(start);
    engine::Clock::setOffsetSeconds(0);
    UserShellDAO::getInstance()->getAllShell();
    return ms;
}

// --- the limits: the same writes made directly, one transaction, one prepared statement per kind ---

// The game's own kept connection, for the limits to write on.
class Connection {
public:
    Connection() {
        Settings& settings = Settings::getInstance();
        Database::getInstance().open(settings.databasePath(), settings.databaseKey(), &db_);
    }
    ~Connection() { Database::getInstance().endOperation(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const std::string& sql) { sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // One prepared statement, stepped once per call of run() with its values bound in order.
    class Statement {
    public:
        Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
        ~Statement() { sqlite3_finalize(stmt_); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        template <class... Values>
        void run(const Values&... values) {
            int index = 0;
            (bind(++index, values), ...);
            sqlite3_step(stmt_);
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }

    private:
        void bind(int i, long long v) { sqlite3_bind_int64(stmt_, i, v); }
        void bind(int i, int v) { sqlite3_bind_int64(stmt_, i, v); }
        void bind(int i, const std::string& v) {
            sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_stmt* stmt_ = nullptr;
    };
    Statement statement(const char* sql) { return Statement(db_, sql); }

private:
    sqlite3* db_ = nullptr;
};

long long toLong(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// What one planning run wrote, read back after it.
struct PlanWrites {
    std::vector<Row> field;      // userField, in id order
    std::vector<Row> schedule;   // userSchedule
    std::string pushInterval;    // local_push_interval_food
};

PlanWrites planWrites() {
    PlanWrites w;
    w.field = UserFieldDAO::getInstance()->getAllDBData();
    w.schedule = UserScheduleDAO::getInstance()->getAllDBData();
    auto* status = UserStatusDAO::getInstance();
    w.pushInterval = status->valueOf(status->getDataById(1), "local_push_interval_food");
    return w;
}

double timePlanLimit(const PlanWrites& w) {
    Connection c;
    const auto start = std::chrono::steady_clock::now();
    c.exec("BEGIN;");
    {
        auto field = c.statement("UPDATE userField SET toy_tag = ?, blubby_ids = ?, is_played = ? WHERE position_index = ?");
        for (const Row& row : w.field) field.run(toLong(row[4]), row[2], row[3], toLong(row[1]));
    }
    c.exec("DROP TABLE userSchedule ");
    c.exec("CREATE TABLE userSchedule ( id INTEGER PRIMARY KEY NOT NULL , position_index INTEGER NOT NULL, blubby_ids "
           "TEXT NOT NULL, toy_tag INTEGER NOT NULL, food_tag INTEGER NOT NULL, stay_minute_time INTEGER NOT NULL, "
           "end_time TEXT NOT NULL);");
    {
        auto status = c.statement("UPDATE userStatus SET local_push_interval_food = ? WHERE id = ?");
        status.run(w.pushInterval, 1);
        auto insert = c.statement("INSERT INTO userSchedule (position_index,blubby_ids,toy_tag,food_tag,stay_minute_time,"
                                  "end_time) VALUES (?,?,?,?,?,?);");
        for (const Row& row : w.schedule) {
            insert.run(toLong(row[1]), row[2], toLong(row[3]), toLong(row[4]), toLong(row[5]), row[6]);
        }
    }
    c.exec("COMMIT;");
    return millisSince(start);
}

void BM_PlanningRunAndCatchUp(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "zururiva-planbench-XXXXXX").string();
    if (!mkdtemp(folder.data()) || !setUpTerrace(folder)) {
        state.SkipWithError("could not set up the terrace");
        return;
    }
    for (auto _ : state) {
        // Memory first, on the process's first planning run: nothing of it is cached yet.
        refillFood();
        const long before = statusKb("VmRSS");
        resetPeakMemory();
        DataManager::getInstance()->ExecuteBlubbyAlgorithm();
        const double extraMb = std::max(0L, statusKb("VmHWM") - before) / 1024.0;

        timePlan();   // warm-up: caches, statements, the file's pages
        timePlanLimit(planWrites());
        std::vector<double> plans, limits, dayAway, hourAway;
        size_t windows = 0;
        for (int i = 0; i < kRuns; ++i) {
            plans.push_back(timePlan());
            const PlanWrites written = planWrites();
            windows = written.schedule.size();
            limits.push_back(timePlanLimit(written));
        }
        for (int i = 0; i < kRuns; ++i) dayAway.push_back(timeCatchUpAfter(kDay + 60));
        for (int i = 0; i < kRuns; ++i) hourAway.push_back(timeCatchUpAfter(3600));

        const double plan = median(plans);
        const double limit = median(limits);
        state.counters["windows"] = static_cast<double>(windows);
        state.counters["plan_ms"] = plan;
        state.counters["limit_ms"] = limit;
        bench::reportTarget("plan_windows", static_cast<double>(windows), "", "windows planned, for reference");
        bench::reportTarget("plan_run_ms", plan, "ms", "target < 100");
        bench::reportTarget("plan_limit_ms", limit, "ms", "every write of the run in one transaction, one statement per kind");
        bench::reportTarget("plan_vs_limit", limit > 0 ? plan / limit : 0, "", "target <= 1.5");
        bench::reportTarget("catchup_24h_ms", median(dayAway), "ms", "target < 100");
        bench::reportTarget("catchup_1h_ms", median(hourAway), "ms", "target < 100");
        bench::reportTarget("plan_extra_mem_mb", extraMb, "MB", "target < 10");
    }
    Database::getInstance().close();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_PlanningRunAndCatchUp)->Iterations(1)->Unit(benchmark::kMillisecond);
