/*
 * Decides whether a downloaded JSON document may be used, and turns an accepted master data
 * document into rows of text in column order. The text is parsed, then goes either to the version
 * check or to a MasterCheck, which loads the master tables, tests their shape, and only then tests
 * values and the links between tables. Messages collect in one Result, so a single pass can report
 * many problems. The parameter row has to be checked before the content tables, because it sets
 * the friend-point and rarity limits they are measured against.
 */
#include "data/MasterDataChecker.h"

#include "base/EnumList.h"
#include "data/GameTables.h"

#include <picojson.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// --- what the game imports ------------------------------------------------------------------

// The tables as the game declares them (data/GameTables.h): the master tables a document must
// hold, the player's tables a document must not name, and the columns of a version entry.
using Table = TableDefinition;
using Column = TableColumn;

// Built on the first call and kept for the process. The order is that of GameTables::all, so
// messages about missing or misshapen tables follow it too.
const std::vector<const Table*>& masterTables() {
    static const std::vector<const Table*> tables = [] {
        std::vector<const Table*> found;
        for (const Table* table : GameTables::all) {
            if (table->owner == Table::Master) found.push_back(table);
        }
        return found;
    }();
    return tables;
}

using GameTables::kAppVersion;

// Content the game's code names by number: the special creatures and pairs, the shop's toys, the
// three foods and the four expansion levels.
const std::vector<int> kNamedCreatures = {9, 12, 18, 20, 24, 26, 29, 30, 31};
// A lower limit: more toys are accepted, fewer are not.
const int kNamedToys = 28;
// An exact count, unlike the toys.
const int kFoods = 3;
// Used twice: as the exact number of `expandion` rows and as the highest condition_expansion_level
// a creature may ask for.
const int kExpansions = 4;
// The upper limit of a toy's exist_blubby_num.
const int kSlotsPerPlace = 5;
// The first-run tutorial buys toy 1 out of a new player's normal shells
// (GameTables::kNewPlayerNormalShells), puts it on a normal place with creature 1 on it and
// serves food 1.
using GameTables::kNewPlayerNormalShells;
// A food table expands to one entry per occupancy; far more than the terrace can hold is a typo.
const long long kMaxFoodTableEntries = 4096;

// --- the ranges the code that reads a value can hold (server/masterdata/README.md) -----------

// Every whole number is read into an int.
const long long kIntMin = INT_MIN;
// The limits below divide this and round down, so multiplying back still fits an int: 2147483647 /
// 86400 gives 24855 days, and 24855 * 86400 is 2147472000. One day more would overflow.
const long long kIntMax = INT_MAX;
// The notification interval is given in days and held in seconds.
const long long kMaxPushDays = kIntMax / 86400;
// A creature's friend points plus one gain (met, or stroked at a food) are added in an int.
const long long kMaxFriendPoints = kIntMax / 2;
// A gift is the mean of three shell counts (rarity, friend points, stay) added in an int.
const long long kMaxGiftShells = kIntMax / 3;
// The minutes a serving lasts times the food level's percent, and the food's seconds, are ints.
const long long kMaxFoodMinutes = kIntMax / 100;
// A stay's seconds are an int.
const long long kMaxStayMinutes = kIntMax / 60;

// --- small helpers ------------------------------------------------------------------------

// A decimal whole number ("-" allowed, no blanks), within 64 bits.
bool parseNumber(const std::string& text, long long& value) {
    // The digits are tested by hand because strtoll alone would accept leading blanks, a plus sign
    // and trailing text. So "12a", "+5" and a lone "-" are refused, while "-3" and "007" pass.
    if (text.empty()) return false;
    const size_t digitsFrom = (text[0] == '-') ? 1 : 0;
    if (digitsFrom == text.size()) return false;
    for (size_t k = digitsFrom; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
    }
    // strtoll reports an out-of-range value only through errno and does not clear it on success,
    // so an older error would otherwise make a good number fail. On overflow `value` holds the
    // clamped limit and must not be used.
    errno = 0;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return errno == 0;
}

// A separate step from parseNumber(), so that the caller can tell "not a number" from "too large".
bool isInt(long long value) { return value >= kIntMin && value <= kIntMax; }

