// The zururiva executable runs headless with a short script and leaves its screenshots.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "support/TempDir.h"

namespace {

// Runs the built program as a separate process and judges it from outside, by its exit status, its
// error stream and the pictures it leaves. Every run gets a temporary folder as its working
// folder, so relative script and shot paths end up there and vanish with it. Most tests go through
// zururiva(), which runs a shell command and waits for it. The signal test forks for itself
// because it needs the process id, and the last test builds its own command to start from an
// emptied environment. Colours in the pictures are read with rgbAt.
struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs the built program with the demo application, no display and no sound card.
Outcome zururiva(const testsupport::TempDir& dir, const std::string& arguments) {
    std::string errFile = dir.file("stderr.txt");
    // The cd comes first because scripts and shots are named relative to the folder. The error
    // file has an absolute path and is read back after the command ends.
    std::string cmd = "cd '" + dir.path() + "' && ZURURIVA_DATA_DIR='" + dir.path() +
                      "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" ZURURIVA_BINARY_DIR "/zururiva' " + arguments +
                      " > /dev/null 2> '" + errFile + "'";
    Outcome r;
    int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code, so it is unpacked first: an exit with
    // 64 comes out as 64. If the shell itself did not exit normally, -1 is reported, which no
    // expected status matches.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    r.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
}

// Takes y counted upwards from the bottom, as the scene does, while the rows of a picture run
// downwards: y 530 in a picture 1136 high is row 1136 - 1 - 530 = 605.
Uint32 rgbAt(const std::string& path, int x, int worldY) {
    SDL_Surface* png = IMG_Load(path.c_str());
    // A real colour is masked to 24 bits below, so this value, with its top byte set, can't equal
    // one and a missing picture fails the comparison.
    if (!png) return 0xdeadbeef;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(s->w, 640) << path;
    EXPECT_EQ(s->h, 1136) << path;
    // Rows are stepped by the pitch in bytes, since a row may be padded, and pixels by 4 bytes.
    // The mask drops the alpha.
    Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (s->h - 1 - worldY) * s->pitch + x * 4) & 0xffffff;
    SDL_FreeSurface(s);
    return v;
}

} // namespace

TEST(ZururivaExecutable, HeadlessScriptTapsAndPhotographsTheDemo) {
    testsupport::TempDir dir;
    Outcome r = zururiva(dir, "--demo --headless --script '" ZURURIVA_SOURCE_DIR "/desktop/demo/visit.txt' --shots shots");
    // Stops the test here, with the program's own errors, before pictures are looked for that a
    // failed run may not have made.
    ASSERT_EQ(r.status, 0) << r.errors;
    std::string shots = dir.path() + "/shots/";
    // the demo's button sits at (170..470, 520..630): coral, green after one tap
    EXPECT_EQ(rgbAt(shots + "arrival.png", 320, 530), 0xfa8060u);
    EXPECT_EQ(rgbAt(shots + "tapped.png", 320, 530), 0x78c878u);
    EXPECT_EQ(rgbAt(shots + "back.png", 20, 1100), 0x60b2e2u) << "the sea, after the trip away";
}

TEST(ZururivaExecutable, BadScriptsAndArgumentsAreRefused) {
    testsupport::TempDir dir;
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program starts. The bad line comes last, after a shot that would leave a picture if the
    // steps were run as they were read.
    std::ofstream(dir.file("bad.txt")) << "wait 1f\nshot ok\nfly away\n";
    Outcome bad = zururiva(dir, "--headless --script bad.txt --shots shots");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.errors.find("script line 3: unknown command 'fly'"), std::string::npos) << bad.errors;
    EXPECT_FALSE(std::ifstream(dir.file("shots/ok.png")).good()) << "a refused script runs nothing";

    // Wrong use of the command line ends with 64, while a script that is refused or can't be read
    // ends with 1.
    EXPECT_EQ(zururiva(dir, "--headless --shots shots").status, 64) << "no script";
    EXPECT_EQ(zururiva(dir, "--frobnicate").status, 64);
    Outcome missing = zururiva(dir, "--headless --script nowhere.txt --shots shots");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("cannot be read"), std::string::npos) << missing.errors;
}

// Story: scripts that the game took in whole or waited on for ever, and numbers it took that
// broke the clock or ended a wait at once with status 0.
TEST(ZururivaExecutable, HostileScriptsAreRefusedAtOnceNamingWhy) {
    testsupport::TempDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    std::ofstream(dir.file("clock.txt")) << "wait 1f\nclock 1e30\n";
    std::ofstream(dir.file("days.txt")) << "clock 99999999999999999999d\n";
    std::ofstream(dir.file("wait.txt")) << "wait 1e30s\n";
    // In total 8 + 1048476 + 1 = 1048485 bytes, less than 1 MB (1048576), so the file passes the
    // size check and it is the line length that refuses it.
    std::ofstream(dir.file("long.txt")) << "wait 1f\n" << std::string(1024 * 1024 - 100, 'z') << "\n";
    // Under the 4096 bytes allowed for a line, so the answer is an unknown command, quoted in
    // part.
    std::ofstream(dir.file("word.txt")) << std::string(4000, 'z') << "\n";
    std::ofstream(dir.file("bom.txt")) << "\xEF\xBB\xBFwait 1f\nshot bom\n";
    // The last case is the one that must succeed. Its empty text is found in any output, so for
    // that case the status and the picture checked after the loop decide.
    const struct {
        std::string script;
        int status;
        const char* says;
    } cases[] = {
        {"/dev/zero", 1, "not a regular file"},
        {"fifo", 1, "not a regular file"},
        {"folder", 1, "not a regular file"},
        {"clock.txt", 1, "script line 2: clock moves at most 100 years forward"},
        {"days.txt", 1, "script line 1: clock moves at most 100 years forward"},
        {"wait.txt", 1, "script line 1: wait waits at most a day"},
        {"long.txt", 1, "script line 2: longer than 4096 bytes"},
        {"word.txt", 1, "unknown command 'zzzz"},
        {"bom.txt", 0, ""},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        Outcome r = zururiva(dir, "--demo --headless --script '" + c.script + "' --shots shots");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.status, c.status) << c.script << ": " << r.errors.substr(0, 300);
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << c.script << ": " << r.errors.substr(0, 300);
        // This covers the successful run as well, so ordinary output to the error stream must stay
        // short too.
        EXPECT_LT(r.errors.size(), 400u) << c.script << ": at most 80 characters of a line are quoted";
        EXPECT_LT(seconds, 30) << c.script << " is refused at once, not waited on";
    }
    EXPECT_TRUE(std::ifstream(dir.file("shots/bom.png")).good());
}

