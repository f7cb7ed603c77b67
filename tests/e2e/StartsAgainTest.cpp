// The game always starts again. Whatever a kill or a full disk left of a launch, and whatever
// happened to keyvalue.json, the next launch shows the player something to play: a new player's
// consent page or the returning player's terrace, with the player's records as they were.
//
// Story: a kill early in the very first launch (or a full disk there) left the tracker's marker
// without "foxFlag". Every later launch then waited for the tracker's trip, which never comes
// twice, and drew only black; a damaged, empty or deleted keyvalue.json on an established player
// did the same.

#include "GameSession.h"

#include "app/InstallReport.h"
#include "data/CrashHook.h"
#include "support/ChildProcess.h"
#include "support/CrashHookRequired.h"
#include "support/Files.h"
#include "support/FullDisk.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>

using testsupport::GameSession;

namespace {

// The player can act: the consent page of a new player's tutorial, or the terrace.
bool playable(const GameSession& game) {
    if (engine::SceneRunner::shared().isInTransition()) return false;
    if (game.screen() == "TerraceScene") return true;
    if (game.screen() != "TutorialTerraceScene") return false;
    engine::Node* consent = game.scene()->findDescendant("button_Consent");
    return consent && consent->isVisibleInTree();
}

constexpr int kReached = 0;      // the player could act
constexpr int kNothing = 3;      // nothing playable came
constexpr int kNotLaunched = 2;  // the launch refused to start

// One launch in a process of its own on the session's folder, as the player starts the game
// again; `first` runs before it in that process (arming the crash hook, filling the disk).
int launchInChild(GameSession& game, const std::function<void()>& first = nullptr, double seconds = 15) {
    return testsupport::runInChild([&] {
        engine::KeyValueStore::shared().reload();   // a new process reads the folder afresh
        if (first) first();
        if (!game.launch()) _exit(kNotLaunched);
        _exit(game.runUntil([&] { return playable(game); }, seconds) ? kReached : kNothing);
    });
}

// A returning player past the tutorial, with shells and a toy of their own; the tracker's first
// trip is behind them.
void makeReturningPlayer(GameSession& game) {
    ASSERT_EQ(launchInChild(game, [&] { engine::KeyValueStore::shared().setBoolForKey(InstallReport::kFlag, true); }), kReached)
        << "the first launch of the fixture";
    game.markInstalled();
    game.store.query("update userStatus set tutorial_flag = 8, normal_shell = 1234, gold_shell = 56");
    game.store.query("insert into userToy (toy_id) values (4)");
}

std::string playerRecords(const GameSession& game) {
    std::string out;
    for (const auto& row : game.store.query(
             "select tutorial_flag, normal_shell, gold_shell, (select count(*) from userToy) from userStatus"))
        for (const auto& v : row) out += v + "|";
    return out;
}

void emptyFolder(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
}

} // namespace

// The crash hook at every write of the first launch up to the moment the tracker's return is
// recorded, and at writes spread over the rest of it: the next launch always reaches the
// consent page.
TEST(StartsAgain, DyingAtAnyWriteOfTheFirstLaunchLeavesAGameThatStartsAgain) {
    SKIP_WITHOUT_CRASH_HOOK();
    GameSession game;
    const std::string counts = game.store.dir.file("writes");
    ASSERT_EQ(launchInChild(game, [&] {
                  CrashHook::armAt(0);
                  // How many writes the first launch makes before the logo shows, and in all.
                  if (!game.launch()) _exit(kNotLaunched);
                  if (!game.runUntil([&] { return game.scene() != nullptr; })) _exit(kNothing);
                  const long untilLogo = CrashHook::writesCounted();
                  if (!game.runUntil([&] { return playable(game); })) _exit(kNothing);
                  std::ofstream(counts) << untilLogo << " " << CrashHook::writesCounted();
                  _exit(kReached);
              }),
              kReached);
    long untilLogo = 0, all = 0;
    std::ifstream(counts) >> untilLogo >> all;
    ASSERT_GT(untilLogo, 10) << "the new file's tables are written before the tracker's return";
    ASSERT_GT(all, untilLogo) << "the master data is imported after it";

    std::set<long> cuts;
    for (long n = 1; n <= untilLogo + 1; ++n) cuts.insert(n);
    for (int i = 1; i <= 8; ++i) cuts.insert(untilLogo + 1 + (all - untilLogo - 1) * i / 8);
    for (long cut : cuts) {
        emptyFolder(game.store.dir.path());
        ASSERT_EQ(launchInChild(game, [cut] { CrashHook::armAt(cut); }), CrashHook::kExitStatus) << "cut " << cut;
        EXPECT_EQ(launchInChild(game), kReached) << "the launch after dying at write " << cut << " of " << all;
    }
}

