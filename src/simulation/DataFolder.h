#pragma once
// The one open of a player's data folder: the game's start-up, the test fixtures, the
// benchmarks and the designer's tool all open the store through here, and a process may open
// one folder after another (several players' folders in turn). Nothing of the folder open before
// stays behind: the kept connection, every accessor's copy of its table, the parameter record,
// the master data's download decision, the data manager's field data and carried values, and the
// key-value store all start again from the new folder.
//
//     const StoreStatus status = DataFolder::open(Settings::getInstance().dataDir());
//     if (!status.ok()) report(status.message);   // the file was left exactly as it was
//
// The open runs these stages in this order; the first that fails ends it with its status:
//
//   1. switchTo            closes every store and forgets every cached copy; the stores' file
//                          becomes folder + "/blubby.db", the engine's writable folder the folder
//   2. openFile            opens the file with the database key (the setting `db_key`) and proves
//                          it can be read; no key, a wrong key, a damaged file or a folder that
//                          cannot be written: kCannotOpen, and the file is not touched
//   3. upgrade             brings a file written by an older version of the game to this one
//                          (data/StoreUpgrade.h): a newer file: kNewerFile, never written; an
//                          upgrade that cannot land: kUpgradeFailed, the file as it was
//   4. checkPlayerTables   a file that holds the player's tables but misses one is damaged:
//                          kCannotOpen, and the file is not touched (a new file holds none yet)
//   5. createMissingTables every missing table with its first rows, in one transaction
//                          (DataManager::initialize); a write that cannot land: kCannotOpen
//   6. load                every table into its accessor's copy, the field data from `userField`
//
// Stages 3 and 4 run between the keyed open and the creation of missing tables, so a new file
// (no tables yet) passes them and still gets every table, and an old one is checked as upgraded.

#include "data/StoreStatus.h"

#include <string>

class DataFolder {
public:
    static StoreStatus open(const std::string& folder);   // stages 1 to 6

    // Stage 1 alone: the stores point at the folder with nothing read or written yet (a test that
    // builds its own tables there, or plants a file before the open).
    static void switchTo(const std::string& folder);

    // Every store closed and every cached copy forgotten, as before the first open of the
    // process: the stores name the file the settings name, nothing is read (the test main, after
    // each test, whose folder is gone with it).
    static void close();

    static constexpr const char* kDatabaseFile = "blubby.db";

private:
    static void forgetDerivedValues();
    static StoreStatus openFile();
    static StoreStatus upgrade();
    static StoreStatus checkPlayerTables();
    static StoreStatus createMissingTables();
    static void load();
};
