#pragma once
// The HTTP client (libcurl): requests run one after another on a worker thread of the client;
// each completion is posted to the main-thread queue (engine::MainThreadQueue::shared()), so
// callers see it on the main thread at the next drain. http and https only; https verifies the
// server's certificate against the system's store or the CA bundle given here. Every request
// offers the compressed encodings libcurl can decode (Accept-Encoding); the body a completion
// sees is always the decoded one.
//
// Settings take effect for requests sent after they change. A client must outlive the drain of
// its completions; the shared client lives for the whole process. The worker belongs to the
// process that started it: a process forked from this one (a test's child) starts its own at its
// first request.

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

namespace engine {

class HttpClient {
public:
    static HttpClient& shared();                          // the client of the process

    HttpClient();
    ~HttpClient();                                        // aborts what is in flight, drops what waits
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // --- settings ---
    void setConnectTimeout(int seconds);                  // time to connect; 0 = libcurl's default (300 s)
    int connectTimeout() const { return connectTimeoutSeconds_; }
    void setTotalTimeoutMs(long milliseconds);            // whole request, connect included; default 15000
    long totalTimeoutMs() const { return totalTimeoutMs_; }
    void setCaBundle(const std::string& pemFile);         // trusted CAs for https; empty = system store
    const std::string& caBundle() const { return caBundle_; }
    void setMaxBodyBytes(size_t bytes);                   // longer answers fail; default 64 MiB
    size_t maxBodyBytes() const { return maxBodyBytes_; }

    // --- requests ---
    void send(std::shared_ptr<HttpRequest> request);      // returns at once; completion on the main thread
    int inFlight() const;                                 // sent and not yet posted back

    static constexpr long kDefaultTotalTimeoutMs = 15000;

private:
    struct Job {
        std::shared_ptr<HttpRequest> request;
        int connectTimeoutSeconds;
        long totalTimeoutMs;
        std::string caBundle;
        size_t maxBodyBytes;
    };

    void run();                                           // the worker thread
    void startOverAfterFork();                            // a forked process's own worker, lock and condition
    void perform(const Job& job, HttpResponse& response);

    int connectTimeoutSeconds_ = 0;
    long totalTimeoutMs_ = kDefaultTotalTimeoutMs;
    std::string caBundle_;
    size_t maxBodyBytes_ = 64u << 20;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int inFlight_ = 0;
    std::atomic<bool> stopping_{false};
    std::unique_ptr<std::thread> worker_;   // started by the first request
    pid_t workerProcess_ = 0;               // the process it runs in
};

} // namespace engine
