// The planning run and the catch-up on a full terrace: 14 places with toys (big toys on the four
// pairs), expansion level 4, a food lasting 24 hours and the shipped stay times and creatures.
//
// The planning run is measured next to its limit, right after each of 31 runs, on the rows that run
// wrote: every write the run must make (the 14 field updates, the schedule table dropped and
// created, the status update, one insert per window) straight on the game's own connection to
// the same file, in one transaction with one prepared statement per kind. What the run spends
// beyond that is choosing the visitors and the table layer's own work.
//
// The 24-hour catch-up is measured next to its limit the same way: the statements it issued (one
// delete per ended window, one insert per gift, one update per meeting, the places' field updates
// and the food level), made directly in one transaction with one prepared statement per kind, on
// copies of its tables in the same file as they were before it ran. Peak memory is the heap's
// high-water mark during the process's first planning run above what the heap held just before
// it, from the allocator's own count of the bytes in use (mallinfo2), sampled while it runs.
// Every statement's result is checked: a failure aborts the benchmark with its error.

#include "Targets.h"

#include "base/Settings.h"
#include "data/Database.h"
#include "data/FoodDAO.h"
#include "data/ParameterDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserScheduleDAO.h"
#include "simulation/UserShellDAO.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <malloc.h>
#include <set>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kKey = "PlanBenchKey0123456789abcdefghijABCDEFGH";   // 40 letters and digits
constexpr int kRuns = 15;
constexpr int kPlanPairs = 31;   // a planning run and its limit, one right after the other
constexpr long long kDay = 24 * 3600;

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The bytes the allocator has handed out and not taken back: its heap chunks and its own
// mappings for large blocks.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap's high-water mark while work runs, above what it held before: a second thread reads
// the allocator's count every 50 microseconds (the count has no high-water mark of its own).
double extraHeapMb(const std::function<void()>& work) {
    const size_t before = heapInUse();
    std::atomic<bool> done{false};
    std::atomic<size_t> peak{before};
    std::thread sampler([&] {
        while (!done.load()) {
            const size_t now = heapInUse();
            if (now > peak.load()) peak.store(now);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    work();
    const size_t after = heapInUse();
    done.store(true);
    sampler.join();
    const size_t high = std::max(peak.load(), after);
    return high > before ? static_cast<double>(high - before) / (1024.0 * 1024.0) : 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first failure of the benchmark's own statements; the benchmark is aborted with it.
std::string g_error;

// Records why, when rc (a store operation's or SQLite's) is not a success.
void check(int rc, const std::string& what) {
    if (rc != 0 && rc != SQLITE_ROW && rc != SQLITE_DONE && g_error.empty()) g_error = what + ": " + std::to_string(rc);
}

// A fresh store with the shipped master data, food 3003 lasting a day, and a full terrace.
bool setUpTerrace(const std::string& folder) {
    setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
    setenv("ZURURIVA_DB_KEY", kKey, 1);
    unsetenv("ZURURIVA_CONFIG");
    Settings::getInstance().reload();
    const StoreStatus opened = DataFolder::open(folder);
    if (!opened.ok()) {
        g_error = "the data folder did not open: " + opened.message;
        return false;
    }
    auto* manager = DataManager::getInstance();
    const std::string document = readFile(std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json");
    if (!manager->importMasterData(document)) {
        g_error = "the shipped master data was not imported";
        return false;
    }
    ParameterDAO::getInstance()->setParam();

    check(FoodDAO::getInstance()->updateData("food_empty_time = 1440", "food_tag = 3003"), "the food's time");
    check(UserFoodDAO::getInstance()->updateData("is_put = 0", "is_put = 1"), "the food served");
    check(UserFoodDAO::getInstance()->updateData("is_put = 1", "food_id = 3003"), "the food served");
    check(UserStatusDAO::getInstance()->updateData("expansion_level = 4", "id = 1"), "the expansion level");

    // Big toys on both places of each pair, toys of size 1 on the other six.
    const int bigToys[] = {2008, 2012, 2017, 2021};
    const int pairs[][2] = {{0, 1}, {2, 7}, {4, 10}, {8, 13}};
    for (int i = 0; i < 4; ++i) {
        for (int place : pairs[i]) manager->fieldData[static_cast<size_t>(place)].toy_tag = bigToys[i];
    }
    const int smallPlaces[] = {3, 5, 6, 9, 11, 12};
    const int smallToys[] = {2001, 2004, 2005, 2009, 2016, 2019};
    for (int i = 0; i < 6; ++i) manager->fieldData[static_cast<size_t>(smallPlaces[i])].toy_tag = smallToys[i];
    return g_error.empty();
}

void refillFood() {
    check(UserStatusDAO::getInstance()->updateData(
              "food_rest = 100, putting_food_time = " + std::to_string(engine::Clock::now()), "id = 1"),
          "the food refilled");
}

void plan() { check(DataManager::getInstance()->ExecuteBlubbyAlgorithm(), "the planning run"); }

double timePlan() {
    refillFood();
    const auto start = std::chrono::steady_clock::now();
    plan();
    return millisSince(start);
}

void collectGifts() { check(UserShellDAO::getInstance()->getAllShell(), "the gifts collected"); }

double timeCatchUpAfter(long long secondsAway) {
    timePlan();
    engine::Clock::setOffsetSeconds(secondsAway);
    const auto start = std::chrono::steady_clock::now();
    check(UserScheduleDAO::getInstance()->getAndInsertFieldData(), "the catch-up");
    const double ms = millisSince(start);
    engine::Clock::setOffsetSeconds(0);
    collectGifts();
    return ms;
}

// --- the limits: the same writes made directly, one transaction, one prepared statement per kind ---

// The game's own kept connection, for the limits to write on.
class Connection {
public:
    Connection() {
        Settings& settings = Settings::getInstance();
        check(Database::getInstance().open(settings.databasePath(), settings.databaseKey(), &db_), "the game's connection");
    }
    ~Connection() { Database::getInstance().endOperation(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const std::string& sql) { check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), sql.substr(0, 40)); }

    // One prepared statement, stepped once per call of run() with its values bound in order.
    class Statement {
    public:
        Statement(sqlite3* db, const char* sql) : sql_(sql) { check(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr), sql_); }
        ~Statement() { sqlite3_finalize(stmt_); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        template <class... Values>
        void run(const Values&... values) {
            int index = 0;
            (bind(++index, values), ...);
            check(sqlite3_step(stmt_), sql_);
            check(sqlite3_reset(stmt_), sql_);
            check(sqlite3_clear_bindings(stmt_), sql_);
        }

    private:
        void bind(int i, long long v) { check(sqlite3_bind_int64(stmt_, i, v), sql_); }
        void bind(int i, int v) { check(sqlite3_bind_int64(stmt_, i, v), sql_); }
        void bind(int i, const std::string& v) {
            check(sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT), sql_);
        }
        std::string sql_;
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

// The tables a catch-up writes, as they are before and after it.
struct CatchUpTables {
    std::vector<Row> schedule, field, blubby, shell, status;
};

CatchUpTables catchUpTables() {
    return {UserScheduleDAO::getInstance()->getAllDBData(), UserFieldDAO::getInstance()->getAllDBData(),
            UserBlubbyDAO::getInstance()->getAllDBData(), UserShellDAO::getInstance()->getAllDBData(),
            UserStatusDAO::getInstance()->getAllDBData()};
}

// A copy of the accessor's table, named limit_<table>, with the same columns and rows.
void copyTable(Connection& c, SQLiteDAO* dao) {
    const std::string copy = "limit_" + dao->tableName;
    std::string create = "CREATE TABLE " + copy + " ( ";
    for (size_t i = 0; i < dao->columnNames.size(); ++i) {
        create += (i ? ", " : "") + dao->columnNames[i] + " " + dao->columnTypes[i];
    }
    c.exec("DROP TABLE IF EXISTS " + copy + ";" + create + ");INSERT INTO " + copy + " SELECT * FROM " + dao->tableName + ";");
}

struct CatchUpRun {
    double ms = 0;        // the catch-up
    double limitMs = 0;   // the same statements made directly
    size_t deletes = 0, gifts = 0, meetings = 0, fieldUpdates = 0;
};

// The statements the catch-up issued, read from its tables before and after: the field columns
// are id, position_index, blubby_ids, is_played, toy_tag, scheduler_time, stay_minute, food_tag;
// userBlubby's id, blubby_id, meet_num, day_play_num, friend_point, is_user_show.
CatchUpRun timeCatchUpAndLimit(long long secondsAway) {
    CatchUpRun run;
    timePlan();
    {
        Connection c;
        for (SQLiteDAO* dao : std::initializer_list<SQLiteDAO*>{UserScheduleDAO::getInstance(), UserFieldDAO::getInstance(),
                                                                 UserBlubbyDAO::getInstance(), UserShellDAO::getInstance(),
                                                                 UserStatusDAO::getInstance()}) {
            copyTable(c, dao);
        }
    }
    const CatchUpTables before = catchUpTables();
    engine::Clock::setOffsetSeconds(secondsAway);
    const long long now = engine::Clock::now();
    const auto start = std::chrono::steady_clock::now();
    check(UserScheduleDAO::getInstance()->getAndInsertFieldData(), "the catch-up");
    run.ms = millisSince(start);
    const CatchUpTables after = catchUpTables();
    engine::Clock::setOffsetSeconds(0);
    collectGifts();

    std::vector<long long> deleted;
    std::set<std::string> kept;
    for (const Row& row : after.schedule) kept.insert(row[0]);
    for (const Row& row : before.schedule) {
        if (!kept.count(row[0])) deleted.push_back(toLong(row[0]));
    }

    Connection c;
    const auto limitStart = std::chrono::steady_clock::now();
    c.exec("BEGIN;");
    {
        auto food = c.statement("UPDATE limit_userStatus SET food_rest = ? WHERE id = ?");
        if (toLong(before.status[0][3]) != 0) food.run(toLong(after.status[0][3]), 1);
        auto visitors = c.statement("UPDATE limit_userField SET blubby_ids = ?, is_played = ? WHERE position_index = ?");
        auto played = c.statement("UPDATE limit_userField SET is_played = ? WHERE position_index = ?");
        auto window = c.statement(
            "UPDATE limit_userField SET scheduler_time = ?, stay_minute = ?, food_tag = ? WHERE position_index = ?");
        for (size_t p = 0; p < before.field.size() && p < after.field.size(); ++p) {
            const Row& was = before.field[p];
            const Row& is = after.field[p];
            if (now < toLong(was[5]) || toLong(was[4]) == 0) continue;
            if (is[5] != was[5]) {
                played.run(std::string("0,0,0,0,0"), toLong(is[1]));
                window.run(toLong(is[5]), toLong(is[6]), toLong(is[7]), toLong(is[1]));
                run.fieldUpdates += 2;
            }
            visitors.run(is[2], is[3], toLong(is[1]));
            ++run.fieldUpdates;
        }
        auto meeting = c.statement("UPDATE limit_userBlubby SET meet_num = ?, friend_point = ? WHERE blubby_id = ?");
        for (size_t b = 0; b < before.blubby.size() && b < after.blubby.size(); ++b) {
            for (long long met = toLong(before.blubby[b][2]) + 1; met <= toLong(after.blubby[b][2]); ++met) {
                meeting.run(met, toLong(after.blubby[b][4]), toLong(after.blubby[b][1]));
                ++run.meetings;
            }
        }
        auto gift = c.statement("INSERT INTO limit_userShell( blubby_id,shell_num,shell_type,toy_id ) VALUES( ?,?,?,? )");
        for (const Row& row : after.shell) {
            gift.run(toLong(row[1]), toLong(row[2]), toLong(row[3]), toLong(row[4]));
            if (row[1] == "1009") food.run(0, 1);   // the mother empties the bowl
        }
        run.gifts = after.shell.size();
        auto remove = c.statement("DELETE FROM limit_userSchedule WHERE id = ?");
        for (long long id : deleted) remove.run(id);
        run.deletes = deleted.size();
    }
    c.exec("COMMIT;");
    run.limitMs = millisSince(limitStart);
    return run;
}

void BM_PlanningRunAndCatchUp(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "zururiva-planbench-XXXXXX").string();
    if (!mkdtemp(folder.data()) || !setUpTerrace(folder)) {
        bench::fail(state, "could not set up the terrace: " + g_error);
        return;
    }
    for (auto _ : state) {
        // Memory first, on the process's first planning run: nothing of it is cached yet.
        refillFood();
        const double extraMb = extraHeapMb(plan);

        timePlan();   // warm-up: caches, statements, the file's pages
        timePlanLimit(planWrites());
        // The ratios are the medians of each pair's own ratio: a pair runs within milliseconds, so
        // a burst of load from the machine's other users falls on both of its sides.
        std::vector<double> plans, limits, planRatios, dayAway, hourAway, dayRatios;
        size_t windows = 0;
        for (int i = 0; i < kPlanPairs; ++i) {
            plans.push_back(timePlan());
            const PlanWrites written = planWrites();
            windows = written.schedule.size();
            limits.push_back(timePlanLimit(written));
            planRatios.push_back(plans.back() / std::max(limits.back(), 1e-6));
        }
        std::vector<double> dayLimits;
        CatchUpRun day;
        for (int i = 0; i < kRuns; ++i) {
            day = timeCatchUpAndLimit(kDay + 60);
            dayAway.push_back(day.ms);
            dayLimits.push_back(day.limitMs);
            dayRatios.push_back(day.ms / std::max(day.limitMs, 1e-6));
        }
        for (int i = 0; i < kRuns; ++i) hourAway.push_back(timeCatchUpAfter(3600));
        if (!g_error.empty()) {
            bench::fail(state, g_error);
            break;
        }

        const double plan = median(plans);
        const double limit = median(limits);
        state.counters["windows"] = static_cast<double>(windows);
        state.counters["plan_ms"] = plan;
        state.counters["limit_ms"] = limit;
        bench::reportTarget("plan_windows", static_cast<double>(windows), "", "windows planned, for reference");
        bench::reportTarget("plan_run_ms", plan, "ms", "target < 100");
        bench::reportTarget("plan_limit_ms", limit, "ms", "every write of the run in one transaction, one statement per kind");
        bench::reportTarget("plan_vs_limit", median(planRatios), "", "median of the pairs' ratios; target <= 1.5");
        const double catchUp = median(dayAway);
        const double catchUpLimit = median(dayLimits);
        bench::reportTarget("catchup_24h_ms", catchUp, "ms", "target < 100");
        bench::reportTarget("catchup_limit_ms", catchUpLimit, "ms",
                            std::to_string(day.deletes) + " deletes, " + std::to_string(day.gifts) + " gifts, " +
                                std::to_string(day.meetings) + " meetings, " + std::to_string(day.fieldUpdates) +
                                " field updates in one transaction, one statement per kind");
        bench::reportTarget("catchup_vs_limit", median(dayRatios), "", "median of the pairs' ratios; target <= 2");
        bench::reportTarget("catchup_1h_ms", median(hourAway), "ms", "target < 100");
        bench::reportTarget("plan_extra_mem_mb", extraMb, "MB", "the heap's peak during the first run above its size before; target < 10");
    }
    Database::getInstance().close();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_PlanningRunAndCatchUp)->Iterations(1)->Unit(benchmark::kMillisecond);
