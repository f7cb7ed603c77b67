/*
 * Plans the visits at one place: the run is cut into back-to-back windows, up to five creatures
 * are chosen for each, and the window is handed to the schedule. The planning run first calls
 * resetBlubbyNumVec, which sizes the per-minute occupancy counts and reloads the master rows, then
 * ExecuteBlubbyAlgorithmByOneToy place by place. The counts and isMotherSelected are shared
 * between places, so the order of planning changes the result. For each attempt a crowding draw
 * decides whether a creature comes; then a favourite or a rarity draw decides which one, both
 * filtered by the same conditions.
 */
#include "simulation/SelectBlubbyAlgorithm.h"

#include "base/EnumList.h"
#include "base/MyUtility.h"
#include "data/BlubbyDAO.h"
#include "data/FoodDAO.h"
#include "data/ParameterDAO.h"
#include "data/ToyDAO.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "simulation/DataManager.h"
#include "simulation/UserScheduleDAO.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kSlots = 5;
constexpr int kMotherId = EnumList::blubbyId(EnumList::kBlubbyMother);
constexpr int kCarriedId = EnumList::blubbyId(EnumList::kBlubbyCarried);
constexpr int kFirstFoodTag = EnumList::kFood1;   // the food that never runs out never brings the mother
constexpr int kMotherFoodRestMax = 30;

std::vector<int> listColumn(SQLiteDAO* dao, const Row& row, const char* name) {
    return MyUtility::parseString2VecInt(dao->valueOf(row, name), ',');
}

// A leading 0 stands for no entry, and an empty list counts the same. For conditionToys that
// admits any toy, for favoriteToys it names none.
bool startsWithZero(const std::vector<int>& list) { return list.empty() || list.front() == 0; }

// The local hour at which a window ending at `seconds` ends.
int localHourAt(long long seconds) {
    // Converted with the device's time zone, so the visiting hours of the master are compared with
    // local hours from 0 to 23.
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour;
}

// The food in the bowl: the first userFood row with is_put = 1, read in the copy (once per window).
int servedFoodTag() {
    auto* userFood = UserFoodDAO::getInstance();
    const int isPutAt = userFood->Name2Num("is_put");
    for (const Row& row : userFood->cachedRows()) {
        if (isPutAt >= 0 && static_cast<size_t>(isPutAt) < row.size() && row[static_cast<size_t>(isPutAt)] == "1") {
            return userFood->intOf(row, "food_id");
        }
    }
    // No food is put out. Unless the food master has a row with tag 0, windows are then one minute
    // long and bring nobody.
    return 0;
}


} // namespace

SelectBlubbyAlgorithm* SelectBlubbyAlgorithm::getInstance() {
    // Held by pointer and not deleted here, so the instance outlives static teardown at exit.
    static SelectBlubbyAlgorithm* instance = new SelectBlubbyAlgorithm();
    return instance;
}

SelectBlubbyAlgorithm::~SelectBlubbyAlgorithm() = default;

// Starts at -1 and keeps the place of an earlier run, so it has a meaning only while
// isMotherSelected is set; the planning run reads it under that condition.
int SelectBlubbyAlgorithm::getIdxMotherAppeared() const { return idxMotherAppeared; }

void SelectBlubbyAlgorithm::setIdxMotherAppeared(int place) { idxMotherAppeared = place; }

// --- planning ---------------------------------------------------------------------------------

