#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "framework/app/LoopPacer.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {

// Drives a pacer alone, as the application's loop does, logging 'U' per
// update, 'F' per fractional update and 'D' per draw; a draw costs
// drawCostMs of the fake clock.
struct PacedLoop : LoopPacer::Client {
    explicit PacedLoop(TestSupport::NullEnvironment& env) : env(env) {}
    bool Update() override {
        ++pacer.updateCount;
        log += 'U';
        return true;
    }
    void UpdateFraction(float) override { log += 'F'; }
    bool DrawFrame() override {
        log += 'D';
        env.platform.fakeClock->Advance(drawCostMs);
        pacer.lastDrawIdle = false;
        pacer.AccumulateTime();
        pacer.updatedSinceDraw = false;
        return true;
    }
    void ProcessSafeDeleteList() override {}
    bool IsWindowedNow() const override { return windowed; }
    bool IsLoadingComplete() const override { return true; }

    // Loop steps, as the application's Step runs them, for ms of fake time.
    void RunFor(uint32_t ms) {
        uint32_t start = GetClock().TimerMs();
        while (uint32_t(GetClock().TimerMs() - start) < ms) {
            if (pacer.loopState == LoopPacer::LoopState::StepDone || pacer.loopState == LoopPacer::LoopState::Messages)
                pacer.loopState = LoopPacer::LoopState::ReadyToUpdate;
            pacer.StepTimed(true, *this);
        }
    }
    int Count(char c) const { return int(std::count(log.begin(), log.end(), c)); }

    TestSupport::NullEnvironment& env;
    LoopPacer pacer;
    std::string log;
    uint32_t drawCostMs = 0;
    bool windowed = true;
};

}  // namespace

TEST(LoopPacer, KeepsAHundredUpdatesASecondWhateverPacesIt) {
    struct Case {
        const char* what;
        bool vsyncUpdates, windowed;
        int refreshRate;
        uint32_t drawCostMs;
    };
    const Case cases[] = {
        {"the clock", false, true, 100, 0},
        {"the clock, slow draws", false, true, 100, 35},
        {"a 60 Hz display that waits", true, false, 60, 17},
        {"a 100 Hz display that waits", true, false, 100, 10},
    };
    for (const Case& c : cases) {
        TestSupport::NullEnvironment env;
        PacedLoop loop(env);
        loop.pacer.vsyncUpdates = c.vsyncUpdates;
        loop.pacer.refreshRate = c.refreshRate;
        loop.windowed = c.windowed;
        loop.drawCostMs = c.drawCostMs;
        loop.RunFor(500);
        loop.log.clear();
        loop.RunFor(5000);
        EXPECT_NEAR(loop.Count('U'), 500, 25) << c.what;
        EXPECT_GT(loop.Count('D'), 0) << c.what;
        EXPECT_FALSE(loop.pacer.vsyncBroken) << c.what;
    }
}

TEST(LoopPacer, AFixedRateStepsAlikeOnEveryDisplayAtTheGamesPace) {
    // A 144 Hz display whose presents wait, and a 60 Hz one: the same updates
    // and fractional updates in the same order.
    const struct {
        int refreshRate;
        uint32_t drawCostMs;
    } displays[] = {{144, 7}, {60, 0}};
    std::string steps[2];
    for (int i = 0; i < 2; ++i) {
        TestSupport::NullEnvironment env;
        PacedLoop loop(env);
        loop.pacer.vsyncUpdates = true;
        loop.pacer.fixedRefreshRate = 60;
        loop.pacer.refreshRate = displays[i].refreshRate;
        loop.windowed = false;
        loop.drawCostMs = displays[i].drawCostMs;
        loop.RunFor(5000);
        EXPECT_NEAR(loop.Count('U'), 500, 25) << displays[i].refreshRate;
        for (char c : loop.log)
            if (c != 'D') steps[i] += c;
    }
    const size_t n = std::min(steps[0].size(), steps[1].size());
    ASSERT_GT(n, 700u);
    EXPECT_EQ(steps[0].substr(0, n), steps[1].substr(0, n));
    EXPECT_EQ(steps[0].substr(0, 8), "UFUUFUUF") << "a 60 Hz display owes 1.67 updates a frame";
}

