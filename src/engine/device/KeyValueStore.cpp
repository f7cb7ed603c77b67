/*
 * Holds the settings in a map of typed values that mirrors one JSON object on disk. Lookups go
 * through find(), which runs load() first, so the file is read on first use and again when the
 * writable folder has changed. Setters change the map and rewrite the whole file through SafeFile
 * before returning. A failed write is only logged, so memory then holds the new value while the
 * disk keeps the old one.
 */
#include "engine/device/KeyValueStore.h"

#include <picojson.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/device/SafeFile.h"
#include "engine/resources/FileUtils.h"

namespace engine {

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store;
    return store;
}

std::string KeyValueStore::filePath() const { return FileUtils::shared().getWritablePath() + kFileName; }

void KeyValueStore::reload() {
    loaded_ = false;
    values_.clear();
}

void KeyValueStore::load() {
    std::string path = filePath();
    // The path is compared as well as the flag, so a changed writable folder drops the old
    // folder's values and reads the new file.
    if (loaded_ && loadedFrom_ == path) return;
    // Set before reading, so a missing or damaged file counts as loaded and is not tried again at
    // each lookup.
    loaded_ = true;
    loadedFrom_ = path;
    values_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream ss;
    ss << in.rdbuf();
    picojson::value root;
    std::string err;
    try {
        err = picojson::parse(root, ss.str());
    } catch (const std::exception& e) {  // the parser throws on numbers too large for a double
        err = e.what();
    }
    // Valid JSON whose root is not an object, such as [1], is treated like a parse error. Moving
    // the file aside keeps the next save() from overwriting it.
    if (!err.empty() || !root.is<picojson::object>()) {
        Log::error("key-value store", path, "damaged; starting empty (kept as keyvalue.json.damaged)");
        std::rename(path.c_str(), (path + ".damaged").c_str());
        return;
    }
    for (const auto& [key, v] : root.get<picojson::object>()) {
        if (v.is<bool>()) values_[key] = Value(v.get<bool>());
        else if (v.is<double>()) {
            double d = v.get<double>();
            // JSON has one number type, so the kind is inferred: 5.0 becomes the integer 5, while
            // 2.5 and 3000000000 stay real. The bound keeps the cast to int in range.
            values_[key] = std::floor(d) == d && std::fabs(d) < 2147483648.0 ? Value(static_cast<int>(d)) : Value(d);
        } else if (v.is<std::string>()) values_[key] = Value(v.get<std::string>());
    }
}

void KeyValueStore::save() {
    picojson::object o;
    for (const auto& [key, v] : values_) {
        switch (v.getType()) {
            case Value::Type::boolean: o[key] = picojson::value(v.asBool()); break;
            case Value::Type::integer: o[key] = picojson::value(static_cast<double>(v.asInt())); break;
            case Value::Type::real: o[key] = picojson::value(v.asDouble()); break;
            default: o[key] = picojson::value(v.asString()); break;
        }
    }
    std::string folder = FileUtils::shared().getWritablePath();
    // filePath() appends the file name directly, so the writable path has to end in a slash;
    // SafeFile takes the folder and the name apart.
    folder.pop_back();   // its trailing "/"
    std::string why;
    if (!SafeFile::replace(folder, kFileName, picojson::value(o).serialize(true), &why))
        Log::error("key-value store", filePath(), "cannot be written (" + why + "); the old contents stay");
}

// The pointer leads into the map, so it holds only until the entry is erased or the map is cleared
// by a reload.
const Value* KeyValueStore::find(const std::string& key) {
    load();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool def) {
    const Value* v = find(key);
    return v ? v->asBool() : def;
}

// Unlike getBoolForKey, which converts a value of another type, this accepts only a stored
// boolean.
std::optional<bool> KeyValueStore::findBoolForKey(const std::string& key) {
    const Value* v = find(key);
    if (!v || v->getType() != Value::Type::boolean) return std::nullopt;
    return v->asBool();
}

int KeyValueStore::getIntegerForKey(const std::string& key, int def) {
    const Value* v = find(key);
    return v ? v->asInt() : def;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double def) {
    const Value* v = find(key);
    return v ? v->asDouble() : def;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) {
    const Value* v = find(key);
    return v ? v->asString() : def;
}

// Each setter loads first, because save() writes the whole map and would otherwise drop the keys
// still on disk.
void KeyValueStore::setBoolForKey(const std::string& key, bool value) { load(); values_[key] = Value(value); save(); }
void KeyValueStore::setIntegerForKey(const std::string& key, int value) { load(); values_[key] = Value(value); save(); }
void KeyValueStore::setDoubleForKey(const std::string& key, double value) { load(); values_[key] = Value(value); save(); }
void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) { load(); values_[key] = Value(value); save(); }

void KeyValueStore::deleteValueForKey(const std::string& key) {
    load();
    // An unknown key changes nothing, so the file is not rewritten.
    if (values_.erase(key)) save();
}

bool KeyValueStore::hasKey(const std::string& key) { return find(key) != nullptr; }

} // namespace engine