bool SelectBlubbyAlgorithm::ExecuteBlubbyAlgorithmByOneToy(const int& toyTag, const int& place, const int& minutes) {
    // The generator is seeded again for each place, so the draws below follow from the clock at
    // this call and not from the seed the planning run set.
    srand48(engine::Clock::microseconds());
    // Read once per call, so the mother's condition sees the same food rest in every window of the
    // place, however far ahead the window lies.
    const int foodRest = UserStatusDAO::getInstance()->intValue("food_rest");
    const int foodTag = servedFoodTag();

    long long t = engine::Clock::now();
    int a = 0;
    while (a < minutes) {
        int s = selectStayTimeMin();
        // The last window is cut at the end of the run: with 60 minutes planned, 50 used and a
        // stay of 25, s becomes 10. The windows thus cover the run without gap or overlap.
        if (a + s > minutes) s = minutes - a;
        // Moved to the window's end before the hour is taken, so visiting hours are tested at
        // departure. From 10:50 a stay of 20 minutes gives 11:10, hour 11.
        t += static_cast<long long>(s) * 60;
        const int hour = localHourAt(t);
        const std::vector<int> tags = selectBlubbys(toyTag, foodRest, foodTag, place, hour, a, s);
        // Stored before the mother check, so her own window is in the schedule too. A window whose
        // tags are all 0 is stored as well.
        UserScheduleDAO::getInstance()->insertSchedule(s, tags, foodTag, toyTag, place, static_cast<long>(t));
        if (isSelectedMotherBlubby(tags)) {
            isMotherSelected = true;
            // Counted in minutes of the run: a start of 40 and a stay of 15 give 55. This place
            // gets no later window, and the planning run takes 55 as the length for the other
            // places.
            motherEndMinute = a + s;
            return true;
        }
        a += s;
    }
    return false;
}

int SelectBlubbyAlgorithm::selectStayTimeMin() {
    const Food* served = food(servedFoodTag());
    const int minStay = served ? served->minStayTime : 1;
    // A stay of 0 minutes would never end the planning loop; the master promises at least 1.
    const int maxStay = std::max(served ? served->maxStayTime : 1, 1);
    // The draw runs from 0 to maxStay - 1, and one below the minimum is shifted up by the minimum.
    // With 10 and 30, a draw of 4 becomes 14 and 25 stays 25, so 10 to 19 come up twice as often
    // as 20 to 29. The last max covers a minimum of 0, where a draw of 0 would give a window
    // without length.
    const int r = static_cast<int>(lrand48() % maxStay);
    return std::max(r < minStay ? r + minStay : r, 1);
}

// --- one window -------------------------------------------------------------------------------

std::vector<int> SelectBlubbyAlgorithm::selectBlubbys(const int& toyTag, const int& foodRest, const int& foodTag,
                                                      const int& place, const int& hour, const int& startMinute,
                                                      const int& stayMinutes) {
    std::vector<int> result(kSlots, 0);
    const Toy* placed = toy(toyTag);
    if (!placed) return result;
    // Returns before any draw, so such a place leaves the occupancy counts as they are.
    if (placed->size != 1 && isNotNeedPutToy(place)) return result;

    size_t nextSlot = 0;
    // A failed attempt is used up but leaves no gap, because nextSlot moves only for a visitor: if
    // the second of 3 attempts fails, slots 0 and 1 are filled. The slot test keeps a master value
    // above 5 from writing past the end.
    for (int attempt = 0; attempt < placed->existBlubbyNum && nextSlot < result.size(); ++attempt) {
        if (!isExistBlubby(startMinute, stayMinutes, foodTag)) continue;
        int d = selectBlubby(toyTag, foodRest, foodTag, place, hour);
        // isSatisfiedSpecialCondition already refuses the mother by id once she is scheduled; this
        // tests the tag as well.
        if (isMotherSelected && d == EnumList::kBlubbyMother) d = 0;
        if (d == 0) continue;
        // Counted before the next attempt, so each accepted creature raises the average seen by
        // the next crowding draw, both here and at places planned later for the same minutes.
        addBlubbyNumVec(d, startMinute, stayMinutes);
        result[nextSlot++] = d;
    }
    return orderFieldData(result, toyTag);
}

// --- occupancy timeline -----------------------------------------------------------------------

