// The planning run made when the app goes to the background: the time until the food is gone is
// cut into visit windows for every place with a toy, and each window's visitors are chosen now.
#include "simulation/DataManager.h"

#include "base/MyUtility.h"
#include "data/Transaction.h"
#include "data/UserStatusDAO.h"
#include "engine/device/Clock.h"
#include "simulation/SelectBlubbyAlgorithm.h"
#include "simulation/UserScheduleDAO.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPlaces = 14;

void storeFoodPushInterval(int minutes) {
    UserStatusDAO::getInstance()->updateBound({{"local_push_interval_food", minutes * 60}}, "id", 1);
}

} // namespace

int DataManager::ExecuteBlubbyAlgorithm() {
    srand48(engine::Clock::microseconds());
    // The whole plan lands together: a process killed half-way leaves the previous plan.
    Transaction planning;
    if (const int rc = copyField2DB(); rc != 0) return rc;
    const std::vector<_fieldStruct> snapshot = fieldData;

    auto* schedule = UserScheduleDAO::getInstance();
    schedule->dropTable();
    schedule->createTable();

    const int minutes = UserStatusDAO::getInstance()->getFoodEmptyMin();
    if (minutes != 0) storeFoodPushInterval(minutes);

    auto* select = SelectBlubbyAlgorithm::getInstance();
    select->resetBlubbyNumVec(minutes);
    select->isMotherSelected = false;
    select->motherEndMinute = 0;

    const std::vector<int> order = MyUtility::getRandomNumVec(kPlaces);
    std::vector<int> plannedBeforeMother;
    for (int place : order) {
        const int toyTag = snapshot[static_cast<size_t>(place)].toy_tag;
        if (toyTag == 0) continue;
        if (select->ExecuteBlubbyAlgorithmByOneToy(toyTag, place, minutes)) {
            select->setIdxMotherAppeared(place);
            break;
        }
        plannedBeforeMother.push_back(place);
    }

    // The mother ends the feeding early: every other place is planned again up to her departure.
    if (select->isMotherSelected) {
        const int motherEnd = select->motherEndMinute;
        if (motherEnd != 0) storeFoodPushInterval(motherEnd);
        for (int place : order) {
            const int toyTag = snapshot[static_cast<size_t>(place)].toy_tag;
            if (place == select->getIdxMotherAppeared() || toyTag == 0) continue;
            // A place planned before the mother came would otherwise keep both plans, two sets of
            // visitors at once, the first running on after the food is gone; only the new one stays.
            for (int planned : plannedBeforeMother) {
                if (planned == place) schedule->deleteData("position_index = " + std::to_string(place));
            }
            select->ExecuteBlubbyAlgorithmByOneToy(toyTag, place, motherEnd);
        }
    }

    select->isMotherSelected = false;
    select->motherEndMinute = 0;
    return planning.commit();   // on failure the file keeps the previous plan; the field data is unchanged
}
