/*
 * Seconds come from the system or a frozen value, plus an offset, and the local date and hour are
 * derived from that sum. Microseconds are a separate source that neither freezing nor the offset
 * touches. The settings are process-wide atomics.
 */
#include "engine/device/Clock.h"

#include <atomic>
#include <cstdlib>
#include <sys/time.h>

namespace engine {

namespace {

// Marks real time in use, so -1 itself can't serve as a frozen second.
constexpr long long kNotFrozen = -1;
constexpr int kNotFixed = -1;

std::atomic<long long> offset{0};
std::atomic<long long> frozenSeconds{kNotFrozen};
std::atomic<int> fixedMicros{kNotFixed};

} // namespace

long long Clock::now() {
    const long long frozen = frozenSeconds.load();
    const long long base = frozen != kNotFrozen ? frozen : static_cast<long long>(std::time(nullptr));
    // The offset also applies to frozen time: frozen at 1000 with an offset of 3600 gives 4600.
    return base + offset.load();
}

int Clock::microseconds() {
    const int fixed = fixedMicros.load();
    if (fixed != kNotFixed) return fixed;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int>(tv.tv_usec);
}

std::tm Clock::localTime() {
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

int Clock::localHour() { return localTime().tm_hour; }
// tm_mon counts from 0, so January becomes 1.
int Clock::localMonth() { return localTime().tm_mon + 1; }
int Clock::localDayOfMonth() { return localTime().tm_mday; }

void Clock::setOffsetSeconds(long long seconds) { offset.store(seconds); }
// One atomic addition, so simultaneous calls don't lose each other's change.
void Clock::addOffsetSeconds(long long seconds) { offset.fetch_add(seconds); }
long long Clock::offsetSeconds() { return offset.load(); }
void Clock::freezeAt(long long seconds) { frozenSeconds.store(seconds); }

void Clock::fixMicroseconds(int micros) {
    // Negative values would read as "not fixed"; the seed range is 0..999999.
    fixedMicros.store(micros < 0 ? 0 : micros % 1000000);
}

void Clock::pinTimeZone(const std::string& tz) {
    setenv("TZ", tz.c_str(), 1);
    // Makes the C library reread TZ, which localtime_r need not do by itself.
    tzset();
}

void Clock::reset() {
    offset.store(0);
    frozenSeconds.store(kNotFrozen);
    fixedMicros.store(kNotFixed);
}

} // namespace engine
