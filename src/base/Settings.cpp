/*
 * Looks settings up in the environment first and then among lines parsed from a settings file, and
 * creates, stores and hands out the database key. Loading settles the writable folder first,
 * because the default path of the settings file is built from it, and then fills fileValues_,
 * which later lookups search while asking the environment afresh. The key is resolved on demand: a
 * configured one is taken, otherwise a random one is made if no game data exists yet, and it is
 * handed out after store() has put it on disk. store() reports failure as a text, and an empty
 * text means success.
 */
#include "base/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kKeyLength = 40;
// The bound 248 in generateKey() is tied to these 62 characters; adding or removing one means
// working it out again.
const char kKeyAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Narrows a half-open range from both ends, so a text of blanks alone ends with b == e and gives
// an empty string.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// "db_key" becomes "ZURURIVA_DB_KEY". The cast is needed because toupper() is undefined for
// negative char values.
std::string envName(const std::string& name) {
    std::string out = "ZURURIVA_";
    for (char c : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// An unset variable and one set to nothing look the same to callers, so an empty variable does not
// override the file.
std::string envValue(const std::string& name) {
    const char* v = std::getenv(envName(name).c_str());
    return v ? std::string(v) : std::string();
}

// Empty variables count as unset. With neither usable, the folder is relative to the working
// directory: "./.local/share/zururiva".
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zururiva";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/zururiva";
}

// 40 letters and digits, uniformly drawn from the kernel's random source.
std::string generateKey() {
    const size_t alphabet = sizeof(kKeyAlphabet) - 1;   // 62
    std::string key;
    while (key.size() < kKeyLength) {
        unsigned char buf[64];
        const ssize_t got = getrandom(buf, sizeof buf, 0);
        // An interrupted call is repeated; another failure gives an empty key, which databaseKey()
        // turns into an error text.
        if (got <= 0) {
            if (errno == EINTR) continue;
            return std::string();
        }
        for (ssize_t i = 0; i < got && key.size() < kKeyLength; ++i) {
            // Byte 247 still maps to 247 % 62 = 61, the '9'. Bytes 248 to 255 would give 'A' to
            // 'H' a fifth chance, so they are dropped and the outer loop draws more if needed.
            if (buf[i] >= 248) continue;   // 248 = 4 * 62: keeps every character equally likely
            key += kKeyAlphabet[buf[i] % alphabet];
        }
    }
    return key;
}

// write() may take fewer bytes than asked, so the loop goes on from what was accepted. On failure
// errno is left for store() to report.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The settings file holds the database key: one that others may read is made owner-only, with
// one line saying so; one the player does not own is only warned about (it is not ours to change).
void guardSettingsFile(const std::string& path) {
    struct stat st;
    // Any group or other permission bit counts, not just reading: 0644 goes on to the repair, 0600
    // returns here, and so does a file that does not exist yet.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
    const unsigned mode = st.st_mode & 0777;
    if (st.st_uid == geteuid() && chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0) {
        std::fprintf(stderr, "zururiva: the settings file %s was readable by others (%03o); now only you can read it (600)\n",
                     path.c_str(), mode);
    } else {
        std::fprintf(stderr, "zururiva: warning: the settings file %s, which holds the database key, is readable by "
                             "others (%03o) and is not yours to change; make it readable only by you (chmod 600)\n",
                     path.c_str(), mode);
    }
}

} // namespace

Settings& Settings::getInstance() {
    static Settings instance;
    return instance;
}

Settings::Settings() { load(); }

// Drops the cached key too. References returned earlier by databaseKey(), keyError() and dataDir()
// point at the members and show the new values.
void Settings::reload() { load(); }

void Settings::load() {
    fileValues_.clear();
    key_.clear();
    keyError_.clear();

    dataDir_ = envValue("data_dir");
    if (dataDir_.empty()) dataDir_ = defaultDataDir();

    guardSettingsFile(settingsFilePath());
    std::ifstream in(settingsFilePath());
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') continue;
        // The first '=' splits the line, so a value may contain more of them: "a = b=c" gives the
        // name "a" and the value "b=c".
        const auto eq = text.find('=');
        if (eq == std::string::npos) continue;   // not a setting; kept in the file as it is
        fileValues_.emplace_back(trim(text.substr(0, eq)), trim(text.substr(eq + 1)));
    }
    // A settings file named by ZURURIVA_CONFIG may say where the writable folder is.
    if (envValue("data_dir").empty() && !envValue("config").empty()) {
        // This is limited to a file named by the environment because the default file lives inside
        // dataDir_: moving the folder would also move the path that store() writes to.
        const std::string fromFile = fileValue("data_dir");
        if (!fromFile.empty()) dataDir_ = fromFile;
    }
}