// Story: SIGTERM and SIGINT went unheard during a step; `wait` ran on until SIGKILL.
TEST(ZururivaExecutable, SigtermAndSigintEndAHeadlessRunWithinASecond) {
    // The expected status is 128 plus the signal's number, as shells report it: 128 + 15 = 143 and
    // 128 + 2 = 130.
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        testsupport::TempDir dir;
        // The first picture tells the test that the long wait is next. The last one would appear
        // if the signal merely cut the wait short and the script went on.
        std::ofstream(dir.file("script.txt")) << "wait 1s\nshot ready\nwait 86400s\nshot never\n";
        // With fork and execl the child's id is that of the program itself, so the signal reaches
        // it directly and not a shell in between.
        const pid_t child = fork();
        if (child == 0) {
            // _exit leaves the child without running the exit handlers it copied from the test
            // process.
            if (chdir(dir.path().c_str()) != 0) _exit(127);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            setenv("ZURURIVA_DATA_DIR", dir.path().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("ZURURIVA_DESKTOP_BROWSER", "off", 1);
            execl(ZURURIVA_BINARY_DIR "/zururiva", "zururiva", "--headless", "--script", "script.txt", "--shots", "shots",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(child, 0);
        // The run is in its long wait once the first picture is there.
        const std::string ready = dir.file("shots/ready.png");
        // Polls every 10 ms, 6000 times at most, which allows about a minute for the start.
        for (int i = 0; i < 6000 && !std::filesystem::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(ready)) << signal;
        // The file can be seen before the program has finished with it, so a short pause lets the
        // run move on into the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));

        const auto sent = std::chrono::steady_clock::now();
        kill(child, signal);
        int raw = 0;
        pid_t done = 0;
        // With WNOHANG, waitpid gives 0 while the child runs and its id once it has ended, with
        // raw filled in. Giving up after 5 seconds keeps a deaf program from hanging the test.
        while ((done = waitpid(child, &raw, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
        // A child still running is killed and collected, so it doesn't outlive the test. The
        // checks below then fail, as the time is past a second and raw tells of a death by signal.
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &raw, 0);
        }
        EXPECT_LT(seconds, 1.0) << signal;
        // True if the program ended through an exit of its own, which means it handled the signal;
        // the default action would have killed it instead.
        ASSERT_TRUE(WIFEXITED(raw)) << signal << ": ended by the signal itself, not by the run";
        EXPECT_EQ(WEXITSTATUS(raw), status) << signal;
        EXPECT_FALSE(std::filesystem::exists(dir.file("shots/never.png"))) << signal;
    }
}

// Started by hand from anywhere, with nothing set but the home folder: the program finds the
// res/ and the shipped master documents beside it, writes below the home folder, and says in
// one plain line that no master-data server is configured instead of trying an empty address;
// a new player goes on to the tutorial's consent page.
TEST(ZururivaExecutable, StartedByHandPlaysOnTheShippedMasterDataWithNoServer) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("script.txt")) << "wait 1s\nbackground\nforeground\nwait 3s\nexpect button_Consent\nshot start\n";
    const std::string errFile = dir.file("stderr.txt");
    // env -i drops the inherited variables, so a data folder or server set where the tests run
    // can't reach the program. What is put back is a search path, the home folder, SDL drivers
    // that need no screen or sound card, and the switch that keeps the browser off.
    const std::string cmd = "cd '" + dir.path() + "' && env -i PATH=/usr/bin:/bin HOME='" + dir.path() +
                            "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ZURURIVA_DESKTOP_BROWSER=off '" ZURURIVA_BINARY_DIR
                            "/zururiva' --headless --script script.txt --shots shots > /dev/null 2> '" + errFile + "'";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    // The extra brackets round the first iterator keep this from being read as the declaration of
    // a function.
    const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << errors;
    const std::string line = "zururiva: no master-data server configured (setting master_host): playing on the shipped master data (" ZURURIVA_BINARY_DIR "/masterdata)\n";
    EXPECT_NE(errors.find(line), std::string::npos) << errors;
    // The first and the last place found are the same, so the line appears once; the check above
    // has already made sure that it appears at all.
    EXPECT_EQ(errors.find("zururiva: no master-data server"), errors.rfind("zururiva: no master-data server")) << "one line";
    EXPECT_EQ(errors.find("URL"), std::string::npos) << errors;
    // HOME was set to the temporary folder, so a path below it is where the program must have
    // written its settings without being told.
    std::ifstream store(dir.file(".local/share/zururiva/keyvalue.json"));
    EXPECT_TRUE(store.good()) << "the writable folder is the settings' one";
}
