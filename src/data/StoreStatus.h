#pragma once
// What the open of the data folder came to (simulation/DataFolder.h): the outcome, the
// database's code and a sentence the start-up can show the player.
//
//     const StoreStatus status = DataFolder::open(folder);
//     if (!status.ok()) show(status.message);   // the file was left exactly as it was

#include <string>
#include <utility>

struct StoreStatus {
    enum class Outcome {
        kOpened,       // every table is there and loaded: the game can start
        kCannotOpen,   // no key, a wrong key, a damaged file, a folder or file that cannot be written
        kNewerFile,    // written by a newer version of the game: refused, not a byte written
        kUpgradeFailed,   // an older file whose upgrade could not land (a full disk): left as it was
    };

    Outcome outcome = Outcome::kOpened;
    int code = 0;              // 0, or the SQLite result code of the failure
    std::string message;       // for the player; empty when fine

    bool ok() const { return outcome == Outcome::kOpened; }

    static StoreStatus cannotOpen(int code, std::string message) {
        return StoreStatus{Outcome::kCannotOpen, code, std::move(message)};
    }
};
