/*
 * Judges whether a JSON document fits the game and gathers what it finds as errors and warnings in
 * a Result, so one call can report many problems. A document with a "master" key is taken as a
 * version list, other documents as master data. For master data, a MasterCheck first copies the
 * tables into rows of text and checks their shape. Only if the result is still ok do the content
 * checks follow; they look up rows by position and compare the tables with each other and with
 * numbers fixed in the game's code.
 */
#include "DocumentChecker.h"

#include "base/EnumList.h"
#include "data/GameTables.h"

#include <picojson.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace {

// --- what the game imports ------------------------------------------------------------------

// The tables as the game declares them (data/GameTables.h): the master tables a document must
// hold, the player's tables a document must not name, and the columns of a version entry.
using Table = TableDefinition;
using Column = TableColumn;

// Keeps the order of GameTables::all, which is therefore also the order in which missing and
// malformed tables are reported. The pointers lead to the declarations themselves.
std::vector<const Table*> tablesOf(Table::Owner owner) {
    std::vector<const Table*> tables;
    for (const Table* table : GameTables::all) {
        if (table->owner == owner) tables.push_back(table);
    }
    return tables;
}

const std::vector<const Table*>& masterTables() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<const Table*> tables = tablesOf(Table::Master);
    return tables;
}

using GameTables::kAppVersion;

// Content the game's code names by number: the special creatures and pairs, the shop's toys, the
// three foods and the four expansion levels.
const std::vector<int> kNamedCreatures = {9, 12, 18, 20, 24, 26, 29, 30, 31};
// A lower limit: checkToys accepts more toys than this, but not fewer.
const int kNamedToys = 28;
// An exact count. The loop over the param_blubbys_for_food columns in checkParameter is written
// for three as well, so a change here needs one there.
const int kFoods = 3;
// The exact number of rows in "expandion", and also the highest condition_expansion_level of a
// creature. That column may be 0 too, so it runs from 0 to 4.
const int kExpansions = 4;
// The upper limit of a toy's exist_blubby_num; checkToys refuses 0 and 6.
const int kSlotsPerPlace = 5;
// The first-run tutorial buys toy 1 out of a new player's normal shells
// (GameTables::kNewPlayerNormalShells), puts it on a normal place with creature 1 on it and
// serves food 1.
using GameTables::kNewPlayerNormalShells;
// A food table expands to one entry per occupancy; far more than the terrace can hold is a typo.
const long kMaxFoodTableEntries = 4096;

// --- small helpers ------------------------------------------------------------------------

bool parseInt(const std::string& text, long& value) {
    // Takes digits with an optional minus: "-5" passes, while "+5", " 5" and "1.5" fail. value is
    // written only on success.
    if (text.empty()) return false;
    size_t i = (text[0] == '-') ? 1 : 0;
    // A lone "-" has no digits.
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
    }
    // Nine digits reach 999999999, below the int limit of 2147483647, while ten could pass it. The
    // sign is not counted but leading zeros are, so "-999999999" passes and "0000000001" fails.
    if (text.size() - i > 9) return false;  // keeps every value inside an int
    value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

// "1,2,3" as numbers; false when a piece is not a number or the list is empty.
bool parseList(const std::string& text, char separator, std::vector<long>& out) {
    out.clear();
    if (text.empty()) return false;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) {
        long v = 0;
        // An empty piece fails here as well, which refuses "1,,2" and ",1".
        if (!parseInt(piece, v)) return false;
        out.push_back(v);
    }
    // getline gives no empty piece after a final separator, so "1,2," would otherwise pass as 1
    // and 2.
    return !out.empty() && text.back() != separator;
}

// "a,b|c,d" as pairs.
bool parsePairs(const std::string& text, std::vector<std::pair<long, long>>& out) {
    out.clear();
    // "0,5|3,7" gives (0,5) and (3,7). A final "|" is refused up front because getline would
    // swallow it without a trace.
    if (text.empty() || text.back() == '|') return false;
    std::string entry;
    std::istringstream in(text);
    while (std::getline(in, entry, '|')) {
        std::vector<long> numbers;
        // Both "3" and "1,2,3" fail as entries. After a false return out may still hold the
        // entries read before the bad one, so callers use it only after true.
        if (!parseList(entry, ',', numbers) || numbers.size() != 2) return false;
        out.emplace_back(numbers[0], numbers[1]);
    }
    return !out.empty();
}

