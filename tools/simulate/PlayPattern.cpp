/*
 * Turns the pattern text into settings, line by line. parse() drops the comment, takes the first
 * word as the setting and lets readCount() or minuteOfDay() check the values after it. Results go
 * straight into the caller's pattern: a setting not named keeps its value, and the first wrong
 * line ends the reading with the lines before it already taken over.
 */
#include "PlayPattern.h"

#include <sstream>

namespace {

// "HH:MM" as minutes of the day, or -1.
int minuteOfDay(const std::string& text) {
    // "23:00" gives 23 * 60 + 0 = 1380; "24:00" is out of range and gives -1.
    int hours = -1;
    int minutes = -1;
    char colon = 0;
    std::istringstream in(text);
    if (!(in >> hours >> colon >> minutes) || colon != ':' || hours < 0 || hours > 23 || minutes < 0 || minutes > 59) {
        return -1;
    }
    return hours * 60 + minutes;
}

bool readCount(std::istringstream& in, int min, int max, int& out) {
    long value = 0;
    if (!(in >> value) || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

bool PlayPattern::parse(const std::string& text, PlayPattern& pattern, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        bool ok = true;
        if (word == "away") {
            // At least 1, because this moves the simulated clock on between visits and `stay` may
            // be 0.
            ok = readCount(in, 1, 7 * 24 * 60, pattern.awayMinutes);
        } else if (word == "stay") {
            ok = readCount(in, 0, 24 * 60, pattern.stayMinutes);
        } else if (word == "sleep") {
            std::string from, to;
            ok = static_cast<bool>(in >> from >> to);
            pattern.sleepFrom = minuteOfDay(from);
            pattern.sleepTo = minuteOfDay(to);
            // Equal times are refused: asleepAt() would then hold for the whole day, and the
            // search for the next return would not end.
            ok = ok && pattern.sleepFrom >= 0 && pattern.sleepTo >= 0 && pattern.sleepFrom != pattern.sleepTo;
        } else if (word == "start") {
            std::string at;
            ok = static_cast<bool>(in >> at);
            pattern.startMinuteOfDay = minuteOfDay(at);
            ok = ok && pattern.startMinuteOfDay >= 0;
        } else if (word == "food") {
            ok = readCount(in, 3001, 3999, pattern.foodTag);
        } else if (word == "refill") {
            std::string when;
            ok = static_cast<bool>(in >> when);
            if (ok && when == "empty") {
                // 0 stands for "when empty", so a count of minutes has to start at 1.
                pattern.refillMinutes = 0;
            } else {
                std::istringstream minutes(when);
                ok = ok && readCount(minutes, 1, 30 * 24 * 60, pattern.refillMinutes);
            }
        } else if (word == "expansion") {
            ok = readCount(in, 0, 4, pattern.expansionLevel);
        } else if (word == "toy") {
            int place = 0;
            int tag = 0;
            ok = readCount(in, 0, 13, place) && readCount(in, 2001, 2999, tag);
            // Toys add up over the lines, while any other setting given twice keeps its last
            // value.
            if (ok) pattern.toys.emplace_back(place, tag);
        } else {
            error = "line " + std::to_string(number) + ": unknown setting \"" + word + "\"";
            return false;
        }
        std::string rest;
        if (ok && in >> rest) ok = false;
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    return true;
}