// "1,2,3" as whole numbers an int holds; false when a piece is not one or the list is empty.
bool parseList(const std::string& text, char separator, std::vector<long long>& out) {
    out.clear();
    // getline() yields no empty piece after a final separator, so "1,2," would pass as two numbers
    // without this test. An empty piece elsewhere, as in "1,,2", fails in parseNumber().
    if (text.empty() || text.back() == separator) return false;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) {
        long long v = 0;
        if (!parseNumber(piece, v) || !isInt(v)) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// "a,b|c,d" as pairs.
bool parsePairs(const std::string& text, std::vector<std::pair<long long, long long>>& out) {
    out.clear();
    // The same guard for a trailing bar. A bar at the start or two in a row give an empty entry,
    // which parseList() refuses.
    if (text.empty() || text.back() == '|') return false;
    std::string entry;
    std::istringstream in(text);
    while (std::getline(in, entry, '|')) {
        std::vector<long long> numbers;
        // Each entry must have exactly two numbers: "0,5|3,10" gives (0,5) and (3,10), while
        // "0,5|3" fails. On failure `out` may already hold the earlier pairs, so callers use it
        // only after true.
        if (!parseList(entry, ',', numbers) || numbers.size() != 2) return false;
        out.emplace_back(numbers[0], numbers[1]);
    }
    return !out.empty();
}

// Resource names come from downloaded data and must stay inside the resource roots.
bool isSafeResourceName(const std::string& name) {
    // Refuses an empty name and a path from the root in either slash style. The next test also
    // stops drive letters and schemes, which need a colon.
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find(':') != std::string::npos || name.find('\\') != std::string::npos) return false;
    std::istringstream in(name);
    std::string part;
    // Only a whole path part equal to ".." is refused: "a/../b" fails, while "a..b/c" is an
    // ordinary name.
    while (std::getline(in, part, '/')) {
        if (part == "..") return false;
    }
    return true;
}

std::string text(long long value) { return std::to_string(value); }

// One row by column name.
using Fields = std::map<std::string, std::string>;

// Checks one document per object: rows_, rareLevels_ and favorite_ fill up during run() and are
// not reset, so a second run() would mix the rows of two documents.
class MasterCheck {
public:
    // Keeps a reference and a pointer, not copies, so both must outlive run(). A null `stored`
    // means that every master table has to be in the document itself.
    MasterCheck(MasterDataChecker::Result& result, const MasterDataChecker::Tables* stored)
        : result_(result), stored_(stored) {}

    void run(const picojson::value& document) {
        if (!document.is<picojson::object>()) return error("the document is not a JSON object");
        const auto& object = document.get<picojson::object>();
        for (const auto& [key, value] : object) {
            // A player table is an error because it stands for the player's own progress. Any
            // other key that is not a master table draws only a warning; that includes the
            // Version-owned tables, for which the lookup with Master gives null.
            if (GameTables::find(key.c_str(), Table::Player)) {
                error("\"" + key + "\" is a player table; the game refuses a document that names it");
            } else if (!GameTables::find(key.c_str(), Table::Master)) {
                warning("\"" + key + "\" names no master table; the game passes over it");
            }
        }
        // After this loop each master table has rows, or an error was recorded. The checks below
        // rely on that: exists() uses rows_.at(), which would throw for a table that was not
        // loaded.
        for (const Table* table : masterTables()) {
            auto it = object.find(table->name);
            if (it != object.end()) {
                readTable(*table, it->second);
            } else if (!takeStored(*table)) {
                error(std::string("table \"") + table->name + "\" is missing");
            }
        }
        if (!result_.ok()) return;  // what the rows say is checked on rows of the right shape only

        // Has to come first, since it sets favorite_ and rareLevels_. The checks after it read
        // them and leave out a comparison while the limit is 0.
        checkParameter();
        checkToys();
        checkFoods();
        checkExpansions();
        checkCreatures();
        checkTreasures();
        checkTutorialContent();
        if (!result_.ok()) return;

        for (const Table* table : masterTables()) {
            // Stored rows were loaded only so that links between tables could be followed. They
            // are not handed back, so the result names just the tables the document brings.
            if (!object.count(table->name)) continue;
            auto& rows = result_.tables[table->name];
            for (const Fields& fields : rows_[table->name]) {
                Row row;
                // Walks the declared columns instead of the map, whose order is alphabetical, so
                // each Row comes out in table order. takeStored() expects that order in the rows
                // it is given.
                for (const Column& column : *table) row.push_back(fields.at(column.name));
                rows.push_back(std::move(row));
            }
        }
    }

private:
    // Records and carries on, so the caller decides whether to stop. As it returns void, a check
    // can write `return error(...)` to report and leave in one statement.
    void error(const std::string& message) { result_.errors.push_back(message); }
    void warning(const std::string& message) { result_.warnings.push_back(message); }

    std::string where(const std::string& table, const Fields& row) const { return table + " id " + row.at("id"); }

    // The stored rows of a table the document leaves out, when there are any.
    bool takeStored(const Table& table) {
        if (!stored_) return false;
        auto found = stored_->find(table.name);
        if (found == stored_->end() || found->second.empty()) return false;
        auto& rows = rows_[table.name];
        for (const Row& stored : found->second) {
            // A row of another width cannot be matched to the columns by position, so the table
            // counts as missing. Rows already copied stay in rows_, but the error from run() ends
            // the check before they are read.
            if (stored.size() != table.size()) return false;
            Fields fields;
            for (size_t c = 0; c < table.size(); ++c) fields[table.columns[c].name] = stored[c];
            rows.push_back(std::move(fields));
        }
        return true;
    }