// Resource names come from downloaded data and must stay inside the resource roots.
bool isSafeResourceName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    // The colon rules out drive letters and schemes such as "file:", wherever it stands in the
    // name.
    if (name.find(':') != std::string::npos || name.find('\\') != std::string::npos) return false;
    std::istringstream in(name);
    std::string part;
    while (std::getline(in, part, '/')) {
        // Only a whole path part counts: "a/../b" is refused, "a..b/c" passes.
        if (part == "..") return false;
    }
    return true;
}

using Row = std::map<std::string, std::string>;

// Made for one run on one document: rows_ is not cleared between runs, so a second run would
// append to the first one's rows. The findings go into the caller's Result through a reference, so
// that object must outlive this one.
class MasterCheck {
public:
    explicit MasterCheck(DocumentChecker::Result& result) : result_(result) {}

    void run(const picojson::value& document) {
        if (!document.is<picojson::object>()) return error("the document is not a JSON object");
        const auto& object = document.get<picojson::object>();
        for (const auto& [key, value] : object) {
            // The table's owner decides how grave an unexpected key is: a player table is an
            // error, while a name that is not declared at all gives just a warning and leaves the
            // result usable.
            if (GameTables::find(key.c_str(), Table::Player)) {
                error("\"" + key + "\" is a player table; the game refuses a document that names it");
            } else if (!GameTables::find(key.c_str(), Table::Master)) {
                warning("\"" + key + "\" names no master table; the game passes over it");
            }
        }
        for (const Table* table : masterTables()) {
            auto it = object.find(table->name);
            if (it == object.end()) {
                // Reading goes on after a missing table, so the faults of the remaining tables
                // show up in the same result.
                error(std::string("table \"") + table->name + "\" is missing");
                continue;
            }
            readTable(*table, it->second);
        }
        if (!result_.ok()) return;  // the content checks need well-formed rows

        // checkParameter has to run before checkCreatures, because it sets rareLevels_, the upper
        // limit for a creature's rare_level. With the limit still at 0, no rare_level could pass.
        checkToys();
        checkFoods();
        checkExpansions();
        checkParameter();
        checkCreatures();
        checkTreasures();
        checkTutorialContent();
    }

private:
    void error(const std::string& text) { result_.errors.push_back(text); }
    void warning(const std::string& text) { result_.warnings.push_back(text); }

    std::string where(const std::string& table, const Row& row) const {
        return table + " id " + row.at("id");
    }

    // Turns one table into rows of text under rows_[name]. A row enters only if it has the
    // declared columns as strings, with whole numbers where the declaration asks for them; the
    // later checks read columns without testing for them again.
    void readTable(const Table& table, const picojson::value& value) {
        const std::string name = table.name;
        if (!value.is<picojson::array>()) return error(name + ": not an array of rows");
        auto& rows = rows_[name];
        // Counts the elements of the array, rejected ones included, so a message names the place
        // in the document even if the row's id is wrong.
        long expectedId = 1;
        for (const auto& element : value.get<picojson::array>()) {
            const std::string at = name + " row " + std::to_string(expectedId);
            ++expectedId;
            if (!element.is<picojson::object>()) {
                error(at + ": not an object");
                continue;
            }
            const auto& object = element.get<picojson::object>();
            Row row;
            // Cleared instead of leaving the loop, so one pass over the columns reports the faults
            // of the whole row.
            bool complete = true;
            for (const auto& column : table) {
                auto it = object.find(column.name);
                if (it == object.end()) {
                    error(at + ": column \"" + column.name + "\" is missing");
                    complete = false;
                } else if (!it->second.is<std::string>()) {
                    error(at + ": column \"" + column.name + "\" is not a string");
                    complete = false;
                } else {
                    const std::string& text = it->second.get<std::string>();
                    long number = 0;
                    // The parsed number is dropped and the text kept; num converts it again when a
                    // check needs it.
                    if (column.isInteger() && !parseInt(text, number)) {
                        error(at + ": column \"" + column.name + "\" holds \"" + text + "\", not a whole number");
                        complete = false;
                    }
                    row[column.name] = text;
                }
            }
            for (const auto& member : object) {
                bool known = std::any_of(table.begin(), table.end(),
                                         [&](const Column& c) { return member.first == c.name; });
                if (!known) warning(at + ": member \"" + member.first + "\" is not a column; the game ignores it");
            }
            if (!complete) continue;
            // Tables are read by position (row id n at place n - 1), so ids run 1, 2, 3 ...
            if (row["id"] != std::to_string(rows.size() + 1)) {
                // The ids are compared as text, so "01" is refused in the first row although its
                // value is 1.
                error(at + ": id is " + row["id"] + ", expected " + std::to_string(rows.size() + 1) +
                      " (ids run 1, 2, 3 ... without gaps)");
            }
            // A row with a wrong id is still stored. Its error ends run before the content checks,
            // which rely on the ids matching the positions.
            rows.push_back(row);
        }
    }

