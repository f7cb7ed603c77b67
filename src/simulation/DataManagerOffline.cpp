// A start with no master-data server to ask: the stored master data, or on a first start the
// master data document shipped with the game.

#include "simulation/DataManager.h"

#include "data/MasterDAO.h"
#include "engine/resources/FileUtils.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

const char* const kShippedMasterDataDocument = "/static/setting-master.json";

} // namespace

std::string DataManager::shippedMasterDataFolder() {
    std::string root = engine::FileUtils::shared().getResourceRoot();
    if (root.empty()) root = ".";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root + "/" + kShippedMasterDataFolder;
}

bool DataManager::importShippedMasterData() {
    const std::string path = shippedMasterDataFolder() + kShippedMasterDataDocument;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream body;
    if (in) body << in.rdbuf();
    if (!in || body.str().empty()) {
        std::fprintf(stderr, "master data: the shipped document %s cannot be read\n", path.c_str());
        return false;
    }
    // A version entry that asked for the server's document is not stored with this one.
    MasterDAO::getInstance()->forgetWaitingVersion();
    return importMasterData(body.str());
}

void DataManager::playWithoutServer(const std::string& why) {
    if (hasMasterData()) {
        sayWhereTheMasterDataComesFrom(why + ": playing on the stored master data");
        continueWithStoredMasterData();
        return;
    }
    // The version row stays as a new store has it ("0"), so the first server that answers has
    // its documents fetched and imported over the shipped ones.
    if (!importShippedMasterData()) {
        sayWhereTheMasterDataComesFrom(why + ": no master data stored and the shipped documents in " +
                                       shippedMasterDataFolder() + " could not be imported: trying again");
        if (masterDataMissing) masterDataMissing();
        return;
    }
    sayWhereTheMasterDataComesFrom(why + ": playing on the shipped master data (" + shippedMasterDataFolder() + ")");
    continueAfterMasterDataDocument();
}

void DataManager::sayWhereTheMasterDataComesFrom(const std::string& line) {
    if (line == lastSaid_) return;
    lastSaid_ = line;
    std::fprintf(stderr, "zururiva: %s\n", line.c_str());
}