TEST(LoopPacer, NothingNewMeansASleepNotADraw) {
    TestSupport::NullEnvironment env;
    PacedLoop loop(env);
    loop.pacer.updatedSinceDraw = false;
    loop.pacer.AccumulateTime();  // the time owed starts now
    // A step that may not sleep says so, and nothing happens.
    loop.pacer.loopState = LoopPacer::LoopState::ReadyToUpdate;
    EXPECT_FALSE(loop.pacer.StepTimed(false, loop));
    EXPECT_EQ(loop.pacer.sleepCount, 0);
    loop.pacer.loopState = LoopPacer::LoopState::ReadyToUpdate;
    ASSERT_TRUE(loop.pacer.StepTimed(true, loop));
    EXPECT_EQ(loop.log, "");
    EXPECT_EQ(loop.pacer.sleepCount, 1);
    // The sleep brought the next step's time: it updates.
    loop.pacer.loopState = LoopPacer::LoopState::ReadyToUpdate;
    ASSERT_TRUE(loop.pacer.StepTimed(true, loop));
    EXPECT_EQ(loop.log, "U");
}

TEST(LoopPacer, AStillScreenRestsSeveralStepsAndInputEndsTheRest) {
    // A client whose window system wakes on input: rests log 'R', each
    // advancing the fake clock by the rest asked for, or by inputAfterMs
    // when input is due to arrive sooner.
    struct RestingLoop : PacedLoop {
        using PacedLoop::PacedLoop;
        bool DrawFrame() override {
            if (drawsShowSomething) return PacedLoop::DrawFrame();
            log += '-';
            pacer.NothingDrawn();
            return false;
        }
        InputWait RestUntilInput(int32_t ms) override {
            log += 'R';
            rests.push_back(ms);
            if (inputAfterMs >= 0 && inputAfterMs < ms) {
                env.platform.fakeClock->Advance(uint32_t(inputAfterMs));
                inputAfterMs = -1;
                drawsShowSomething = true;  // what the input changed
                return InputWait::Arrived;
            }
            env.platform.fakeClock->Advance(uint32_t(ms));
            return InputWait::TimedOut;
        }
        bool drawsShowSomething = false;
        int inputAfterMs = -1;
        std::vector<int32_t> rests;
    };
    TestSupport::NullEnvironment env;
    RestingLoop loop(env);
    loop.pacer.restSteps = 5;
    loop.RunFor(1000);
    // Still: a hundred updates a second in batches of five, a draw after each.
    EXPECT_NEAR(loop.Count('U'), 100, 6);
    EXPECT_NEAR(loop.Count('R'), 20, 2);
    EXPECT_NE(loop.log.find("-RUFUFUFUFUF-R"), std::string::npos) << loop.log.substr(0, 60);
    EXPECT_LE(*std::max_element(loop.rests.begin(), loop.rests.end()), 50);

    // Input 7 ms into a rest: the next steps go one by one, so what the
    // input changed is drawn at once.
    loop.log.clear();
    loop.inputAfterMs = 7;
    loop.RunFor(60);
    const size_t rest = loop.log.find('R');
    ASSERT_NE(rest, std::string::npos) << loop.log;
    EXPECT_EQ(loop.log.substr(rest, 4), "RUFD") << loop.log;
    EXPECT_EQ(loop.log.find('R', rest + 1), std::string::npos) << loop.log;

    // Something drawn on each update (a moving screen): no rests at all.
    loop.log.clear();
    loop.RunFor(500);
    EXPECT_EQ(loop.Count('R'), 0);
    EXPECT_NEAR(loop.Count('U'), 50, 3);

    // A back-end that cannot wake on input: the plain sleeps of one step.
    TestSupport::NullEnvironment env2;
    PacedLoop plain(env2);
    plain.pacer.restSteps = 5;
    plain.RunFor(1000);
    EXPECT_NEAR(plain.Count('U'), 100, 6);
    EXPECT_NEAR(plain.pacer.sleepCount, 100, 6);
}
