#include <gtest/gtest.h>
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/players/HighScoreTable.h"
#include "game/screen/HiveGameOverDialog.h"
#include "game/screen/HiveLevelSummaryDialog.h"
#include "game/screen/HiveTryAgainDialog.h"
#include "game/screen/StringsTable.h"
#include "tests/game/screen/ScreenFixture.h"

namespace Zest {
namespace {

class EndDialogs : public ScreenTest {
protected:
    // Opens the dialog of this id over a new game and lets it fade in.
    HiveEndDialog& Open(int id, bool waitForIntro = true) {
        if (!game) Make();
        if (id == HiveGame::kTryAgainId) game->ShowTryAgain();
        if (id == HiveGame::kLevelSummaryId) game->ShowLevelSummary();
        if (id == HiveGame::kGameOverId) game->ShowGameOver();
        auto* d = dynamic_cast<HiveEndDialog*>(app.GetDialog(id));
        EXPECT_TRUE(d);
        if (waitForIntro) app.Steps(40);
        EXPECT_EQ(d->introRunning, !waitForIntro);
        services.calls.clear();
        music.log.clear();
        return *d;
    }
    bool Has(const std::string& call) const {
        return std::find(services.calls.begin(), services.calls.end(), call) != services.calls.end();
    }
};

TEST_F(EndDialogs, ScoreBands) {
    struct Case {
        int score, string, next;
    };
    for (Case c : {Case{0, 25, 100000}, Case{99999, 25, 100000}, Case{100000, 26, 200000}, Case{250000, 27, 300000},
                   Case{399999, 28, 400000}, Case{400000, 29, 0}, Case{5000000, 29, 0}}) {
        const auto band = HiveLevelSummaryDialog::ScoreBand(c.score);
        EXPECT_EQ(band.string, c.string) << c.score;
        EXPECT_EQ(band.next, c.next) << c.score;
    }
}

TEST_F(EndDialogs, SummaryTellsTheSecondsTakenAndTheNextThreshold) {
    HiveGame& g = Make();
    g.StartLevel(3);
    g.levelDef.time = 120;
    g.levelTimer.secondsLeft = 95;
    g.scoreKeeper.score = 150000;
    auto& d = dynamic_cast<HiveLevelSummaryDialog&>(Open(HiveGame::kLevelSummaryId));
    EXPECT_EQ(g.levelResult.secondsTaken, 25);
    EXPECT_EQ(g.levelResult.secondsLeft, 95);
    const auto lines = d.Lines();
    ASSERT_EQ(lines.size(), 3u);  // no high-score table, no place
    EXPECT_EQ(lines[0], "Level #3 completed in 25 seconds!");
    EXPECT_EQ(lines[1], GetString(30) + GetString(26));
    EXPECT_EQ(lines[2], GetString(31) + "200,000 " + GetString(32));
    g.scoreKeeper.score = 400000;
    EXPECT_EQ(d.Lines()[2], "");
}

TEST_F(EndDialogs, HighScorePlaceIsEnteredForThisGame) {
    HighScoreTable table(env.dir.File("highscores.dat"));
    table.SetDefaultScores();
    services.highScores = &table;
    HiveGame& g = Make();
    g.scoreKeeper.score = 90000000;
    auto& d = dynamic_cast<HiveLevelSummaryDialog&>(Open(HiveGame::kLevelSummaryId));
    EXPECT_EQ(g.scoreKeeper.highScoreRank, 0);
    EXPECT_EQ(table.gameIds[kModeClassic][0], g.gameId);
    const auto lines = d.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "You made #1 in the high score list!");
    // The game-over dialog says "You won!" with or without a place.
    auto& over = dynamic_cast<HiveGameOverDialog&>(Open(HiveGame::kGameOverId));
    EXPECT_EQ(over.Lines(),
              (std::vector<std::string>{GetString(33), "You made #1 in the high score list!", "You won!"}));
    g.scoreKeeper.highScoreRank = -1;
    EXPECT_EQ(over.Lines(), (std::vector<std::string>{GetString(33), "You won!"}));
}

TEST_F(EndDialogs, LowScoreIsNotEntered) {
    HighScoreTable table(env.dir.File("highscores.dat"));
    table.SetDefaultScores();
    services.highScores = &table;
    HiveGame& g = Make();
    g.scoreKeeper.score = 10;
    auto& d = dynamic_cast<HiveLevelSummaryDialog&>(Open(HiveGame::kLevelSummaryId));
    EXPECT_EQ(g.scoreKeeper.highScoreRank, -1);
    EXPECT_EQ(d.Lines().size(), 3u);
}

TEST_F(EndDialogs, TryAgainKeys) {
    struct Case {
        int key;
        const char* effect;  // "retry", "menu" or ""
    };
    for (Case c : {Case{13, "retry"}, Case{82, "retry"}, Case{89, "retry"}, Case{27, "menu"}, Case{77, "menu"},
                   Case{78, "menu"}, Case{65, ""}, Case{121, ""}}) {
        HiveEndDialog& d = Open(HiveGame::kTryAgainId);
        game->scoreKeeper.score = 0;
        d.KeyDown(c.key);
        const std::string effect = c.effect;
        EXPECT_EQ(d.outroRunning, !effect.empty()) << c.key;
        EXPECT_EQ(Has("PlaySound(\"KORARES_SFX_LEVEL_START\")"), effect == "retry") << c.key;
        EXPECT_EQ(std::count(music.log.begin(), music.log.end(), "FadeIn 1"), effect == "retry" ? 1 : 0) << c.key;
        EXPECT_EQ(Has("RequestMainMenu()"), effect == "menu") << c.key;
        app.Steps(60);
    }
}

TEST_F(EndDialogs, SummaryKeys) {
    struct Case {
        int key;
        const char* effect;
    };
    for (Case c : {Case{13, "next"}, Case{78, "next"}, Case{89, "next"}, Case{27, "menu"}, Case{77, "menu"},
                   Case{82, ""}, Case{121, ""}}) {
        HiveEndDialog& d = Open(HiveGame::kLevelSummaryId);
        const int level = game->level;
        d.KeyDown(c.key);
        const std::string effect = c.effect;
        EXPECT_EQ(d.outroRunning, !effect.empty()) << c.key;
        EXPECT_EQ(game->level, effect == "next" ? level + 1 : level) << c.key;
        EXPECT_EQ(Has("RequestMainMenu()"), effect == "menu") << c.key;
        app.Steps(60);
    }
}

TEST_F(EndDialogs, GameOverKeys) {
    struct Case {
        int key;
        const char* effect;
    };
    for (Case c : {Case{13, "again"}, Case{65, "again"}, Case{89, "again"}, Case{27, "menu"}, Case{77, "menu"},
                   Case{78, ""}, Case{121, ""}}) {
        HiveEndDialog& d = Open(HiveGame::kGameOverId);
        game->StartLevel(5);
        d.KeyDown(c.key);
        const std::string effect = c.effect;
        EXPECT_EQ(app.GetDialog(HiveGame::kGameOverId) == nullptr, effect == "again") << c.key;
        EXPECT_EQ(game->level, effect == "again" ? 1 : effect == "menu" ? 0 : 5) << c.key;
        EXPECT_EQ(Has("RequestMainMenu()"), effect == "menu") << c.key;
        if (effect == "menu") {
            EXPECT_EQ(music.log, std::vector<std::string>{"FadeIn 0"});
        }
        app.Steps(60);
    }
}

TEST_F(EndDialogs, NothingAnswersWhileFadingIn) {
    for (int id : {HiveGame::kTryAgainId, HiveGame::kLevelSummaryId, HiveGame::kGameOverId}) {
        HiveEndDialog& d = Open(id, false);
        const int level = game->level;
        d.KeyDown(13);
        d.ButtonDepress(HiveEndDialog::kButtonMenu);
        EXPECT_FALSE(d.outroRunning) << id;
        EXPECT_EQ(game->level, level) << id;
        EXPECT_TRUE(services.calls.empty() || !Has("RequestMainMenu()")) << id;
        app.Steps(40);
        app.Input([&] { app.KillDialog(id); });
        services.pauseCount = app.pauseCount = 0;
    }
}

TEST_F(EndDialogs, TryAgainHoldsThePauseUntilItsFadeOutBegins) {
    Make();
    services.calls.clear();
    HiveEndDialog& d = Open(HiveGame::kTryAgainId);
    d.KeyDown(13);
    app.Steps(60);
    EXPECT_EQ(app.GetDialog(HiveGame::kTryAgainId), nullptr);
    EXPECT_EQ(services.pauseCount, 0);
    EXPECT_EQ(services.Only({"PauseGame"}), std::vector<std::string>{"PauseGame(false)"});
}

TEST_F(EndDialogs, OpeningSoundsAndSongs) {
    Make();
    services.calls.clear();
    game->ShowTryAgain();
    EXPECT_TRUE(Has("PlaySound(\"HIVE_SFX_LEVEL_FAILED\")"));
    EXPECT_TRUE(Has("FadeToMenuMusic()"));
    music.log.clear();
    game->ShowGameOver();
    EXPECT_EQ(music.log,
              (std::vector<std::string>{"FadeOutAll", "Unload 2", "Load 2 music/StoryModeEndMusic.ogg", "FadeIn 2"}));
}

TEST_F(EndDialogs, SummaryAndGameOverDrawNothingWithoutAGameScreen) {
    Make();
    HiveEndDialog& d = Open(HiveGame::kLevelSummaryId);
    services.gameScreen = nullptr;
    MemoryImage img;
    img.Create(800, 600);
    Graphics g(&img);
    services.pictureSizes.clear();
    d.Draw(g);
    for (int i = 0; i < 800 * 600; i += 997) ASSERT_EQ(img.GetBits()[i], 0u);
}

TEST_F(EndDialogs, SummaryAndGameOverReportNoTextWithoutAGameScreen) {
    // Main Menu takes the game screen away while they fade out; what they
    // would say came from it.
    for (int id : {HiveGame::kLevelSummaryId, HiveGame::kGameOverId}) {
        HiveEndDialog& d = Open(id);
        GameScreenView* screen = services.gameScreen;
        EXPECT_FALSE(d.DrawnText().empty()) << id;
        services.gameScreen = nullptr;
        EXPECT_TRUE(d.DrawnText().empty()) << id;
        services.gameScreen = screen;
    }
}

}  // namespace
}  // namespace Zest
