#include "data/KeyCache.h"

#include "base/Settings.h"

#include <fstream>
#include <openssl/evp.h>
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

} // namespace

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
    unsigned char key[kKeyBytes];
    if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), static_cast<int>(passphrase.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(kKeyBytes), key) != 1) {
        return;
    }
    const std::string keyHex = hex(key, kKeyBytes);
    if (!opens(path, "x'" + keyHex + "'")) return;   // another cipher: keep deriving from the passphrase
    Settings::getInstance().store(kSetting, hex(salt.data(), salt.size()) + ":" + fingerprint(salt, passphrase) + ":" + keyHex);
}
