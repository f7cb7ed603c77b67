#pragma once
// Plays a pattern forward for some days with the game's own planning run and catch-up, on a
// database and clock of its own, and tallies what happened: visits and gifts per creature,
// shells per day, how long each serving of food lasted and when the mother came.

#include "PlayPattern.h"

#include <map>
#include <string>
#include <vector>

struct CreatureTally {
    std::string name;
    int visits = 0;          // meetings counted by the catch-up
    int gifts = 0;
    long normalShells = 0;
    long goldShells = 0;
};

struct Serving {
    long long putOutAt = 0;  // seconds since the epoch
    int foodTag = 0;
    long long emptyAt = 0;   // 0: still being eaten when the simulation ended
    bool endedByMother = false;
};

struct MotherVisit {
    long long arrivedAt = 0;
    int stayMinutes = 0;
    int place = 0;
};

struct SimulationTally {
    long long startAt = 0;
    int days = 0;
    int returns = 0;
    std::map<int, CreatureTally> creatures;   // by creature tag, every creature of the master
    std::vector<long> normalPerDay;           // shells collected on each day
    std::vector<long> goldPerDay;
    std::vector<Serving> servings;
    std::vector<MotherVisit> motherVisits;
};

struct SimulationSetup {
    std::string masterDocument;   // the master data document's text
    std::string dataDir;          // an empty folder for the database
    int days = 7;
    long long startDay = 1767225600;   // midnight of day 1 in the pinned zone (1767225600: 2026-01-01 UTC)
    int seed = -1;                // the microseconds every planning draw is seeded from; -1: the real ones
};

// Runs it; false and a sentence when the store or the master data cannot be set up.
bool simulate(const SimulationSetup& setup, const PlayPattern& pattern, SimulationTally& tally, std::string& error);
