#pragma once
// The game's configuration: the database key, the server hosts, the page addresses and the
// plug-in keys. Values come from the settings file (`zururiva.conf` in the writable folder, or
// the file named by ZURURIVA_CONFIG), one "name = value" per line, '#' starting a comment; each
// is overridden by the environment variable ZURURIVA_<NAME> (name in capitals), so
// `master_host` is overridden by ZURURIVA_MASTER_HOST.
//
// On first start with no key configured, a random 40-character key is generated and stored in
// the settings file, which is then readable only by its owner. The key is never logged or shown.

#include <string>
#include <vector>

class Settings {
public:
    static Settings& getInstance();    // loaded on first use

    // --- any setting ---
    std::string get(const std::string& name, const std::string& fallback = "") const;  // environment, then file, then fallback

    // --- the named ones ---
    const std::string& dataDir() const;   // the writable folder (ZURURIVA_DATA_DIR), default ~/.local/share/zururiva
    std::string databasePath() const;     // dataDir() + "/blubby.db"
    std::string settingsFilePath() const; // ZURURIVA_CONFIG, or dataDir() + "/zururiva.conf"
    std::string masterHost() const;       // master_host: base address of the version document's server
    std::string contentHost() const;      // content_host: base address of the master data document's server
    std::string resDir() const;           // res_dir: the resource root that holds res/

    // The configured database key; on first start a new one, stored before it is handed out.
    // Empty when there is none and none could be stored, or when game data already exists
    // without one (a new key could not read it); keyError() says which.
    const std::string& databaseKey();
    const std::string& keyError() const;  // why no key could be stored, for the start-up screen; empty when fine

    // Writes a setting into the settings file (owner-only, replaced atomically; other lines kept).
    // Empty on success, else why not. The environment still overrides it.
    std::string store(const std::string& name, const std::string& value);

    void reload();                        // reads the environment and the file again (tests)

private:
    Settings();
    void load();
    std::string fileValue(const std::string& name) const;

    std::string dataDir_;                 // resolved once per load
    std::vector<std::pair<std::string, std::string>> fileValues_;  // in file order
    std::string key_;
    std::string keyError_;
};
