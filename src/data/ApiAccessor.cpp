#include "data/ApiAccessor.h"

#include "base/Settings.h"

#include <cstdlib>

ApiAccessor* ApiAccessor::instance = nullptr;

namespace {

const char* const kVersionDocumentPath = "/json/game-master.json";
const char* const kMasterDataDocumentPath = "/static/setting-master.json";
const long kDefaultTimeoutSeconds = 15;

// "http://127.0.0.1:8642/" and "http://127.0.0.1:8642" name the same server.
std::string join(std::string host, const char* path) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The separating slash comes from path, which therefore has to start with one.
    return host + path;
}

} // namespace

ApiAccessor* ApiAccessor::getInstance() {
    if (!instance) instance = new ApiAccessor();
    return instance;
}

ApiAccessor::ApiAccessor() {
    // A server that takes the connection and never answers must not hold start-up forever.
    Settings& settings = Settings::getInstance();
    // Text that is no number parses as 0 and falls back to 15 below, as a negative value does;
    // "30s" still gives 30.
    const long seconds = std::strtol(settings.get("http_timeout", std::to_string(kDefaultTimeoutSeconds)).c_str(), nullptr, 10);
    engine::HttpClient& client = engine::HttpClient::shared();
    client.setTotalTimeoutMs((seconds > 0 ? seconds : kDefaultTimeoutSeconds) * 1000);
    client.setCaBundle(settings.get("http_ca_bundle"));
}

void ApiAccessor::getMasterJson(const char* url, engine::HttpRequest::Method type, void* /*target*/,
                                engine::HttpRequest::Completion callback, const Headers& headers) {
    auto request = engine::HttpRequest::create(url ? url : "", type);
    // A stored validator that could not go as one header line is left out: the document then
    // comes whole.
    for (const auto& [name, value] : headers) request->addHeader(name, value);
    request->setCompletion(std::move(callback));
    engine::HttpClient& client = engine::HttpClient::shared();
    client.setConnectTimeout(kConnectTimeoutSeconds);
    client.send(std::move(request));   // the client holds the request until its completion has run
}

std::string ApiAccessor::versionDocumentUrl() {
    return join(Settings::getInstance().masterHost(), kVersionDocumentPath);
}

std::string ApiAccessor::masterDataDocumentUrl() {
    return join(Settings::getInstance().contentHost(), kMasterDataDocumentPath);
}
