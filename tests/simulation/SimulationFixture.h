#pragma once
// A small terrace for the simulation tests: a fresh store, a handful of creatures, toys and
// foods written by the test itself, and the parameter record set field by field.
//
//     SimulationFixture sim;                 // store started, clock frozen, zone UTC
//     sim.addCreature(creature(1).likes("1"));
//     sim.addToy(toy(1).attempts(3));
//     sim.addFood(food(2).stays(20, 1));
//     sim.ready();                           // creature records written, snapshot read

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
#include "simulation/DataManager.h"
#include "simulation/SelectBlubbyAlgorithm.h"
#include "simulation/UserFieldDAO.h"
#include "simulation/UserScheduleDAO.h"
#include "simulation/UserShellDAO.h"
#include "support/GameStore.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace simtest {

constexpr long long kStart = 1767225600;   // 2026-01-01 00:00:00 UTC

// A creature row; the setters read as its description: creature(3).rarity(2).hours(6, 18).
struct Creature {
    int id = 1;
    int rare = 1;
    std::string conditionToys = "0";       // toy numbers; "0" = any toy
    std::string conditionForBlubby = "0";  // creature id, friend points, ...; "0" = none
    int startHour = 0;
    int endHour = 23;
    int expansion = 0;
    std::string favorites = "0";           // toy numbers; "0" = none

    Creature& rarity(int level) { rare = level; return *this; }
    Creature& onlyAt(const std::string& toys) { conditionToys = toys; return *this; }
    Creature& friendsWith(const std::string& pairs) { conditionForBlubby = pairs; return *this; }
    Creature& hours(int from, int to) { startHour = from; endHour = to; return *this; }
    Creature& fromLevel(int level) { expansion = level; return *this; }
    Creature& likes(const std::string& toys) { favorites = toys; return *this; }
};
inline Creature creature(int id) { Creature c; c.id = id; return c; }

struct Toy {
    int id = 1;             // tag 2000 + id
    int size = 1;
    int existBlubbyNum = 1; // arrival attempts per window

    Toy& sized(int s) { size = s; return *this; }
    Toy& attempts(int a) { existBlubbyNum = a; return *this; }
};
inline Toy toy(int id) { Toy t; t.id = id; return t; }

struct Food {
    int id = 1;              // tag 3000 + id
    int minBlubbyNum = 100;  // crowding below this: every attempt brings somebody
    int maxBlubbyNum = 200;
    int minStay = 30;
    int maxStay = 1;         // a stay draw below the minimum adds the minimum: 1 gives exactly minStay
    int emptyTime = 120;     // minutes a full bowl lasts

    Food& crowding(int min, int max) { minBlubbyNum = min; maxBlubbyNum = max; return *this; }
    Food& stays(int min, int max) { minStay = min; maxStay = max; return *this; }
    Food& lasts(int minutes) { emptyTime = minutes; return *this; }
};
inline Food food(int id) { Food f; f.id = id; return f; }

inline std::string n(long long v) { return std::to_string(v); }

class SimulationFixture {
public:
    SimulationFixture() {
        engine::Clock::pinTimeZone("UTC");
        engine::Clock::reset();
        engine::Clock::freezeAt(kStart);
        engine::Clock::fixMicroseconds(4242);
        if (const char* parentDir = std::getenv("SIM_KILL_DATA_DIR")) {
            // A kill test's child works on the parent's database (see KillTest.h).
            setenv("ZURURIVA_DATA_DIR", parentDir, 1);
            Settings::getInstance().reload();
            Database::getInstance().close();
            std::error_code unused;
            std::filesystem::remove_all(store.dir.path(), unused);   // a child that dies leaves no folder behind
        }
        started = store.start().ok();
        auto& p = params();
        p.friendPointFavorite = 100;
        p.friendPointMet = 1;
        p.favoriteToyProb = 0;
        p.rareBlubbyProb = {100};
        p.rareShellNum = {3, 6, 9};
        p.rareGoldShellProb = {0, 0, 0};
        p.stayTimeSteps = {99999};
        p.shellNumForStayTime = {3};
        p.friendPointSteps = {1000};
        p.presentShellFriendPoint = {3};
        p.blubbysForFood1 = {};
        p.blubbysForFood2 = {};
        p.blubbysForFood3 = {};
    }
    ~SimulationFixture() { engine::Clock::reset(); }

    static ParameterDAO::ParamsStruct& params() { return ParameterDAO::getInstance()->params; }

    void addCreature(const Creature& c) {
        BlubbyDAO::getInstance()->insertData(
            "id,name,description,file_path,voice_type,condition_toy_id,condition_food_id,condition_for_blubby,"
            "condition_start_time,condition_end_time,condition_expansion_level,favorite_toy_id,favorite_food_id,"
            "treasure_id,rare_level,hint",
            n(c.id) + ",'c','d','f',1,'" + c.conditionToys + "','0','" + c.conditionForBlubby + "'," + n(c.startHour) +
                "," + n(c.endHour) + "," + n(c.expansion) + ",'" + c.favorites + "','0'," + n(c.id) + "," + n(c.rare) +
                ",'h'");
    }

    void addToy(const Toy& t) {
        ToyDAO::getInstance()->insertData(
            "id,name,description,file_path,price,price_kind,toy_tag,size,thumbnail,plist_path,put_on_table,"
            "exist_blubby_num",
            n(t.id) + ",'t','d','f',100,0," + n(2000 + t.id) + "," + n(t.size) + ",'th','pl',1," + n(t.existBlubbyNum));
    }

    void addFood(const Food& f) {
        FoodDAO::getInstance()->insertData(
            "id,name,description,file_path,price,price_kind,inc_friend_point,food_tag,min_blubby_num,"
            "max_blubby_num,min_stay_time,max_stay_time,food_empty_time",
            n(f.id) + ",'f','d','p',10,0,2," + n(3000 + f.id) + "," + n(f.minBlubbyNum) + "," + n(f.maxBlubbyNum) +
                "," + n(f.minStay) + "," + n(f.maxStay) + "," + n(f.emptyTime));
    }

    // Creature records for every creature, and the selection's snapshot of the master rows.
    void ready() {
        UserBlubbyDAO::getInstance()->insertInitData();
        SelectBlubbyAlgorithm::getInstance()->resetBlubbyNumVec(24 * 60);
    }

    // Serves food `tag` at the given fill (percent), put out `minutesAgo` minutes before now.
    void serveFood(int tag, int rest, int minutesAgo = 0) {
        auto* userFood = UserFoodDAO::getInstance();
        userFood->updateData("is_put = 0", "is_put = 1");
        userFood->updateData("is_put = 1", "food_id = " + n(tag));
        setStatus("food_rest = " + n(rest) + ", putting_food_time = " + n(engine::Clock::now() - minutesAgo * 60));
    }

    void setStatus(const std::string& assignment) { UserStatusDAO::getInstance()->updateData(assignment, "id = 1"); }
    void setFriendPoint(int creatureTag, int points) {
        UserBlubbyDAO::getInstance()->updateData("friend_point = " + n(points), "blubby_id = " + n(creatureTag));
    }

    void putToy(int place, int toyTag) { DataManager::getInstance()->fieldData[place].toy_tag = toyTag; }

    std::string status(const std::string& column) { return store.value("select " + column + " from userStatus"); }

    testsupport::GameStore store;
    bool started = false;
};

} // namespace simtest
