// The start-up chain of the master data: the version check, the download and import of the
// master data document, and the tail that builds the parameter record and goes on to the terrace.

#include "simulation/DataManager.h"

#include "data/ApiAccessor.h"
#include "data/ExpandionDAO.h"
#include "data/GameTables.h"
#include "data/MasterDataChecker.h"
#include "data/MasterDAO.h"
#include "data/MasterValidatorDAO.h"
#include "data/ParameterDAO.h"
#include "data/Transaction.h"
#include "data/UserBlubbyDAO.h"
#include "data/UserTreasureDAO.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "simulation/UserScheduleDAO.h"

#include <picojson.h>

#include <cstdio>
#include <cstdlib>

namespace {

using GameTables::kAppVersion;

// The body, exactly the bytes received, as one JSON value with nothing but blanks after it.
// A syntax error is written to the error stream and the document counts as not received.
bool parseDocument(const std::string& body, const char* what, picojson::value& document) {
    const std::string error = MasterDataChecker::parse(body, document);
    if (error.empty()) return true;
    std::fprintf(stderr, "master data: %s: %s\n", what, error.c_str());
    return false;
}

bool received(const engine::HttpResponse* response) {
    return response && response->succeeded() && !response->body().empty();
}

// The entry for this app's version, as a row in the column order of `master`; false, with the
// reason on the error stream, when the document did not come, is not JSON, has no such entry, or
// the entry lacks a member or holds a non-string value.
bool usableVersionEntry(const engine::HttpResponse* response, std::vector<std::string>& row) {
    if (!received(response)) {
        std::fprintf(stderr, "master data: version document not received: %s\n",
                     response ? response->errorText().c_str() : "no response");
        return false;
    }
    picojson::value document;
    if (!parseDocument(response->body(), "version document", document)) return false;
    auto unusable = [](const char* why) {
        std::fprintf(stderr, "master data: version document unusable: %s\n", why);
        return false;
    };
    if (!document.is<picojson::object>()) return unusable("not a JSON object");
    const auto& object = document.get<picojson::object>();
    auto master = object.find("master");
    if (master == object.end() || !master->second.is<picojson::array>()) return unusable("no \"master\" array");
    for (const auto& entry : master->second.get<picojson::array>()) {
        if (!entry.is<picojson::object>()) continue;
        const auto& members = entry.get<picojson::object>();
        auto version = members.find("version");
        if (version == members.end() || !version->second.is<std::string>() ||
            version->second.get<std::string>() != kAppVersion) {
            continue;
        }
        row.clear();
        for (const auto& column : MasterDAO::getInstance()->columnNames) {
            auto member = members.find(column);
            if (member == members.end() || !member->second.is<std::string>()) {
                return unusable("the entry lacks a member or holds a non-string value");
            }
            row.push_back(member->second.get<std::string>());
        }
        return true;
    }
    return unusable("no entry for this version");
}

// A refused document's reasons, at most this many lines of them.
constexpr size_t kReasonsShown = 10;

void reportRefused(const MasterDataChecker::Result& result) {
    for (size_t i = 0; i < result.errors.size() && i < kReasonsShown; ++i) {
        std::fprintf(stderr, "master data: document refused: %s\n", result.errors[i].c_str());
    }
    if (result.errors.size() > kReasonsShown) {
        std::fprintf(stderr, "master data: document refused: ... and %zu more\n", result.errors.size() - kReasonsShown);
    }
}

// The validator headers of the master data document for this version entry: those stored
// with the last import when it was fetched under the same master data version, and master
// data is there to keep; none when the entry forces an update.
ApiAccessor::Headers conditionsFor(const std::vector<std::string>& row, bool haveMasterData) {
    ApiAccessor::Headers headers;
    MasterDAO* master = MasterDAO::getInstance();
    const auto at = [&](const char* column) {
        const int i = master->Name2Num(column);
        return i >= 0 && static_cast<size_t>(i) < row.size() ? row[static_cast<size_t>(i)] : std::string();
    };
    if (!haveMasterData || std::strtol(at("force_update_flag").c_str(), nullptr, 10) != 0) return headers;
    const MasterValidatorDAO::Validator stored = MasterValidatorDAO::getInstance()->validatorFor(at("master_data_version"));
    if (!stored.etag.empty()) headers.emplace_back("If-None-Match", stored.etag);
    if (!stored.lastModified.empty()) headers.emplace_back("If-Modified-Since", stored.lastModified);
    return headers;
}

} // namespace

