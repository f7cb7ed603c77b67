/*
 * Replays a player's habits against the game's own planning and catch-up code, jumping a frozen
 * clock from one departure or return to the next instead of waiting. Setup opens a separate
 * database, imports the master data, places the toys and puts out the first food. Each round then
 * plans at the moment of leaving, moves the clock to the return, runs the catch-up, and reads
 * visits, gifts and food from the database into the tally. The game's singletons and the clock are
 * shared process-wide state, so the order of these steps matters.
 */
#include "Simulation.h"

#include "base/EnumList.h"
#include "base/MyUtility.h"
#include "base/Settings.h"
#include "data/BlubbyDAO.h"
#include "data/Database.h"
#include "data/FoodDAO.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "game/GameStartup.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"
#include "simulation/UserScheduleDAO.h"
#include "simulation/UserShellDAO.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <ctime>

namespace {

// The simulated game data lives in a folder of its own; a write that cannot land there (a full
// disk) would make every figure after it wrong, so the run stops with the reason.
void mustLand(int rc, const char* what) {
    // Zero is SQLite's success code. Any other value ends the whole process, so callers get no
    // return value to check and simulate() does not report it through its error text.
    if (rc == 0) return;
    std::fprintf(stderr, "zururiva-simulate: %s could not be written (SQLite code %d); stopping\n", what, rc);
    std::exit(1);
}

constexpr long long kMinute = 60;
constexpr long long kDay = 24 * 60 * kMinute;

long long toLong(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// Uses the process's local time zone, so the setup's startDay has to be midnight in that same zone
// for the pattern's times of day to fit.
int minuteOfDay(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour * 60 + local.tm_min;
}

// The end minute is already awake. For 23:00 to 07:00 (1380 to 420), minute 1390 passes the first
// test of the last line, minute 60 the second, and minute 420 neither.
bool asleepAt(const PlayPattern& pattern, int minute) {
    if (pattern.sleepFrom < 0) return false;
    if (pattern.sleepFrom < pattern.sleepTo) return minute >= pattern.sleepFrom && minute < pattern.sleepTo;
    return minute >= pattern.sleepFrom || minute < pattern.sleepTo;   // the night runs over midnight
}

// The next return after leaving at `leftAt`: `away` minutes later, or when the night ends.
long long nextReturn(const PlayPattern& pattern, long long leftAt) {
    // With 180 minutes away and a night from 23:00 to 07:00, leaving at 22:30 gives 01:30, which
    // the loop then moves minute by minute to 07:00.
    long long at = leftAt + pattern.awayMinutes * kMinute;
    while (asleepAt(pattern, minuteOfDay(at))) at += kMinute;
    return at;
}

// A snapshot of the meeting counters by creature; simulate() takes one on each side of the
// catch-up and counts the difference as visits.
std::map<int, int> meetings() {
    std::map<int, int> count;
    auto* records = UserBlubbyDAO::getInstance();
    for (const Row& row : records->getAllDBData()) {
        count[records->intOf(row, "blubby_id")] = records->intOf(row, "meet_num");
    }
    return count;
}

// When the serving is eaten up without the mother.
long long naturalEnd(const Serving& serving) {
    auto* foods = FoodDAO::getInstance();
    const Row food = foods->getDataByCondition({"food_tag"}, {std::to_string(serving.foodTag)});
    // food_empty_time is in minutes: a value of 360 puts the end 21600 seconds after the serving
    // was put out.
    return serving.putOutAt + toLong(foods->valueOf(food, "food_empty_time")) * kMinute;
}

// The mother's windows that have begun by `now`: she came, whatever the player sees of her.
void noteMotherVisits(long long now, SimulationTally& tally) {
    auto* schedule = UserScheduleDAO::getInstance();
    for (const Row& row : schedule->getAllDBData()) {
        const auto visitors = MyUtility::parseString2VecInt(schedule->valueOf(row, "blubby_ids"), ',');
        if (std::find(visitors.begin(), visitors.end(), EnumList::kBlubbyMother) == visitors.end()) continue;
        const int stay = schedule->intOf(row, "stay_minute_time");
        // The schedule row holds the end of the stay, so the arrival is worked back: an end at
        // 10:30 with a stay of 30 minutes means she came at 10:00.
        const long long arrived = toLong(schedule->valueOf(row, "end_time")) - stay * kMinute;
        if (arrived > now) continue;
        tally.motherVisits.push_back({arrived, stay, schedule->intOf(row, "position_index")});
        Serving& serving = tally.servings.back();
        // Her departure ends the serving only if it comes before the food would have run out
        // anyway.
        if (arrived + stay * kMinute < naturalEnd(serving)) {
            serving.emptyAt = arrived + stay * kMinute;
            serving.endedByMother = true;
        }
    }
}

void putOutFood(int foodTag, SimulationTally& tally) {
    mustLand(UserFoodDAO::getInstance()->setNewFood(foodTag), "putting out food");
    Serving serving;
    serving.putOutAt = engine::Clock::now();
    serving.foodTag = foodTag;
    tally.servings.push_back(serving);
}

// The gifts waiting now, tallied on the day of collection, then collected.
void collectGifts(long long now, SimulationTally& tally) {
    auto* ledger = UserShellDAO::getInstance();
    // Days count from the first launch; the last return, at the very end, belongs to the last day.
    const size_t day = static_cast<size_t>(std::min<long long>((now - tally.startAt) / kDay, tally.days - 1));
    // A day can pass without a return, so the lists grow to the current day with zeros for those
    // skipped.
    if (tally.normalPerDay.size() <= day) {
        tally.normalPerDay.resize(day + 1, 0);
        tally.goldPerDay.resize(day + 1, 0);
    }
    for (const Row& gift : ledger->getAllDBData()) {
        CreatureTally& creature = tally.creatures[ledger->intOf(gift, "blubby_id")];
        const long shells = toLong(ledger->valueOf(gift, "shell_num"));
        ++creature.gifts;
        // Every type other than the normal one is counted as gold.
        if (ledger->intOf(gift, "shell_type") != UserShellDAO::kNormalShell) {
            creature.goldShells += shells;
            tally.goldPerDay[day] += shells;
        } else {
            creature.normalShells += shells;
            tally.normalPerDay[day] += shells;
        }
    }
    // Collecting comes last because the loop above reads the gifts still waiting in the ledger.
    mustLand(ledger->getAllShell(), "collecting the gifts");
}

bool openStore(const SimulationSetup& setup, std::string& error) {
    // The tool's own folder and settings file, never the player's.
    setenv("ZURURIVA_DATA_DIR", setup.dataDir.c_str(), 1);
    unsetenv("ZURURIVA_CONFIG");
    // Must follow the environment changes above, so that the reload sees the simulation's folder
    // and no configured settings file.
    Settings::getInstance().reload();
    GameStartup::configureEngine();   // no screens run here
    if (!DataFolder::open(setup.dataDir).ok()) {
        error = "the database in " + setup.dataDir + " cannot be used";
        return false;
    }
    auto* manager = DataManager::getInstance();
    if (!manager->importMasterData(setup.masterDocument)) {
        error = "the master data document was refused (see the messages above)";
        return false;
    }
    ParameterDAO::getInstance()->setParam();
    return true;
}

bool placeToys(const PlayPattern& pattern, std::string& error) {
    auto* manager = DataManager::getInstance();
    for (const auto& [place, tag] : pattern.toys) {
        // A row with fewer than two entries is taken as no match.
        if (ToyDAO::getInstance()->getDataByCondition({"toy_tag"}, {std::to_string(tag)}).size() < 2) {
            error = "toy " + std::to_string(tag) + " is not in the master data";
            return false;
        }
        // The place is used directly as the index, so the pattern may hold only places that exist
        // in fieldData.
        manager->fieldData[static_cast<size_t>(place)].toy_tag = tag;
    }
    mustLand(manager->copyField2DB(), "the toys on the terrace");
    return true;
}

} // namespace

bool simulate(const SimulationSetup& setup, const PlayPattern& pattern, SimulationTally& tally, std::string& error) {
    engine::Clock::reset();
    const long long start = setup.startDay + pattern.startMinuteOfDay * kMinute;
    engine::Clock::freezeAt(start);
    if (setup.seed >= 0) engine::Clock::fixMicroseconds(setup.seed);
    if (!openStore(setup, error)) return false;
    if (FoodDAO::getInstance()->getDataByCondition({"food_tag"}, {std::to_string(pattern.foodTag)}).size() < 2) {
        error = "food " + std::to_string(pattern.foodTag) + " is not in the master data";
        return false;
    }
    if (!placeToys(pattern, error)) return false;
    UserStatusDAO::getInstance()->updateData("expansion_level = " + std::to_string(pattern.expansionLevel), "id = 1");

    // Cleared only once setup has succeeded; after a false return the caller's tally is unchanged.
    tally = SimulationTally();
    tally.startAt = start;
    tally.days = setup.days;
    auto* blubby = BlubbyDAO::getInstance();
    for (const Row& row : blubby->getAllDBData()) {
        tally.creatures[EnumList::blubbyTag(blubby->intOf(row, "id"))].name = blubby->valueOf(row, "name");
    }
    // The loop works on the last serving, so one has to exist before the first round.
    putOutFood(pattern.foodTag, tally);

    auto* manager = DataManager::getInstance();
    auto* schedule = UserScheduleDAO::getInstance();
    const long long end = start + setup.days * kDay;
    while (engine::Clock::now() < end) {
        mustLand(manager->ExecuteBlubbyAlgorithm(), "the planning run");   // leaving the game
        // Cutting the return off at the end makes the last round land exactly there, so gifts
        // waiting by then are still collected.
        const long long back = std::min(nextReturn(pattern, engine::Clock::now()), end);
        // The offset counts from the frozen start, not from the previous position.
        engine::Clock::setOffsetSeconds(back - start);

        noteMotherVisits(back, tally);
        const std::map<int, int> before = meetings();
        mustLand(schedule->getAndInsertFieldData(), "the catch-up");
        manager->updateVisitTime();
        // at() throws for an unknown creature, so this relies on every record having existed
        // before the catch-up.
        for (const auto& [tag, count] : meetings()) tally.creatures[tag].visits += count - before.at(tag);
        collectGifts(back, tally);
        ++tally.returns;

        Serving& serving = tally.servings.back();
        // The food ran out while the player was away, so the calculated time is stored rather than
        // the return. An end already set by the mother is kept.
        if (UserStatusDAO::getInstance()->intValue("food_rest") == 0 && serving.emptyAt == 0) serving.emptyAt = naturalEnd(serving);
        // A refill waits for a return: starting at 08:00 with 180 away, 5 in the game and a refill
        // of 720, it happens at 20:15, after 735 minutes.
        const bool due = pattern.refillMinutes > 0 ? back - serving.putOutAt >= pattern.refillMinutes * kMinute
                                                   : UserStatusDAO::getInstance()->intValue("food_rest") == 0;
        if (back < end && due) putOutFood(pattern.foodTag, tally);

        engine::Clock::setOffsetSeconds(std::min(back + pattern.stayMinutes * kMinute, end) - start);
    }
    Database::getInstance().close();
    engine::Clock::reset();
    return true;
}
