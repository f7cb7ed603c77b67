// The zururiva executable runs headless with a short script and leaves its screenshots.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sys/wait.h>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs the built program with the demo application, no display and no sound card.
Outcome zururiva(const testsupport::TempDir& dir, const std::string& arguments) {
    std::string errFile = dir.file("stderr.txt");
    std::string cmd = "cd '" + dir.path() + "' && ZURURIVA_DATA_DIR='" + dir.path() +
                      "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" ZURURIVA_BINARY_DIR "/zururiva' " + arguments +
                      " > /dev/null 2> '" + errFile + "'";
    Outcome r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    r.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

Uint32 rgbAt(const std::string& path, int x, int worldY) {
    SDL_Surface* png = IMG_Load(path.c_str());
    if (!png) return 0xdeadbeef;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(s->w, 640) << path;
    EXPECT_EQ(s->h, 1136) << path;
    Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (s->h - 1 - worldY) * s->pitch + x * 4) & 0xffffff;
    SDL_FreeSurface(s);
    return v;
}

} // namespace

TEST(ZururivaExecutable, HeadlessScriptTapsAndPhotographsTheDemo) {
    testsupport::TempDir dir;
    Outcome r = zururiva(dir, "--demo --headless --script '" ZURURIVA_SOURCE_DIR "/desktop/demo/visit.txt' --shots shots");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string shots = dir.path() + "/shots/";
    // the demo's button sits at (170..470, 520..630): coral, green after one tap
    EXPECT_EQ(rgbAt(shots + "arrival.png", 320, 530), 0xfa8060u);
    EXPECT_EQ(rgbAt(shots + "tapped.png", 320, 530), 0x78c878u);
    EXPECT_EQ(rgbAt(shots + "back.png", 20, 1100), 0x60b2e2u) << "the sea, after the trip away";
}

TEST(ZururivaExecutable, BadScriptsAndArgumentsAreRefused) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("bad.txt")) << "wait 1f\nshot ok\nfly away\n";
    Outcome bad = zururiva(dir, "--headless --script bad.txt --shots shots");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.errors.find("script line 3: unknown command 'fly'"), std::string::npos) << bad.errors;
    EXPECT_FALSE(std::ifstream(dir.file("shots/ok.png")).good()) << "a refused script runs nothing";

    EXPECT_EQ(zururiva(dir, "--headless --shots shots").status, 64) << "no script";
    EXPECT_EQ(zururiva(dir, "--frobnicate").status, 64);
    Outcome missing = zururiva(dir, "--headless --script nowhere.txt --shots shots");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("cannot be read"), std::string::npos) << missing.errors;
}

// Started by hand from anywhere, with nothing set but the home folder: the program finds the
// res/ and the shipped master documents beside it, writes below the home folder, and says in
// one plain line that no master-data server is configured instead of trying an empty address;
// a new player goes on to the tutorial's consent page.
TEST(ZururivaExecutable, StartedByHandPlaysOnTheShippedMasterDataWithNoServer) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("script.txt")) << "wait 1s\nbackground\nforeground\nwait 3s\nexpect button_Consent\nshot start\n";
    const std::string errFile = dir.file("stderr.txt");
    const std::string cmd = "cd '" + dir.path() + "' && env -i PATH=/usr/bin:/bin HOME='" + dir.path() +
                            "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ZURURIVA_DESKTOP_BROWSER=off '" ZURURIVA_BINARY_DIR
                            "/zururiva' --headless --script script.txt --shots shots > /dev/null 2> '" + errFile + "'";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << errors;
    const std::string line = "zururiva: no master-data server configured (setting master_host): playing on the shipped master data (" ZURURIVA_BINARY_DIR "/masterdata)\n";
    EXPECT_NE(errors.find(line), std::string::npos) << errors;
    EXPECT_EQ(errors.find("zururiva: no master-data server"), errors.rfind("zururiva: no master-data server")) << "one line";
    EXPECT_EQ(errors.find("URL"), std::string::npos) << errors;
    std::ifstream store(dir.file(".local/share/zururiva/keyvalue.json"));
    EXPECT_TRUE(store.good()) << "the writable folder is the settings' one";
}
