/*
 * Turns each call into one JSON line and appends it to the log file. record() builds the whole
 * line in memory, with names and texts passed through quote(), and holds the mutex only for the
 * append. lines() takes the same mutex, so it does not read while this object is writing. A failed
 * write costs only the log line: it is said on stderr and the caller carries on.
 */
#include "platform/DesktopCallLog.h"

#include "engine/device/Clock.h"
#include "engine/device/SafeFile.h"
#include "platform/PlatformSettings.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

DesktopCallLog::DesktopCallLog(std::string path) : path_(std::move(path)) {}

std::string DesktopCallLog::quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void DesktopCallLog::record(const std::string& call, std::initializer_list<Value> args) {
    std::ostringstream line;
    line << "{\"time\":" << engine::Clock::now() << ",\"call\":" << quote(call) << ",\"args\":[";
    bool first = true;
    for (const auto& a : args) {
        if (!first) line << ",";
        first = false;
        switch (a.kind) {
        case Value::Text: {
            const std::string secret = PlatformSettings::nameOfSecretValue(a.text);
            line << quote(secret.empty() ? a.text : "<setting " + secret + ">");
            break;
        }
        case Value::Number:
            // Whole numbers go out as integers: 1234567 stays as it is instead of the stream's
            // default 1.23457e+06. The 1e15 bound keeps the cast within long long.
            if (std::floor(a.number) == a.number && std::fabs(a.number) < 1e15)
                line << static_cast<long long>(a.number);
            else
                line << a.number;
            break;
        case Value::Flag: line << (a.flag ? "true" : "false"); break;
        }
    }
    line << "]}\n";
    std::lock_guard<std::mutex> lock(mutex_);
    // Owner-only and never through a link: a call log planted as a link to another file is refused.
    const std::filesystem::path file(path_);
    std::string why;
    if (engine::SafeFile::append(file.parent_path().string(), file.filename().string(), line.str(), &why)) {
        // A successful append rearms the message, so a later failure is said again.
        refusedSaid_ = false;
    } else if (!refusedSaid_) {
        refusedSaid_ = true;
        std::fprintf(stderr, "desktop host: call log %s: cannot be written (%s); calls go unlogged until it can\n",
                     path_.c_str(), why.c_str());
    }
}

std::vector<std::string> DesktopCallLog::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    std::ifstream in(path_, std::ios::binary);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

} // namespace platform
