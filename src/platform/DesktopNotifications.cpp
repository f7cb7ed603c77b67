/*
 * Keeps the pending list in memory as a map by tag and writes the whole of it to the JSON file
 * after every change. Entries come in through schedule and leave through cancel or, once their
 * time has come, through showDue, which must be called regularly with the game clock because
 * nothing here runs on its own.
 */
#include "platform/DesktopNotifications.h"

#include "engine/device/Clock.h"
#include "engine/device/SafeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

DesktopNotifications::DesktopNotifications(std::string path, DesktopCallLog& log)
    : path_(std::move(path)), log_(log) {}

// A delay of zero or less makes the entry due at the next showDue.
void DesktopNotifications::schedule(const std::string& text, int delaySeconds, int tag) {
    pending_[tag] = Pending{tag, text, engine::Clock::now() + delaySeconds};
    save();
}

void DesktopNotifications::cancel(int tag) {
    // An unknown tag leaves the file untouched.
    if (pending_.erase(tag)) save();
}

std::vector<DesktopNotifications::Pending> DesktopNotifications::pending() const {
    std::vector<Pending> out;
    for (const auto& [tag, p] : pending_) out.push_back(p);
    return out;
}

std::vector<DesktopNotifications::Pending> DesktopNotifications::showDue(int64_t now) {
    std::vector<Pending> shown;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An entry due at 100 is shown when now is 100. Several due at once come out in tag order,
        // not by time.
        if (it->second.due <= now) {
            shown.push_back(it->second);
            std::printf("notice: %s\n", it->second.text.c_str());
            std::fflush(stdout);
            log_.record("host.notificationShown", {it->second.text, it->second.tag});
            // The entry is gone after this, so the copy, the printed line and the log record come
            // first; erase gives the next position.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (!shown.empty()) save();
    return shown;
}

void DesktopNotifications::save() const {
    // Written whole and owner-only, never through a link: a reader never sees half a list, and a
    // full disk keeps the old one.
    std::ostringstream out;
    out << "[";
    bool first = true;
    for (const auto& [tag, p] : pending_) {
        out << (first ? "" : ",") << "{\"tag\":" << tag << ",\"text\":" << DesktopCallLog::quote(p.text)
            << ",\"due\":" << p.due << "}";
        first = false;
    }
    out << "]\n";
    const std::filesystem::path file(path_);
    std::string why;
    // On failure the list in memory stays, and the next change tries to write it whole again.
    if (!engine::SafeFile::replace(file.parent_path().string(), file.filename().string(), out.str(), &why))
        std::fprintf(stderr, "desktop host: notifications %s: cannot be written (%s); the list before stays\n",
                     path_.c_str(), why.c_str());
}

} // namespace platform
