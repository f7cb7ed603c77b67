#include "data/ParameterDAO.h"

#include "base/MyUtility.h"
#include "data/GameTables.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

void ParameterDAO::initParam() {
    declare(GameTables::parameter);
    createTable();
}

// ---------------------------------------------------------------------------------------
// the parameter record

namespace {

// The entries of a structured parameter ("a,b|c,d"); a number missing from an entry reads as 0.
std::vector<std::pair<long long, long long>> pairsOf(const std::string& text) {
    std::vector<std::pair<long long, long long>> pairs;
    for (const auto& entry : MyUtility::parseString2VecStr(text, '|')) {
        const auto numbers = MyUtility::parseString2VecInt(entry, ',');
        pairs.emplace_back(numbers.size() > 0 ? numbers[0] : 0, numbers.size() > 1 ? numbers[1] : 0);
    }
    return pairs;
}

// A threshold table ("bound,value|..."): the width of each range and its value.
void readThresholds(const std::string& text, std::vector<int>& widths, std::vector<int>& values) {
    widths.clear();
    values.clear();
    long long previous = 0;
    for (const auto& [bound, value] : pairsOf(text)) {
        widths.push_back(static_cast<int>(bound - previous));
        values.push_back(static_cast<int>(value));
        previous = bound;
    }
}

// A crowding table ("upper,total|..."): each range from the previous upper end (exclusive) to
// this one holds `total` spread evenly, one entry per occupancy. A range that is empty or runs
// backwards adds nothing (it would divide by zero), and the list stops growing at
// kMaxCrowdingEntries, so a downloaded typo can neither crash the game nor exhaust its memory.
std::vector<int> expandCrowding(const std::string& text, long long start) {
    std::vector<int> weights;
    long long previous = start;
    for (const auto& [upper, total] : pairsOf(text)) {
        const long long count = upper - previous;
        previous = upper;
        if (count <= 0) continue;
        const int each = static_cast<int>(total / count);
        for (long long k = 0; k < count && weights.size() < static_cast<size_t>(ParameterDAO::kMaxCrowdingEntries); ++k) {
            weights.push_back(each);
        }
    }
    return weights;
}

} // namespace

void ParameterDAO::forgetFolder() { params = ParamsStruct(); }

void ParameterDAO::setParam() {
    params = ParamsStruct();   // every list rebuilt, never appended to
    const auto& all = cachedRows();
    if (all.empty()) return;
    const Row& row = all.front();

    // Days given, seconds held; a value too large for the seconds is held at the largest.
    const long long days = std::strtol(valueOf(row, "param_push_interval").c_str(), nullptr, 10);
    params.pushInterval = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, days * 86400)));
    params.friendPointMet = intOf(row, "param_friend_point_met");
    params.friendPointFriend = intOf(row, "param_friend_point_friend");
    params.friendPointFavorite = intOf(row, "param_friend_point_favorite");
    params.favoriteToyProb = intOf(row, "param_blubby_favorite_toy_prob");

    params.rareBlubbyProb = MyUtility::parseString2VecInt(valueOf(row, "param_rare_blubby_prob"), ',');
    params.rareShellNum = MyUtility::parseString2VecInt(valueOf(row, "param_rare_shell_num"), ',');
    params.rareGoldShellProb = MyUtility::parseString2VecInt(valueOf(row, "param_rare_goldshell_prob"), ',');

    params.presentShellReview = intOf(row, "param_present_shell_review");
    params.presentShellShare = intOf(row, "param_present_shell_share");
    params.presentShellVideoAd = intOf(row, "param_present_shell_videoad");
    params.intervalVideoAd = intOf(row, "param_interval_videoad");

    // The texts shown to the player, in the order of their columns (GameTables::parameter).
    static constexpr std::string ParamsStruct::*texts[] = {
        &ParamsStruct::recommend_movie_ad_alert_text, &ParamsStruct::complete_movie_ad_alert_text,
        &ParamsStruct::recommend_share_alert_text, &ParamsStruct::recommend_review_alert_text,
        &ParamsStruct::complete_review_alert_text, &ParamsStruct::for_album_tutorial_text1,
        &ParamsStruct::for_album_tutorial_text2, &ParamsStruct::tutorial_senario_text1,
        &ParamsStruct::tutorial_senario_text2, &ParamsStruct::tutorial_senario_text3,
        &ParamsStruct::tutorial_senario_text4, &ParamsStruct::tutorial_senario_text5,
        &ParamsStruct::tutorial_senario_text6, &ParamsStruct::main_tutorial_text1,
        &ParamsStruct::main_tutorial_text2, &ParamsStruct::main_tutorial_text3,
        &ParamsStruct::main_tutorial_text4, &ParamsStruct::main_tutorial_text5,
        &ParamsStruct::main_tutorial_text6, &ParamsStruct::main_tutorial_text7,
        &ParamsStruct::album_tutorial_text1, &ParamsStruct::album_tutorial_text2,
        &ParamsStruct::album_tutorial_text3, &ParamsStruct::album_tutorial_text4,
        &ParamsStruct::album_tutorial_text5, &ParamsStruct::shop_to_feed_alert_text,
        &ParamsStruct::shop_to_put_alert_text, &ParamsStruct::expansion_alert_text, &ParamsStruct::twitter_text,
        &ParamsStruct::change_food_alert_text, &ParamsStruct::remove_toy_in_terrace_alert_text,
        &ParamsStruct::remove_toy_alert_text, &ParamsStruct::food_notification_text,
        &ParamsStruct::login_notification_text,
    };
    static_assert(std::size(texts) == GameTables::parameter.count(TableColumn::ShownText),
                  "one field of the record per shown text of the table");
    size_t next = 0;
    for (const TableColumn& column : GameTables::parameter) {
        if (column.kind == TableColumn::ShownText) params.*texts[next++] = valueOf(row, column.name);
    }

    readThresholds(valueOf(row, "param_shellnum_for_staytime"), params.stayTimeSteps, params.shellNumForStayTime);

    // Food 1 starts one below its first upper end, so its position k stands for (first upper) + k;
    // foods 2 and 3 start at -1, so position k stands for occupancy k.
    const auto food1 = pairsOf(valueOf(row, "param_blubbys_for_food1"));
    params.blubbysForFood1 = expandCrowding(valueOf(row, "param_blubbys_for_food1"), food1.empty() ? 0 : food1[0].first - 1);
    params.blubbysForFood2 = expandCrowding(valueOf(row, "param_blubbys_for_food2"), -1);
    params.blubbysForFood3 = expandCrowding(valueOf(row, "param_blubbys_for_food3"), -1);

    readThresholds(valueOf(row, "param_present_shell_friend_point"), params.friendPointSteps, params.presentShellFriendPoint);
}
