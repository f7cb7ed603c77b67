#include "data/ParameterDAO.h"

#include "base/MyUtility.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

ParameterDAO* ParameterDAO::instance = nullptr;

ParameterDAO* ParameterDAO::getInstance() {
    if (!instance) instance = new ParameterDAO();
    return instance;
}

ParameterDAO::~ParameterDAO() { instance = nullptr; }

void ParameterDAO::initParam() {
    tableName = "parameter";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("param_push_interval"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_friend_point_met"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_friend_point_friend"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_friend_point_favorite"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_blubby_favorite_toy_prob"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_rare_blubby_prob"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_rare_shell_num"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_rare_goldshell_prob"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_shellnum_for_staytime"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_blubbys_for_food1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_blubbys_for_food2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_blubbys_for_food3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_divide_num_for_goldshell"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_review"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_share"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_videoad"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_interval_videoad"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_friend_point"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_recommend_movie_ad_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_complete_movie_ad_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_recommend_share_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_recommend_review_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_complete_review_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_for_album_tutorial_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_for_album_tutorial_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text4"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text5"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text6"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text4"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text5"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text6"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text7"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text4"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text5"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_shop_to_feed_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_shop_to_put_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_expansion_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_twitter_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_change_food_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_remove_toy_in_terrace_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_remove_toy_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_food_notification_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_login_notification_text"); columnTypes.push_back(kTextType);
    createTable();
}

// ---------------------------------------------------------------------------------------
// the parameter record

namespace {

int toInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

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

void ParameterDAO::setParam() {
    params = ParamsStruct();   // every list rebuilt, never appended to
    const auto& all = cachedRows();
    if (all.empty()) return;
    const Row& row = all.front();
    auto value = [&](const char* column) { return valueOf(row, column); };

    // Days given, seconds held; a value too large for the seconds is held at the largest.
    const long long days = std::strtol(value("param_push_interval").c_str(), nullptr, 10);
    params.pushInterval = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, days * 86400)));
    params.friendPointMet = toInt(value("param_friend_point_met"));
    params.friendPointFriend = toInt(value("param_friend_point_friend"));
    params.friendPointFavorite = toInt(value("param_friend_point_favorite"));
    params.favoriteToyProb = toInt(value("param_blubby_favorite_toy_prob"));

    params.rareBlubbyProb = MyUtility::parseString2VecInt(value("param_rare_blubby_prob"), ',');
    params.rareShellNum = MyUtility::parseString2VecInt(value("param_rare_shell_num"), ',');
    params.rareGoldShellProb = MyUtility::parseString2VecInt(value("param_rare_goldshell_prob"), ',');

    params.presentShellReview = toInt(value("param_present_shell_review"));
    params.presentShellShare = toInt(value("param_present_shell_share"));
    params.presentShellVideoAd = toInt(value("param_present_shell_videoad"));
    params.intervalVideoAd = toInt(value("param_interval_videoad"));

    static const std::pair<const char*, std::string ParamsStruct::*> texts[] = {
        {"param_recommend_movie_ad_alert_text", &ParamsStruct::recommend_movie_ad_alert_text},
        {"param_complete_movie_ad_alert_text", &ParamsStruct::complete_movie_ad_alert_text},
        {"param_recommend_share_alert_text", &ParamsStruct::recommend_share_alert_text},
        {"param_recommend_review_alert_text", &ParamsStruct::recommend_review_alert_text},
        {"param_complete_review_alert_text", &ParamsStruct::complete_review_alert_text},
        {"param_for_album_tutorial_text1", &ParamsStruct::for_album_tutorial_text1},
        {"param_for_album_tutorial_text2", &ParamsStruct::for_album_tutorial_text2},
        {"param_tutorial_senario_text1", &ParamsStruct::tutorial_senario_text1},
        {"param_tutorial_senario_text2", &ParamsStruct::tutorial_senario_text2},
        {"param_tutorial_senario_text3", &ParamsStruct::tutorial_senario_text3},
        {"param_tutorial_senario_text4", &ParamsStruct::tutorial_senario_text4},
        {"param_tutorial_senario_text5", &ParamsStruct::tutorial_senario_text5},
        {"param_tutorial_senario_text6", &ParamsStruct::tutorial_senario_text6},
        {"param_main_tutorial_text1", &ParamsStruct::main_tutorial_text1},
        {"param_main_tutorial_text2", &ParamsStruct::main_tutorial_text2},
        {"param_main_tutorial_text3", &ParamsStruct::main_tutorial_text3},
        {"param_main_tutorial_text4", &ParamsStruct::main_tutorial_text4},
        {"param_main_tutorial_text5", &ParamsStruct::main_tutorial_text5},
        {"param_main_tutorial_text6", &ParamsStruct::main_tutorial_text6},
        {"param_main_tutorial_text7", &ParamsStruct::main_tutorial_text7},
        {"param_album_tutorial_text1", &ParamsStruct::album_tutorial_text1},
        {"param_album_tutorial_text2", &ParamsStruct::album_tutorial_text2},
        {"param_album_tutorial_text3", &ParamsStruct::album_tutorial_text3},
        {"param_album_tutorial_text4", &ParamsStruct::album_tutorial_text4},
        {"param_album_tutorial_text5", &ParamsStruct::album_tutorial_text5},
        {"param_shop_to_feed_alert_text", &ParamsStruct::shop_to_feed_alert_text},
        {"param_shop_to_put_alert_text", &ParamsStruct::shop_to_put_alert_text},
        {"param_expansion_alert_text", &ParamsStruct::expansion_alert_text},
        {"param_twitter_text", &ParamsStruct::twitter_text},
        {"param_change_food_alert_text", &ParamsStruct::change_food_alert_text},
        {"param_remove_toy_in_terrace_alert_text", &ParamsStruct::remove_toy_in_terrace_alert_text},
        {"param_remove_toy_alert_text", &ParamsStruct::remove_toy_alert_text},
        {"param_food_notification_text", &ParamsStruct::food_notification_text},
        {"param_login_notification_text", &ParamsStruct::login_notification_text},
    };
    for (const auto& [column, field] : texts) params.*field = value(column);

    readThresholds(value("param_shellnum_for_staytime"), params.stayTimeSteps, params.shellNumForStayTime);

    // Food 1 starts one below its first upper end, so its position k stands for (first upper) + k;
    // foods 2 and 3 start at -1, so position k stands for occupancy k.
    const auto food1 = pairsOf(value("param_blubbys_for_food1"));
    params.blubbysForFood1 = expandCrowding(value("param_blubbys_for_food1"), food1.empty() ? 0 : food1[0].first - 1);
    params.blubbysForFood2 = expandCrowding(value("param_blubbys_for_food2"), -1);
    params.blubbysForFood3 = expandCrowding(value("param_blubbys_for_food3"), -1);

    readThresholds(value("param_present_shell_friend_point"), params.friendPointSteps, params.presentShellFriendPoint);
}
