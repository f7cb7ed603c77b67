// The planning run and the catch-up on a full terrace: 14 places with toys (big toys on the four
// pairs), expansion level 4, a food lasting 24 hours and the shipped stay times and creatures.
// The planning run is measured next to its limit, measured in the same run: inserting the same
// rows into an SQLCipher table in one transaction with one prepared statement. Peak memory is the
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
#include "simulation/UserScheduleDAO.h"
#include "simulation/UserShellDAO.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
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
    if (UserShellDAO::getInstance()->getAllShell() != 0) std::fprintf(stderr, "bench: the gifts could not be collected\n");
    return ms;
}

// The same rows into a table of the same shape in another SQLCipher file: one transaction, one
// prepared statement.
double timeLimit(const std::string& folder, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/limit.db").c_str(), &db);
    sqlite3_key(db, kKey, 40);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS userSchedule ( id INTEGER PRIMARY KEY NOT NULL , position_index INTEGER "
                 "NOT NULL, blubby_ids TEXT NOT NULL, toy_tag INTEGER NOT NULL, food_tag INTEGER NOT NULL, "
                 "stay_minute_time INTEGER NOT NULL, end_time TEXT NOT NULL);DELETE FROM userSchedule;",
                 nullptr, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO userSchedule (position_index,blubby_ids,toy_tag,food_tag,stay_minute_time,end_time) "
                       "VALUES (?,?,?,?,?,?);",
                       -1, &insert, nullptr);
    for (const Row& row : rows) {
        sqlite3_bind_int(insert, 1, std::atoi(row[1].c_str()));
        sqlite3_bind_text(insert, 2, row[2].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, std::atoi(row[3].c_str()));
        sqlite3_bind_int(insert, 4, std::atoi(row[4].c_str()));
        sqlite3_bind_int(insert, 5, std::atoi(row[5].c_str()));
        sqlite3_bind_text(insert, 6, row[6].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    const double ms = millisSince(start);
    sqlite3_close(db);
    return ms;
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
        std::vector<double> plans, limits, dayAway, hourAway;
        for (int i = 0; i < kRuns; ++i) plans.push_back(timePlan());
        const std::vector<Row> rows = UserScheduleDAO::getInstance()->getAllDBData();
        for (int i = 0; i < kRuns; ++i) limits.push_back(timeLimit(folder, rows));
        for (int i = 0; i < kRuns; ++i) dayAway.push_back(timeCatchUpAfter(kDay + 60));
        for (int i = 0; i < kRuns; ++i) hourAway.push_back(timeCatchUpAfter(3600));

        const double plan = median(plans);
        const double limit = median(limits);
        state.counters["windows"] = static_cast<double>(rows.size());
        state.counters["plan_ms"] = plan;
        state.counters["limit_ms"] = limit;
        bench::reportTarget("plan_windows", static_cast<double>(rows.size()), "", "windows planned, for reference");
        bench::reportTarget("plan_run_ms", plan, "ms", "target < 100");
        bench::reportTarget("plan_limit_ms", limit, "ms", "the same rows in one transaction, one statement");
        bench::reportTarget("plan_vs_limit", limit > 0 ? plan / limit : 0, "", "target <= 3");
        bench::reportTarget("catchup_24h_ms", median(dayAway), "ms", "target < 100");
        bench::reportTarget("catchup_1h_ms", median(hourAway), "ms", "target < 100");
        bench::reportTarget("plan_extra_mem_mb", extraMb, "MB", "target < 10");
    }
    Database::getInstance().close();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_PlanningRunAndCatchUp)->Iterations(1)->Unit(benchmark::kMillisecond);
