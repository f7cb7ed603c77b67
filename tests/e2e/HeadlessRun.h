#pragma once
// The zururiva executable itself, headless under a script, in a fresh data folder against the
// real master-data server with the shipped documents (browser off, no display, no sound card).
//
//   class MyTour : public testsupport::HeadlessRun {};
//   ASSERT_EQ(play("wait 3s\nshot terrace\n", {"--seed"}), 0) << errors();
//   EXPECT_FALSE(picture("terrace").empty());

#include "support/GameStore.h"
#include "support/MasterServer.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

class HeadlessRun : public ::testing::Test {
protected:
    // Runs the game with the script, the program's options and settings of its own
    // ("ZURURIVA_DESKTOP_ADS=demo"); its exit status.
    int play(const std::string& script, const std::vector<std::string>& options = {},
             const std::vector<std::string>& settings = {}) {
        const std::string scriptFile = store.dir.file("script.txt");
        std::ofstream(scriptFile) << script;
        std::vector<std::string> env = {
            "ZURURIVA_DATA_DIR=" + store.dir.path(), std::string("ZURURIVA_DB_KEY=") + kTestDbKey,
            "ZURURIVA_MASTER_HOST=" + server.url(), "ZURURIVA_CONTENT_HOST=" + server.url(),
            std::string("ZURURIVA_RES_DIR=") + ZURURIVA_BINARY_DIR, "ZURURIVA_DESKTOP_BROWSER=off",
            "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "HOME=" + store.dir.path()};
        env.insert(env.end(), settings.begin(), settings.end());
        std::vector<std::string> args = {std::string(ZURURIVA_BINARY_DIR) + "/zururiva"};
        args.insert(args.end(), options.begin(), options.end());
        for (const char* a : {"--headless", "--script"}) args.push_back(a);
        args.push_back(scriptFile);
        args.push_back("--shots");
        args.push_back(shots());
        const std::string errors = store.dir.file("stderr.txt");
        pid_t pid = fork();
        if (pid == 0) {
            const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0) dup2(err, STDERR_FILENO);
            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back(a.data());
            for (auto& e : env) envp.push_back(e.data());
            argv.push_back(nullptr);
            envp.push_back(nullptr);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string shots() const { return store.dir.file("shots"); }
    std::string errors() const {   // what the last run wrote to its error stream
        std::ifstream in(store.dir.file("stderr.txt"));
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::string picture(const std::string& name) const {
        std::ifstream in(shots() + "/" + name + ".png", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // The call log's calls by name, in order, the host's own events ("host.tripOut") included.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        std::ifstream in(store.dir.file("platform-calls.jsonl"));
        const std::string key = "\"call\":\"";
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find(key);
            if (at == std::string::npos) continue;
            const auto from = at + key.size();
            out.push_back(line.substr(from, line.find('"', from) - from));
        }
        return out;
    }
    // The call log's lines of one call, whole.
    std::vector<std::string> callLines(const std::string& call) const {
        std::vector<std::string> out;
        std::ifstream in(store.dir.file("platform-calls.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (line.find("\"call\":\"" + call + "\"") != std::string::npos) out.push_back(line);
        return out;
    }

    GameStore store;
    MasterServer server;
};

} // namespace testsupport