    // Needs no error handling for integer columns: readTable has already put their text through
    // parseInt, so strtol reads it to the end and cannot overflow. A column name that the table
    // does not declare makes at() throw.
    long num(const Row& row, const char* column) const { return std::strtol(row.at(column).c_str(), nullptr, 10); }

    void requireRange(const std::string& at, const Row& row, const char* column, long low, long high) {
        // Both ends are allowed. With INT_MAX as high there is in effect no upper limit, since
        // parseInt lets an integer column hold at most 999999999; such a call tests the lower end.
        long v = num(row, column);
        if (v < low || v > high) {
            error(at + ": " + column + " is " + row.at(column) + ", expected " + std::to_string(low) + " to " +
                  std::to_string(high));
        }
    }

    void requireText(const std::string& at, const Row& row, const char* column) {
        if (row.at(column).empty()) error(at + ": " + column + " is empty");
    }

    void requireResource(const std::string& at, const Row& row, const char* column) {
        if (!isSafeResourceName(row.at(column))) {
            error(at + ": " + column + " \"" + row.at(column) +
                  "\" is not a resource name (empty, absolute, with \"..\", \"\\\" or a scheme)");
        }
    }

    bool exists(const std::string& table, long id) const {
        // Relies on the gapless ids that readTable demands: with 30 rows, ids 1 to 30 exist, while
        // 0 and 31 do not. The table must already be in rows_, or at() throws.
        return id >= 1 && id <= static_cast<long>(rows_.at(table).size());
    }

    // A list of ids of `table`, or the single 0 meaning none.
    void requireIdList(const std::string& at, const Row& row, const char* column, const std::string& table,
                       bool zeroMeansNone) {
        std::vector<long> ids;
        if (!parseList(row.at(column), ',', ids)) {
            return error(at + ": " + column + " \"" + row.at(column) + "\" is not a list of numbers");
        }
        // Zero counts as "none" only when it stands alone. In "0,3" it is looked up like the other
        // ids and reported, because no row has id 0.
        if (zeroMeansNone && ids.size() == 1 && ids[0] == 0) return;
        for (long id : ids) {
            if (!exists(table, id)) {
                error(at + ": " + column + " names " + table + " " + std::to_string(id) + ", which does not exist");
            }
        }
    }

    void checkToys() {
        const auto& toys = rows_["toy"];
        if (static_cast<int>(toys.size()) < kNamedToys) {
            error("toy: " + std::to_string(toys.size()) + " toys, the game names toys up to " +
                  std::to_string(EnumList::toyTag(kNamedToys)));
        }
        for (const auto& row : toys) {
            const std::string at = where("toy", row);
            // The tag has to follow from the id: toy 7 carries 2007.
            if (num(row, "toy_tag") != EnumList::toyTag(static_cast<int>(num(row, "id")))) error(at + ": toy_tag must be 2000 + id");
            requireRange(at, row, "size", 1, 2);
            requireRange(at, row, "price", 0, INT_MAX);
            requireRange(at, row, "price_kind", 0, 1);
            requireRange(at, row, "put_on_table", 0, 1);
            requireRange(at, row, "exist_blubby_num", 1, kSlotsPerPlace);
            requireText(at, row, "name");
            requireText(at, row, "description");
            requireResource(at, row, "file_path");
            requireResource(at, row, "thumbnail");
            requireResource(at, row, "plist_path");
            const std::string& plist = row.at("plist_path");
            // "toys/ball.plist" passes, "ball.plist" and "/ball.plist" do not. This comes on top
            // of requireResource, which accepts a name without a folder.
            if (plist.find('/') == std::string::npos || plist[0] == '/') {
                error(at + ": plist_path \"" + plist + "\" needs a folder before its first \"/\" (the creatures' textures)");
            }
        }
    }