    void readTable(const Table& table, const picojson::value& value) {
        const std::string name = table.name;
        if (!value.is<picojson::array>()) return error(name + ": not an array of rows");
        const auto& elements = value.get<picojson::array>();
        // An empty array is an error even when stored rows exist; only a table left out of the
        // document falls back on them.
        if (elements.empty()) return error(name + ": no rows; the game cannot play without them");
        auto& rows = rows_[name];
        long long position = 0;
        for (const auto& element : elements) {
            // Tables are read by position (row id n at place n - 1), so ids run 1, 2, 3 ...
            const std::string at = name + " row " + text(++position);
            if (!element.is<picojson::object>()) {
                error(at + ": not an object");
                // The position has already been counted, so later rows keep their true number in
                // messages and in the id comparison.
                continue;
            }
            const auto& object = element.get<picojson::object>();
            Fields row;
            bool complete = true;
            for (const auto& column : table) {
                auto it = object.find(column.name);
                if (it == object.end()) {
                    error(at + ": column \"" + column.name + "\" is missing");
                    complete = false;
                    // Goes on to the next column, so one pass reports every bad column of the row.
                    // The cleared flag then keeps the row out of rows_.
                    continue;
                }
                // Numbers must be written as JSON strings too: "price": "100" passes, while
                // "price": 100 is an error.
                if (!it->second.is<std::string>()) {
                    error(at + ": column \"" + column.name + "\" is not a string");
                    complete = false;
                    continue;
                }
                const std::string& value = it->second.get<std::string>();
                long long number = 0;
                if (column.isInteger() && !parseNumber(value, number)) {
                    error(at + ": column \"" + column.name + "\" holds \"" + value + "\", not a whole number");
                    complete = false;
                } else if (column.isInteger() && !isInt(number)) {
                    error(at + ": column \"" + column.name + "\" holds " + value + ", beyond the whole numbers the game keeps (" +
                          text(kIntMin) + " to " + text(kIntMax) + ")");
                    complete = false;
                }
                row[column.name] = value;
            }
            for (const auto& member : object) {
                bool known = std::any_of(table.begin(), table.end(),
                                         [&](const Column& c) { return member.first == c.name; });
                if (!known) warning(at + ": member \"" + member.first + "\" is not a column; the game ignores it");
            }
            if (!complete) continue;
            // Lets the later checks find id n at index n - 1. A row with the wrong id is still
            // kept, but its error stops run() before anything looks it up that way.
            if (num(row, "id") != position) {
                error(at + ": id is " + row["id"] + ", expected " + text(position) + " (ids run 1, 2, 3 ... without gaps)");
            }
            rows.push_back(row);
        }
    }

    // Does no error checking of its own: for rows from the document, readTable() has shown that
    // Integer columns hold a number within an int. A column name that is not in the table makes
    // at() throw.
    long long num(const Fields& row, const char* column) const {
        return std::strtoll(row.at(column).c_str(), nullptr, 10);
    }

    // Both ends are allowed. The return value lets a caller skip checks that build on this number,
    // so that one bad value does not cause a string of follow-up errors.
    bool requireRange(const std::string& at, const Fields& row, const char* column, long long low, long long high) {
        const long long v = num(row, column);
        if (v >= low && v <= high) return true;
        error(at + ": " + column + " is " + row.at(column) + ", expected " + text(low) + " to " + text(high));
        return false;
    }

    void requireText(const std::string& at, const Fields& row, const char* column) {
        if (row.at(column).empty()) error(at + ": " + column + " is empty");
    }

    void requireResource(const std::string& at, const Fields& row, const char* column) {
        if (!isSafeResourceName(row.at(column))) {
            error(at + ": " + column + " \"" + row.at(column) +
                  "\" is not a resource name (empty, absolute, with \"..\", \"\\\" or a scheme)");
        }
    }

    // A comparison with the row count is enough because ids have no gaps: with 28 toys, 28 exists
    // while 0 and 29 do not.
    bool exists(const std::string& table, long long id) const {
        return id >= 1 && id <= static_cast<long long>(rows_.at(table).size());
    }

    // A list of ids of `table`, or the single 0 meaning none.
    void requireIdList(const std::string& at, const Fields& row, const char* column, const std::string& table) {
        std::vector<long long> ids;
        if (!parseList(row.at(column), ',', ids)) {
            return error(at + ": " + column + " \"" + row.at(column) + "\" is not a list of numbers");
        }
        // Zero means none only when it stands alone. In "0,3" it is looked up like any other id
        // and reported, because no row has id 0.
        if (ids.size() == 1 && ids[0] == 0) return;
        for (long long id : ids) {
            if (!exists(table, id)) error(at + ": " + column + " names " + table + " " + text(id) + ", which does not exist");
        }
    }