std::string Settings::fileValue(const std::string& name) const {
    std::string value;
    for (const auto& [n, v] : fileValues_) {
        if (n == name) value = v;   // the last line naming a setting wins
    }
    return value;
}

// An empty value at one level falls through to the next, so a blank line in the file yields the
// fallback.
std::string Settings::get(const std::string& name, const std::string& fallback) const {
    if (std::string env = envValue(name); !env.empty()) return env;
    if (std::string file = fileValue(name); !file.empty()) return file;
    return fallback;
}

const std::string& Settings::dataDir() const { return dataDir_; }
std::string Settings::databasePath() const { return dataDir_ + "/blubby.db"; }

std::string Settings::settingsFilePath() const {
    const std::string named = envValue("config");
    return named.empty() ? dataDir_ + "/zururiva.conf" : named;
}

std::string Settings::masterHost() const { return get("master_host"); }
std::string Settings::contentHost() const { return get("content_host"); }
std::string Settings::resDir() const { return get("res_dir"); }

const std::string& Settings::databaseKey() {
    if (!key_.empty()) return key_;
    key_ = get("db_key");
    if (!key_.empty()) return key_;

    // A new key could never open game data written with another one.
    std::error_code ec;
    // On error file_size() returns the largest value of its type, so a missing database would pass
    // the first test; !ec rules that out. An empty database file counts as no data.
    if (std::filesystem::file_size(databasePath(), ec) > 0 && !ec) {
        keyError_ = "no database key is configured for the game data " + databasePath() + "; it was left untouched";
        return key_;
    }
    const std::string fresh = generateKey();
    if (fresh.empty()) {
        keyError_ = "no random source for a new database key";
    } else if (keyError_ = store("db_key", fresh); keyError_.empty()) {
        // Set after the store succeeded. Otherwise key_ stays empty and the next call tries again
        // with another random key.
        key_ = fresh;
    }
    return key_;
}

const std::string& Settings::keyError() const { return keyError_; }

// Writes name = value into the settings file without losing a line of it (a line already naming
// the setting is replaced): the new content goes to a temporary file that only the owner can
// read, is flushed, then renamed over the old one.
std::string Settings::store(const std::string& name, const std::string& value) {
    const std::string path = settingsFilePath();
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    std::string content;
    {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const std::string text = trim(line);
            const auto eq = text.find('=');
            // Drops all earlier lines for this name but keeps commented-out ones such as "# db_key
            // = x". Reading text[0] is fine here because a found '=' means the text is not empty.
            if (eq != std::string::npos && text[0] != '#' && trim(text.substr(0, eq)) == name) continue;
            // A last line without a line break gains one, so the new setting starts on a line of
            // its own.
            content += line + "\n";
        }
    }
    if (content.empty()) content = "# Zururiva settings. Keep this file private: it holds the database key.\n";
    content += name + " = " + value + "\n";

    const std::string temp = path + ".new";
    // O_EXCL refuses an existing file, so a leftover from an interrupted run must go first.
    unlink(temp.c_str());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return "cannot write the settings file " + path + ": " + std::strerror(errno);
    // The umask can take bits away from the mode given to open(); fchmod() sets exactly 600. The
    // flush comes before the rename, so a crash cannot leave the final name on half-written
    // content.
    const bool written = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, content) && fsync(fd) == 0;
    // close() may overwrite errno, so the reason for a failed write is kept first.
    const int savedErrno = errno;
    close(fd);
    if (!written || rename(temp.c_str(), path.c_str()) != 0) {
        const std::string error = "cannot write the settings file " + path + ": " + std::strerror(written ? errno : savedErrno);
        unlink(temp.c_str());
        return error;
    }
    // Flushing the folder makes the rename itself durable. A failure here is not reported, since
    // the new file is already in place.
    if (const int dirFd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    // Memory follows the disk only after success, and ends with one entry for the name, as the
    // file does. A key already cached in key_ is not changed by this.
    for (auto it = fileValues_.begin(); it != fileValues_.end();) it = it->first == name ? fileValues_.erase(it) : it + 1;
    fileValues_.emplace_back(name, value);
    return std::string();
}
