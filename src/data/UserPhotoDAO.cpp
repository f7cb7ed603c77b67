#include "data/UserPhotoDAO.h"

#include "data/GameTables.h"
#include "data/Transaction.h"

void UserPhotoDAO::initParam() {
    declare(GameTables::userPhoto);
    createTable();
}

int UserPhotoDAO::createTable() {
    if (countAllDBData() != 0) return 0;
    const int rc = SQLiteDAO::createTable();
    if (rc == 0) insertInitData();
    return rc;
}

// A new player has no photo.
void UserPhotoDAO::insertInitData() {}

// The path is the program's own file name, but it is quoted all the same: a quote in it is
// stored as it is and never ends the text early.
int UserPhotoDAO::saveImage(int number, const std::string& path) {
    const int sequence = countDataByCondition({"blubby_id"}, {std::to_string(number)});
    return insertData("blubby_id,file_path,is_best,sequence",
               std::to_string(number) + "," + quoteText(path) + ",0," + std::to_string(sequence));
}

int UserPhotoDAO::getBestShotIndex(const int& number) {
    const Row best = getDataByCondition({"blubby_id", "is_best"}, {std::to_string(number), "1"});
    return isMissing(best) ? -1 : intOf(best, "sequence");
}

// One transaction: the creature never has two best shots, nor loses the old one without the new
// (a failed write inside makes the commit refuse).
int UserPhotoDAO::setBestShot(const int& number, const int& sequence) {
    const std::string tag = std::to_string(number);
    Transaction best;
    if (countDataByCondition({"blubby_id", "is_best"}, {tag, "1"}) != 0) {
        updateData("is_best = 0", "is_best = 1 AND blubby_id = " + tag);
    }
    updateData("is_best = 1", "blubby_id = " + tag + " AND sequence = " + std::to_string(sequence));
    return best.commit();
}

int UserPhotoDAO::deleteBestShot(const int& number, const int& sequence) {
    return updateData("is_best = 0", "blubby_id = " + std::to_string(number) + " AND sequence = " + std::to_string(sequence));
}