    // --- the parameter row: read first, the other tables' limits depend on it ----------------

    void checkParameter() {
        const auto& rows = rows_["parameter"];
        // Leaving here keeps favorite_ and rareLevels_ at 0, so the content checks skip the
        // comparisons that need them.
        if (rows.size() != 1) return error("parameter: needs exactly one row, id 1");
        const Fields& p = rows[0];
        const std::string at = "parameter";
        requireRange(at, p, "param_push_interval", 1, kMaxPushDays);
        if (requireRange(at, p, "param_friend_point_favorite", 1, kMaxFriendPoints)) {
            // Stored only when it is in range, as it becomes the ceiling for other friend-point
            // values. With 200 here, the met and friend values may each be 0 to 200.
            favorite_ = num(p, "param_friend_point_favorite");
            requireRange(at, p, "param_friend_point_met", 0, favorite_);
            requireRange(at, p, "param_friend_point_friend", 0, favorite_);
        }
        requireRange(at, p, "param_blubby_favorite_toy_prob", 0, 100);
        requireRange(at, p, "param_present_shell_review", 0, kIntMax);
        requireRange(at, p, "param_present_shell_share", 0, kIntMax);
        requireRange(at, p, "param_present_shell_videoad", 0, kIntMax);
        requireRange(at, p, "param_interval_videoad", 0, kIntMax);

        // One entry per rarity level: the level's weight in a draw of 1 to 100, its shells and its
        // percent chance of gold.
        const struct {
            const char* column;
            long long high;
        } rarities[] = {{"param_rare_blubby_prob", 100}, {"param_rare_shell_num", kMaxGiftShells},
                        {"param_rare_goldshell_prob", 100}};
        bool rarityUsable = true;
        for (const auto& [column, high] : rarities) {
            std::vector<long long> values;
            if (!parseList(p.at(column), ',', values)) {
                error(at + " " + column + ": \"" + p.at(column) + "\" is not a list of numbers");
                rarityUsable = false;
                continue;
            }
            for (long long v : values) {
                // Reports the first value out of range and leaves the rest of that list. The list
                // still counts towards rareLevels_, since its length is usable.
                if (v < 0 || v > high) {
                    error(at + " " + column + ": " + text(v) + " is outside 0 to " + text(high));
                    break;
                }
            }
            // Keeps the shortest length, because a level needs an entry in all three lists:
            // lengths 4, 3 and 4 allow levels 1 to 3. A parsed list is never empty, so 0 can only
            // mean that no list was counted yet.
            rareLevels_ = rareLevels_ == 0 ? values.size() : std::min(rareLevels_, values.size());
        }
        // One unreadable list makes the whole number of levels unknown, even if the other two were
        // counted.
        if (!rarityUsable) rareLevels_ = 0;

        // The longest stay a gift can name: a window is at most max(max_stay_time - 1, 2 * min_stay_time - 1).
        // A stay out of its range is the food's error alone.
        long long longestStay = 0;
        for (const auto& food : rows_["food"]) {
            for (const auto& [column, factor] : {std::pair{"max_stay_time", 1}, std::pair{"min_stay_time", 2}}) {
                const long long minutes = num(food, column);
                // Skipping a stay above the limit keeps the product within range and avoids a
                // second error for it. With a minimum of 40 and a maximum of 60, the candidates
                // are 60 and 80, so the threshold table has to reach 80.
                if (minutes <= kMaxStayMinutes) longestStay = std::max(longestStay, factor * minutes);
            }
        }
        requireThresholds(p, "param_shellnum_for_staytime", longestStay, "the longest stay");
        // Without a valid ceiling there is nothing for the table to cover, and the bad parameter
        // has its error already.
        if (favorite_ > 0) {
            requireThresholds(p, "param_present_shell_friend_point", favorite_,
                              "param_friend_point_favorite, the most friend points a creature can have");
        }

        // Position k of the first table stands for (first bound) + k while the crowding draw reads
        // entry j as occupancy j: the two agree only when the first bound is 0.
        std::vector<std::pair<long long, long long>> food1;
        // A text that does not parse is passed over here, because requireFoodTable() reports it
        // below. A successful parse guarantees at least one pair, so food1[0] exists.
        if (parsePairs(p.at("param_blubbys_for_food1"), food1) && food1[0].first != 0) {
            error(at + " param_blubbys_for_food1: the first bound must be 0 (entry j is the weight of occupancy j)");
        }
        const char* tables[] = {"param_blubbys_for_food1", "param_blubbys_for_food2", "param_blubbys_for_food3"};
        const auto& foods = rows_["food"];
        for (size_t i = 0; i < 3; ++i) {
            // Tables and foods are matched by position, the first table with food id 1. A food
            // that is not there counts as 0, so its table is still checked for shape while
            // checkFoods() reports the wrong count.
            const long long maxBlubbies = i < foods.size() ? num(foods[i], "max_blubby_num") : 0;
            requireFoodTable(p, tables[i], -1, maxBlubbies);
        }

        // Goes by the declared kind, so the list of texts is kept in one place, the column table.
        for (const Column& column : GameTables::parameter) {
            if (column.kind == Column::ShownText && p.at(column.name).empty()) {
                error(at + " " + column.name + ": the text is empty");
            }
        }
    }