    void checkFoods() {
        const auto& foods = rows_["food"];
        // The number must match exactly, unlike the toys, where more are welcome.
        if (static_cast<int>(foods.size()) != kFoods) {
            error("food: " + std::to_string(foods.size()) + " foods, the game has exactly " + std::to_string(kFoods));
        }
        for (const auto& row : foods) {
            const std::string at = where("food", row);
            if (num(row, "food_tag") != EnumList::foodTag(static_cast<int>(num(row, "id")))) error(at + ": food_tag must be 3000 + id");
            requireRange(at, row, "price", 0, INT_MAX);
            requireRange(at, row, "price_kind", 0, 1);
            requireRange(at, row, "inc_friend_point", 0, INT_MAX);
            requireRange(at, row, "min_blubby_num", 0, INT_MAX);
            // The lower end is the row's own minimum, so a food with min_blubby_num 3 and
            // max_blubby_num 2 is reported, while equal values pass.
            requireRange(at, row, "max_blubby_num", num(row, "min_blubby_num"), INT_MAX);
            requireRange(at, row, "min_stay_time", 1, INT_MAX);
            requireRange(at, row, "max_stay_time", 1, INT_MAX);
            requireRange(at, row, "food_empty_time", 1, INT_MAX);
            requireText(at, row, "name");
            requireResource(at, row, "file_path");
        }
    }

    void checkExpansions() {
        const auto& levels = rows_["expandion"];
        if (static_cast<int>(levels.size()) != kExpansions) {
            error("expandion: " + std::to_string(levels.size()) + " rows, the terrace has exactly " +
                  std::to_string(kExpansions) + " expansion levels");
        }
        for (const auto& row : levels) {
            const std::string at = where("expandion", row);
            requireRange(at, row, "price", 0, INT_MAX);
            requireText(at, row, "name");
            requireResource(at, row, "file_path");
        }
    }

