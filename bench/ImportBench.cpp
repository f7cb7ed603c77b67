// The master data at start-up: the import of the shipped document, and the whole chain from an
// empty folder (store created, version document, master data document, import, record, catch-up)
// against zururiva-master on loopback. Each measurement runs in a child process of its own, so
// the game's singletons start fresh and other benchmarks of this program are not disturbed.
// The chain contains one key derivation of the store, measured here in the same run.

#include "Targets.h"

#include "../tests/support/DrainUntil.h"
#include "../tests/support/MasterServer.h"
#include "../tests/support/TempDir.h"

#include "base/Settings.h"
#include "data/ApiAccessor.h"
#include "data/Database.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kBenchKey = "Bench0Master1Import2Key3For4The5Store6ab";   // 40 letters and digits
constexpr int kImportsPerChild = 20;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string shippedDocument() {
    std::ifstream in(testsupport::MasterServer::shippedDocuments() + "/static/setting-master.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `work` in a child process with the game's store in `folder`; the figures it returns come
// back through a pipe.
std::vector<double> inChild(const std::string& folder, const std::function<std::vector<double>()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        setenv("ZURURIVA_DATA_DIR", folder.c_str(), 1);
        setenv("ZURURIVA_DB_KEY", kBenchKey, 1);
        unsetenv("ZURURIVA_CONFIG");
        Settings::getInstance().reload();
        const auto figures = work();
        const ssize_t bytes = static_cast<ssize_t>(figures.size() * sizeof(double));
        _exit(write(pipeEnds[1], figures.data(), static_cast<size_t>(bytes)) == bytes ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::vector<double> figures;
    double value = 0;
    while (read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) figures.push_back(value);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return figures;
}

bool startStore() {
    return DataFolder::open(Settings::getInstance().dataDir()).ok();
}

// Opening the store's file with its key, up to the first read: the cost of one key derivation;
// -1 when a step failed, with its error.
double keyDerivationMs(const std::string& dbPath, std::string& error) {
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_key(db, kBenchKey, 40);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    error = rc == SQLITE_OK ? "" : std::string("opening the store with its key: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int closed = sqlite3_close_v2(db);
    if (error.empty() && closed != SQLITE_OK) error = std::string("closing the store: ") + sqlite3_errstr(closed);
    return error.empty() ? msSince(start) : -1;
}

void BM_MasterImport(benchmark::State& state) {
    const std::string document = shippedDocument();
    std::vector<double> all;
    for (auto _ : state) {
        testsupport::TempDir folder;
        const auto figures = inChild(folder.path(), [&] {
            std::vector<double> times;
            if (!startStore()) return times;
            for (int i = 0; i < kImportsPerChild; ++i) {
                const auto start = Clock::now();
                if (!DataManager::getInstance()->importMasterData(document)) return std::vector<double>{};
                times.push_back(msSince(start));
            }
            return times;
        });
        if (figures.empty()) {
            bench::fail(state, "the import failed");
            return;
        }
        all.insert(all.end(), figures.begin(), figures.end());
        state.SetIterationTime(median(figures) / 1000.0);
    }
    bench::reportTarget("import_ms", median(all), "ms", "target < 30");
}
BENCHMARK(BM_MasterImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartupChain(benchmark::State& state) {
    testsupport::MasterServer server;
    if (!server.running()) {
        bench::fail(state, "zururiva-master did not start (build it first)");
        return;
    }
    setenv("ZURURIVA_MASTER_HOST", server.url().c_str(), 1);
    setenv("ZURURIVA_CONTENT_HOST", server.url().c_str(), 1);
    std::vector<double> chains, derivations;
    for (auto _ : state) {
        testsupport::TempDir folder;   // an empty folder: the very first start
        const auto figures = inChild(folder.path(), [] {
            const auto start = Clock::now();
            if (!startStore()) return std::vector<double>{};
            bool ready = false;
            DataManager::getInstance()->masterDataReady = [&](bool) { ready = true; };
            DataManager::getInstance()->masterDataMissing = [&] { ready = true; };
            ApiAccessor::getInstance()->getMasterJson(
                ApiAccessor::versionDocumentUrl().c_str(), engine::HttpRequest::Method::Get, nullptr,
                [](engine::HttpClient* c, engine::HttpResponse* r) { DataManager::getInstance()->setInitialMasterData(c, r); });
            testsupport::drainUntil([&] { return ready; });
            if (!DataManager::getInstance()->hasMasterData()) return std::vector<double>{};
            return std::vector<double>{msSince(start)};
        });
        if (figures.empty()) {
            bench::fail(state, "the start-up chain did not complete");
            return;
        }
        chains.push_back(figures[0]);
        state.SetIterationTime(figures[0] / 1000.0);
        state.PauseTiming();
        std::string error;
        for (int i = 0; i < 3 && error.empty(); ++i) derivations.push_back(keyDerivationMs(folder.file("blubby.db"), error));
        if (!error.empty()) return bench::fail(state, error);
        state.ResumeTiming();
    }
    const double chain = median(chains);
    const double derivation = median(derivations);
    state.counters["key_derivation_ms"] = derivation;
    char limit[96];
    std::snprintf(limit, sizeof limit, "target <= %.1f: one key derivation %.1f + 60", derivation + 60, derivation);
    bench::reportTarget("startup_chain_ms", chain, "ms", limit);
    bench::reportTarget("startup_chain_overhead_ms", chain - derivation, "ms", "target <= 60");
}
// Medians of many short runs: these machines are shared and a single figure is noise.
BENCHMARK(BM_StartupChain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