    // A threshold table ("bound,shells|bound,shells"): bounds strictly ascending, the last at or
    // above `cover`, which is the largest value the game looks up in it.
    void requireThresholds(const Fields& row, const char* column, long long cover, const std::string& coverWhat) {
        std::vector<std::pair<long long, long long>> pairs;
        const std::string at = std::string("parameter ") + column;
        if (!parsePairs(row.at(column), pairs)) {
            return error(at + ": \"" + row.at(column) + "\" is not a list of \"bound,value\" entries joined by \"|\"");
        }
        long long previous = 0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            // The first bound has nothing before it and may be 0; each later one must be greater,
            // so equal bounds are errors too. "30,5|60,10" passes, "30,5|30,10" does not.
            if (i > 0 && pairs[i].first <= previous) error(at + ": bounds must ascend (" + row.at(column) + ")");
            if (i == 0 && pairs[i].first < 0) error(at + ": the first bound is negative");
            if (pairs[i].second < 0 || pairs[i].second > kMaxGiftShells) {
                error(at + ": a shell count of " + text(pairs[i].second) + " is outside 0 to " + text(kMaxGiftShells));
            }
            previous = pairs[i].first;
        }
        // A value above the last bound would find no entry. If the longest stay is 80,
        // "30,5|60,10" fails, and adding "|90,20" repairs it.
        if (pairs.back().first < cover) {
            error(at + ": the last bound " + text(pairs.back().first) + " is below " + coverWhat + " (" + text(cover) + ")");
        }
    }

    // A crowding table ("upper,total|upper,total"): upper ends strictly ascending from the start
    // value, so every range is at least one occupancy wide, reaching the food's max_blubby_num.
    void requireFoodTable(const Fields& row, const char* column, long long start, long long maxBlubbies) {
        std::vector<std::pair<long long, long long>> pairs;
        const std::string at = std::string("parameter ") + column;
        if (!parsePairs(row.at(column), pairs)) {
            return error(at + ": \"" + row.at(column) + "\" is not a list of \"upper,total\" entries joined by \"|\"");
        }
        // Starting from -1 lets the first upper end be 0. In "0,10|3,40|6,100" the ranges are
        // occupancy 0, 1 to 3 and 4 to 6, enough for a food with max_blubby_num 6 but not 7.
        long long previous = start;
        for (const auto& [upper, total] : pairs) {
            if (upper <= previous) error(at + ": upper ends must ascend from " + text(start) + " (" + row.at(column) + ")");
            if (total < 0) error(at + ": a total is negative");
            previous = upper;
        }
        if (pairs.back().first < maxBlubbies) {
            error(at + ": the last upper end " + text(pairs.back().first) + " is below the food's max_blubby_num " +
                  text(maxBlubbies));
        }
        // The last upper end minus the start is the number of occupancies: 6 - (-1) is 7, for 0 to
        // 6. Bounds fit an int and the arithmetic is 64-bit, so the subtraction cannot overflow.
        if (pairs.back().first - start > kMaxFoodTableEntries) {
            error(at + ": expands to more than " + text(kMaxFoodTableEntries) + " entries");
        }
    }

    // --- the content tables -----------------------------------------------------------------

    void checkToys() {
        const auto& toys = rows_["toy"];
        if (static_cast<int>(toys.size()) < kNamedToys) {
            error("toy: " + text(static_cast<long long>(toys.size())) + " toys, the game names toys up to " +
                  text(EnumList::toyTag(kNamedToys)));
        }
        for (const auto& row : toys) {
            const std::string at = where("toy", row);
            // The tag is worked out from the id by the same EnumList function the message
            // describes, so toy 7 must carry 2007.
            if (num(row, "toy_tag") != EnumList::toyTag(static_cast<int>(num(row, "id")))) error(at + ": toy_tag must be 2000 + id");
            requireRange(at, row, "size", 1, 2);
            requireRange(at, row, "price", 0, kIntMax);
            requireRange(at, row, "price_kind", 0, 1);
            requireRange(at, row, "put_on_table", 0, 1);
            requireRange(at, row, "exist_blubby_num", 1, kSlotsPerPlace);
            requireText(at, row, "name");
            requireText(at, row, "description");
            requireResource(at, row, "file_path");
            requireResource(at, row, "thumbnail");
            requireResource(at, row, "plist_path");
            const std::string& plist = row.at("plist_path");
            // The folder part is needed on top of the resource-name rule: "toys/a.plist" passes,
            // "a.plist" does not. The first character is read only after a slash was found, so an
            // empty path is not indexed.
            if (plist.find('/') == std::string::npos || plist[0] == '/') {
                error(at + ": plist_path \"" + plist + "\" needs a folder before its first \"/\" (the creatures' textures)");
            }
        }
    }

    void checkFoods() {
        const auto& foods = rows_["food"];
        if (static_cast<int>(foods.size()) != kFoods) {
            error("food: " + text(static_cast<long long>(foods.size())) + " foods, the game has exactly " + text(kFoods));
        }
        for (const auto& row : foods) {
            const std::string at = where("food", row);
            if (num(row, "food_tag") != EnumList::foodTag(static_cast<int>(num(row, "id")))) error(at + ": food_tag must be 3000 + id");
            requireRange(at, row, "price", 0, kIntMax);
            requireRange(at, row, "price_kind", 0, 1);
            // One serving may give at most the whole friend-point ceiling. The test is left out
            // when the ceiling itself was bad.
            if (favorite_ > 0) requireRange(at, row, "inc_friend_point", 0, favorite_);
            requireRange(at, row, "min_blubby_num", 0, kIntMax);
            // The row's own minimum is the lower limit, so with a minimum of 2 a maximum of 2 is
            // fine and 1 is an error.
            requireRange(at, row, "max_blubby_num", num(row, "min_blubby_num"), kIntMax);
            requireRange(at, row, "min_stay_time", 1, kMaxStayMinutes);
            requireRange(at, row, "max_stay_time", 1, kMaxStayMinutes);
            requireRange(at, row, "food_empty_time", 1, kMaxFoodMinutes);
            requireText(at, row, "name");
            requireResource(at, row, "file_path");
        }
    }

    void checkExpansions() {
        const auto& levels = rows_["expandion"];
        if (static_cast<int>(levels.size()) != kExpansions) {
            error("expandion: " + text(static_cast<long long>(levels.size())) + " rows, the terrace has exactly " +
                  text(kExpansions) + " expansion levels");
        }
        for (const auto& row : levels) {
            const std::string at = where("expandion", row);
            // The document still needs a valid price, although ExpandionDAO::setExpansionPrice()
            // writes its own prices over it.
            requireRange(at, row, "price", 0, kIntMax);
            requireText(at, row, "name");
            requireResource(at, row, "file_path");
        }
    }

    void checkCreatures() {
        const auto& creatures = rows_["blubby"];
        for (int id : kNamedCreatures) {
            // The highest of these ids is 31 and ids have no gaps, so the table needs at least 31
            // creatures. With 30, only creature 31 is reported.
            if (!exists("blubby", id)) error("blubby: creature " + text(id) + " is missing; the game treats it specially");
        }
        int common = 0;
        for (const auto& row : creatures) {
            const std::string at = where("blubby", row);
            const long long id = num(row, "id");
            requireText(at, row, "name");
            requireText(at, row, "description");
            requireText(at, row, "hint");
            requireResource(at, row, "file_path");
            requireIdList(at, row, "condition_toy_id", "toy");
            requireIdList(at, row, "condition_food_id", "food");
            requireIdList(at, row, "favorite_toy_id", "toy");
            requireIdList(at, row, "favorite_food_id", "food");
            if (row.at("favorite_toy_id") == "0" && row.at("favorite_food_id") == "0") {
                error(at + ": neither a favourite toy nor a favourite food (the catalogue shows one)");
            }
            if (requireRange(at, row, "condition_start_time", 0, 23)) {
                // The end is compared only when the start is a valid hour. It may equal the start
                // but not come before it, so 22 to 3 across midnight is refused.
                requireRange(at, row, "condition_end_time", num(row, "condition_start_time"), 23);
            }
            // Level 0 is allowed besides the four existing levels.
            requireRange(at, row, "condition_expansion_level", 0, kExpansions);
            // Without usable rarity lists that error is reported once, with the parameter.
            if (rareLevels_ > 0) requireRange(at, row, "rare_level", 1, static_cast<long long>(rareLevels_));
            // Counted for the balance warning after the loop, whether or not the rarity range
            // could be checked.
            if (num(row, "rare_level") == 1) ++common;

            std::vector<long long> friends;
            if (!parseList(row.at("condition_for_blubby"), ',', friends)) {
                error(at + ": condition_for_blubby is not a list of numbers");
            } else if (friends.size() > 1) {
                if (friends.size() % 2 != 0) error(at + ": condition_for_blubby must be 0 or whole (creature, points) pairs");
                // Steps over two numbers at a time. The `i + 1` test keeps an odd list from being
                // read past its end; its last number then goes unchecked, but the odd length is
                // already an error.
                for (size_t i = 0; i + 1 < friends.size(); i += 2) {
                    if (!exists("blubby", friends[i]) || friends[i] == id) {
                        error(at + ": condition_for_blubby names creature " + text(friends[i]) +
                              ", which does not exist or is itself");
                    }
                    // Asking for more points than the ceiling would make the condition impossible
                    // to meet. With a ceiling of 200, "3,250" is an error.
                    if (favorite_ > 0 && (friends[i + 1] < 0 || friends[i + 1] > favorite_)) {
                        error(at + ": condition_for_blubby asks for " + text(friends[i + 1]) +
                              " friend points; a creature has at most " + text(favorite_));
                    }
                }
            }

            const long long treasure = num(row, "treasure_id");
            // The existence test has to come first, since the branch after it indexes the treasure
            // rows with treasure_id - 1.
            if (!exists("treasure", treasure)) {
                error(at + ": treasure_id " + text(treasure) + " does not exist");
            } else if (num(rows_["treasure"][static_cast<size_t>(treasure - 1)], "blubby_tag") !=
                       EnumList::blubbyTag(static_cast<int>(id))) {
                error(at + ": treasure " + text(treasure) + " belongs to another creature");
            }
        }
        // Only a warning, so the document can still be accepted. Of 31 creatures, 16 common ones
        // are enough (32 > 31), while 15 bring the warning (30 <= 31).
        if (common * 2 <= static_cast<int>(creatures.size())) warning("blubby: fewer than half the creatures are common (rare_level 1)");
    }

    void checkTreasures() {
        const auto& treasures = rows_["treasure"];
        // Equal counts, together with the tests below for known and unrepeated owners, give each
        // creature exactly one treasure. checkCreatures() tests the same link from the other side.
        if (treasures.size() != rows_["blubby"].size()) {
            error("treasure: " + text(static_cast<long long>(treasures.size())) + " treasures for " +
                  text(static_cast<long long>(rows_["blubby"].size())) + " creatures; every creature has one");
        }
        std::set<long long> owners;
        for (const auto& row : treasures) {
            const std::string at = where("treasure", row);
            const long long tag = num(row, "blubby_tag");
            // Subtracting the tag of id 0 turns a tag back into an id, which exists() can test. A
            // tag below that base gives a negative id and fails as well.
            if (!exists("blubby", tag - EnumList::blubbyTag(0))) error(at + ": blubby_tag " + row.at("blubby_tag") + " names no creature");
            // insert() reports through `second` whether the tag was new, so the error falls on the
            // later of two treasures with the same owner.
            if (!owners.insert(tag).second) error(at + ": creature " + row.at("blubby_tag") + " already has a treasure");
            requireText(at, row, "name");
            requireResource(at, row, "file_path");
        }
    }

    // What the first-run tutorial names: toy 1 bought with normal shells and put on place 3 with
    // creature 1 (1001) on it, food 1 (3001) in the bowl.
    void checkTutorialContent() {
        if (!exists("blubby", 1)) error("blubby: creature 1 is missing; the tutorial's first visitor is 1001");
        if (!exists("food", 1)) error("food: food 1 is missing; the tutorial serves 3001");
        // Leaves at once, because the lines below read the first toy row.
        if (!exists("toy", 1)) return error("toy: toy 1 is missing; the tutorial buys 2001");
        const Fields& toy = rows_["toy"][0];
        const std::string at = "toy id 1 (the tutorial's first toy)";
        if (num(toy, "size") != 1) error(at + ": size is " + toy.at("size") + ", expected 1 (it goes on place 3 alone)");
        if (num(toy, "price_kind") != 0) error(at + ": price_kind is " + toy.at("price_kind") + ", expected 0 (normal shells)");
        // The tutorial purchase must be affordable from the starting shells: with 600 of them a
        // price of 600 passes and 601 does not.
        requireRange(at, toy, "price", 0, kNewPlayerNormalShells);
        // exist_blubby_num >= 1 (room for creature 1) holds for every toy, checked with the toys.
    }

    MasterDataChecker::Result& result_;
    const MasterDataChecker::Tables* stored_;
    // Rows by table name, from the document or the stored data, with id n at index n - 1.
    std::map<std::string, std::vector<Fields>> rows_;
    size_t rareLevels_ = 0;      // 0 while the rarity lists are unusable
    long long favorite_ = 0;     // param_friend_point_favorite; 0 while it is out of range
};

