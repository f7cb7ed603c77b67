#pragma once
// Another program reading the game's file (a backup, a look with the sqlite shell): a connection
// of its own, on a thread of its own, that holds a read lock for a while and then lets go.
//
//     testsupport::ReaderLock reader(store.dbPath(), testsupport::kTestDbKey, std::chrono::milliseconds(100));
//     ASSERT_TRUE(reader.holding());   // the lock is held from here for 100 ms
//     ...save something...
//     reader.finish();                 // waits until the reader has let go (the destructor does too)

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class ReaderLock {
public:
    ReaderLock(const std::string& path, const std::string& key, std::chrono::milliseconds hold)
        : thread_([this, path, key, hold] { read(path, key, hold); }) {
        std::unique_lock<std::mutex> lock(mutex_);
        started_.wait(lock, [this] { return ready_; });
    }
    ~ReaderLock() { finish(); }
    ReaderLock(const ReaderLock&) = delete;
    ReaderLock& operator=(const ReaderLock&) = delete;

    bool holding() const { return holding_; }   // it got its read lock
    void finish() {
        if (thread_.joinable()) thread_.join();
    }

private:
    void read(const std::string& path, const std::string& key, std::chrono::milliseconds hold) {
        sqlite3* db = nullptr;
        bool locked = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                      sqlite3_key(db, key.data(), static_cast<int>(key.size())) == SQLITE_OK &&
                      sqlite3_exec(db, "BEGIN; SELECT count(*) FROM userStatus;", nullptr, nullptr, nullptr) == SQLITE_OK;
        const auto start = std::chrono::steady_clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            holding_ = locked;
            ready_ = true;
        }
        started_.notify_one();
        if (locked) {
            std::this_thread::sleep_until(start + hold);
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    }

    std::mutex mutex_;
    std::condition_variable started_;
    bool ready_ = false;
    bool holding_ = false;
    std::thread thread_;
};

} // namespace testsupport
