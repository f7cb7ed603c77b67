// Arbitrary bytes as a downloaded master data document: the import must never crash and never
// leave a table partly imported. A refused document leaves every table exactly as it was; an
// accepted one rebuilds each table it names with exactly the document's rows; either way the
// accessors' copies match the file. The parameter record is then built from whatever the
// parameter table holds.

#include "base/Settings.h"
#include "data/Database.h"
#include "data/MasterDAO.h"
#include "data/ParameterDAO.h"
#include "data/SQLiteDAO.h"
#include "simulation/DataManager.h"

#include <picojson.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string folderInUse;

void removeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folderInUse, ignored);
}

// The accessors' in-memory copies must tell what the file holds, whatever the import did.
void requireCachesMatchTheFile() {
    for (auto& [name, accessor] : DataManager::getInstance()->tableAccessors) {
        const std::vector<Row> cached = accessor->cachedRows();
        if (cached != accessor->getAllDBData()) std::abort();
    }
}

std::string contents() {
    std::string all;
    for (auto& [name, accessor] : DataManager::getInstance()->tableAccessors) {
        for (const auto& row : accessor->getAllDBData()) {
            all += name;
            for (const auto& v : row) all += "|" + v;
            all += "\n";
        }
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/zururiva-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    folderInUse = folder;
    std::atexit(removeFolder);
    setenv("ZURURIVA_DATA_DIR", folder, 1);
    setenv("ZURURIVA_DB_KEY", "Fuzz0Master1Import2Key3For4The5Store6abc", 1);
    unsetenv("ZURURIVA_CONFIG");
    Settings::getInstance().reload();
    DataManager* manager = DataManager::getInstance();
    if (!manager->initialize().ok()) std::abort();
    manager->copyDB2Data();
    manager->copyDB2Field();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    DataManager* manager = DataManager::getInstance();
    const std::string before = contents();

    const bool imported = manager->importMasterData(body);
    requireCachesMatchTheFile();
    if (!imported) {
        if (contents() != before) std::abort();   // a refused document changed something
    } else {
        picojson::value document;
        picojson::parse(document, body);
        for (const auto& [key, value] : document.get<picojson::object>()) {
            auto found = manager->tableAccessors.find(key);
            if (found == manager->tableAccessors.end()) continue;
            const auto expected = static_cast<int>(value.get<picojson::array>().size());
            if (found->second->countAllDBData() != expected) std::abort();   // partly imported
        }
    }
    ParameterDAO::getInstance()->setParam();
    return 0;
}
