// The zururiva executable itself, headless under a script, against the local master server:
// the seeded player's terrace, a trip of five game hours, and the visitors and shells it brings.

#include "HeadlessRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class HeadlessPlay : public testsupport::HeadlessRun {
protected:
    int placesWithVisitors() const {
        return std::atoi(store.value("select count(*) from userField where blubby_ids != '0,0,0,0,0'").c_str());
    }
};

} // namespace

TEST_F(HeadlessPlay, FiveHoursAwayBringVisitorsAndShellsToTheSeededTerrace) {
    ASSERT_EQ(play("wait 3s\n"
                   "shot 01-terrace\n"
                   "background\n"
                   "clock 5h\n"
                   "foreground\n"
                   "wait 2s\n"
                   "shot 02-back\n",
                   {"--seed"}),
              0);
    EXPECT_EQ(store.value("select tutorial_flag from userStatus"), "8");
    EXPECT_GT(placesWithVisitors(), 0);
    EXPECT_GT(std::atoi(store.value("select count(*) from userShell").c_str()), 0);
    const std::string before = picture("01-terrace"), after = picture("02-back");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_NE(before, after) << "the terrace shows what the five hours brought";
}

TEST_F(HeadlessPlay, TheSeedIsAlsoAScriptCommand) {
    ASSERT_EQ(play("wait 3s\nseed\nwait 1s\nshot seeded\n"), 0);
    EXPECT_EQ(store.value("select tutorial_flag from userStatus"), "8");
    EXPECT_EQ(store.value("select count(*) from userField where toy_tag != 0"), "3");
    EXPECT_FALSE(picture("seeded").empty());
}

TEST_F(HeadlessPlay, ProgressStopsTheRunUnlessTheStoredTutorialProgressIsN) {
    ASSERT_EQ(play("wait 3s\nprogress 0\nseed\nwait 1s\nprogress 8\nshot seeded\n"), 0);
    EXPECT_FALSE(picture("seeded").empty());
    EXPECT_EQ(play("wait 3s\nprogress 5\nshot never\n"), 1);
    EXPECT_TRUE(picture("never").empty()) << "the run stopped at the progress check";
}

// A trip away in the middle of a tutorial stage resumes at the stage's first step: with the bowl
// popup open (step 4), the player comes back to the first message, which holds the next touch;
// only the touch after it brings the arrow back to the bowl.
TEST_F(HeadlessPlay, ATripAwayMidStageResumesAtTheStagesFirstStep) {
    std::string script = "wait 3s\ntap button_Consent\nwait 1s\n";
    for (int page = 1; page <= 6; ++page) script += "tap button_next\nwait 1s\n";
    script += "progress 1\n"
              "tap 320 300\nwait 1s\n"
              "tap foodPanel\nwait 1s\n"
              "expect button_full\n"
              "background\nclock 10m\nforeground\nwait 3s\n"
              "progress 1\n"
              "tap foodPanel\nwait 1s\n"   // the first message swallows it
              "tap button_full\n";          // so there is no bowl popup: the run stops here
    EXPECT_EQ(play(script), 1);
    const std::string err = errors();
    EXPECT_NE(err.find("no visible node 'button_full'"), std::string::npos) << err;
    EXPECT_NE(err.find("script line " + std::to_string(std::count(script.begin(), script.end(), '\n'))), std::string::npos)
        << "only the last line failed: " << err;
}