// ---------------------------------------------------------------------------------------

void DataManager::setInitialMasterData(engine::HttpClient* client, engine::HttpResponse* response) {
    std::vector<std::string> row;
    if (!usableVersionEntry(response, row)) {
        // Nobody answered within the timeouts: as with no server at all. A server that answered
        // with an error or an unusable document: play on with the master data stored by an
        // earlier start, or, with none yet, try again.
        if (!response || !response->answered()) {
            playWithoutServer("the master-data server did not answer");
            return;
        }
        sayWhereTheMasterDataComesFrom(hasMasterData() ? "the version document could not be used: playing on the stored master data"
                                                       : "the version document could not be used and no master data is stored yet: trying again");
        continueWithStoredMasterData();
        return;
    }
    MasterDAO* master = MasterDAO::getInstance();
    master->setVersionData(row);
    if (master->isNeedGetMasterData()) {
        ApiAccessor::getInstance()->getMasterJson(ApiAccessor::masterDataDocumentUrl().c_str(),
                                                  engine::HttpRequest::Method::Get, nullptr,
                                                  [this](engine::HttpClient* c, engine::HttpResponse* r) {
                                                      setMasterData(c, r);
                                                  },
                                                  conditionsFor(row, hasMasterData()));
        return;
    }
    continueWithStoredMasterData();
}

// The start's writes could not land (a full disk): the game plays on with the state the file
// holds, and the next start catches up again.
void DataManager::startNotWritten(const std::vector<_fieldStruct>& fieldBefore) {
    fieldData = fieldBefore;
    std::fprintf(stderr, "game data: the visits since the last start could not be written; they are counted at the next start\n");
}

void DataManager::continueWithStoredMasterData() {
    if (!hasMasterData()) {
        if (masterDataMissing) masterDataMissing();
        return;
    }
    {
        Transaction tail;   // the start's writes land together: one commit instead of one each
        const auto fieldBefore = fieldData;
        updateVisitTime();
        ParameterDAO::getInstance()->setParam();
        const int caughtUp = UserScheduleDAO::getInstance()->getAndInsertFieldData();
        if (caughtUp != 0 || tail.commit() != 0) startNotWritten(fieldBefore);
    }
    lastSaid_.clear();   // the start is over: the next one says its source again
    if (masterDataReady) masterDataReady(false);
}

void DataManager::setMasterData(engine::HttpClient* client, engine::HttpResponse* response) {
    if (!response) return;
    MasterDAO* master = MasterDAO::getInstance();
    if (response->notModified() && hasMasterData()) {
        // The stored document is the one the entry asked for (its validator was kept under the
        // same master data version): the entry is stored as with an import.
        master->writeWaitingVersion();
        sayWhereTheMasterDataComesFrom("master data unchanged on the server (304): playing on the stored master data");
    } else if (received(response)) {
        // The validator belongs to the version entry that asked for the document.
        const MasterValidatorDAO::Validator validator{master->waitingValue("master_data_version"), response->header("ETag"),
                                                      response->header("Last-Modified")};
        sayWhereTheMasterDataComesFrom(importMasterData(response->body(), validator)
                                           ? "master data downloaded from " + response->request()->url()
                                           : "the downloaded master data could not be used: playing on the stored master data");
    } else if (!response->answered() && !hasMasterData()) {
        // A first start whose content server did not answer: the shipped documents instead.
        playWithoutServer("the master-data server did not answer");
        return;
    } else {
        std::fprintf(stderr, "master data: document not received: %s\n", response->errorText().c_str());
        sayWhereTheMasterDataComesFrom(hasMasterData() ? "the master data document did not come: playing on the stored master data"
                                                       : "the master data document did not come and no master data is stored yet: trying again");
    }
    if (!hasMasterData()) {   // a first start whose download failed: nothing to play with yet
        if (masterDataMissing) masterDataMissing();
        return;
    }
    continueAfterMasterDataDocument();
}

