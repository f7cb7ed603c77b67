#include "data/KeyCache.h"

#include "base/Settings.h"
#include "data/CipherRounds.h"

#include <fstream>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr const char* kSetting = "db_derived_key";
constexpr size_t kSaltBytes = 16;   // SQLCipher keeps the salt in the first bytes of the file
constexpr size_t kKeyBytes = 32;

std::string hex(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The file's salt, or empty when the file is too short to have one.
std::vector<unsigned char> saltOf(const std::string& path) {
    std::vector<unsigned char> salt(kSaltBytes);
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(salt.data()), static_cast<std::streamsize>(salt.size()))) return {};
    return salt;
}

// Ties an entry to the passphrase without keeping the passphrase in it a second time.
std::string fingerprint(const std::vector<unsigned char>& salt, const std::string& passphrase) {
    std::vector<unsigned char> data(salt);
    data.insert(data.end(), passphrase.begin(), passphrase.end());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) return std::string();
    return hex(digest, length);
}

bool opens(const std::string& path, const std::string& rawKey) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_key(db, rawKey.data(), static_cast<int>(rawKey.size()));
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_OK;
}

// The rounds this SQLCipher derives with, when it derives the way keyForNewFile does (version 3:
// PBKDF2 with HMAC-SHA1, a 16-byte salt, a 32-byte key); 0 otherwise. Setting a key derives
// nothing until a page is read, and a memory database has none.
int sqlcipher3Rounds() {
    sqlite3* db = nullptr;
    int rounds = 0;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK && sqlite3_key(db, "probe", 5) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        std::string version;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            version = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        if (version.rfind("3.", 0) == 0) rounds = derivationRounds(db);
    }
    sqlite3_close_v2(db);
    return rounds;
}

// The key SQLCipher derives from the passphrase with this salt and rounds, in hex; "" when the
// derivation fails.
std::string derivedKeyHex(const std::string& passphrase, const std::vector<unsigned char>& salt, int rounds) {
    unsigned char key[kKeyBytes];
    if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                               static_cast<int>(salt.size()), rounds, static_cast<int>(kKeyBytes), key) != 1) {
        return std::string();
    }
    return hex(key, kKeyBytes);
}

void keep(const std::vector<unsigned char>& salt, const std::string& passphrase, const std::string& keyHex) {
    Settings::getInstance().store(kSetting, hex(salt.data(), salt.size()) + ":" + fingerprint(salt, passphrase) + ":" + keyHex);
}

} // namespace

std::string KeyCache::keyForNewFile(const std::string& passphrase) {
    const int rounds = sqlcipher3Rounds();
    std::vector<unsigned char> salt(kSaltBytes);
    if (rounds <= 0 || RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return std::string();
    const std::string keyHex = derivedKeyHex(passphrase, salt, rounds);
    if (keyHex.empty()) return std::string();
    keep(salt, passphrase, keyHex);   // matches the file once its first page (with this salt) is written
    return "x'" + keyHex + hex(salt.data(), salt.size()) + "'";
}

std::string KeyCache::rawKeyFor(const std::string& path, const std::string& passphrase) {
    const std::string entry = Settings::getInstance().get(kSetting);   // salt:fingerprint:key
    const auto first = entry.find(':');
    const auto second = first == std::string::npos ? std::string::npos : entry.find(':', first + 1);
    if (second == std::string::npos) return std::string();
    const std::vector<unsigned char> salt = saltOf(path);
    if (salt.empty() || entry.substr(0, first) != hex(salt.data(), salt.size())) return std::string();
    if (entry.substr(first + 1, second - first - 1) != fingerprint(salt, passphrase)) return std::string();
    const std::string key = entry.substr(second + 1);
    if (key.size() != 2 * kKeyBytes) return std::string();
    return "x'" + key + "'";
}

void KeyCache::remember(const std::string& path, const std::string& passphrase, int iterations) {
    const std::vector<unsigned char> salt = saltOf(path);
    if (salt.empty() || iterations <= 0) return;
    const std::string keyHex = derivedKeyHex(passphrase, salt, iterations);
    if (keyHex.empty()) return;
    if (!opens(path, "x'" + keyHex + "'")) return;   // another cipher: keep deriving from the passphrase
    keep(salt, passphrase, keyHex);
}