// keyvalue.json lost or damaged on a returning player, with or without the tracker's marker:
// the next launch goes to the terrace, and the player's records are as they were.
TEST(StartsAgain, AReturningPlayersLostOrDamagedFlagReadsAsReported) {
    struct Case {
        const char* what;
        std::optional<std::string> keyvalue;   // none: the file is gone
        bool marker;                            // fox-conversion-sent is there
    };
    const Case cases[] = {
        {"damaged keyvalue.json", std::string("{\"foxFlag\": tr"), true},
        {"empty keyvalue.json", std::string(""), true},
        {"deleted keyvalue.json", std::nullopt, true},
        {"a flag that is not a boolean", std::string("{\"foxFlag\": \"yes\"}"), true},
        {"deleted keyvalue.json and no marker", std::nullopt, false},
        {"damaged keyvalue.json and no marker", std::string("[1, 2"), false},
        {"the flag kept, the marker gone", std::string("{\"foxFlag\": true}"), false},
    };
    GameSession game;
    makeReturningPlayer(game);
    const std::string records = playerRecords(game);
    ASSERT_EQ(records, "8|1234|56|1|");
    const std::string keyvalue = game.store.dir.file("keyvalue.json");
    const std::string marker = platform::DesktopHost::conversionMarker(game.store.dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(keyvalue);
        std::filesystem::remove(keyvalue + ".damaged");
        if (c.keyvalue) std::ofstream(keyvalue) << *c.keyvalue;
        std::filesystem::remove(marker);
        if (c.marker) game.markInstalled();

        EXPECT_EQ(launchInChild(game), kReached);
        EXPECT_EQ(playerRecords(game), records) << "the player's records are as they were";
        engine::KeyValueStore::shared().reload();
        EXPECT_EQ(engine::KeyValueStore::shared().findBoolForKey(InstallReport::kFlag), true) << "and the flag is stored again";
        EXPECT_EQ(launchInChild(game), kReached) << "and so is every launch after";
    }
}

// A new folder is still a first launch: no scene until the tracker's trip brings the player
// back, whatever a damaged keyvalue.json there says.
TEST(StartsAgain, AFolderWithNeitherGameDataNorMarkerIsAFirstLaunch) {
    GameSession game;
    std::ofstream(game.store.dir.file("keyvalue.json")) << "{\"foxFlag\": 7";
    engine::ExpectedError damaged;
    ASSERT_TRUE(game.launch());
    EXPECT_EQ(damaged.count(), 1) << "the damaged file is reported";
    game.frame();
    EXPECT_EQ(game.scene(), nullptr) << "nothing shows while the tracker has the player out";
    EXPECT_TRUE(game.host->away());
    ASSERT_TRUE(game.runUntil([&] { return playable(game); }));
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey(InstallReport::kFlag, false));
}

// The tracker's marker is there, the flag is not and no game data either (the first launch died
// before its first write): the tracker will not take the player out again, so the launch shows
// the logo scene at once and goes on to the consent page.
TEST(StartsAgain, AMarkerWithoutGameDataStartsTheLogoAtOnce) {
    GameSession game;
    game.markInstalled();
    ASSERT_TRUE(game.launch());
    ASSERT_NE(game.scene(), nullptr);
    EXPECT_FALSE(game.host->away());
    ASSERT_TRUE(game.runUntil([&] { return playable(game); }));
}

// The disk fills at the first start (a few kilobytes free): whatever that launch managed, the
// next one reaches the consent page.
TEST(StartsAgain, AFullDiskAtTheFirstStartLeavesAGameThatStartsAgain) {
    GameSession game;
    for (rlim_t bytes : {rlim_t(0), rlim_t(8 * 1024), rlim_t(20 * 1024), rlim_t(32 * 1024)}) {
        SCOPED_TRACE(std::to_string(bytes) + " bytes free");
        emptyFolder(game.store.dir.path());
        // The disk stays full for the whole of that launch's process.
        const int full = launchInChild(game, [bytes] { new testsupport::FullDisk(bytes); }, 5);
        EXPECT_NE(full, kReached) << "the disk was not full enough to matter";
        EXPECT_EQ(launchInChild(game), kReached);
    }
}