TEST_F(HeadlessPlay, OnTheTerraceAPlayerScrollsFeedsAndCollectsTheShells) {
    ASSERT_EQ(play("wait 3s\n"
                   "background\n"
                   "clock 5h\n"
                   "foreground\n"
                   "wait 3s\n"
                   "drag 500 600 100 600\n"
                   "wait 1s\n"
                   "tap foodPanel\n"
                   "wait 1s\n"
                   "shot 01-bowl\n"
                   "tap button_full\n"
                   "wait 1s\n"
                   "tap Food1\n"
                   "wait 1s\n"
                   "tap button_ok\n"
                   "wait 1s\n"
                   "expect button_balloon\n"
                   "tap button_balloon\n"
                   "wait 1s\n"
                   "shot 02-shells\n"
                   "tap all_get\n"
                   "wait 1s\n"
                   "shot 03-collected\n",
                   {"--seed"}),
              0);
    EXPECT_EQ(store.value("select food_id from userFood where is_put = 1"), "3001");
    EXPECT_EQ(store.value("select food_rest from userStatus"), "100");
    EXPECT_EQ(store.value("select count(*) from userShell"), "0");
    EXPECT_FALSE(picture("02-shells").empty());
    EXPECT_NE(picture("02-shells"), picture("03-collected"));
}

// scripts/play's headless tour is the whole game from an empty folder: every tutorial stage,
// its progress checked as it is written, the first photo and the album, five hours away.
TEST_F(HeadlessPlay, TheWholeGameFromAnEmptyFolderAsTheHeadlessTourPlaysIt) {
    std::ifstream tour(std::string(ZURURIVA_SOURCE_DIR) + "/scripts/play-demo.txt");
    const std::string script((std::istreambuf_iterator<char>(tour)), {});
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(play(script), 0);

    EXPECT_EQ(store.value("select tutorial_flag from userStatus"), "8");
    EXPECT_EQ(store.value("select group_concat(toy_id) from userToy"), "2001");
    EXPECT_EQ(store.value("select count(*) || ':' || group_concat(blubby_id) from userPhoto"), "1:1001")
        << "one photo filed; the album tutorial's edits wrote nothing";
    EXPECT_EQ(store.value("select count(*) from userShell"), "0") << "every gift collected";
    const int price = std::atoi(store.value("select price from toy where id = 1").c_str());
    EXPECT_GT(std::atoi(store.value("select normal_shell from userStatus").c_str()), 600 - price) << "the toy paid, the gifts in";
    std::ifstream calls(store.dir.file("platform-calls.jsonl"));
    int ltv = 0;
    for (std::string line; std::getline(calls, line);) ltv += line.find("\"sendLtv\"") != std::string::npos;
    EXPECT_EQ(ltv, 1) << "the end of the tutorial reported once";

    // Every step of the tour changes the screen: each shot differs from the one before it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shots())) names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    size_t shotLines = 0;
    for (size_t at = script.find("\nshot "); at != std::string::npos; at = script.find("\nshot ", at + 1)) ++shotLines;
    ASSERT_EQ(names.size(), shotLines) << "a picture for every shot of the tour";
    for (size_t i = 1; i < names.size(); ++i) {
        const std::string before = picture(names[i - 1]), after = picture(names[i]);
        ASSERT_FALSE(after.empty()) << names[i];
        EXPECT_NE(before, after) << names[i] << " looks like " << names[i - 1];
    }
}

// The shop's tour: buying a toy, placing it, and the visitors it draws while the player is away.
TEST_F(HeadlessPlay, ABoughtToyPutOnAPlaceDrawsVisitors) {
    std::ifstream tour(std::string(ZURURIVA_SOURCE_DIR) + "/tests/e2e/shop-tour.txt");
    const std::string script((std::istreambuf_iterator<char>(tour)), {});
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(play(script, {"--seed"}), 0);
    EXPECT_EQ(store.value("select count(*) from userToy where toy_id = 2004"), "1");
    EXPECT_EQ(store.value("select toy_tag from userField where id = 4"), "2004");
    EXPECT_NE(store.value("select blubby_ids from userField where id = 4"), "0,0,0,0,0") << "visitors at the tea set";
    const char* shots[] = {"01-terrace", "02-shop", "03-toys", "04-buy-popup", "05-go-and-place",
                           "06-markers", "07-placed", "08-back-after-five-hours"};
    for (size_t i = 0; i < sizeof shots / sizeof *shots; ++i) {
        EXPECT_FALSE(picture(shots[i]).empty()) << shots[i];
        if (i > 0) { EXPECT_NE(picture(shots[i]), picture(shots[i - 1])) << shots[i] << " shows the step"; }
    }
}