// Turns the text convention of parse(), where empty means success, into a bool and records the
// failure, so callers can leave with the result as it is.
bool parseInto(const std::string& text, picojson::value& document, MasterDataChecker::Result& result) {
    const std::string message = MasterDataChecker::parse(text, document);
    if (message.empty()) return true;
    result.errors.push_back("not JSON: " + message);
    return false;
}

// Shared by both checkMasterData() overloads; only `stored` differs, and null means there is no
// fallback for tables left out.
MasterDataChecker::Result checkMaster(const std::string& text, const MasterDataChecker::Tables* stored) {
    picojson::value document;
    MasterDataChecker::Result result;
    if (!parseInto(text, document, result)) return result;
    MasterCheck(result, stored).run(document);
    // Makes sure a refused document hands back no rows. run() fills the tables only after its last
    // test, so this also holds for a check added behind that point.
    if (!result.ok()) result.tables.clear();
    return result;
}

} // namespace

std::string MasterDataChecker::parse(const std::string& text, picojson::value& document) {
    std::string error;
    // Parsing stops after the first complete value and returns the place it reached, which is why
    // the rest of the text is tested separately.
    auto end = picojson::parse(document, text.begin(), text.end(), &error);
    if (!error.empty()) return error;
    // Blanks and line ends may follow, but "{} x" is refused, as are two documents in a row.
    for (; end != text.end(); ++end) {
        if (*end != ' ' && *end != '\t' && *end != '\r' && *end != '\n') return "text after the end of the document";
    }
    return "";
}