void SelectBlubbyAlgorithm::resetBlubbyNumVec(const int& minutes) {
    // The lower bound matters because a negative value cast to size_t would ask for a huge vector.
    blubbyNumVec.assign(static_cast<size_t>(std::max(minutes, 0)), 0);
    readMasterRows();
}

void SelectBlubbyAlgorithm::addBlubbyNumVec(const int& tag, const int& startMinute, const int& stayMinutes) {
    if (tag == 0) return;
    // Clipped to the timeline: with 60 minutes, a start of 50 and a stay of 20 touch minutes 50 to
    // 59 only.
    const int end = std::min(startMinute + stayMinutes, static_cast<int>(blubbyNumVec.size()));
    for (int minute = std::max(startMinute, 0); minute < end; ++minute) ++blubbyNumVec[minute];
}

bool SelectBlubbyAlgorithm::isExistBlubby(const int& startMinute, const int& stayMinutes, const int& foodTag) {
    long sum = 0;
    const int end = std::min(startMinute + stayMinutes, static_cast<int>(blubbyNumVec.size()));
    for (int minute = std::max(startMinute, 0); minute < end; ++minute) sum += blubbyNumVec[minute];
    // Creatures per minute over the window: 10 minutes with 2 and 10 minutes with 3 give 2.5. A
    // stay of 0 avoids the division and counts as an empty terrace.
    const float avg = stayMinutes > 0 ? static_cast<float>(sum) / static_cast<float>(stayMinutes) : 0.0f;

    const Food* served = food(foodTag);
    if (!served) return false;
    // Both comparisons are strict, so an average exactly at the minimum or the maximum goes on to
    // the weighted draw.
    if (avg < static_cast<float>(served->minBlubbyNum)) return true;
    if (avg > static_cast<float>(served->maxBlubbyNum)) return false;

    const auto& params = ParameterDAO::getInstance()->params;
    const std::vector<int>& weights = foodTag == EnumList::kFood2   ? params.blubbysForFood2
                                      : foodTag == EnumList::kFood3 ? params.blubbysForFood3
                                                                 : params.blubbysForFood1;
    int weightAbove = 0;   // the weights of the occupancies above the present one
    for (size_t j = 0; j < weights.size(); ++j) {
        // With weights 10, 20, 30, 40 and an average of 1.5, positions 2 and 3 count and give 70,
        // so draws from 1 to 69 bring a visitor.
        if (static_cast<float>(j) > avg) weightAbove += weights[j];
    }
    const int r = static_cast<int>(lrand48() % 100) + 1;
    return r < weightAbove;
}

// --- choice of one creature -------------------------------------------------------------------

int SelectBlubbyAlgorithm::selectBlubby(const int& toyTag, const int& foodRest, const int& foodTag, const int& place,
                                        const int& hour) {
    // A 0 means that the favourite draw failed or that no favourite qualifies. The rarity path
    // does not exclude favourites, so one can still be chosen there.
    const int favourite = selectBlubby4FavoriteToy(toyTag, foodRest, foodTag, place, hour);
    if (favourite != 0) return favourite;
    const int level = selectRareLevel(toyTag, foodRest, foodTag, place, hour);
    return selectBlubbyByRareLevel(level, toyTag, foodRest, foodTag, place, hour);
}