    // A threshold table ("bound,value|bound,value"): bounds strictly ascending, the last at or
    // above `cover`, which is the largest value the game looks up in it.
    void requireThresholds(const Row& row, const char* column, long cover, const std::string& coverWhat) {
        // With a cover of 60, "10,1|30,2|60,5" passes: the bounds 10, 30 and 60 ascend and the
        // last one reaches the cover. With a cover of 61 the same text is reported, because the
        // value 61 would lie beyond the last bound.
        std::vector<std::pair<long, long>> pairs;
        const std::string at = std::string("parameter ") + column;
        if (!parsePairs(row.at(column), pairs)) {
            return error(at + ": \"" + row.at(column) + "\" is not a list of \"bound,value\" entries joined by \"|\"");
        }
        long previous = 0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (i > 0 && pairs[i].first <= previous) error(at + ": bounds must ascend (" + row.at(column) + ")");
            // Testing the first bound is enough, since the others have to be larger than the one
            // before.
            if (i == 0 && pairs[i].first < 0) error(at + ": the first bound is negative");
            if (pairs[i].second < 0) error(at + ": a shell count is negative");
            previous = pairs[i].first;
        }
        // back() is valid here because parsePairs returns true only with at least one pair.
        if (pairs.back().first < cover) {
            error(at + ": the last bound " + std::to_string(pairs.back().first) + " is below " + coverWhat + " (" +
                  std::to_string(cover) + ")");
        }
    }

    // A crowding table ("upper,total|upper,total"): upper ends strictly ascending from the start
    // value, so every range is at least one occupancy wide, reaching the food's max_blubby_num.
    void requireFoodTable(const Row& row, const char* column, long start, long maxBlubbies) {
        // With start -1, "0,40|2,60|5,30" covers occupancy 0, then 1 to 2, then 3 to 5, which
        // makes 5 - (-1) = 6 entries. It passes for a food whose max_blubby_num is 5 or less.
        std::vector<std::pair<long, long>> pairs;
        const std::string at = std::string("parameter ") + column;
        if (!parsePairs(row.at(column), pairs)) {
            return error(at + ": \"" + row.at(column) + "\" is not a list of \"upper,total\" entries joined by \"|\"");
        }
        long previous = start;
        for (const auto& [upper, total] : pairs) {
            // Equal ends are refused as well, because the range between them would be empty.
            if (upper <= previous) error(at + ": upper ends must ascend from " + std::to_string(start) + " (" + row.at(column) + ")");
            if (total < 0) error(at + ": a total is negative");
            previous = upper;
        }
        if (pairs.back().first < maxBlubbies) {
            error(at + ": the last upper end " + std::to_string(pairs.back().first) +
                  " is below the food's max_blubby_num " + std::to_string(maxBlubbies));
        }
        // With start -1 a last upper end of 4095 gives exactly 4096 entries and passes; 4096 gives
        // one too many.
        if (pairs.back().first - start > kMaxFoodTableEntries) {
            error(at + ": expands to more than " + std::to_string(kMaxFoodTableEntries) + " entries");
        }
    }

    void checkParameter() {
        const auto& rows = rows_["parameter"];
        // The checks below read rows[0], so they cannot go on without a row.
        if (rows.size() != 1) return error("parameter: needs exactly one row, id 1");
        const Row& p = rows[0];
        const std::string at = "parameter";
        // 24855 days are 2147472000 seconds, just below the int limit of 2147483647; one more day
        // makes 2147558400 and passes it.
        requireRange(at, p, "param_push_interval", 1, 24855);  // days that still fit in seconds
        requireRange(at, p, "param_friend_point_met", 0, INT_MAX);
        requireRange(at, p, "param_friend_point_favorite", 1, INT_MAX);
        // The friend threshold may equal the favourite threshold but not lie above it.
        requireRange(at, p, "param_friend_point_friend", 0, num(p, "param_friend_point_favorite"));
        requireRange(at, p, "param_blubby_favorite_toy_prob", 0, 100);
        requireRange(at, p, "param_present_shell_review", 0, INT_MAX);
        requireRange(at, p, "param_present_shell_share", 0, INT_MAX);
        requireRange(at, p, "param_present_shell_videoad", 0, INT_MAX);
        requireRange(at, p, "param_interval_videoad", 0, INT_MAX);

        // Ends up as the length of the shortest of the three lists: lengths 5, 4 and 5 give 4, so
        // that each level up to it has an entry in all the lists that could be read. Zero can
        // stand for "not set yet" because parseList never succeeds with an empty list.
        rareLevels_ = 0;
        for (const char* column : {"param_rare_blubby_prob", "param_rare_shell_num", "param_rare_goldshell_prob"}) {
            std::vector<long> values;
            if (!parseList(p.at(column), ',', values)) {
                error(at + " " + column + ": \"" + p.at(column) + "\" is not a list of numbers");
                continue;
            }
            for (long v : values) {
                if (v < 0) error(at + " " + column + ": a value is negative");
            }
            rareLevels_ = rareLevels_ == 0 ? values.size() : std::min(rareLevels_, values.size());
        }

        // The longest stay a gift can name: a window is at most max(max_stay_time - 1, 2 * min_stay_time - 1).
        long longestStay = 0;
        for (const auto& food : rows_["food"]) {
            // Takes both values without the - 1 of the formula above, so the cover lies one beyond
            // the longest window. A food with min_stay_time 40 and max_stay_time 60 needs a cover
            // of 80.
            longestStay = std::max({longestStay, num(food, "max_stay_time"), 2 * num(food, "min_stay_time")});
        }
        requireThresholds(p, "param_shellnum_for_staytime", longestStay, "the longest stay");
        requireThresholds(p, "param_present_shell_friend_point", num(p, "param_friend_point_favorite"),
                          "param_friend_point_favorite, the most friend points a creature can have");

        // Position k of the first table stands for (first bound) + k while the crowding draw reads
        // entry j as occupancy j: the two agree only when the first bound is 0.
        std::vector<std::pair<long, long>> food1;
        // Text that cannot be read as pairs is passed over here; requireFoodTable reports it
        // below.
        if (parsePairs(p.at("param_blubbys_for_food1"), food1) && food1[0].first != 0) {
            error(at + " param_blubbys_for_food1: the first bound must be 0 (entry j is the weight of occupancy j)");
        }
        const char* tables[] = {"param_blubbys_for_food1", "param_blubbys_for_food2", "param_blubbys_for_food3"};
        const auto& foods = rows_["food"];
        for (int i = 0; i < 3; ++i) {
            // Table i belongs to the food in row i, that is, to food id i + 1. If that food is
            // absent, which checkFoods has already reported, the limit 0 still lets the format of
            // the table be checked.
            long maxBlubbies = i < static_cast<int>(foods.size()) ? num(foods[i], "max_blubby_num") : 0;
            // Starting at -1 lets the first upper end be 0, the smallest occupancy.
            requireFoodTable(p, tables[i], -1, maxBlubbies);
        }

        // Goes by the declared kind of the column, so a new shown text in GameTables::parameter is
        // covered without a change here.
        for (const Column& column : GameTables::parameter) {
            if (column.kind == Column::ShownText && p.at(column.name).empty()) {
                error(at + " " + column.name + ": the text is empty");
            }
        }
    }

    void checkCreatures() {
        const auto& creatures = rows_["blubby"];
        const auto& parameter = rows_["parameter"];
        // The parameter table may be empty at this point, since checkParameter reports that
        // without ending the run; the limit for friend points is then 0.
        const long favorite = parameter.empty() ? 0 : num(parameter[0], "param_friend_point_favorite");
        // Because the ids have no gaps, these tests together amount to asking for at least 31
        // creatures.
        for (int id : kNamedCreatures) {
            if (!exists("blubby", id)) error("blubby: creature " + std::to_string(id) + " is missing; the game treats it specially");
        }
        int common = 0;
        for (const auto& row : creatures) {
            const std::string at = where("blubby", row);
            const long id = num(row, "id");
            requireText(at, row, "name");
            requireText(at, row, "description");
            requireText(at, row, "hint");
            requireResource(at, row, "file_path");
            requireIdList(at, row, "condition_toy_id", "toy", true);
            requireIdList(at, row, "condition_food_id", "food", true);
            requireIdList(at, row, "favorite_toy_id", "toy", true);
            requireIdList(at, row, "favorite_food_id", "food", true);
            if (row.at("favorite_toy_id") == "0" && row.at("favorite_food_id") == "0") {
                error(at + ": neither a favourite toy nor a favourite food (the catalogue shows one)");
            }
            requireRange(at, row, "condition_start_time", 0, 23);
            // The end may not lie before the start, so a visiting time cannot run over midnight:
            // 22 to 3 is refused, 22 to 23 passes.
            requireRange(at, row, "condition_end_time", num(row, "condition_start_time"), 23);
            requireRange(at, row, "condition_expansion_level", 0, kExpansions);
            // The upper end comes from checkParameter. A level beyond it would have no entry in at
            // least one of the rarity lists.
            requireRange(at, row, "rare_level", 1, static_cast<long>(rareLevels_));
            if (num(row, "rare_level") == 1) ++common;

            std::vector<long> friends;
            if (!parseList(row.at("condition_for_blubby"), ',', friends)) {
                error(at + ": condition_for_blubby is not a list of numbers");
            } else if (friends.size() > 1) {
                // A longer list is read two by two: "3,50,7,20" asks for 50 points with creature 3
                // and 20 with creature 7. After an odd length has been reported, the loop still
                // checks the whole pairs and leaves out the last number.
                if (friends.size() % 2 != 0) error(at + ": condition_for_blubby must be 0 or whole (creature, points) pairs");
                for (size_t i = 0; i + 1 < friends.size(); i += 2) {
                    if (!exists("blubby", friends[i]) || friends[i] == id) {
                        error(at + ": condition_for_blubby names creature " + std::to_string(friends[i]) +
                              ", which does not exist or is itself");
                    }
                    // More points than the favourite threshold could not be reached, so such a
                    // creature would never meet its condition.
                    if (friends[i + 1] < 0 || friends[i + 1] > favorite) {
                        error(at + ": condition_for_blubby asks for " + std::to_string(friends[i + 1]) +
                              " friend points; a creature has at most " + std::to_string(favorite));
                    }
                }
            }

            long treasure = num(row, "treasure_id");
            // The existence test has to come first, because the next branch uses treasure - 1 as
            // an index. That branch then checks the link backwards: the treasure that creature 5
            // names must carry the tag of creature 5.
            if (!exists("treasure", treasure)) {
                error(at + ": treasure_id " + std::to_string(treasure) + " does not exist");
            } else if (num(rows_["treasure"][treasure - 1], "blubby_tag") != EnumList::blubbyTag(static_cast<int>(id))) {
                error(at + ": treasure " + std::to_string(treasure) + " belongs to another creature");
            }
        }
        if (common * 2 <= static_cast<int>(creatures.size())) warning("blubby: fewer than half the creatures are common (rare_level 1)");
    }

    void checkTreasures() {
        const auto& treasures = rows_["treasure"];
        if (treasures.size() != rows_["blubby"].size()) {
            error("treasure: " + std::to_string(treasures.size()) + " treasures for " +
                  std::to_string(rows_["blubby"].size()) + " creatures; every creature has one");
        }
        // The tags seen so far. Equal table sizes, tags that name existing creatures and no tag
        // twice together mean that each creature owns exactly one treasure.
        std::set<long> owners;
        for (const auto& row : treasures) {
            const std::string at = where("treasure", row);
            long tag = num(row, "blubby_tag");
            if (!exists("blubby", EnumList::blubbyId(tag))) error(at + ": blubby_tag " + row.at("blubby_tag") + " names no creature");
            // insert reports false in second when the tag is already in the set.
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
        // Returns at once, unlike the two tests before it, because the lines below read the first
        // toy row.
        if (!exists("toy", 1)) return error("toy: toy 1 is missing; the tutorial buys 2001");
        const Row& toy = rows_["toy"][0];
        const std::string at = "toy id 1 (the tutorial's first toy)";
        if (num(toy, "size") != 1) error(at + ": size is " + toy.at("size") + ", expected 1 (it goes on place 3 alone)");
        if (num(toy, "price_kind") != 0) error(at + ": price_kind is " + toy.at("price_kind") + ", expected 0 (normal shells)");
        // A new player has to be able to pay, so the starting shells are the highest price; a toy
        // that costs exactly that much passes.
        requireRange(at, toy, "price", 0, kNewPlayerNormalShells);
        // exist_blubby_num >= 1 (room for creature 1) holds for every toy, checked with the toys.
    }

    DocumentChecker::Result& result_;
    // Keyed by table name, with the row of id n at index n - 1.
    std::map<std::string, std::vector<Row>> rows_;
    // The number of rarity levels that the parameter lists cover; 0 until checkParameter has read
    // one of them.
    size_t rareLevels_ = 0;
};

