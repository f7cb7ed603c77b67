#pragma once
// Brings a player's file to the schema version of this program (GameTables::kSchemaVersion),
// the stage of the data folder's open between the keyed open and the creation of missing tables.
//
// The file records its version in PRAGMA user_version. A file of the first release has 0 there
// and its tables: it is version 1. A new file (no table yet) is marked with this version at once.
// An older file goes through every step after its version (UpgradeSteps.h), in order, all in one
// transaction, each step in a savepoint of its own, the new version written with them: SQLite's
// journal keeps the old file until the commit, so a failure (a full disk) or a kill anywhere
// leaves the file exactly as it was, and the next start upgrades it again. A file from a newer
// program (a version above this one) is refused and never written.
//
//     const StoreUpgrade::Result upgrade = StoreUpgrade::run();
//     if (!upgrade.ok()) report(upgrade.message);   // the file is as it was

#include "data/UpgradeStep.h"

#include <string>
#include <vector>

class StoreUpgrade {
public:
    struct Result {
        enum class Outcome {
            kCurrent,     // already at this version (or new, now marked with it): nothing to do
            kUpgraded,    // brought from `from` to `to`
            kNewerFile,   // written by a newer program: refused, untouched
            kFailed,      // a step or the commit failed: the file is as it was
        };
        Outcome outcome = Outcome::kCurrent;
        int from = 0;             // the file's version as found (1 for a first-release file, 0 for a new one)
        int to = 0;               // its version now
        int code = 0;             // the database's code of the failure; 0 otherwise
        std::string message;      // what went wrong, for the error stream; empty when fine

        bool ok() const { return outcome == Outcome::kCurrent || outcome == Outcome::kUpgraded; }
    };

    // The game's steps on the store's file (the kept connection of Database.h).
    static Result run();
    // The same with another list (tests); the target version is the last step's, 1 for none.
    static Result run(const std::vector<UpgradeStep>& steps);

    static int fileVersion();   // PRAGMA user_version of the store's file; -1 when it cannot be read
};
