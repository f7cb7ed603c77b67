#pragma once
// The one place every "now" of the game comes from.
//
// The clock is real time plus an offset. Only tests and the developer console change the
// offset (to see visits, food and gifts without waiting hours). For reproducible runs a test
// can also freeze the seconds, fix the microseconds the planning run seeds its draws from,
// and pin the time zone the local hour and date are read in:
//
//     engine::Clock::pinTimeZone("UTC");
//     engine::Clock::freezeAt(1767225600);      // 2026-01-01 00:00:00 UTC
//     engine::Clock::fixMicroseconds(4242);
//     engine::Clock::addOffsetSeconds(3600);    // one hour later
//     engine::Clock::reset();                   // back to real time
//
// Safe to read from any thread.

#include <ctime>
#include <string>

namespace engine {

class Clock {
public:
    // --- reading the time ---
    static long long now();            // whole seconds since the epoch (real or frozen, plus offset)
    static int microseconds();         // microseconds within the current second, 0..999999 (or the fixed value)
    static std::tm localTime();        // now() broken down in the local (or pinned) time zone
    static int localHour();            // 0..23
    static int localMonth();           // 1..12
    static int localDayOfMonth();      // 1..31

    // --- changing it (tests and the developer console only) ---
    static void setOffsetSeconds(long long seconds);   // real time + seconds from now on
    static void addOffsetSeconds(long long seconds);   // moves the clock forward (or back)
    static long long offsetSeconds();                  // the offset in use
    static void freezeAt(long long seconds);           // now() stays at seconds (+ offset) until reset
    static void fixMicroseconds(int micros);           // microseconds() returns micros until reset
    static void pinTimeZone(const std::string& tz);    // local time read in tz (e.g. "UTC", "Asia/Tokyo")
    static void reset();                               // real time, no offset, nothing fixed (zone stays)
};

} // namespace engine