TEST_F(HeadlessPlay, FiveHoursAwayThenTheCatalogueItsCardsTheSettingsAndTheCredits) {
    std::ifstream tour(std::string(ZURURIVA_SOURCE_DIR) + "/tests/e2e/catalogue-tour.txt");
    ASSERT_TRUE(tour);
    ASSERT_EQ(play(std::string((std::istreambuf_iterator<char>(tour)), {}), {"--seed"}), 0);
    EXPECT_EQ(store.value("select bgm_mode || se_mode || push_mode from userSetting"), "001");
    // the first creature's card was opened: seen, if it had visited by then
    const std::string met = store.value("select meet_num > 0 from userBlubby where blubby_id = 1001");
    EXPECT_EQ(store.value("select is_user_show from userBlubby where blubby_id = 1001"), met);
    std::vector<std::string> pictures;
    for (const char* name : {"10-catalogue", "11-card", "12-next-card", "13-treasures", "14-settings", "15-credits"}) {
        pictures.push_back(picture(name));
        EXPECT_FALSE(pictures.back().empty()) << name;
    }
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[i - 1]) << i;
}

// The camera's and the album's tours: a seeded player photographs the first visitor, files two
// shots and saves a screen shot to the gallery; the next launch opens that creature's card in the
// catalogue and its album, marks a best shot, drops one photo onto the other and bins one. The
// visitor is whoever came, so the album tour is told the creature the camera filed.
TEST_F(HeadlessPlay, APhotographedVisitorsShotsAreFiledThenSortedInItsAlbum) {
    auto tour = [](const char* name) {
        std::ifstream in(std::string(ZURURIVA_SOURCE_DIR) + "/tests/e2e/" + name);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string camera = tour("camera-tour.txt");
    ASSERT_FALSE(camera.empty());
    ASSERT_EQ(play(camera, {"--seed"}), 0) << errors();
    ASSERT_EQ(store.value("select count(*) from userPhoto"), "2");
    const int creature = std::atoi(store.value("select distinct blubby_id from userPhoto").c_str());
    ASSERT_GT(creature, 1000);
    EXPECT_EQ(store.value("select count(*) from userPhoto where is_best = 0"), "2");
    EXPECT_FALSE(std::filesystem::is_empty(store.dir.file("gallery"))) << "the screen shot went to the gallery";

    // The catalogue's cells are two a row, 300 units apart: one drag of a row for each row above.
    std::string album = tour("album-tour.txt"), scroll;
    for (int row = 0; row < (creature - 1001) / 2; ++row) scroll += "drag 320 300 320 600 1s\nwait 1s\n";
    album.replace(album.find("SCROLL\n"), 7, scroll);
    album.replace(album.find("@CREATURE") + 1, 8, std::to_string(creature));
    ASSERT_EQ(play(album), 0) << errors();
    EXPECT_EQ(store.value("select count(*) from userPhoto"), "1") << "one photo binned";
    EXPECT_EQ(store.value("select is_best || sequence from userPhoto"), "10") << "the best shot kept, renumbered";

    const char* shots[] = {"01-terrace", "02-camera", "03-framed", "04-shot", "05-filed", "06-second-filed",
                           "07-screen-shot", "08-saved", "09-back-on-the-terrace", "10-catalogue", "11-card",
                           "12-album", "13-best-shot", "14-swapped", "15-binned"};
    for (size_t i = 0; i < sizeof shots / sizeof *shots; ++i) {
        EXPECT_FALSE(picture(shots[i]).empty()) << shots[i];
        if (i > 0) { EXPECT_NE(picture(shots[i]), picture(shots[i - 1])) << shots[i] << " shows the step"; }
    }
}