int SelectBlubbyAlgorithm::selectBlubby4FavoriteToy(const int& toyTag, const int& foodRest, const int& foodTag,
                                                    const int& place, const int& hour) {
    // The draw runs from 0 to 99, so a favoriteToyProb of 30 passes for 0 to 29, that is 30 times
    // in 100.
    if (lrand48() % 100 >= ParameterDAO::getInstance()->params.favoriteToyProb) return 0;

    // A creature that names the toy twice among its favourites is twice as likely.
    std::vector<int> candidates;
    for (const Creature& c : allCreatures()) {
        if (startsWithZero(c.favoriteToys)) continue;
        for (int toyNumber : c.favoriteToys) {
            if (EnumList::toyTag(toyNumber) == toyTag) candidates.push_back(c.id);
        }
    }
    if (candidates.empty()) return 0;

    std::vector<int> kept;
    // Repeated ids are kept, so the double weight reaches the final pick: if 3, 3 and 8 all
    // qualify, creature 3 has two chances in three.
    for (int id : candidates) {
        if (isSelectableBlubby(id, toyTag, foodRest, foodTag, place, hour)) kept.push_back(id);
    }
    if (kept.empty()) return 0;
    // The selection works on master ids, while the visitor lists hold tags, hence the conversion
    // on return.
    return EnumList::blubbyTag(kept[static_cast<size_t>(lrand48() % static_cast<long>(kept.size()))]);
}

int SelectBlubbyAlgorithm::selectRareLevel(const int& toyTag, const int& foodRest, const int& foodTag,
                                           const int& place, const int& hour) {
    const int r = static_cast<int>(lrand48() % 100) + 1;
    // The index counts from 0 and rarity levels from 1.
    int level = MyUtility::getIndexByRandNum(ParameterDAO::getInstance()->params.rareBlubbyProb, r) + 1;
    // A rarity nobody can come at falls to the next lower one.
    while (level != 1) {
        for (const Creature& c : allCreatures()) {
            if (c.rareLevel == level && isSelectableBlubby(c.id, toyTag, foodRest, foodTag, place, hour)) return level;
        }
        --level;
    }
    // Level 1 is returned unchecked, so selectBlubbyByRareLevel may still find nobody and give 0;
    // the attempt then brings no visitor.
    return 1;
}

int SelectBlubbyAlgorithm::selectBlubbyByRareLevel(const int& level, const int& toyTag, const int& foodRest,
                                                   const int& foodTag, const int& place, const int& hour) {
    std::vector<int> kept;
    for (const Creature& c : allCreatures()) {
        if (c.rareLevel == level && isSelectableBlubby(c.id, toyTag, foodRest, foodTag, place, hour)) {
            kept.push_back(c.id);
        }
    }
    if (kept.empty()) return 0;
    // Each creature kept has one entry, so all of them are equally likely here.
    return EnumList::blubbyTag(kept[static_cast<size_t>(lrand48() % static_cast<long>(kept.size()))]);
}

// --- conditions -------------------------------------------------------------------------------

bool SelectBlubbyAlgorithm::isSelectableBlubby(const int& id, const int& toyTag, const int& foodRest,
                                               const int& foodTag, const int& place, const int& hour) {
    // Evaluation stops at the first condition that fails. None of them draws a random number, so
    // their order does not shift the sequence of draws.
    return isSatisfiedExpansionLevelCondition(id) && isSatisfiedToyCondition(id, toyTag) &&
           isSatisfiedVisitTimeCondition(id, hour) && isSatisfiedFriendPointCondition(id) &&
           isSatisfiedSpecialCondition(id, foodRest, foodTag, place);
}

bool SelectBlubbyAlgorithm::isSatisfiedExpansionLevelCondition(const int& id) {
    const Creature* c = creature(id);
    return c && expansionLevel() >= c->expansionLevel;
}

bool SelectBlubbyAlgorithm::isSatisfiedToyCondition(const int& id, const int& toyTag) {
    const Creature* c = creature(id);
    if (!c) return false;
    if (startsWithZero(c->conditionToys)) return true;
    return std::any_of(c->conditionToys.begin(), c->conditionToys.end(),
                       [&](int toyNumber) { return EnumList::toyTag(toyNumber) == toyTag; });
}

bool SelectBlubbyAlgorithm::isSatisfiedVisitTimeCondition(const int& id, const int& hour) {
    const Creature* c = creature(id);
    // Both ends are included: with 9 and 17, a window ending at 17:45 passes and one ending at
    // 18:00 does not.
    return c && c->startHour <= hour && hour <= c->endHour;
}

