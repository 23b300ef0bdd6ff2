/*
 * Checks the shared Meter value rules and how each Hive meter draws, by rendering into a 400x400
 * MemoryImage and reading pixels back. Strip cels are solid colours coded by index, so CelAt tells
 * which cel landed at a point, and a zero pixel means nothing was drawn there. TimeMeterTest sets
 * the timer's seconds by hand and logs the alert sound through FakeLoop.
 */
#include <gtest/gtest.h>
#include <vector>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/screen/HiveGoalMeter.h"
#include "game/screen/HiveLevelMeter.h"
#include "game/screen/HiveLivesMeter.h"
#include "game/screen/HiveScoreMeter.h"
#include "game/screen/HiveTimeMeter.h"
#include "game/screen/LevelTimer.h"
#include "tests/game/screen/ScreenFixture.h"

namespace Zest {
namespace {

// A picture of cels side by side, each of one solid colour: cel i is
// (i + 1) in red, so a pixel tells which cel was drawn there.
std::unique_ptr<MemoryImage> Strip(int cels, int cw, int ch) {
    auto img = std::make_unique<MemoryImage>();
    std::vector<uint32_t> px(size_t(cels) * cw * ch);
    // x / cw picks the cel: with cw 10, column 25 is in cel 2 and gets red 3.
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cels * cw; ++x) px[size_t(y) * cels * cw + x] = 0xFF000000u | uint32_t(x / cw + 1) << 16;
    img->SetBits(px.data(), cels * cw, ch);
    img->numCols = cels;
    return img;
}

struct Canvas {
    MemoryImage image;
    Canvas() { image.Create(400, 400); }
    uint32_t At(int x, int y) { return image.GetBits()[size_t(y) * 400 + x]; }
    // The cel drawn at (x, y), 0 for none.
    int CelAt(int x, int y) { return int((At(x, y) >> 16) & 0xFF); }
    int CountRuns(int y) {
        int runs = 0;
        // A run begins at each opaque pixel whose left neighbour is transparent or past the edge,
        // so icons with gaps between them count one each.
        for (int x = 0; x < 400; ++x) runs += (At(x, y) >> 24) != 0 && (x == 0 || (At(x - 1, y) >> 24) == 0);
        return runs;
    }
};

TEST(Meter, AddKeepsTheLimitsAndSetValueDoesNot) {
    Meter m(0, 0);
    m.maximum = 10;
    struct Case {
        int start, add, expected;
    };
    // With maximum 10 and a start of 5, +30 stops at 10 and -30 stops at 0.
    for (Case c : {Case{5, 0, 5}, Case{5, 3, 8}, Case{5, 30, 10}, Case{5, -30, 0}}) {
        m.value = c.start;
        m.Add(c.add);
        EXPECT_EQ(m.value, c.expected) << c.start << "+" << c.add;
    }
    m.SetValue(99);
    EXPECT_EQ(m.value, 99);
    m.SetValue(-4);
    EXPECT_EQ(m.value, -4);
}

TEST(Meter, NoMaximumFillsNothing) {
    auto bar = Strip(1, 10, 100);
    HiveGoalMeter goal(bar.get(), 0, 0);
    // A zero maximum gives fill 0 and leaves even the bottom row, y 99, undrawn.
    goal.maximum = 0;
    goal.SetValue(0);
    EXPECT_EQ(goal.fill, 0.0f);
    Canvas c;
    Graphics g(&c.image);
    goal.Draw(g);
    EXPECT_EQ(c.At(5, 99), 0u);
    LevelTimer timer([] { return 0u; });
    HiveTimeMeter time(0, 0, &timer, {}, nullptr);
    time.maximum = 0;
    time.Update();
    EXPECT_EQ(time.fill, 0.0f);
}

TEST(Meter, LivesDrawOneIconPerLife) {
    auto icon = Strip(1, 20, 10);
    HiveLivesMeter lives(icon.get(), 10, 10);
    for (int n : {-1, 0, 3, 5}) {
        Canvas c;
        Graphics g(&c.image);
        lives.SetValue(n);
        lives.Draw(g);
        EXPECT_EQ(c.CountRuns(15), std::max(n, 0)) << n;
        if (n == 5) {
            // 20-pixel icons set 21 apart from x 10 put the fifth at 94.
            EXPECT_NE(c.At(10 + 4 * 21, 15), 0u);  // each width + 1 apart
        }
    }
}

TEST(Meter, GoalFillsFromTheBottom) {
    auto bar = Strip(1, 10, 100);
    HiveGoalMeter goal(bar.get(), 50, 20);
    goal.maximum = 20;
    goal.SetValue(10);
    Canvas c;
    Graphics g(&c.image);
    goal.Draw(g);
    // 10 of 20 fills the lower 50 of 100 rows, from y 20+50 down.
    EXPECT_EQ(c.At(55, 20 + 49), 0u);
    EXPECT_NE(c.At(55, 20 + 50), 0u);
    EXPECT_NE(c.At(55, 20 + 99), 0u);
    goal.Add(100);
    EXPECT_EQ(goal.value, 20);
}

struct TimeMeterTest : ::testing::Test {
    uint32_t now = 0;
    LevelTimer timer{[this] { return now; }};
    std::vector<std::string> log;
    std::unique_ptr<MemoryImage> alert = Strip(4, 10, 10);
    std::unique_ptr<HiveTimeMeter> meter;
    TimeMeterTest() {
        timer.Set(60);
        HiveTimeMeter::Looks looks;
        looks.alert = alert.get();
        meter = std::make_unique<HiveTimeMeter>(0, 0, &timer, std::move(looks), std::make_unique<FakeLoop>(&log));
        // Cleared so that tests see only what their own updates log.
        log.clear();
    }
    void At(int seconds) {
        timer.secondsLeft = seconds;
        meter->Update();
    }
};

TEST_F(TimeMeterTest, AlertsAtExactlyThirtyAndTen) {
    At(31);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(meter->alertAnim.stopped);
    At(30);
    EXPECT_EQ(log, std::vector<std::string>{"Loop"});
    EXPECT_FALSE(meter->alertAnim.stopped);
    // The thirty-second animation plays once; the ten-second one repeats.
    EXPECT_TRUE(meter->alertAnim.once);
    At(10);
    EXPECT_EQ(log, (std::vector<std::string>{"Loop", "Loop"}));
    EXPECT_FALSE(meter->alertAnim.once);
    At(0);
    // At zero the meter stops running, the sound is stopped and the animation goes back to frame
    // 0.
    EXPECT_FALSE(meter->running);
    EXPECT_EQ(log.back(), "Stop");
    EXPECT_EQ(meter->alertAnim.frame, 0);
    const int before = meter->value;
    At(5);  // stopped: no more updates
    EXPECT_EQ(meter->value, before);
}

TEST_F(TimeMeterTest, TimeThatJumpsPastAThresholdRaisesNoAlert) {
    At(31);
    At(29);
    At(11);
    At(9);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimeMeterTest, ThirtySecondAlertEndsWithItsAnimation) {
    At(30);
    // 40 updates bound the wait, so an animation that never stops fails the test rather than
    // hanging it.
    for (int i = 0; i < 40 && !meter->alertAnim.stopped; ++i) At(30);
    EXPECT_TRUE(meter->alertAnim.stopped);
    EXPECT_EQ(log, (std::vector<std::string>{"Loop", "Stop"}));
}

TEST_F(TimeMeterTest, PauseStopsTheSoundAndResumeLoopsItAgain) {
    At(10);
    log.clear();
    // PauseMeter stops both the timer and the playing sound, and ResumeMeter restarts both.
    meter->PauseMeter();
    EXPECT_TRUE(timer.stopped);
    meter->ResumeMeter();
    EXPECT_FALSE(timer.stopped);
    EXPECT_EQ(log, (std::vector<std::string>{"Stop", "Loop"}));
    // Without a sound playing, nothing comes back.
    meter->StopAlertSound();
    log.clear();
    meter->PauseMeter();
    meter->ResumeMeter();
    EXPECT_TRUE(log.empty());
}

TEST_F(TimeMeterTest, BarEmptiesFromTheTop) {
    auto bar = Strip(1, 10, 100);
    HiveTimeMeter::Looks looks;
    looks.bar = bar.get();
    HiveTimeMeter m(10, 10, &timer, std::move(looks), nullptr);
    m.maximum = 60;
    // Half of 60 seconds fills 50 rows; column 165 is 151 + 4 past x 10.
    timer.secondsLeft = 30;
    m.Update();
    Canvas c;
    Graphics g(&c.image);
    m.Draw(g);
    // 50 of 100 pixels at (x + 151, y + h - filled + 14).
    EXPECT_EQ(c.At(165, 10 + 50 + 13), 0u);
    EXPECT_NE(c.At(165, 10 + 50 + 14), 0u);
    EXPECT_NE(c.At(165, 10 + 100 + 13), 0u);
}

TEST(Meter, ScoreText) {
    HiveScoreMeter m(nullptr, 0, 0, 93, 17);
    struct Case {
        int value;
        const char* text;
    };
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"}}) {
        m.SetValue(c.value);
        EXPECT_EQ(m.text, c.text);
    }
}