bool parseDocument(const std::string& text, picojson::value& document, DocumentChecker::Result& result) {
    std::string message = picojson::parse(document, text);
    // picojson returns an empty message when parsing succeeded.
    if (!message.empty()) {
        result.errors.push_back("not JSON: " + message);
        return false;
    }
    return true;
}

} // namespace

DocumentChecker::Result DocumentChecker::check(const std::string& text) {
    picojson::value document;
    Result result;
    if (!parseDocument(text, document, result)) return result;
    // The type is tested before get, which must not be called for another type. A document that is
    // no object, such as an array, goes on to checkMasterData and is refused there.
    if (document.is<picojson::object>() && document.get<picojson::object>().count("master")) return checkVersions(text);
    return checkMasterData(text);
}

DocumentChecker::Result DocumentChecker::checkMasterData(const std::string& text) {
    picojson::value document;
    Result result;
    if (!parseDocument(text, document, result)) return result;
    // The temporary writes into result through its reference, so the findings are there once run
    // returns.
    MasterCheck(result).run(document);
    return result;
}

DocumentChecker::Result DocumentChecker::checkVersions(const std::string& text) {
    picojson::value document;
    Result result;
    if (!parseDocument(text, document, result)) return result;
    // For faults that leave nothing to go on with: it records the message and hands back the
    // result in one step. Faults within a single entry are added directly, and the loop moves on.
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
        // The columns are required of entries for other versions too; only the number test below
        // is limited to the entry for kAppVersion.
        for (const Column& versionColumn : GameTables::master) {
            const char* column = versionColumn.name;
            auto it = members.find(column);
            if (it == members.end() || !it->second.is<std::string>()) {
                result.errors.push_back(at + ": \"" + column + "\" is missing or not a string");
            }
        }
        auto version = members.find("version");
        // A missing or non-string version has been reported by the column loop, so it is passed
        // over here without a second message.
        if (version == members.end() || !version->second.is<std::string>() || version->second.get<std::string>() != kAppVersion) {
            continue;
        }
        found = true;
        long number = 0;
        for (const char* column : {"request_mode", "force_update_flag"}) {
            auto it = members.find(column);
            // A column that is missing or not a string is left out, since it has its message
            // already. What remains is text such as "yes", which is a string but not a number.
            if (it != members.end() && it->second.is<std::string>() && !parseInt(it->second.get<std::string>(), number)) {
                result.errors.push_back(at + ": \"" + column + "\" is not a whole number");
            }
        }
    }
    // A list whose entries are well formed still fails if none of them is for kAppVersion.
    if (!found) result.errors.push_back(std::string("no entry for version \"") + kAppVersion + "\"");
    return result;
}
