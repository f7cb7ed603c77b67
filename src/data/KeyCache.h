#pragma once
// The database key as SQLCipher derives it from the passphrase, kept in the owner-only settings
// file so that a start can skip the derivation (tens of milliseconds of PBKDF2).
//
// The entry names the file's salt and a fingerprint of the passphrase; it is used only while
// both still match, and only after it has opened the file once. Otherwise the passphrase is used
// as always, so the file stays readable with the configured key alone.
//
// A new file is keyed here: its salt is drawn and the key derived once, exactly as SQLCipher
// would from the passphrase, and kept at once; so an install derives the key once in its life.

#include <string>

class KeyCache {
public:
    // The raw key ("x'…'") for the file at path and this passphrase, or "" when none is kept.
    static std::string rawKeyFor(const std::string& path, const std::string& passphrase);

    // Derives the key of the file at path (its salt, `iterations` rounds), proves it opens the
    // file and keeps it. Does nothing when the file has no salt yet or the entry cannot be written.
    static void remember(const std::string& path, const std::string& passphrase, int iterations);

    // For a file not written yet: the raw key with a new salt ("x'…key…salt…'"), derived from the
    // passphrase once and kept for the file it will make. "" when this SQLCipher derives keys
    // differently from what is done here (then the passphrase keys the file as before).
    static std::string keyForNewFile(const std::string& passphrase);
};
