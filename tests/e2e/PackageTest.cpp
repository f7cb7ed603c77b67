// The game as a player installs it: the Debian package that scripts/package makes, unpacked
// into a folder of its own, started with an empty home folder and no master-data server. It
// must find its resources and shipped master documents beside itself, never through this
// checkout, and play a new player's first start: the consent page, the story and the feeding
// tutorial.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

int run(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The consent page, the six pages of the story, the first food served: the shipped demo tour
// (scripts/play-demo.txt) up to the progress the first food writes.
std::string firstStart() {
    std::ifstream tour(ZURURIVA_SOURCE_DIR "/scripts/play-demo.txt");
    std::string script;
    for (std::string line; std::getline(tour, line);) {
        script += line + "\n";
        if (line == "progress 2") return script + "shot 02-fed\n";
    }
    return std::string();   // the tour no longer reaches that stage
}

class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
        return;
#endif
        // scripts/package builds incrementally in its own Release folder; only the packages
        // land in this test's folder.
        debs_ = new testsupport::TempDir;
        const std::string log = debs_->file("package.log");
        built_ = run("PACKAGE_OUT='" + debs_->path() + "' '" ZURURIVA_SOURCE_DIR "/scripts/package' > '" + log +
                     "' 2>&1") == 0;
        if (!built_) std::fprintf(stderr, "%s", readFile(log).c_str());
    }
    static void TearDownTestSuite() {
        delete debs_;
        debs_ = nullptr;
    }

    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the package is built and played by the main build's tests";
#endif
        ASSERT_TRUE(built_) << "scripts/package failed (its output is above)";
        std::string deb;
        for (const auto& entry : fs::directory_iterator(debs_->path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("zururiva_", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".deb")
                deb = entry.path().string();
        }
        ASSERT_FALSE(deb.empty()) << "no zururiva_*.deb was made";
        ASSERT_EQ(run("dpkg-deb -x '" + deb + "' '" + root_.path() + "'"), 0);
        fs::create_directories(home());
    }

    std::string home() const { return root_.file("home"); }
    std::string dataDir() const { return home() + "/.local/share/zururiva"; }

    // The unpacked game, headless, with nothing of this checkout or of the tests in its
    // environment: no ZURURIVA_ variable but those given, an empty home, no server.
    int play(const std::string& script, const std::string& extraEnv = "") {
        const std::string scriptFile = root_.file("first-start.txt");
        std::ofstream(scriptFile) << script;
        const std::string command =
            "cd '" + root_.path() + "' && env -i PATH=/usr/bin:/bin HOME='" + home() +
            "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + extraEnv + " '" + root_.path() +
            "/usr/games/zururiva' --headless --script '" + scriptFile + "' --shots '" + root_.file("shots") + "' 2> '" +
            root_.file("stderr.txt") + "'";
        return run(command);
    }
    std::string errors() const { return readFile(root_.file("stderr.txt")); }

    // One value from the player's database, opened with the key the game made for itself.
    std::string value(const std::string& sql) const {
        std::string key;
        std::ifstream conf(dataDir() + "/zururiva.conf");
        for (std::string line; std::getline(conf, line);) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string name = line.substr(0, eq), v = line.substr(eq + 1);
            auto trim = [](std::string& s) {
                s.erase(0, s.find_first_not_of(" \t"));
                s.erase(s.find_last_not_of(" \t\r") + 1);
            };
            trim(name);
            trim(v);
            if (name == "db_key") key = v;
        }
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open_v2((dataDir() + "/blubby.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_key(db, key.data(), static_cast<int>(key.size())) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(stmt, 0);
                out = t ? reinterpret_cast<const char*>(t) : "";
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close_v2(db);
        return out;
    }

    void expectAFedNewPlayer() const {
        EXPECT_EQ(value("select tutorial_flag from userStatus"), "2");
        EXPECT_EQ(value("select count(*) > 20 from toy"), "1") << "the shipped master data is in";
        EXPECT_EQ(value("select last_food_tag = 3001 and putting_food_time > 0 from userStatus"), "1")
            << "the first food is served";
        EXPECT_TRUE(fs::exists(root_.file("shots/01-consent.png")));
        EXPECT_TRUE(fs::exists(root_.file("shots/02-fed.png")));
    }

    testsupport::TempDir root_;
    static inline testsupport::TempDir* debs_ = nullptr;
    static inline bool built_ = false;
};

// The same first start again in a fresh home with the crash hook's variable set: the player's
// build has no test hook, so it changes nothing.
TEST_F(Package, TheUnpackedGamePlaysAFirstStartWithNoServerAndAnEmptyHomeAndHasNoCrashHook) {
    for (const std::string env : {"", "ZURURIVA_CRASH_AT=1"}) {
        SCOPED_TRACE(env.empty() ? "plain" : env);
        std::filesystem::remove_all(home());
        std::filesystem::remove_all(root_.file("shots"));
        std::filesystem::create_directories(home());
        const std::string script = firstStart();
        ASSERT_FALSE(script.empty()) << "scripts/play-demo.txt has no 'progress 2' line";
        ASSERT_EQ(play(script, env), 0) << errors();
        expectAFedNewPlayer();
        EXPECT_NE(errors().find("playing on the shipped master data (" + root_.path() + "/usr/share/zururiva/masterdata)"),
                  std::string::npos)
            << "the documents installed beside the game, not those of this checkout:\n" << errors();
    }
}

} // namespace
