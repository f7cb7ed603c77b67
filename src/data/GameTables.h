/*
 * Describes the database schema as compile-time data: each column array pairs names with kinds,
 * and a TableDefinition binds the array to a table name and an owner. The `all` array gathers
 * pointers to the definitions, and both find() overloads search it by name. The owner steers the
 * master-data checker, which demands rows for a Master table and refuses a document that names a
 * Player table. A definition left out of `all` still compiles, but neither find() nor the
 * checker's loop over the tables sees it.
 */
#pragma once
// Every table of the game database, each written once (TableDefinition.h): the accessors declare
// their table from it in initParam(), the master-data import knows from it which tables a
// document may rebuild, and the master-data server checks documents against it. The tables of a
// player's file are created from these lists once and kept: a column added here alone is not in
// the files already on phones.

#include "data/TableDefinition.h"

namespace GameTables {

// The version text of this build, looked up in the version document.
inline constexpr const char* kAppVersion = "1.0.0";

// The schema version of the tables written here (PRAGMA user_version of a player's file): the
// highest `since` of any table or column. Raising it needs the upgrade step that brings a file
// of the version before to this one (data/UpgradeSteps.cpp).
inline constexpr int kSchemaVersion = 2;

// The normal shells of a new player's first status row (userStatus).
inline constexpr int kNewPlayerNormalShells = 600;

// MasterDAO handles a version entry by position in this list, and its writeVersion() starts at
// index 1, so id has to stay first. MasterDataChecker::checkVersions() demands each column listed
// here, id included, as a string in every entry, so a column added here makes it refuse documents
// written before.
inline constexpr TableColumn masterColumns[] = {
    {"id", TableColumn::Id}, {"version", TableColumn::Text}, {"request_mode", TableColumn::Integer},
    {"force_update_flag", TableColumn::Integer}, {"master_data_version", TableColumn::Text}
};
// The Version owner keeps this table out of both other groups: find("master",
// TableDefinition::Master) is null, and so is the lookup with Player.
inline constexpr TableDefinition master{"master", TableDefinition::Version, masterColumns};

// The validators of the master data document last imported (version 2): what the content
// server called it (ETag, Last-Modified) for the master data version of the version document
// it was fetched under. Written in the import's own transaction; one row, id 1.
inline constexpr TableColumn masterValidatorColumns[] = {
    {"id", TableColumn::Id, 2}, {"master_data_version", TableColumn::Text, 2}, {"etag", TableColumn::Text, 2},
    {"last_modified", TableColumn::Text, 2}
};
// The trailing 2 is the table's own `since`, next to the 2 on each column. It counts towards
// kSchemaVersion, which must not be lower than the highest of them.
inline constexpr TableDefinition masterValidator{"masterValidator", TableDefinition::Version, masterValidatorColumns, 2};

// The names double as the member names of a toy row in the document, so renaming one here makes
// the checker report that column as missing. toy_tag repeats the id as 2000 + id: toy 5 carries
// 2005. price_kind is 0 for normal shells, which the tutorial needs of toy 1.
inline constexpr TableColumn toyColumns[] = {
    {"id", TableColumn::Id}, {"name", TableColumn::Text}, {"description", TableColumn::Text},
    {"file_path", TableColumn::Text}, {"price", TableColumn::Integer}, {"price_kind", TableColumn::Integer},
    {"toy_tag", TableColumn::Integer}, {"size", TableColumn::Integer}, {"thumbnail", TableColumn::Text},
    {"plist_path", TableColumn::Text}, {"put_on_table", TableColumn::Integer},
    {"exist_blubby_num", TableColumn::Integer}
};
// The checker wants at least 28 rows here, with ids running from 1 without gaps.
inline constexpr TableDefinition toy{"toy", TableDefinition::Master, toyColumns};

// max_blubby_num is tied to the parameter row: food n needs the last upper end of
// param_blubbys_for_foodn to reach it. If food 2 has 6, param_blubbys_for_food2 must end at 6 or
// higher. The stay times also set how far param_shellnum_for_staytime has to reach.
inline constexpr TableColumn foodColumns[] = {
    {"id", TableColumn::Id}, {"name", TableColumn::Text}, {"description", TableColumn::Text},
    {"file_path", TableColumn::Text}, {"price", TableColumn::Integer}, {"price_kind", TableColumn::Integer},
    {"inc_friend_point", TableColumn::Integer}, {"food_tag", TableColumn::Integer},
    {"min_blubby_num", TableColumn::Integer}, {"max_blubby_num", TableColumn::Integer},
    {"min_stay_time", TableColumn::Integer}, {"max_stay_time", TableColumn::Integer},
    {"food_empty_time", TableColumn::Integer}
};
// The checker accepts exactly three rows, since the parameter table has one crowding column per
// food.
inline constexpr TableDefinition food{"food", TableDefinition::Master, foodColumns};

// The toy and food conditions and favourites are Text because each holds a comma list of ids such
// as "1,4,7", with a lone "0" for none. condition_for_blubby is Text too: it lists creature and
// friend points alternately, so "3,50" asks for 50 points with creature 3. The start and end times
// are hours from 0 to 23.
inline constexpr TableColumn blubbyColumns[] = {
    {"id", TableColumn::Id}, {"name", TableColumn::Text}, {"description", TableColumn::Text},
    {"file_path", TableColumn::Text}, {"voice_type", TableColumn::Integer},
    {"condition_toy_id", TableColumn::Text}, {"condition_food_id", TableColumn::Text},
    {"condition_for_blubby", TableColumn::Text}, {"condition_start_time", TableColumn::Integer},
    {"condition_end_time", TableColumn::Integer}, {"condition_expansion_level", TableColumn::Integer},
    {"favorite_toy_id", TableColumn::Text}, {"favorite_food_id", TableColumn::Text},
    {"treasure_id", TableColumn::Integer}, {"rare_level", TableColumn::Integer}, {"hint", TableColumn::Text}
};
// Tied to `treasure` in both directions: a creature names its treasure by id, and that treasure
// names the creature by tag. A change to the rows of one table usually needs the matching change
// in the other.
inline constexpr TableDefinition blubby{"blubby", TableDefinition::Master, blubbyColumns};

// The last column is price_type, while toy and food call theirs price_kind. Both document members
// and SQL go by these names, so the two are not interchangeable.
inline constexpr TableColumn expandionColumns[] = {
    {"id", TableColumn::Id}, {"name", TableColumn::Text}, {"description", TableColumn::Text},
    {"file_path", TableColumn::Text}, {"price", TableColumn::Integer}, {"price_type", TableColumn::Integer}
};
// Exactly four rows are accepted, which are the ids 1 to 4 that ExpandionDAO::setExpansionPrice()
// updates.
inline constexpr TableDefinition expandion{"expandion", TableDefinition::Master, expandionColumns};

// blubby_tag holds the creature's tag, not its id, whereas blubby.treasure_id holds a plain
// treasure id.
inline constexpr TableColumn treasureColumns[] = {
    {"id", TableColumn::Id}, {"name", TableColumn::Text}, {"description", TableColumn::Text},
    {"file_path", TableColumn::Text}, {"blubby_tag", TableColumn::Integer}
};
inline constexpr TableDefinition treasure{"treasure", TableDefinition::Master, treasureColumns};

// One row holds all the settings. Text columns carry small tables in two shapes: "60,30,10", one
// number per rarity level, and "0,10|3,40", pairs joined by a bar. ShownText marks wording that
// must not be empty; the checker finds these columns by their kind, so a new one is covered
// without further code. Any column added here must also be in the document, or the import check
// fails.
inline constexpr TableColumn parameterColumns[] = {
    {"id", TableColumn::Id}, {"param_push_interval", TableColumn::Integer},
    {"param_friend_point_met", TableColumn::Integer}, {"param_friend_point_friend", TableColumn::Integer},
    {"param_friend_point_favorite", TableColumn::Integer},
    {"param_blubby_favorite_toy_prob", TableColumn::Integer}, {"param_rare_blubby_prob", TableColumn::Text},
    {"param_rare_shell_num", TableColumn::Text}, {"param_rare_goldshell_prob", TableColumn::Text},
    {"param_shellnum_for_staytime", TableColumn::Text}, {"param_blubbys_for_food1", TableColumn::Text},
    {"param_blubbys_for_food2", TableColumn::Text}, {"param_blubbys_for_food3", TableColumn::Text},
    {"param_divide_num_for_goldshell", TableColumn::Integer},
    {"param_present_shell_review", TableColumn::Integer}, {"param_present_shell_share", TableColumn::Integer},
    {"param_present_shell_videoad", TableColumn::Integer}, {"param_interval_videoad", TableColumn::Integer},
    {"param_present_shell_friend_point", TableColumn::Text},
    {"param_recommend_movie_ad_alert_text", TableColumn::ShownText},
    {"param_complete_movie_ad_alert_text", TableColumn::ShownText},
    {"param_recommend_share_alert_text", TableColumn::ShownText},
    {"param_recommend_review_alert_text", TableColumn::ShownText},
    {"param_complete_review_alert_text", TableColumn::ShownText},
    {"param_for_album_tutorial_text1", TableColumn::ShownText},
    {"param_for_album_tutorial_text2", TableColumn::ShownText},
    {"param_tutorial_senario_text1", TableColumn::ShownText},
    {"param_tutorial_senario_text2", TableColumn::ShownText},
    {"param_tutorial_senario_text3", TableColumn::ShownText},
    {"param_tutorial_senario_text4", TableColumn::ShownText},
    {"param_tutorial_senario_text5", TableColumn::ShownText},
    {"param_tutorial_senario_text6", TableColumn::ShownText},
    {"param_main_tutorial_text1", TableColumn::ShownText},
    {"param_main_tutorial_text2", TableColumn::ShownText},
    {"param_main_tutorial_text3", TableColumn::ShownText},
    {"param_main_tutorial_text4", TableColumn::ShownText},
    {"param_main_tutorial_text5", TableColumn::ShownText},
    {"param_main_tutorial_text6", TableColumn::ShownText},
    {"param_main_tutorial_text7", TableColumn::ShownText},
    {"param_album_tutorial_text1", TableColumn::ShownText},
    {"param_album_tutorial_text2", TableColumn::ShownText},
    {"param_album_tutorial_text3", TableColumn::ShownText},
    {"param_album_tutorial_text4", TableColumn::ShownText},
    {"param_album_tutorial_text5", TableColumn::ShownText},
    {"param_shop_to_feed_alert_text", TableColumn::ShownText},
    {"param_shop_to_put_alert_text", TableColumn::ShownText},
    {"param_expansion_alert_text", TableColumn::ShownText}, {"param_twitter_text", TableColumn::ShownText},
    {"param_change_food_alert_text", TableColumn::ShownText},
    {"param_remove_toy_in_terrace_alert_text", TableColumn::ShownText},
    {"param_remove_toy_alert_text", TableColumn::ShownText},
    {"param_food_notification_text", TableColumn::ShownText},
    {"param_login_notification_text", TableColumn::ShownText}
};
// Last of the Master tables in `all`, although its row sets limits for the others. That order does
// no harm, because the checker loads all the tables before it looks at this row.
inline constexpr TableDefinition parameter{"parameter", TableDefinition::Master, parameterColumns};

// For this and the other Player lists, a column added later needs its own `since`, a higher
// kSchemaVersion and an upgrade step, because the list alone shapes only newly created tables.
inline constexpr TableColumn userSettingColumns[] = {
    {"id", TableColumn::Id}, {"user_name", TableColumn::Text}, {"se_mode", TableColumn::Integer},
    {"bgm_mode", TableColumn::Integer}, {"push_mode", TableColumn::Integer}
};
// The Player owner means that a master data document naming this table is refused as a whole, not
// just passed over.
inline constexpr TableDefinition userSetting{"userSetting", TableDefinition::Player, userSettingColumns};

inline constexpr TableColumn userToyColumns[] = {
    {"id", TableColumn::Id}, {"toy_id", TableColumn::Integer}
};
inline constexpr TableDefinition userToy{"userToy", TableDefinition::Player, userToyColumns};

inline constexpr TableColumn userFoodColumns[] = {
    {"id", TableColumn::Id}, {"food_id", TableColumn::Integer}, {"have_num", TableColumn::Integer},
    {"is_put", TableColumn::Integer}
};
inline constexpr TableDefinition userFood{"userFood", TableDefinition::Player, userFoodColumns};

inline constexpr TableColumn userBlubbyColumns[] = {
    {"id", TableColumn::Id}, {"blubby_id", TableColumn::Integer}, {"meet_num", TableColumn::Integer},
    {"day_play_num", TableColumn::Integer}, {"friend_point", TableColumn::Integer},
    {"is_user_show", TableColumn::Integer}
};
inline constexpr TableDefinition userBlubby{"userBlubby", TableDefinition::Player, userBlubbyColumns};

// file_path is Text and sequence is Integer, so a query can order by sequence numerically.
inline constexpr TableColumn userPhotoColumns[] = {
    {"id", TableColumn::Id}, {"blubby_id", TableColumn::Integer}, {"file_path", TableColumn::Text},
    {"is_best", TableColumn::Integer}, {"sequence", TableColumn::Integer}
};
inline constexpr TableDefinition userPhoto{"userPhoto", TableDefinition::Player, userPhotoColumns};

// Time columns differ in kind: last_visit_time and putting_food_time are Text, while
// last_visit_date and last_show_movie_time are Integer. Code that reads or compares them has to go
// by the column. normal_shell starts at kNewPlayerNormalShells, which is also the highest price
// the checker allows for toy 1.
inline constexpr TableColumn userStatusColumns[] = {
    {"id", TableColumn::Id}, {"normal_shell", TableColumn::Integer}, {"gold_shell", TableColumn::Integer},
    {"food_rest", TableColumn::Integer}, {"last_visit_time", TableColumn::Text},
    {"last_visit_date", TableColumn::Integer}, {"putting_food_time", TableColumn::Text},
    {"last_food_tag", TableColumn::Integer}, {"expansion_level", TableColumn::Integer},
    {"tutorial_flag", TableColumn::Integer}, {"is_shared_today", TableColumn::Integer},
    {"is_reviewed", TableColumn::Integer}, {"is_reviewed_after_play", TableColumn::Integer},
    {"is_showed_movie", TableColumn::Integer}, {"last_show_movie_time", TableColumn::Integer},
    {"local_push_interval_food", TableColumn::Text}
};
inline constexpr TableDefinition userStatus{"userStatus", TableDefinition::Player, userStatusColumns};

inline constexpr TableColumn userShellColumns[] = {
    {"id", TableColumn::Id}, {"blubby_id", TableColumn::Integer}, {"shell_num", TableColumn::Integer},
    {"shell_type", TableColumn::Integer}, {"toy_id", TableColumn::Integer}
};
inline constexpr TableDefinition userShell{"userShell", TableDefinition::Player, userShellColumns};

// blubby_ids is Text here and in userSchedule, unlike the Integer blubby_id of the other player
// tables. The stay is called stay_minute here.
inline constexpr TableColumn userFieldColumns[] = {
    {"id", TableColumn::Id}, {"position_index", TableColumn::Integer}, {"blubby_ids", TableColumn::Text},
    {"is_played", TableColumn::Integer}, {"toy_tag", TableColumn::Integer},
    {"scheduler_time", TableColumn::Text}, {"stay_minute", TableColumn::Integer},
    {"food_tag", TableColumn::Integer}
};
inline constexpr TableDefinition userField{"userField", TableDefinition::Player, userFieldColumns};

// Close to userField but not the same: the stay is stay_minute_time and the time column is
// end_time, so SQL written for one table does not fit the other.
inline constexpr TableColumn userScheduleColumns[] = {
    {"id", TableColumn::Id}, {"position_index", TableColumn::Integer}, {"blubby_ids", TableColumn::Text},
    {"toy_tag", TableColumn::Integer}, {"food_tag", TableColumn::Integer},
    {"stay_minute_time", TableColumn::Integer}, {"end_time", TableColumn::Text}
};
inline constexpr TableDefinition userSchedule{"userSchedule", TableDefinition::Player, userScheduleColumns};

inline constexpr TableColumn userTreasureColumns[] = {
    {"id", TableColumn::Id}, {"treasure_id", TableColumn::Integer}, {"is_get", TableColumn::Integer}
};
inline constexpr TableDefinition userTreasure{"userTreasure", TableDefinition::Player, userTreasureColumns};

// Every table, in the order the store creates them at start-up.
inline constexpr const TableDefinition* all[] = {&master, &masterValidator, &toy, &food, &blubby, &expandion, &treasure, &parameter, &userSetting, &userToy, &userFood, &userBlubby, &userPhoto, &userStatus, &userShell, &userField, &userSchedule, &userTreasure};

// The table of that name, or null.
inline const TableDefinition* find(const char* name) {
    // A linear search that returns the first match; the names in `all` are distinct, so their
    // order does not affect the result.
    for (const TableDefinition* table : all) {
        if (table->is(name)) return table;
    }
    // An unknown name is an ordinary outcome, since the checker passes in whatever keys a document
    // has. Callers must test for null.
    return nullptr;
}

// The table of that name when it has that owner, or null.
inline const TableDefinition* find(const char* name, TableDefinition::Owner owner) {
    const TableDefinition* table = find(name);
    // The null test comes first because the plain find() may have found nothing. An unknown name
    // and a wrong owner give the same answer: find("userToy", TableDefinition::Master) is null
    // although the table exists.
    return table && table->owner == owner ? table : nullptr;
}

} // namespace GameTables
