#include "engine/net/HttpClient.h"

#include "engine/core/MainThreadQueue.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <new>
#include <unistd.h>

namespace engine {

namespace {

struct Transfer {
    std::string* body;
    size_t maxBodyBytes;
    bool tooLong = false;
    const std::atomic<bool>* stopping;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly the limit passes: with a limit of 10 and 8 bytes held, a chunk of 2 is
    // kept and one of 3 ends the transfer.
    if (transfer->body->size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLong = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->body->append(data, bytes);
    return bytes;
}

// One header line of the answer. A status line starts a new answer (an interim "100 Continue"
// comes before the real one), so only the last answer's lines are kept.
size_t takeHeader(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<HttpResponse*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        response->clearHeaders();
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return bytes;
    size_t start = colon + 1;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    response->setHeader(line.substr(0, colon), line.substr(start));
    return bytes;
}

// Lets a client being destroyed cut short the transfer in flight.
int checkStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    // A nonzero return makes libcurl abort the transfer.
    return transfer->stopping->load() ? 1 : 0;
}

// libcurl's global setup has to come before its other calls, and call_once keeps it to a single
// run however many clients are made.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    initCurlOnce();
    // The queue the completions go to must outlive the client, also at the end of the process.
    MainThreadQueue::shared();
}

HttpClient::~HttpClient() {
    if (worker_ && workerProcess_ != getpid()) {
        (void)worker_.release();   // a forked process's copy of its parent's worker: nothing runs here
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_) worker_->join();
}

// In a process forked from the one whose worker this is, the worker thread does not exist, and
// the copied lock and condition may still count its waits (signalling them could hang): the
// child starts over with its own.
void HttpClient::startOverAfterFork() {
    if (!worker_ || workerProcess_ == getpid()) return;
    (void)worker_.release();
    new (&mutex_) std::mutex();
    new (&wake_) std::condition_variable();
    workerProcess_ = 0;
}

void HttpClient::setConnectTimeout(int seconds) {
    connectTimeoutSeconds_ = seconds < 0 ? 0 : seconds;
}

void HttpClient::setTotalTimeoutMs(long milliseconds) {
    // A request must always end: 0 or less falls back to the default instead of "forever".
    totalTimeoutMs_ = milliseconds > 0 ? milliseconds : kDefaultTotalTimeoutMs;
}

void HttpClient::setCaBundle(const std::string& pemFile) {
    caBundle_ = pemFile;
}

void HttpClient::setMaxBodyBytes(size_t bytes) {
    maxBodyBytes_ = bytes;
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) {
        std::fprintf(stderr, "http: send: no request\n");
        return;
    }
    startOverAfterFork();
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    jobs_.push_back({std::move(request), connectTimeoutSeconds_, totalTimeoutMs_, caBundle_, maxBodyBytes_});
    ++inFlight_;
    if (!worker_) {
        worker_ = std::make_unique<std::thread>([this] { run(); });
        workerProcess_ = getpid();
    }
    wake_.notify_one();
}

int HttpClient::inFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        auto response = std::make_shared<HttpResponse>(job.request);
        perform(job, *response);
        if (stopping_) return;   // a client going away delivers nothing more
        // The lambda shares the response, which in turn shares the request, so both last until the
        // completion has run.
        MainThreadQueue::shared().post([this, response] {
            response->request()->completion()(this, response.get());
        });
        // Counted down after the post, so a completion that runs quickly may still find its own
        // request in inFlight().
        std::lock_guard<std::mutex> lock(mutex_);
        --inFlight_;
    }
}

void HttpClient::perform(const Job& job, HttpResponse& response) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.setErrorText("http: cannot start a transfer");
        return;
    }
    Transfer transfer{&response.mutableBody(), job.maxBodyBytes, false, &stopping_};
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, job.request->url().c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.caBundle.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, job.caBundle.c_str());
    if (job.request->method() == HttpRequest::Method::Head) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    // Every encoding this libcurl can decode is offered; the body arrives decoded.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_slist* headerLines = nullptr;
    for (const auto& [name, value] : job.request->headers()) {
        headerLines = curl_slist_append(headerLines, (name + ": " + value).c_str());
    }
    if (headerLines) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerLines);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.setStatusCode(status);
    curl_off_t transferred = 0;
    if (curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &transferred) == CURLE_OK) {
        response.setTransferredBodyBytes(static_cast<long long>(transferred));
    }
    char* contentType = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType) {
        response.setContentType(contentType);
    }
    if (code != CURLE_OK) {
        response.mutableBody().clear();
        std::string why = transfer.tooLong ? "answer longer than " + std::to_string(job.maxBodyBytes) + " bytes"
                                           : (errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
        response.setErrorText("http: " + job.request->url() + ": " + why);
    } else if (status == 304) {
        // Not modified: no body, and no failure either; the caller keeps what it has.
    } else if (status < 200 || status >= 300) {
        response.setErrorText("http: " + job.request->url() + ": status " + std::to_string(status));
    } else {
        response.setSucceeded(true);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerLines);
}

} // namespace engine