void DataManager::continueAfterMasterDataDocument() {
    {
        Transaction tail;
        const auto fieldBefore = fieldData;
        ParameterDAO::getInstance()->setParam();
        updateVisitTime();
        const int caughtUp = UserScheduleDAO::getInstance()->getAndInsertFieldData();
        const int priced = ExpandionDAO::getInstance()->setExpansionPrice();
        if (caughtUp != 0 || priced != 0 || tail.commit() != 0) startNotWritten(fieldBefore);
    }
    lastSaid_.clear();
    if (masterDataReady) masterDataReady(true);
}

bool DataManager::importMasterData(const std::string& body, const MasterValidatorDAO::Validator& validator) {
    // Every rule of the checker, on the document together with the stored tables it leaves out,
    // before anything is written: a document that breaks one is refused as a whole.
    picojson::value document;
    if (!parseDocument(body, "master data document", document)) return false;
    MasterDataChecker::Tables stored;
    for (const TableDefinition* table : GameTables::all) {
        if (table->owner != TableDefinition::Master) continue;
        auto found = tableAccessors.find(table->name);
        if (found != tableAccessors.end()) stored[table->name] = found->second->cachedRows();
    }
    MasterDataChecker::Result checked = MasterDataChecker::checkMasterData(body, stored);
    if (!checked.ok()) {
        reportRefused(checked);
        return false;
    }

    // One transaction: the steps' own BEGIN/COMMIT and their ROLLBACK after a failed statement
    // join it as savepoints, so a failure anywhere leaves every table as it was.
    Transaction import;
    if (import.status() != 0) return false;
    std::vector<SQLiteDAO*> rebuilt;
    for (auto& [name, rows] : checked.tables) {   // a std::map: ascending names
        SQLiteDAO* accessor = tableAccessors.at(name);
        if (accessor->dropTable() != 0 || accessor->SQLiteDAO::createTable() != 0) return false;
        accessor->setRows(std::move(rows));
        rebuilt.push_back(accessor);
        if (accessor->insertParseData() != 0) {
            std::fprintf(stderr, "master data: table \"%s\" could not be written; nothing was imported\n", name.c_str());
            return false;
        }
    }
    // A user row for every creature and treasure new to the master; the ids already there fail
    // on the primary key and keep the player's counters. The version entry that asked for this
    // document is stored with it, and only with it.
    if (UserBlubbyDAO::getInstance()->insertInitData() != 0 || UserTreasureDAO::getInstance()->insertInitData() != 0 ||
        MasterDAO::getInstance()->writeWaitingVersion() != 0 || MasterValidatorDAO::getInstance()->store(validator) != 0 ||
        import.commit() != 0) {
        return false;
    }
    // The copies still hold the document's texts; the file holds them as its columns store them
    // ("0101" in an INTEGER column is 101). Read them back so lookups by value see the file.
    for (SQLiteDAO* accessor : rebuilt) accessor->getAllDBData();
    return true;
}

bool DataManager::hasMasterData() {
    for (const TableDefinition* table : GameTables::all) {
        if (table->owner != TableDefinition::Master) continue;
        auto found = tableAccessors.find(table->name);
        if (found == tableAccessors.end() || found->second->countAllData() == 0) return false;
    }
    return true;
}
