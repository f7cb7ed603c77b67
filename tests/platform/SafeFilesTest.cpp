// Every file the game writes beside its database stays inside the data folder, owner-only, and
// a whole file is replaced whole.
//
// Stories:
//   - the gallery copy and the call log followed a link out of the data folder: a photo was
//     written to the link's target and lines were appended to the target file;
//   - notifications.json was emptied on a full disk, and two pending notifications were lost;
//   - under umask 000 the data folder was made 0777, the call log and fox-conversion-sent 0666;
//   - a zururiva.conf left readable by others (0644) was neither tightened nor warned about.

#include "support/FullDisk.h"
#include "support/GameStore.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/device/KeyValueStore.h"
#include "engine/device/SafeFile.h"
#include "engine/render/PngFile.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformServices.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::DesktopHost;

namespace {

std::string text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

unsigned modeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 01000;
}

size_t entries(const std::string& folder) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename() != "keep" ? 1 : 0;
    return n;
}

class SafeFiles : public ::testing::Test {
public:
    void SetUp() override {
        setenv("ZURURIVA_DESKTOP_BROWSER", "off", 1);
        engine::MainThreadQueue::shared().clear();
        std::ofstream(outside.file("target")) << "untouched";
        fs::create_directories(outside.file("folder"));
        std::ofstream(outside.file("folder/keep")) << "untouched";
    }
    std::string picture() {
        std::ofstream(store.dir.file("photo.png"), std::ios::binary) << "\x89PNG picture bytes";
        return store.dir.file("photo.png");
    }
    // The outside world a link points to is as it was.
    void expectOutsideUntouched() {
        EXPECT_EQ(text(outside.file("target")), "untouched");
        EXPECT_EQ(entries(outside.file("folder")), 0u) << "nothing was written into the folder a link names";
    }

    testsupport::GameStore store;   // the data folder (ZURURIVA_DATA_DIR), engine folders applied
    testsupport::TempDir outside;   // somewhere else on the disk
};

} // namespace

