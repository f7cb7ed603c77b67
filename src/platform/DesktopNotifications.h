#pragma once
// Local notifications on the desktop: a pending list, one entry per tag (scheduling a tag again
// replaces its entry, cancelling drops it), kept in a JSON file of the writable folder so that
// it can be read from outside the game. An entry that falls due while the game runs is shown
// as a desktop notice (one line on the standard output and in the call log) and leaves the list.

#include "platform/DesktopCallLog.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

class DesktopNotifications {
public:
    struct Pending {
        int tag = 0;
        std::string text;
        int64_t due = 0;      // game-clock seconds
    };

    DesktopNotifications(std::string path, DesktopCallLog& log);

    void schedule(const std::string& text, int delaySeconds, int tag);   // replaces the tag's entry
    void cancel(int tag);                                                // drops it, if any
    std::vector<Pending> pending() const;                                // in tag order
    std::vector<Pending> showDue(int64_t now);                           // the entries shown now

private:
    void save() const;

    std::string path_;
    DesktopCallLog& log_;
    std::map<int, Pending> pending_;
};

} // namespace platform
