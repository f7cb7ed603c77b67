// zururiva-master: serves the master-data documents on the loopback address, or checks them.
//
//   zururiva-master --root DIR [--port N] [--cert FILE --key FILE]
//       serves the folders json/ and static/ of DIR (json/game-master.json,
//       static/setting-master.json); port 0 or none picks a free port. The first line on standard output names the address. SIGTERM or SIGINT stops it.
//   zururiva-master --check FILE...
//       checks each document; problems go to standard output; exit status 1 when any has errors.

#include "DocumentServer.h"
#include "data/MasterDataChecker.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage: zururiva-master --root DIR [--port N] [--cert FILE --key FILE]\n"
                 "       zururiva-master --check FILE...\n";
    return 2;
}

int checkFiles(const std::vector<std::string>& files) {
    int status = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cout << path << ": cannot be read\n";
            status = 1;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const auto result = MasterDataChecker::check(text.str());
        for (const auto& e : result.errors) std::cout << path << ": error: " << e << "\n";
        for (const auto& w : result.warnings) std::cout << path << ": warning: " << w << "\n";
        if (result.ok()) {
            std::cout << path << ": ok\n";
        } else {
            status = 1;
        }
    }
    return status;
}

int serve(const DocumentServer::Options& options) {
    // The stop signals are taken by one thread with sigwait, so that stopping the server happens
    // outside a signal handler; every other thread inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // A burst holds a descriptor per waiting connection: as many as this process may have.
    rlimit files {};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    DocumentServer server(options);
    const int port = server.bind();
    if (port < 0) {
        std::cerr << "zururiva-master: cannot serve " << options.root << " on port " << options.port
                  << " (missing folder, certificate or busy port)\n";
        return 1;
    }
    std::cout << "zururiva-master: serving " << options.root << " on " << (server.secure() ? "https" : "http")
              << "://127.0.0.1:" << port << std::endl;

    std::thread stopper([&] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    const bool served = server.run();
    // run() also returns when the socket fails; wake the stopper so it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--check") {
        if (args.size() < 2) return usage();
        return checkFiles({args.begin() + 1, args.end()});
    }
    DocumentServer::Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--root" && hasValue) {
            options.root = args[++i];
        } else if (args[i] == "--port" && hasValue) {
            options.port = std::atoi(args[++i].c_str());
        } else if (args[i] == "--cert" && hasValue) {
            options.certFile = args[++i];
        } else if (args[i] == "--key" && hasValue) {
            options.keyFile = args[++i];
        } else {
            return usage();
        }
    }
    if (options.root.empty() || options.port < 0 || options.port > 65535) return usage();
    if (options.certFile.empty() != options.keyFile.empty()) return usage();
    return serve(options);
}
