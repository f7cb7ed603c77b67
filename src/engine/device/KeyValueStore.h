#pragma once
// Small settings that survive the process: booleans, integers, reals and texts by key, kept in
// "keyvalue.json" in the writable folder. Every set writes the whole file atomically, owner-only
// and never through a link (engine/device/SafeFile.h), so a crash or a full disk leaves the old
// or the new contents, never a mix. A missing or damaged file reads as empty (a damaged one is reported
// and kept aside as "keyvalue.json.damaged").

#include <map>
#include <optional>
#include <string>

#include "engine/resources/Value.h"

namespace engine {

class KeyValueStore {
public:
    static KeyValueStore& shared();

    bool getBoolForKey(const std::string& key, bool def = false);        // def when unset
    int getIntegerForKey(const std::string& key, int def = 0);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    std::optional<bool> findBoolForKey(const std::string& key);          // none when unset or not a boolean
    void setBoolForKey(const std::string& key, bool value);              // written at once
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);                      // unset
    bool hasKey(const std::string& key);

    std::string filePath() const;                                        // where it lives
    void reload();                                                       // forget what is in memory (the folder changed, tests)
    static constexpr const char* kFileName = "keyvalue.json";

private:
    KeyValueStore() = default;
    void load();
    void save();
    const Value* find(const std::string& key);

    bool loaded_ = false;
    std::string loadedFrom_;
    std::map<std::string, Value> values_;
};

} // namespace engine