// A link planted in the data folder in place of a file or a subfolder the game writes: nothing
// reaches its target. A whole-file write replaces the link itself; the others are refused.
TEST_F(SafeFiles, ALinkInTheDataFolderIsNeverWrittenThrough) {
    struct Case {
        const char* what;
        const char* planted;        // the name in the data folder made a link
        bool toFolder;              // the link names the outside folder (else the outside file)
        std::function<void(SafeFiles&, DesktopHost&)> write;
    };
    const Case cases[] = {
        {"the call log", "platform-calls.jsonl", false, [](SafeFiles&, DesktopHost& h) { h.log().record("sendScreen", {"x"}); }},
        {"the gallery copy", "gallery", true, [](SafeFiles& t, DesktopHost& h) { h.onSaveImageToPhotos(t.picture()); }},
        {"a post's picture and text", "outbox", true, [](SafeFiles& t, DesktopHost& h) { h.sendTweet("看看", t.picture()); }},
        {"notifications.json", "notifications.json", false, [](SafeFiles&, DesktopHost& h) { h.showLocalNotification("回来看看", 60, 1); }},
        {"keyvalue.json", "keyvalue.json", false, [](SafeFiles&, DesktopHost&) { engine::KeyValueStore::shared().setBoolForKey("SOUND_SWITCH", true); }},
        {"a photo", "photo-1.png", false, [](SafeFiles&, DesktopHost&) {
             SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
             engine::PngFile::save(s, engine::PngFile::writablePath("photo-1.png"));
             SDL_FreeSurface(s);
         }},
        {"a photo being written", "photo-2.png.partial", false, [](SafeFiles&, DesktopHost&) {
             SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
             engine::PngFile::save(s, engine::PngFile::writablePath("photo-2.png"));
             SDL_FreeSurface(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = store.dir.file(c.planted);
        fs::remove_all(link);
        fs::create_symlink(outside.file(c.toFolder ? "folder" : "target"), link);
        {
            DesktopHost host(store.dir.path());
            engine::ExpectedError refusalsAreReported;
            testing::internal::CaptureStderr();
            c.write(*this, host);
            engine::MainThreadQueue::shared().drain();
            testing::internal::GetCapturedStderr();
        }
        expectOutsideUntouched();
        fs::remove(link);
    }
}

// The data folder itself may be a link (moved to another disk): the game writes through it.
TEST_F(SafeFiles, TheDataFolderItselfMayBeALink) {
    const std::string linked = outside.file("data");
    fs::create_symlink(store.dir.path(), linked);
    ASSERT_TRUE(engine::SafeFile::replace(linked, "notes.json", "[]"));
    ASSERT_TRUE(engine::SafeFile::append(linked, "log/calls.jsonl", "{}\n"));
    EXPECT_EQ(text(store.dir.file("notes.json")), "[]");
    EXPECT_EQ(text(store.dir.file("log/calls.jsonl")), "{}\n");
}

// A full disk while the pending list is written: the list on the disk is the one before, whole.
TEST_F(SafeFiles, AFullDiskKeepsThePendingNotifications) {
    DesktopHost host(store.dir.path());
    host.showLocalNotification("回来看看", 3600, 1);
    host.showLocalNotification("食物吃完了", 7200, 2);
    const std::string file = store.dir.file("notifications.json");
    const std::string before = text(file);
    ASSERT_NE(before.find("食物吃完了"), std::string::npos);
    {
        testsupport::FullDisk full;   // (what the host says meanwhile is lost with the rest)
        host.cancelLocalNotification(1);
        host.showLocalNotification("再来一条", 60, 3);
    }
    EXPECT_EQ(text(file), before) << "the two pending notifications are still there";
    host.showLocalNotification("再来一条", 60, 3);
    EXPECT_NE(text(file).find("再来一条"), std::string::npos) << "with room again, the list is written";
}

// Under umask 000 the data folder is 0700 and every file the game writes there 0600.
TEST_F(SafeFiles, UnderUmask000TheFolderIsOwnerOnlyAndSoIsEveryFile) {
    const std::string folder = store.dir.file("fresh/zururiva");
    setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
    const mode_t before = umask(0);
    Settings::getInstance().reload();
    GameStartup::configureEngine();
    ASSERT_TRUE(store.start().ok());   // blubby.db and zururiva.conf's key
    std::ofstream(folder + "/photo.png", std::ios::binary) << "\x89PNG picture bytes";
    {
        DesktopHost host(folder);
        host.log().record("sendScreen", {"x"});
        host.foxSendConversion("https://example.invalid/conversion");
        host.showLocalNotification("回来看看", 60, 1);
        host.onSaveImageToPhotos(folder + "/photo.png");
        host.sendTweet("看看", folder + "/photo.png");
        engine::KeyValueStore::shared().setBoolForKey("foxFlag", true);
        engine::MainThreadQueue::shared().drain();
    }
    umask(before);
    EXPECT_EQ(modeOf(folder), 0700u);
    for (const char* sub : {"gallery", "outbox"}) EXPECT_EQ(modeOf(folder + "/" + sub), 0700u) << sub;
    for (const char* file : {"platform-calls.jsonl", "fox-conversion-sent", "notifications.json", "keyvalue.json",
                             "blubby.db", "zururiva.conf"})
        EXPECT_EQ(modeOf(folder + "/" + file), 0600u) << file;
    for (const char* sub : {"gallery", "outbox"}) {
        for (const auto& e : fs::directory_iterator(folder + "/" + sub)) EXPECT_EQ(modeOf(e.path().string()), 0600u) << e.path();
    }
}

// An existing data folder others may enter is tightened, with one line saying so.
TEST_F(SafeFiles, AWiderDataFolderIsTightenedWithOneLine) {
    chmod(store.dir.path().c_str(), 0755);
    testing::internal::CaptureStderr();
    GameStartup::configureEngine();
    GameStartup::configureEngine();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(modeOf(store.dir.path()), 0700u);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("data folder"), std::string::npos) << said;
}

// A settings file readable by others: tightened to 0600 with one line when it is the player's,
// only warned about when it is not.
TEST_F(SafeFiles, ASettingsFileReadableByOthersIsTightenedOrWarnedAbout) {
    const std::string conf = store.dir.file("zururiva.conf");
    std::ofstream(conf) << "master_host = http://127.0.0.1:1\n";
    chmod(conf.c_str(), 0644);
    testing::internal::CaptureStderr();
    Settings::getInstance().reload();
    Settings::getInstance().reload();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(modeOf(conf), 0600u);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("now only you can read it"), std::string::npos) << said;

    chmod(conf.c_str(), 0644);
    if (chown(conf.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "giving the file to another user needs root";
    testing::internal::CaptureStderr();
    Settings::getInstance().reload();
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(modeOf(conf), 0644u) << "not the player's file: left as it is";
    EXPECT_NE(said.find("warning"), std::string::npos) << said;
}
