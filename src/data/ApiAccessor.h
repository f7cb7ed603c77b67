#pragma once
// Fetches the two master-data documents over HTTP. The completion runs on the main thread with
// the client and the response; the data manager's handlers (setInitialMasterData, setMasterData)
// are the completions the start-up chain uses.
//
// The shared HTTP client takes its total timeout (setting `http_timeout`, seconds, default 15)
// and its CA bundle for https (setting `http_ca_bundle`, default the system's store) from the
// settings when the accessor is first used.

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

#include <string>
#include <utility>
#include <vector>

class ApiAccessor {
public:
    static ApiAccessor* getInstance();    // created on first use, kept for the process

    // GET (or the given method) of url, sent at once; the completion runs on the main thread.
    // An empty callback is replaced by one that does nothing; target is not used. `headers` go
    // with the request (the master data document's validators: If-None-Match, If-Modified-Since);
    // every request offers compression (the HTTP client's Accept-Encoding).
    using Headers = std::vector<std::pair<std::string, std::string>>;
    void getMasterJson(const char* url, engine::HttpRequest::Method type, void* target,
                       engine::HttpRequest::Completion callback, const Headers& headers = {});

    static std::string versionDocumentUrl();     // master host + "/json/game-master.json"
    static std::string masterDataDocumentUrl();  // content host + "/static/setting-master.json"

    static constexpr int kConnectTimeoutSeconds = 20;

private:
    ApiAccessor();
    static ApiAccessor* instance;
};
