#pragma once
// The plug-in keys, ids, credentials and addresses, the Java wrapper class names and the desktop
// host's switches: every one a setting, read here by name. A value comes from the game's
// settings (ZURURIVA_<NAME> in the environment, then the settings file), else its default; one
// that does not have its stated form (16 upper-case letters or digits, 40 hex characters...) is reported once.
// Secret values never reach a log: the call log writes the setting's name instead.

#include <string>
#include <vector>

namespace platform {

class PlatformSettings {
public:
    static std::string get(const std::string& name);      // the value, or "" for an unknown name
    static std::vector<std::string> secretNames();         // settings whose values are never logged
    static std::string nameOfSecretValue(const std::string& value);  // the secret's name, or ""
};

} // namespace platform
