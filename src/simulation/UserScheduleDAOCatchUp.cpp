// The catch-up on return: the plan of the last planning run is played forward to the present.
// The food level is recomputed, every window that has ended turns into gifts and meetings, and
// each place shows the window now in progress.
//
// Every window is paid exactly once, even when two catch-ups follow each other with no planning
// run between them (the process died in the foreground): whenever a place's visitors change, they
// are written to `userField` at once, and the schedule row put on a place is deleted, so neither
// the visitors in `userField` nor a kept row can be paid a second time. All of it is one
// transaction.
//
// A day away makes hundreds of writes. They are bound statements, kept by the transaction, and
// the numbers and lists they write go into the accessors' copies directly, so reading a creature's
// friend points or a place's row after each write costs no reload of its table.
#include "simulation/UserScheduleDAO.h"

#include "base/EnumList.h"
#include "base/MyUtility.h"
#include "data/FoodDAO.h"
#include "data/Transaction.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserFoodDAO.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "simulation/DataManager.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserShellDAO.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPlaces = 14;

long long toLong(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

bool holdsMother(const std::vector<int>& tags) {
    return std::find(tags.begin(), tags.end(), EnumList::kBlubbyMother) != tags.end();
}

void setFoodRest(long long rest) { UserStatusDAO::getInstance()->updateBound({{"food_rest", rest}}, "id", 1); }

void emptyFoodBowl() { setFoodRest(0); }

// Food level: the percentage left of the served food, from the time it was put out.
void recomputeFoodRest(long long now, int foodTag) {
    auto* status = UserStatusDAO::getInstance();
    if (status->intValue("food_rest") == 0) return;   // an empty bowl stays empty
    const long long elapsed = (now - toLong(status->getOneDataById(1, "putting_food_time"))) / 60;
    auto* food = FoodDAO::getInstance();
    const long long empty = toLong(food->valueOf(food->getDataByCondition({"food_tag"}, {std::to_string(foodTag)}),
                                         "food_empty_time"));
    long long rest = empty > 0 ? ((empty - elapsed) * 100) / empty : 0;
    if (rest < 0) rest = 0;
    setFoodRest(rest);
}

// The place's visitors and played flags as they are now in memory, written to its row.
void writeVisitors(int place) {
    const auto& slot = DataManager::getInstance()->fieldData[static_cast<size_t>(place)];
    UserFieldDAO::getInstance()->updateBound({{"blubby_ids", MyUtility::parseVecInt2Str(slot.blubby_ids)},
                                              {"is_played", MyUtility::parseVecInt2Str(slot.is_played)}},
                                             "position_index", place);
}

} // namespace

int UserScheduleDAO::getAndInsertFieldData() {
    const long long now = engine::Clock::now();
    auto* userFood = UserFoodDAO::getInstance();
    const int foodTag = userFood->intOf(userFood->getDataByCondition({"is_put"}, {"1"}), "food_id");
    auto* manager = DataManager::getInstance();
    auto* field = UserFieldDAO::getInstance();
    auto* shells = UserShellDAO::getInstance();
    auto* meetings = UserBlubbyDAO::getInstance();

    const auto fieldBefore = manager->fieldData;   // restored when the catch-up cannot be written
    Transaction catchUp;
    recomputeFoodRest(now, foodTag);

    std::vector<Row> ended;   // past windows, paid after every place is on the terrace
    for (int p = 0; p < kPlaces; ++p) {
        if (now < toLong(field->getOneDataById(p + 1, "scheduler_time"))) {
            manager->copyOneDataDB2Field(p);   // the window shown goes on
            continue;
        }
        const int toyTag = manager->fieldData[static_cast<size_t>(p)].toy_tag;
        if (toyTag == 0) continue;

        shells->getLastFieldDataShell(p);   // the visitors of the window that just ended
        const std::vector<Row> planned =
            getMultiDataByCondition({"position_index", "toy_tag"}, {std::to_string(p), std::to_string(toyTag)});
        manager->initializeBlubbyFieldData(p);
        for (const Row& row : planned) {
            if (toLong(valueOf(row, "end_time")) < now) {
                ended.push_back(row);
                continue;
            }
            // The window in progress becomes the place's visitors.
            auto& slot = manager->fieldData[static_cast<size_t>(p)];
            const std::vector<int> visitors = MyUtility::parseString2VecInt(valueOf(row, "blubby_ids"), ',');
            for (size_t j = 0; j < visitors.size() && j < slot.blubby_ids.size(); ++j) {
                slot.blubby_ids[j] = visitors[j];
                slot.is_played[j] = 0;
            }
            field->resetIsPlayed(p);
            for (int tag : visitors) {
                if (tag != 0) meetings->incrementMeetNum(tag);
            }
            field->updateBound({{"scheduler_time", toLong(valueOf(row, "end_time"))},
                                {"stay_minute", toLong(valueOf(row, "stay_minute_time"))},
                                {"food_tag", foodTag}},
                               "position_index", p);
            if (holdsMother(visitors)) emptyFoodBowl();   // she ends the feeding
            deleteBound("id", toLong(valueOf(row, "id")));
            break;
        }
        writeVisitors(p);
    }

    for (const Row& row : ended) {
        const int stay = intOf(row, "stay_minute_time");
        for (int tag : MyUtility::parseString2VecInt(valueOf(row, "blubby_ids"), ',')) {
            if (tag == 0) continue;
            meetings->incrementMeetNum(tag);
            if (tag == EnumList::kBlubbyMother) {
                shells->insertOnePresentShell(intOf(row, "food_tag"), tag, stay);
                emptyFoodBowl();
            } else {
                shells->insertOnePresentShell(intOf(row, "toy_tag"), tag, stay);
            }
        }
        deleteBound("id", toLong(valueOf(row, "id")));
    }

    const int rc = catchUp.commit();
    if (rc != 0) manager->fieldData = fieldBefore;
    return rc;
}
