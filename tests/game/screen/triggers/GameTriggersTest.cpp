/*
 * Runs the Hive triggers on a TriggerManager held by FakeScreen, which counts updates in now and
 * logs each screen call with the update it came on. Count-ups are added with a second argument of
 * true and must leave no secondary trigger once done. The level-complete trigger waits behind
 * them, and the help and focus triggers run beside a real WidgetManager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include "framework/widgets/TriggerManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screen/HiveLevelCompleteTrigger.h"
#include "game/screen/HiveScoreUpdateTrigger.h"
#include "game/screen/HiveShowHelpTrigger.h"
#include "game/screen/SetFocusTrigger.h"

using namespace Zest;
using ::testing::ElementsAre;

namespace {

// The game screen as the triggers see it: a trigger manager and a log.
class FakeScreen : public HiveTriggerHost {
public:
    TriggerManager* GetGameTriggers() override { return &triggers; }
    void SetShownScore(int value) override {
        log.push_back("Score " + std::to_string(value) + " @" + std::to_string(now));
    }
    void ShowLevelSummary() override { log.push_back("Summary @" + std::to_string(now)); }
    void ShowHelp() override { log.push_back("Help @" + std::to_string(now)); }
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            // now rises before each update, so the first update logs @1.
            ++now;
            triggers.Update();
        }
    }
    TriggerManager triggers;
    std::vector<std::string> log;
    int now = 0;
};

TEST(GameTriggers, CountUpCasesFromTheRules) {
    struct Case {
        int target, delta;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        // Shown from 1,000: 1,050, 1,100, 1,120, then the end on update 8.
        {1000 + 120, 120, {"Score 1050 @2", "Score 1100 @4", "Score 1120 @6", "Score 1120 @8"}},
        {500, 0, {"Score 500 @2"}},
        {1000, -70, {"Score 1020 @2", "Score 1000 @4", "Score 1000 @6"}},
    };
    // The shown score starts at target minus delta and moves up to 50 every second update,
    // repeating the target once at the end. A zero delta shows 500 once, on update 2.
    for (const Case& c : cases) {
        FakeScreen screen;
        screen.triggers.Add(std::make_unique<HiveScoreUpdateTrigger>(&screen, c.target, c.delta), true);
        screen.Run(20);
        EXPECT_EQ(screen.log, c.expected) << c.target << " " << c.delta;
        EXPECT_FALSE(screen.triggers.HasSecondary());
    }
}

TEST(GameTriggers, LevelCompleteWaitsForTheCountUpsAndCanBeCancelled) {
    FakeScreen screen;
    screen.triggers.Add(std::make_unique<HiveScoreUpdateTrigger>(&screen, 100, 100), true);
    screen.triggers.Add(std::make_unique<HiveLevelCompleteTrigger>(&screen));
    screen.Run(10);
    // The summary follows on update 7, right after the count-up's last report on update 6.
    EXPECT_EQ(screen.log.back(), "Summary @7");
    EXPECT_EQ(screen.log[screen.log.size() - 2], "Score 100 @6");

    FakeScreen cancelled;
    cancelled.triggers.Add(std::make_unique<HiveScoreUpdateTrigger>(&cancelled, 1000, 1000), true);
    cancelled.triggers.Add(std::make_unique<HiveLevelCompleteTrigger>(&cancelled));
    cancelled.Run(3);
    // Cancel reports the one trigger removed; the count-up still runs out, and no primary trigger
    // is left.
    EXPECT_EQ(cancelled.triggers.Cancel(HiveLevelCompleteTrigger::Id), 1);
    cancelled.Run(60);
    for (const std::string& s : cancelled.log) EXPECT_EQ(s.find("Summary"), std::string::npos);
    EXPECT_EQ(cancelled.triggers.PrimaryCount(), 0);
}

TEST(GameTriggers, HelpOpensOnTheFirstUpdateAndFocusMovesAfterItsDelay) {
    FakeScreen screen;
    screen.triggers.Add(std::make_unique<HiveShowHelpTrigger>(&screen));
    WidgetManager wm(nullptr);
    Widget game;
    wm.AddWidget(&game);
    screen.triggers.Add(std::make_unique<SetFocusTrigger>(&game));
    // Help shows on update 1, and focus moves on update 50.
    screen.Run(49);
    EXPECT_THAT(screen.log, ElementsAre("Help @1"));
    EXPECT_EQ(wm.focusWidget, nullptr);
    screen.Run(1);
    EXPECT_EQ(wm.focusWidget, &game);
    EXPECT_EQ(screen.triggers.PrimaryCount(), 0);
    // game is destroyed before wm, so it is taken out first.
    wm.RemoveWidget(&game);
}

}  // namespace
