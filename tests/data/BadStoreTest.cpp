// Start-up on a database that cannot be used, and writes that cannot land: each gives a clear
// result and the file is never created over, written or lost.

#include "SmallMaster.h"
#include "data/Transaction.h"
#include "data/UserPhotoDAO.h"
#include "data/UserStatusDAO.h"
#include "support/ChildProcess.h"
#include "support/FullDisk.h"
#include "support/GameStore.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class BadStoreTest : public ::testing::Test {
protected:
    // A store with a few rows, written by a child so that this process starts fresh.
    void makeStore() {
        ASSERT_EQ(testsupport::runInChild([this] {
                      if (!store.start().ok()) _exit(2);
                      smallmaster::importAll();
                      UserStatusDAO::getInstance()->updateData("normal_shell = 1234", "id = 1");
                  }), 0);
        ASSERT_EQ(store.value("select normal_shell from userStatus"), "1234");
    }
    // Starts the game on the file as it is now; the file must come out byte for byte the same.
    StoreStatus startOnUnusableFile() {
        const std::string before = bytesOf(store.dbPath());
        const StoreStatus status = store.start();
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message.find("cannot be read with the configured key, or it is damaged"), std::string::npos)
            << status.message;
        UserStatusDAO::getInstance()->updateData("normal_shell = 1", "id = 1");   // later writes are refused too
        EXPECT_EQ(bytesOf(store.dbPath()), before);
        EXPECT_FALSE(std::filesystem::exists(store.dbPath() + "-journal"));
        return status;
    }
    testsupport::GameStore store;
};

TEST_F(BadStoreTest, WrongKeyIsReportedAndTheFileKept) {
    makeStore();
    setenv("ZURURIVA_DB_KEY", std::string(40, 'W').c_str(), 1);
    Settings::getInstance().reload();
    EXPECT_EQ(startOnUnusableFile().code, SQLITE_NOTADB);
    EXPECT_EQ(store.value("select normal_shell from userStatus"), "1234") << "still readable with the right key";
}

TEST_F(BadStoreTest, TruncatedFileIsReportedAndKept) {
    makeStore();
    const auto size = std::filesystem::file_size(store.dbPath());
    ASSERT_GT(size, 4096u);
    std::filesystem::resize_file(store.dbPath(), size / 2);
    startOnUnusableFile();
}

TEST_F(BadStoreTest, GarbageFileIsReportedAndKept) {
    std::string garbage;
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>((i * 131 + 7) % 251);
    std::ofstream(store.dbPath(), std::ios::binary) << garbage;
    EXPECT_EQ(startOnUnusableFile().code, SQLITE_NOTADB);
}

TEST_F(BadStoreTest, FolderBelowARegularFileIsReported) {
    std::ofstream(store.dir.file("plain")) << "not a folder";
    setenv("ZURURIVA_DATA_DIR", store.dir.file("plain/game").c_str(), 1);
    Settings::getInstance().reload();
    const StoreStatus status = store.start();
    EXPECT_EQ(status.code, SQLITE_CANTOPEN);
    EXPECT_NE(status.message.find("cannot be opened"), std::string::npos) << status.message;

    unsetenv("ZURURIVA_DB_KEY");   // and no key can be stored there either
    Settings::getInstance().reload();
    Database::getInstance().close();
    const StoreStatus noKey = store.start();
    EXPECT_EQ(noKey.code, SQLITE_AUTH);
    EXPECT_NE(noKey.message.find("cannot write the settings file"), std::string::npos) << noKey.message;
}

// The disk fills up: the writes fail with an error, and what was in the file before is all
// still there.
TEST_F(BadStoreTest, FullDiskLosesNothing) {
    makeStore();
    const auto size = std::filesystem::file_size(store.dbPath());
    const int status = testsupport::runInChild([&] {
        testsupport::FullDisk full(size);   // the file cannot grow
        if (!store.start().ok()) _exit(2);
        const std::string longPath(3000, 'p');
        {
            Transaction many;
            for (int i = 0; i < 50; ++i) UserPhotoDAO::getInstance()->saveImage(1001, longPath);
            if (many.commit() == 0) _exit(3);   // a full disk cannot take the photos
        }
        // Outside any scope every write stands alone: each fails with an error of its own.
        int lastCode = 0;
        for (int i = 0; i < 50; ++i) {
            lastCode = UserPhotoDAO::getInstance()->insertData("blubby_id,file_path,is_best,sequence",
                                                               "1001," + SQLiteDAO::quoteText(longPath) + ",0,0");
        }
        if (lastCode == 0) _exit(4);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(store.value("pragma quick_check"), "ok");
    EXPECT_EQ(store.value("select normal_shell from userStatus"), "1234");
    EXPECT_EQ(store.value("select count(*) from toy"), "4");
    EXPECT_EQ(store.value("select count(*) from userField"), "14");
    EXPECT_LT(std::stoi(store.value("select count(*) from userPhoto")), 50);
}

// Rows inserted with one kept statement inside a Transaction (as the planning run writes its
// schedule): the full disk fails the scope, the statement ends with it, and the game goes on.
TEST_F(BadStoreTest, FullDiskEndsAScopesKeptStatement) {
    makeStore();
    const auto size = std::filesystem::file_size(store.dbPath());
    const int status = testsupport::runInChild([&] {
        testsupport::FullDisk full(size);   // the file cannot grow
        if (!store.start().ok()) _exit(2);
        auto* photos = UserPhotoDAO::getInstance();
        sqlite3* db = nullptr;
        photos->SQLiteOpen(&db);
        sqlite3_exec(db, "PRAGMA cache_size = 10;", nullptr, nullptr, nullptr);   // the rows spill to the file at once
        photos->SQLiteClose(db);
        const std::vector<std::string> columns = {"blubby_id", "file_path", "is_best", "sequence"};
        int lastCode = 0;
        {
            Transaction many;
            for (int i = 0; i < 50; ++i) lastCode = photos->insertValues(columns, {"1001", std::string(3000, 'p'), "0", "0"});
            if (lastCode == 0) _exit(3);   // a full disk cannot take the photos
            if (many.commit() == 0) _exit(4);
        }
        photos->SQLiteOpen(&db);
        photos->SQLiteClose(db);
        if (sqlite3_next_stmt(db, nullptr) != nullptr) _exit(5);   // nothing of the scope is left
        if (UserStatusDAO::getInstance()->updateData("normal_shell = 1235", "id = 1") != 0) _exit(6);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(store.value("pragma quick_check"), "ok");
    EXPECT_EQ(store.value("select normal_shell from userStatus"), "1235");
    EXPECT_EQ(store.value("select count(*) from userPhoto"), "0");
}

TEST_F(BadStoreTest, FullDiskOnFirstStartIsReportedAndTheNextStartIsWhole) {
    const int status = testsupport::runInChild([&] {
        testsupport::FullDisk full(4096);
        const StoreStatus started = store.start();
        _exit(started.ok() ? 3 : started.message.find("could not be written") != std::string::npos ? 0 : 4);
    });
    EXPECT_EQ(status, 0);
    const std::string tables = store.value("select count(*) from sqlite_master");
    EXPECT_TRUE(tables.empty() || tables == "0") << tables;
    ASSERT_EQ(testsupport::runInChild([&] { _exit(store.start().ok() ? 0 : 2); }), 0);
    EXPECT_EQ(store.value("select count(*) from userField"), "14");
    EXPECT_EQ(store.value("select normal_shell from userStatus"), "600");
}

} // namespace