bool SelectBlubbyAlgorithm::isSatisfiedFriendPointCondition(const int& id) {
    const Creature* c = creature(id);
    if (!c) return false;
    // The pairs lie flat: 3, 50, 7, 20 asks for 50 points with creature 3 and 20 with creature 7,
    // and both must hold. An empty list passes, since the loop has no turn, and an unpaired last
    // number is ignored.
    const std::vector<int>& pairs = c->conditionForBlubby;
    if (pairs.size() == 1) return true;
    const std::vector<int>& points = friendPoints();
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const int friendId = pairs[i];
        const int needed = pairs[i + 1];
        // A creature without a record yet has no friend points.
        const int have = friendId >= 1 && static_cast<size_t>(friendId) <= points.size()
                             ? points[static_cast<size_t>(friendId - 1)]
                             : 0;
        if (have < needed) return false;
    }
    return true;
}

bool SelectBlubbyAlgorithm::isSatisfiedSpecialCondition(const int& id, const int& foodRest, const int& foodTag,
                                                        const int& place) {
    // A food rest of 30 still passes, 31 does not. isMotherSelected is set once her window is
    // stored, so she is refused for the rest of the run.
    if (id == kMotherId) return foodTag != kFirstFoodTag && !isMotherSelected && foodRest <= kMotherFoodRestMax;
    if (id == kCarriedId) return isAbleExistCarryBlubby(place);
    return true;
}

bool SelectBlubbyAlgorithm::isAbleExistCarryBlubby(const int& place) {
    return place == 4 || place == 5 || place == 9 || place == 10 || place == 11;
}

bool SelectBlubbyAlgorithm::isNotNeedPutToy(const int& place) { return DataManager::isSecondPlaceOfPair(place); }

// --- the visitor list -------------------------------------------------------------------------

std::vector<int> SelectBlubbyAlgorithm::orderFieldData(const std::vector<int>& list, const int& toyTag) {
    // At these toys the twins push everyone else out: 1005, 1026, 0, 0, 0 becomes 1026, 0, 0, 0,
    // 0. The planning loop looks for the mother in the list returned here, so a mother dropped by
    // this step does not end the planning.
    const bool twinsToy = toyTag >= 2024 && toyTag <= 2027;
    const bool twinsCame = std::find(list.begin(), list.end(), EnumList::kBlubbyTwins) != list.end();
    if (!twinsToy || !twinsCame) return list;
    std::vector<int> alone(list.size(), 0);
    if (!alone.empty()) alone[0] = EnumList::kBlubbyTwins;
    return alone;
}

bool SelectBlubbyAlgorithm::isSelectedMotherBlubby(const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), EnumList::kBlubbyMother) != list.end();
}

// --- the player's values -------------------------------------------------------------------------

int SelectBlubbyAlgorithm::expansionLevel() {
    // Taken before the value is read, so a copy that changes in between is noticed at the next
    // call.
    const long statusGeneration = UserStatusDAO::getInstance()->copyGeneration();
    if (statusGeneration != playerValues.statusGeneration) {
        playerValues.expansionLevel = UserStatusDAO::getInstance()->intValue("expansion_level");
        playerValues.statusGeneration = statusGeneration;
    }
    return playerValues.expansionLevel;
}

const std::vector<int>& SelectBlubbyAlgorithm::friendPoints() {
    auto* userBlubby = UserBlubbyDAO::getInstance();
    const long blubbyGeneration = userBlubby->copyGeneration();
    if (blubbyGeneration != playerValues.blubbyGeneration) {
        // Friend points by record position, as a read by id gives them.
        const int at = userBlubby->Name2Num("friend_point");
        playerValues.friendPoints.clear();
        for (const Row& row : userBlubby->cachedRows()) {
            // Every row adds one entry, 0 when the column is unknown or the row too short.
            // Skipping a row would shift the points of all later creatures, because the lookup
            // uses id - 1.
            playerValues.friendPoints.push_back(at >= 0 && static_cast<size_t>(at) < row.size() ? SQLiteDAO::toInt(row[at]) : 0);
        }
        playerValues.blubbyGeneration = blubbyGeneration;
    }
    return playerValues.friendPoints;
}

