#pragma once
// How a screen writes what the player did: every row of one action together, and what the
// player sees changes only once the file holds it. Toy removal, feeding, a completed stroke,
// collecting shells and every purchase are written this way:
//
//     SaveUnit save;                                   // a Transaction and a copy of the field data
//     UserShellDAO::getInstance()->insertOnePresentShell(...);
//     save.field()[place].toy_tag = 0;                 // change the copy, never DataManager's field data
//     if (!save.commit()) return;                      // nothing landed: memory and screen stay as they
//                                                      // were, and the player has been told
//     ...                                              // landed: the copy is DataManager's field data
//                                                      // now; change the screen
//
// Inside a unit, an operation that returns its own result (a purchase, collecting a gift) needs
// no check of its own: a failed write makes commit() refuse. A single write outside a unit that
// fails tells the player with SaveUnit::tellNotSaved(). Open the unit where the player's action
// is handled, outside any other Transaction: nested in one, its commit only joins it, and what it
// publishes would run ahead of the file if the enclosing one failed.
//
// The message is the platform's message box; its title and text are the settings
// `save_failed_title` and `save_failed_message` (Simplified Chinese, with the defaults below).

#include "data/Transaction.h"
#include "simulation/DataManager.h"

#include <string>
#include <vector>

class SaveUnit {
public:
    SaveUnit();                                        // opens the Transaction
    SaveUnit(const SaveUnit&) = delete;
    SaveUnit& operator=(const SaveUnit&) = delete;

    std::vector<DataManager::_fieldStruct>& field();   // the unit's copy of the field data (taken on first use)

    // Commits. true: it landed, and the copy (when one was taken) became DataManager's field
    // data. false: nothing of it is in the file or in memory, and the message box shows.
    [[nodiscard]] bool commit();
    int code() const;                                  // what the Transaction's commit returned

    static void tellNotSaved();                        // the message box of a save that failed
    static std::string notSavedTitle();                // save_failed_title, default "没能保存"
    static std::string notSavedMessage();              // save_failed_message

private:
    Transaction transaction_;
    std::vector<DataManager::_fieldStruct> field_;
    bool fieldTaken_ = false;
    int code_ = 0;
};
