/*
 * Tests the Animator frame stepper and the ColorInterp2 colour blend. Frames ticks an animator and
 * records the frame after each tick, and Playing returns a started animator with a given frame
 * count. Each test traces one rule: frame delays, a frame range, play-once, ping-pong, loop and
 * lifetime limits, and staying inside the delay list. The ColorInterp2 tests follow the alpha
 * channel of a default blend over time.
 */
#include <gtest/gtest.h>
#include "game/board/Animator.h"

namespace Zest {
namespace {

// Records the frame after each tick, not before, so the first entry is already the result of one
// Tick.
std::vector<int> Frames(Animator& a, int ticks) {
    std::vector<int> out;
    for (int i = 0; i < ticks; ++i) {
        a.Tick();
        out.push_back(a.frame);
    }
    return out;
}

// Animators start stopped, so SetStopped(false) is needed before any tick moves a frame.
Animator Playing(int frames) {
    Animator a;
    a.SetFrameCount(frames);
    a.SetStopped(false);
    return a;
}

TEST(Animator, DelayStepsOnMultiplesOfTheDelay) {
    Animator a = Playing(4);
    a.SetAllFrameDelays(3);
    // Steps land on ticks 3, 6, 9 and 12, so frame 0 shows for only two recorded ticks while each
    // later frame shows for three, and tick 12 wraps back to 0.
    EXPECT_EQ(Frames(a, 12), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0}));
}

TEST(Animator, ZeroDelayDoesNotDivideByZero) {
    Animator a = Playing(3);
    a.SetAllFrameDelays(0);
    // A delay of 0 steps on every tick instead of dividing by it.
    EXPECT_EQ(Frames(a, 3), (std::vector<int>{1, 2, 0}));
}

TEST(Animator, RangeAppliesFromTheSecondPass) {
    Animator a = Playing(5);
    a.SetRange(1, 3);
    // The first pass runs 1 to 4 and then wraps to the range start 1. From then on the frames
    // cycle 1, 2, so the range end 3 is itself never shown.
    EXPECT_EQ(Frames(a, 9), (std::vector<int>{1, 2, 3, 4, 1, 2, 1, 2, 1}));
}

TEST(Animator, OnceFinishesAndDrawsNothing) {
    Animator a = Playing(3);
    a.once = true;
    Frames(a, 3);
    EXPECT_TRUE(a.finished);
    EXPECT_TRUE(a.stopped);
    EXPECT_FALSE(a.Visible());
    // Reset(true) clears both finished and stopped, so the animation can play again.
    a.Reset(true);
    EXPECT_FALSE(a.finished);
    EXPECT_FALSE(a.stopped);
}

TEST(Animator, PingPongRunsBackAndForth) {
    Animator a = Playing(4);
    a.pingPong = true;
    // With four frames the run bounces between 3 and 0 without repeating either end frame.
    EXPECT_EQ(Frames(a, 8), (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
    EXPECT_EQ(a.loopsDone, 3);
}

TEST(Animator, LoopLimitLifetimeAndSingleFrame) {
    Animator loops = Playing(2);
    // Two loops of two frames finish in exactly four ticks.
    loops.SetLoopCount(2);
    Frames(loops, 4);
    EXPECT_TRUE(loops.finished);

    Animator life = Playing(3);
    // A lifetime of 5 ticks is still running after four and finishes, stopping as well, on the
    // fifth.
    life.SetLifetime(5);
    Frames(life, 4);
    EXPECT_FALSE(life.finished);
    life.Tick();
    EXPECT_TRUE(life.finished);
    EXPECT_TRUE(life.stopped);

    // With a single frame the frame never changes, so TakeFrameChanged stays false on every tick.
    Animator one = Playing(1);
    for (int i = 0; i < 3; ++i) {
        one.Tick();
        EXPECT_FALSE(one.TakeFrameChanged());
    }
}

TEST(Animator, FrameDelaysStayInRange) {
    Animator a = Playing(3);
    a.SetFrameDelay(2, 7);  // outside: only the default changes
    a.SetFrame(9);
    a.Tick();  // frame 9 has no delay entry; must not read past the list
    EXPECT_EQ(a.defaultDelay, 2);
}

// The default blend runs alpha up to about 255 and then back to about 0. 101 updates of 0.01 cover
// one leg, and the tolerance of 4 absorbs float rounding and the one-update lag.
TEST(ColorInterp2, PingPongReachesBThenA) {
    ColorInterp2 c;
    for (int i = 0; i < 101; ++i) c.Update(0.01f);
    EXPECT_NEAR(c.current[3], 255, 4);
    for (int i = 0; i < 101; ++i) c.Update(0.01f);
    EXPECT_NEAR(c.current[3], 0, 4);
}

TEST(ColorInterp2, OnceStaysAtBAndLagsOneUpdate) {
    ColorInterp2 c;
    c.pingPong = false;
    c.Update(0.5f);
    EXPECT_EQ(c.current[3], 0);  // computed before the time moved
    c.Update(0.5f);
    // The second update uses the half-way time: half of 255 gives 127.
    EXPECT_EQ(c.current[3], 127);
    for (int i = 0; i < 10; ++i) c.Update(0.5f);
    // After enough time a play-once blend holds at its end colour instead of turning back.
    EXPECT_EQ(c.current[0], 255);
    EXPECT_EQ(c.current[3], 255);
}

}  // namespace
}  // namespace Zest