// --- master rows ------------------------------------------------------------------------------

void SelectBlubbyAlgorithm::readMasterRows() {
    // Refilling the vectors invalidates pointers obtained earlier from creature(), toy() and
    // food(), so they must not be kept across a reset.
    creatures.clear();
    auto* blubby = BlubbyDAO::getInstance();
    for (int id = 1; id <= blubby->countAllData(); ++id) {
        const Row row = blubby->getDataById(id);
        Creature c;
        c.id = blubby->intOf(row, "id");
        c.rareLevel = blubby->intOf(row, "rare_level");
        c.expansionLevel = blubby->intOf(row, "condition_expansion_level");
        c.startHour = blubby->intOf(row, "condition_start_time");
        c.endHour = blubby->intOf(row, "condition_end_time");
        c.conditionToys = listColumn(blubby, row, "condition_toy_id");
        c.conditionForBlubby = listColumn(blubby, row, "condition_for_blubby");
        c.favoriteToys = listColumn(blubby, row, "favorite_toy_id");
        // creature() looks at position id - 1, so each row has to be appended in id order, with
        // none left out.
        creatures.push_back(c);
    }

    toys.clear();
    auto* toyDao = ToyDAO::getInstance();
    for (int id = 1; id <= toyDao->countAllData(); ++id) {
        const Row row = toyDao->getDataById(id);
        // Filled by position, so the values must follow the order of the fields in Toy; the same
        // holds for Food below.
        toys.push_back({toyDao->intOf(row, "toy_tag"), toyDao->intOf(row, "size"),
                        toyDao->intOf(row, "exist_blubby_num")});
    }

    foods.clear();
    auto* foodDao = FoodDAO::getInstance();
    for (int id = 1; id <= foodDao->countAllData(); ++id) {
        const Row row = foodDao->getDataById(id);
        foods.push_back({foodDao->intOf(row, "food_tag"), foodDao->intOf(row, "min_blubby_num"),
                         foodDao->intOf(row, "max_blubby_num"), foodDao->intOf(row, "min_stay_time"),
                         foodDao->intOf(row, "max_stay_time")});
    }
    // From here on the accessors skip their read on first use; resetBlubbyNumVec reloads
    // regardless of this flag.
    masterRowsRead = true;
}

const std::vector<SelectBlubbyAlgorithm::Creature>& SelectBlubbyAlgorithm::allCreatures() {
    if (!masterRowsRead) readMasterRows();
    return creatures;
}

const SelectBlubbyAlgorithm::Creature* SelectBlubbyAlgorithm::creature(int id) {
    if (!masterRowsRead) readMasterRows();
    // Creature rows are read by position: ids run 1, 2, 3 ... in table `blubby`.
    if (id < 1 || id > static_cast<int>(creatures.size())) return nullptr;
    return &creatures[static_cast<size_t>(id - 1)];
}

const SelectBlubbyAlgorithm::Toy* SelectBlubbyAlgorithm::toy(int toyTag) {
    if (!masterRowsRead) readMasterRows();
    // Tags are searched, not used as positions. The first match wins, and callers must handle null
    // for an unknown tag.
    for (const Toy& t : toys) {
        if (t.toyTag == toyTag) return &t;
    }
    return nullptr;
}

const SelectBlubbyAlgorithm::Food* SelectBlubbyAlgorithm::food(int foodTag) {
    if (!masterRowsRead) readMasterRows();
    for (const Food& f : foods) {
        if (f.foodTag == foodTag) return &f;
    }
    return nullptr;
}
