/*
 * Drives LevelTimer from a hand-set clock captured by reference, checking that Tick reports only
 * whole-second changes, carries leftover milliseconds, skips stopped time, halts at zero across
 * the clock's unsigned wrap, and that Reset restores the count given to Set.
 */
#include <gtest/gtest.h>
#include "game/screen/LevelTimer.h"

namespace Zest {
namespace {

TEST(LevelTimer, CountsWholeSecondsAndCarriesTheRest) {
    uint32_t now = 1000;
    LevelTimer t([&] { return now; });
    t.Set(120);
    EXPECT_TRUE(t.stopped);
    t.Start();
    // 2500 ms takes two seconds (120 to 118) and carries 500, so 499 more reaches only 999 and the
    // next 1 ms completes the third.
    now += 2500;
    EXPECT_TRUE(t.Tick());
    EXPECT_EQ(t.secondsLeft, 118);
    now += 499;
    EXPECT_FALSE(t.Tick());
    now += 1;
    EXPECT_TRUE(t.Tick());
    EXPECT_EQ(t.secondsLeft, 117);
}

TEST(LevelTimer, PausedTimeIsNotCounted) {
    uint32_t now = 0;
    LevelTimer t([&] { return now; });
    t.Set(60);
    t.Start();
    t.Stop();
    now += 10000;
    EXPECT_FALSE(t.Tick());
    t.Start();
    now += 999;
    t.Tick();
    EXPECT_EQ(t.secondsLeft, 60);
}

TEST(LevelTimer, StopsAtZeroAndNeverGoesBelow) {
    uint32_t now = 0xFFFFF000u;  // across the clock's wrap
    LevelTimer t([&] { return now; });
    t.Set(3);
    t.Start();
    now += 10000;
    EXPECT_TRUE(t.Tick());
    EXPECT_EQ(t.secondsLeft, 0);
    EXPECT_TRUE(t.stopped);
    now += 5000;
    EXPECT_FALSE(t.Tick());
    EXPECT_EQ(t.secondsLeft, 0);
    t.Reset();
    EXPECT_EQ(t.secondsLeft, 3);
}

}  // namespace
}  // namespace Zest
