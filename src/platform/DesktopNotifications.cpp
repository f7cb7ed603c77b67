/*
 * Keeps the pending notices in memory by tag and writes the whole list out after each change. The
 * constructor starts with an empty list, and nothing here reads the file back. Entries leave by
 * cancel() or by showDue(), whose argument must come from the same clock schedule() uses.
 */
#include "platform/DesktopNotifications.h"

#include "engine/device/Clock.h"

#include <cstdio>
#include <fstream>

namespace platform {

DesktopNotifications::DesktopNotifications(std::string path, DesktopCallLog& log)
    : path_(std::move(path)), log_(log) {}

void DesktopNotifications::schedule(const std::string& text, int delaySeconds, int tag) {
    // At time 1000 a delay of 60 gives a due time of 1060.
    pending_[tag] = Pending{tag, text, engine::Clock::now() + delaySeconds};
    save();
}

void DesktopNotifications::cancel(int tag) {
    // erase() returns 0 for an unknown tag, so the file is then left alone.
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
        // An entry due at 1060 is shown at 1060, not at 1059.
        if (it->second.due <= now) {
            shown.push_back(it->second);
            std::printf("notice: %s\n", it->second.text.c_str());
            std::fflush(stdout);
            log_.record("host.notificationShown", {it->second.text, it->second.tag});
            // Erased last, since the lines above still read the entry; erase() returns the next
            // iterator, which keeps the loop valid.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (!shown.empty()) save();
    return shown;
}

void DesktopNotifications::save() const {
    // Written whole to a temporary file and renamed, so a reader never sees half a list.
    const std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
        if (!out) {
            std::fprintf(stderr, "desktop host: notifications %s: cannot be written\n", path_.c_str());
            return;
        }
        out << "[";
        bool first = true;
        for (const auto& [tag, p] : pending_) {
            out << (first ? "" : ",") << "{\"tag\":" << tag << ",\"text\":" << DesktopCallLog::quote(p.text)
                << ",\"due\":" << p.due << "}";
            first = false;
        }
        out << "]\n";
    }
    // The inner block has closed the stream by now, so the buffered text is flushed before the
    // rename.
    std::rename(tmp.c_str(), path_.c_str());
}

} // namespace platform