MasterDataChecker::Result MasterDataChecker::check(const std::string& text) {
    picojson::value document;
    Result result;
    if (!parseInto(text, document, result)) return result;
    // A top-level "master" member of whatever type marks a version document; everything else is
    // taken as master data. This parse serves only the choice, as the chosen check parses the text
    // again.
    if (document.is<picojson::object>() && document.get<picojson::object>().count("master")) return checkVersions(text);
    return checkMasterData(text);
}

// For a document that has to be complete by itself: each master table left out is an error.
MasterDataChecker::Result MasterDataChecker::checkMasterData(const std::string& text) {
    return checkMaster(text, nullptr);
}

// For a document that may bring only some tables. The rest come from `stored`, so links are
// checked against the combined data, and the result still holds only the tables in the document.
// `stored` is read during the call and not kept.
MasterDataChecker::Result MasterDataChecker::checkMasterData(const std::string& text, const Tables& stored) {
    return checkMaster(text, &stored);
}

MasterDataChecker::Result MasterDataChecker::checkVersions(const std::string& text) {
    picojson::value document;
    Result result;
    if (!parseInto(text, document, result)) return result;
    // For faults that leave no entries to look at; it records the message and returns a copy of
    // the result. Faults within an entry are recorded directly, so the loop can go on.
    auto fail = [&](const std::string& message) {
        result.errors.push_back(message);
        return result;
    };
    if (!document.is<picojson::object>()) return fail("the document is not a JSON object");
    const auto& object = document.get<picojson::object>();
    auto master = object.find("master");
    if (master == object.end() || !master->second.is<picojson::array>()) return fail("\"master\" is not an array");
    bool found = false;
    int index = 0;
    for (const auto& entry : master->second.get<picojson::array>()) {
        const std::string at = "master entry " + std::to_string(++index);
        if (!entry.is<picojson::object>()) {
            result.errors.push_back(at + ": not an object");
            continue;
        }
        const auto& members = entry.get<picojson::object>();
        // Applies to every entry, including those for other builds, so one incomplete entry
        // refuses the whole document.
        for (const Column& versionColumn : GameTables::master) {
            const char* column = versionColumn.name;
            auto it = members.find(column);
            if (it == members.end() || !it->second.is<std::string>()) {
                result.errors.push_back(at + ": \"" + column + "\" is missing or not a string");
            }
        }
        auto version = members.find("version");
        // Only entries for this build go further, since the numbers of other entries are not used
        // here. The type is tested before get(), which needs a string.
        if (version == members.end() || !version->second.is<std::string>() || version->second.get<std::string>() != kAppVersion) {
            continue;
        }
        found = true;
        for (const char* column : {"request_mode", "force_update_flag"}) {
            auto it = members.find(column);
            long long number = 0;
            // A missing or non-string member was reported above, so it is passed over here to
            // avoid a second message.
            if (it != members.end() && it->second.is<std::string>() &&
                (!parseNumber(it->second.get<std::string>(), number) || !isInt(number))) {
                result.errors.push_back(at + ": \"" + column + "\" is not a whole number the game keeps");
            }
        }
    }
    // A well-formed document is still an error when it has nothing for this build. `found` is set
    // before the number tests, so an entry with bad numbers does not bring this message as well.
    if (!found) result.errors.push_back(std::string("no entry for version \"") + kAppVersion + "\"");
    return result;
}
