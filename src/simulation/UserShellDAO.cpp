/*
 * Turns visits into shell gifts and gifts into the player's totals. insertOnePresentShell() works
 * out a gift from the creature's rarity, friend points and stay, and setShell() stores it as a
 * row; getLastFieldDataShell() does so for the visitors named in a place's stored row. Collecting
 * adds the rows to the counters in `userStatus` and removes them within one Transaction. The
 * presents bypass the ledger and go straight to the gold total.
 */
#include "simulation/UserShellDAO.h"

#include "base/EnumList.h"
#include "base/MyUtility.h"
#include "data/BlubbyDAO.h"
#include "data/GameTables.h"
#include "data/ParameterDAO.h"
#include "data/Transaction.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserStatusDAO.h"
#include "simulation/UserFieldDAO.h"

#include <cstdlib>
#include <string>
#include <vector>

void UserShellDAO::initParam() {
    declare(GameTables::userShell);
    createTable();
}

// A table with rows is left alone and counts as success, so waiting gifts survive a restart.
int UserShellDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    return SQLiteDAO::createTable();
}

// --- gifts ------------------------------------------------------------------------------------

namespace {


// Entry i of a parameter list; a list too short for it counts as 0.
int entry(const std::vector<int>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : 0;
}

// The shells of the first threshold piece at or above value.
int shellsFor(const std::vector<int>& widths, const std::vector<int>& shells, int value) {
    // An index outside the shell list falls through entry() and gives 0 shells.
    return entry(shells, MyUtility::getIndexByRandNum(widths, value));
}

void updateStatus(const std::string& assignment) { UserStatusDAO::getInstance()->updateData(assignment, "id=1"); }

} // namespace

void UserShellDAO::insertOnePresentShell(const int& tag, const int& creature, const int& stayMinutes) {
    const auto& params = ParameterDAO::getInstance()->params;
    const int level = toInt(BlubbyDAO::getInstance()->getOneDataById(EnumList::blubbyId(creature), "rare_level"));
    // Rare levels count from 1, list entries from 0. Level 0 would ask for entry -1, which entry()
    // turns into 0.
    const int rareShells = entry(params.rareShellNum, level - 1);

    auto* userBlubby = UserBlubbyDAO::getInstance();
    const Row record = userBlubby->getDataByCondition({"blubby_id"}, {std::to_string(creature)});
    const int friendPoint = userBlubby->intOf(record, "friend_point");
    const int friendShells = shellsFor(params.friendPointSteps, params.presentShellFriendPoint, friendPoint);
    const int stayShells = shellsFor(params.stayTimeSteps, params.shellNumForStayTime, stayMinutes);

    // The plain average of the three parts, remainder dropped: 4, 6 and 5 give 5 normal shells, or
    // 2 if the gift turns to gold below.
    int num = (friendShells + rareShells + stayShells) / 3;
    int type = kNormalShell;
    // The draw is 0 to 99, so the list entry is a percentage: 10 lets 0 to 9 through, and 0 never
    // gives gold.
    if (lrand48() % 100 < entry(params.rareGoldShellProb, level - 1)) {
        type = kGoldShell;
        num = num / 2;
    }
    setShell(creature, num, type, tag);
}

// The values follow the order of `columns`, not that of the parameters. For the mother, `toy_id`
// carries a food tag.
void UserShellDAO::setShell(const int& creature, const int& num, const int& type, const int& tag) {
    static const std::vector<std::string> columns = {"blubby_id", "shell_num", "shell_type", "toy_id"};
    insertBound(columns, {creature, num, type, tag});
}