TEST(Meter, ScoreDigitsAndTightCommas) {
    auto strip = Strip(11, 10, 9);
    HiveScoreMeter m(strip.get(), 100, 50, 93, 17);
    m.SetValue(1234567);
    // Digits take 10 pixels and each comma adds 6 net: 70 + 12 = 82.
    EXPECT_EQ(HiveScoreMeter::TextWidth(m.text, 10), 82);
    Canvas c;
    Graphics g(&c.image);
    m.Draw(g);
    // The text starts 5 pixels in and one row under the vertical centre of the 17-pixel box: 50 +
    // 4 + 1 = 55.
    const int left = 100 + 5, top = 50 + (17 - 9) / 2 + 1;
    const int xs[] = {0, 8, 16, 26, 36, 44, 52, 62, 72};
    // A comma starts 2 pixels inside the digit before it, and the next digit starts 8 after the
    // comma. Digit d is cel d and the comma is cel 10, each read back one higher. Sampling 7
    // pixels in misses the overlap.
    const int cels[] = {1, 10, 2, 3, 4, 10, 5, 6, 7};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c.CelAt(left + xs[i] + 7, top + 1), cels[i] + 1) << i;
    EXPECT_EQ(c.At(left - 1, top + 1), 0u);
    EXPECT_EQ(c.At(left + 1, top - 1), 0u);
}

TEST(Meter, LevelNumberCentred) {
    auto strip = Strip(10, 10, 9);
    HiveLevelMeter m(strip.get(), 100, 50, 41, 17);
    // Two rows under the vertical centre: 50 + 4 + 2 = 56.
    const int top = 50 + (17 - 9) / 2 + 2;
    {
        m.SetLevel(7);
        Canvas c;
        Graphics g(&c.image);
        m.Draw(g);
        // One digit centred in 41: 100 + 15 = 115; digit 7 reads back as 8.
        const int left = 100 + (41 - 10) / 2;
        EXPECT_EQ(c.CelAt(left, top), 8);
        EXPECT_EQ(c.At(left - 1, top), 0u);
        EXPECT_EQ(c.At(left, top - 1), 0u);
    }
    {
        m.SetLevel(12);
        Canvas c;
        Graphics g(&c.image);
        m.Draw(g);
        // Two digits are 20 wide: 100 + 10 = 110.
        const int left = 100 + (41 - 20) / 2;
        EXPECT_EQ(c.CelAt(left, top), 2);
        EXPECT_EQ(c.CelAt(left + 10, top), 3);
        EXPECT_EQ(c.At(left - 1, top), 0u);
    }
}

}  // namespace
}  // namespace Zest
