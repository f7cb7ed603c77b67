// The game clock: real time plus an offset, frozen seconds, fixed microseconds, pinned zone.

#include "engine/device/Clock.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// The clock's settings are static and shared by the whole process. Without the reset, a frozen
// time or pinned zone would leak into later tests.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Clock::reset(); }
};

TEST_F(ClockTest, RealTimePlusOffset) {
    // Real time is read before and after the call under test, so a second that ticks over in
    // between cannot fail the bounds.
    const long long before = static_cast<long long>(std::time(nullptr));
    engine::Clock::setOffsetSeconds(3600);
    const long long now = engine::Clock::now();
    EXPECT_GE(now, before + 3600);
    EXPECT_LE(now, static_cast<long long>(std::time(nullptr)) + 3600);
    engine::Clock::addOffsetSeconds(60);
    EXPECT_EQ(engine::Clock::offsetSeconds(), 3660);
}

TEST_F(ClockTest, FrozenAndFixedValuesMakeARunReproducible) {
    // POSIX counts the offset westwards, so -9 means nine hours ahead of UTC.
    engine::Clock::pinTimeZone("JST-9");   // a POSIX zone: needs no zone database
    engine::Clock::freezeAt(1767225600);   // 2026-01-01 00:00 UTC, 09:00 in Tokyo
    engine::Clock::fixMicroseconds(4242);
    EXPECT_EQ(engine::Clock::now(), 1767225600);
    EXPECT_EQ(engine::Clock::microseconds(), 4242);
    EXPECT_EQ(engine::Clock::localHour(), 9);
    // The offset moves a frozen clock too. 00:00 UTC plus 15 hours is 15:00 UTC, which is midnight
    // in Tokyo and already January 2.
    engine::Clock::addOffsetSeconds(15 * 3600);
    EXPECT_EQ(engine::Clock::localHour(), 0);
    EXPECT_EQ(engine::Clock::localMonth(), 1);
    EXPECT_EQ(engine::Clock::localDayOfMonth(), 2);
    engine::Clock::pinTimeZone("UTC");
    EXPECT_EQ(engine::Clock::localHour(), 15);
}

TEST_F(ClockTest, ResetReturnsToRealTime) {
    engine::Clock::freezeAt(5);
    engine::Clock::fixMicroseconds(1);
    engine::Clock::reset();
    EXPECT_GE(engine::Clock::now(), static_cast<long long>(std::time(nullptr)) - 1);
    const int micros = engine::Clock::microseconds();
    EXPECT_GE(micros, 0);
    EXPECT_LT(micros, 1000000);
}

} // namespace