// Reads the visitors from the `userField` row, so it must run before the catch-up writes the next
// visitors there. No row, or toy tag 0, means no gifts.
void UserShellDAO::getLastFieldDataShell(const int& place) {
    auto* field = UserFieldDAO::getInstance();
    const Row shown = field->getDataByCondition({"position_index"}, {std::to_string(place)});
    if (shown.size() < field->columnNames.size()) return;
    const int toyTag = field->intOf(shown, "toy_tag");
    if (toyTag == 0) return;
    const int stay = field->intOf(shown, "stay_minute");
    for (int tag : MyUtility::parseString2VecInt(field->valueOf(shown, "blubby_ids"), ',')) {
        if (tag == 0) continue;
        // The mother came for the food, not the toy.
        const int visited = tag == EnumList::kBlubbyMother ? UserStatusDAO::getInstance()->intValue("last_food_tag") : toyTag;
        insertOnePresentShell(visited, tag, stay);
    }
}

// --- collecting -------------------------------------------------------------------------------

int UserShellDAO::getOneShell(const int& id) {
    const Row gift = getDataByCondition({"id"}, {std::to_string(id)});
    if (gift.size() < columnNames.size()) return 0;
    const int num = intOf(gift, "shell_num");
    const bool gold = intOf(gift, "shell_type") != kNormalShell;

    // The new total is written as a finished number: 120 shells and a gift of 5 store 125.
    Transaction collect;   // paid and removed together
    if (gold) {
        updateStatus("gold_shell = " + std::to_string(UserStatusDAO::getInstance()->intValue("gold_shell") + num));
    } else {
        updateStatus("normal_shell = " + std::to_string(UserStatusDAO::getInstance()->intValue("normal_shell") + num));
    }
    deleteData("id = " + std::to_string(id));
    return collect.commit();
}

int UserShellDAO::getAllShell() {
    // A copy of the rows, summed before the table goes. Totals of 100 normal and 10 gold with
    // gifts of 5 normal, 2 normal and 4 gold become 107 and 14.
    const std::vector<Row> gifts = cachedRows();
    if (gifts.empty()) return 0;
    int normal = UserStatusDAO::getInstance()->intValue("normal_shell");
    int gold = UserStatusDAO::getInstance()->intValue("gold_shell");
    for (const Row& gift : gifts) {
        const int num = intOf(gift, "shell_num");
        if (intOf(gift, "shell_type") != kNormalShell) gold += num; else normal += num;
    }

    Transaction collect;   // paid and removed together
    updateStatus("normal_shell = " + std::to_string(normal) + ", gold_shell = " + std::to_string(gold));
    dropTable();
    // Must follow the drop: createTable() does nothing while rows are still counted.
    createTable();
    return collect.commit();
}

// --- presents ---------------------------------------------------------------------------------

int UserShellDAO::isGotSharePresentShell() { return UserStatusDAO::getInstance()->intValue("is_shared_today"); }
int UserShellDAO::isGotReviewPresentShell() { return UserStatusDAO::getInstance()->intValue("is_reviewed"); }
int UserShellDAO::isGotShowMoviePresentShell() { return UserStatusDAO::getInstance()->intValue("is_showed_movie"); }

void UserShellDAO::didSharePresentShell() { updateStatus("is_shared_today = 1"); }
void UserShellDAO::didReviewPresentShell() { updateStatus("is_reviewed = 1"); }

// Shells and state 2 go into one update, so they change together. The state is not looked at here:
// call this only while it is 1, as each call pays.
void UserShellDAO::getSharePresentShell() {
    const int present = ParameterDAO::getInstance()->params.presentShellShare;
    updateStatus("gold_shell = " + std::to_string(UserStatusDAO::getInstance()->intValue("gold_shell") + present) + ", is_shared_today = 2");
}

void UserShellDAO::getReviewPresentShell() {
    const int present = ParameterDAO::getInstance()->params.presentShellReview;
    updateStatus("gold_shell = " + std::to_string(UserStatusDAO::getInstance()->intValue("gold_shell") + present) + ", is_reviewed = 2");
}

void UserShellDAO::getShowMoviePresentShell() {
    updateStatus("gold_shell = " + std::to_string(UserStatusDAO::getInstance()->intValue("gold_shell") + kMoviePresentShells) +
                 ", is_showed_movie = 2");
}
