#pragma once
// The shipped master data document as a JSON value that a test can change before importing it:
//
//     testsupport::MasterDocument doc;                       // server/masterdata/static/setting-master.json
//     doc.set("toy", 0, "name", "新名字");                    // toy row 1
//     doc.keepOnly({"toy", "food"});                          // a document naming two tables
//     DataManager::getInstance()->importMasterData(doc.text());

#include <picojson.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace testsupport {

class MasterDocument {
public:
    static std::string shippedPath() { return std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json"; }
    static std::string shippedText() {
        std::ifstream in(shippedPath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    MasterDocument() { picojson::parse(value, shippedText()); }

    picojson::object& tables() { return value.get<picojson::object>(); }
    picojson::array& rows(const std::string& table) { return tables()[table].get<picojson::array>(); }
    picojson::object& row(const std::string& table, size_t index) { return rows(table)[index].get<picojson::object>(); }
    std::string get(const std::string& table, size_t index, const std::string& column) {
        return row(table, index)[column].get<std::string>();
    }
    void set(const std::string& table, size_t index, const std::string& column, const std::string& text) {
        row(table, index)[column] = picojson::value(text);
    }
    void setParameter(const std::string& column, const std::string& text) { set("parameter", 0, column, text); }

    void keepOnly(const std::set<std::string>& names) {
        for (auto it = tables().begin(); it != tables().end();) {
            it = names.count(it->first) ? std::next(it) : tables().erase(it);
        }
    }

    // Appends a copy of the last creature and of the last treasure as creature n + 1 and its treasure.
    void addCreature() {
        picojson::object creature = rows("blubby").back().get<picojson::object>();
        picojson::object treasure = rows("treasure").back().get<picojson::object>();
        const int id = static_cast<int>(rows("blubby").size()) + 1;
        creature["id"] = picojson::value(std::to_string(id));
        creature["treasure_id"] = picojson::value(std::to_string(id));
        treasure["id"] = picojson::value(std::to_string(id));
        treasure["blubby_tag"] = picojson::value(std::to_string(1000 + id));
        rows("blubby").push_back(picojson::value(creature));
        rows("treasure").push_back(picojson::value(treasure));
    }

    std::string text() const { return value.serialize(); }

    picojson::value value;
};

} // namespace testsupport
