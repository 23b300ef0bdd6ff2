/*
 * Tests the three end dialogs (try again, level summary, game over) shown by HiveGame. It covers
 * their score bands and text lines, high-score entry, which keys each dialog answers, ignoring
 * input while fading in, pause and music calls, and keeping their text after the game changes or
 * is deleted. The fixture routes font slots 4 and 5 to two logging fonts that share one log, so
 * Drawn can capture what a dialog draws. Open shows a dialog, waits out its fade-in and clears the
 * call and music logs, so each check sees only what follows.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "game/players/HighScoreTable.h"
#include "game/screen/DialogInk.h"
#include "game/screen/HiveGameOverDialog.h"
#include "game/screen/HiveLevelSummaryDialog.h"
#include "game/screen/HiveTryAgainDialog.h"
#include "game/screen/StringsTable.h"
#include "tests/game/frontend/DialogKit.h"
#include "tests/game/screen/ScreenFixture.h"

namespace Zest {
namespace {

using test::LogFont;

class EndDialogs : public ScreenTest {
protected:
    EndDialogs() {
        // Slot 4 maps to fonts[0] and slot 5 to fonts[1].
        for (int i : {4, 5}) services.fonts[i] = &fonts[size_t(i - 4)];
    }
    // Opens the dialog of this id over a new game and lets it fade in.
    HiveEndDialog& Open(int id, bool waitForIntro = true) {
        // The game is made only once, so loops that call Open again keep the same game.
        if (!game) Make();
        if (id == HiveGame::kTryAgainId) game->ShowTryAgain();
        if (id == HiveGame::kLevelSummaryId) game->ShowLevelSummary();
        if (id == HiveGame::kGameOverId) game->ShowGameOver();
        auto* d = dynamic_cast<HiveEndDialog*>(app.GetDialog(id));
        EXPECT_TRUE(d);
        // Forty steps are enough for the intro to finish, as the next check confirms.
        if (waitForIntro) app.Steps(40);
        EXPECT_EQ(d->introRunning, !waitForIntro);
        // Clearing here keeps the opening sounds and songs out of the key tests.
        services.calls.clear();
        music.log.clear();
        return *d;
    }
    bool Has(const std::string& call) const {
        return std::find(services.calls.begin(), services.calls.end(), call) != services.calls.end();
    }
    // What the dialog's fonts drew.
    std::vector<LogFont::Drawn> Drawn(HiveEndDialog& d) {
        // The log is shared with both fonts, so it is cleared first to hold only this Draw.
        log->clear();
        MemoryImage img;
        img.Create(800, 600);
        Graphics g(&img);
        d.Draw(g);
        return *log;
    }
    // Both LogFonts and the fixture hold this one vector through the shared pointer.
    std::shared_ptr<std::vector<LogFont::Drawn>> log = std::make_shared<std::vector<LogFont::Drawn>>();
    std::array<LogFont, 2> fonts{LogFont(log), LogFont(log)};
};

// Bands are 100,000 points wide: string 25 below 100,000, up to 29 from 400,000 on. A next of 0
// means there is no further threshold. For example, 250,000 gives string 27 and a next of 300,000.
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

TEST_F(EndDialogs, OneSecondIsSingular) {
    // Only 1 takes "second"; 0 is plural.
    EXPECT_EQ(HiveLevelSummaryDialog::CompletedLine(1, 1), "Level #1 completed in 1 second!");
    EXPECT_EQ(HiveLevelSummaryDialog::CompletedLine(2, 0), "Level #2 completed in 0 seconds!");
    EXPECT_EQ(HiveLevelSummaryDialog::CompletedLine(3, 25), "Level #3 completed in 25 seconds!");
}

// Seconds taken is the level's time minus the seconds left: 120 - 95 = 25.
TEST_F(EndDialogs, SummaryTellsTheSecondsTakenAndTheNextThreshold) {
    HiveGame& g = Make();
    g.StartLevel(3);
    g.levelDef.time = 120;
    g.levelTimer.secondsLeft = 95;
    g.scoreKeeper.score = 150000;
    auto& d = Open(HiveGame::kLevelSummaryId);
    EXPECT_EQ(g.levelResult.secondsTaken, 25);
    EXPECT_EQ(g.levelResult.secondsLeft, 95);
    const auto lines = d.Lines();
    ASSERT_EQ(lines.size(), 3u);  // no high-score table, no place
    EXPECT_EQ(lines[0], "Level #3 completed in 25 seconds!");
    // A score of 150,000 falls in band 26, so the next threshold is 200,000, written with
    // thousands separators.
    EXPECT_EQ(lines[1], GetString(30) + GetString(26));
    EXPECT_EQ(lines[2], GetString(31) + "200,000 " + GetString(32));
}

TEST_F(EndDialogs, RelaxedCountsTheSecondsTheLevelReallyTook) {
    // The hidden timer stops at the level's length; the level went on.
    HiveGame& g = Make(kModeRelaxed);
    g.levelDef.time = 60;
    g.levelTimer.Set(60);
    // At 100 update steps a second, this is 75 seconds. That is 15 seconds past the point where
    // the timer stopped at 0.
    Step(100 * 75);
    EXPECT_EQ(g.levelTimer.secondsLeft, 0);
    auto& d = Open(HiveGame::kLevelSummaryId);
    // The count comes from the time actually played, not from the timer.
    EXPECT_EQ(d.Lines()[0], "Level #1 completed in 75 seconds!");
}

// 90,000,000 beats every default score, giving rank 0. It is shown as #1, and this game's id is
// stored in the classic table.
TEST_F(EndDialogs, HighScorePlaceIsEnteredForThisGame) {
    HighScoreTable table(env.dir.File("highscores.dat"));
    table.SetDefaultScores();
    services.highScores = &table;
    HiveGame& g = Make();
    g.scoreKeeper.score = 90000000;
    auto& d = Open(HiveGame::kLevelSummaryId);
    EXPECT_EQ(g.scoreKeeper.highScoreRank, 0);
    EXPECT_EQ(table.gameIds[kModeClassic][0], g.gameId);
    const auto lines = d.Lines();
    // The two lines beyond the usual three come from the high-score table.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "You made #1 in the high score list!");
    // The game-over dialog says "You won!" with or without a place.
    auto& over = Open(HiveGame::kGameOverId);
    EXPECT_EQ(over.Lines(),
              (std::vector<std::string>{GetString(33), "You made #1 in the high score list!", "You won!"}));
}

TEST_F(EndDialogs, LowScoreIsNotEntered) {
    HighScoreTable table(env.dir.File("highscores.dat"));
    table.SetDefaultScores();
    services.highScores = &table;
    HiveGame& g = Make();
    g.scoreKeeper.score = 10;
    EXPECT_EQ(Open(HiveGame::kLevelSummaryId).Lines().size(), 3u);
    // A score too low for the table leaves the rank at -1, with no place line.
    EXPECT_EQ(g.scoreKeeper.highScoreRank, -1);
    EXPECT_EQ(Open(HiveGame::kGameOverId).Lines(), (std::vector<std::string>{GetString(33), "You won!"}));
}

TEST_F(EndDialogs, TryAgainKeys) {
    struct Case {
        int key;
        const char* effect;  // "retry", "menu" or ""
    };
    // Lowercase 'y' does nothing, unlike Key::Y, and A has no meaning in this dialog.
    for (Case c : {Case{Key::Enter, "retry"}, Case{Key::R, "retry"}, Case{Key::Y, "retry"}, Case{Key::Escape, "menu"},
                   Case{Key::M, "menu"}, Case{Key::N, "menu"}, Case{Key::A, ""}, Case{'y', ""}}) {
        HiveEndDialog& d = Open(HiveGame::kTryAgainId);
        game->scoreKeeper.score = 0;
        d.KeyDown(c.key);
        const std::string effect = c.effect;
        EXPECT_EQ(d.outroRunning, !effect.empty()) << c.key;
        EXPECT_EQ(Has("PlaySound(\"KORARES_SFX_LEVEL_START\")"), effect == "retry") << c.key;
        EXPECT_EQ(std::count(music.log.begin(), music.log.end(), "FadeIn 1"), effect == "retry" ? 1 : 0) << c.key;
        EXPECT_EQ(Has("RequestMainMenu()"), effect == "menu") << c.key;
        // Sixty steps let the outro finish before the next case opens a new dialog.
        app.Steps(60);
    }
}

TEST_F(EndDialogs, SummaryKeys) {
    struct Case {
        int key;
        const char* effect;
    };
    // Here N means next level, and R does nothing.
    for (Case c : {Case{Key::Enter, "next"}, Case{Key::N, "next"}, Case{Key::Y, "next"}, Case{Key::Escape, "menu"},
                   Case{Key::M, "menu"}, Case{Key::R, ""}, Case{'y', ""}}) {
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
    // Here N does nothing. "again" closes the dialog at once and restarts at level 1, while "menu"
    // leaves the level at 0.
    for (Case c : {Case{Key::Enter, "again"}, Case{Key::A, "again"}, Case{Key::Y, "again"}, Case{Key::Escape, "menu"},
                   Case{Key::M, "menu"}, Case{Key::N, ""}, Case{'y', ""}}) {
        HiveEndDialog& d = Open(HiveGame::kGameOverId);
        // Starting level 5 first makes the level change from each key visible.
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
        // Opened without waiting, so the intro is still running when the key and button arrive.
        HiveEndDialog& d = Open(id, false);
        const int level = game->level;
        d.KeyDown(Key::Enter);
        d.ButtonDepress(HiveEndDialog::kButtonMenu);
        EXPECT_FALSE(d.outroRunning) << id;
        EXPECT_EQ(game->level, level) << id;
        EXPECT_FALSE(Has("RequestMainMenu()")) << id;
        app.Steps(40);
        // The dialog is killed directly, and the pause counters are zeroed, so the next id starts
        // clean.
        app.Input([&] { app.KillDialog(id); });
        services.pauseCount = app.pauseCount = 0;
    }
}

TEST_F(EndDialogs, TryAgainHoldsThePauseUntilItsFadeOutBegins) {
    Make();
    services.calls.clear();
    HiveEndDialog& d = Open(HiveGame::kTryAgainId);
    d.KeyDown(Key::Enter);
    app.Steps(60);
    EXPECT_EQ(app.GetDialog(HiveGame::kTryAgainId), nullptr);
    EXPECT_EQ(services.pauseCount, 0);
    // PauseGame(true) came before Open cleared the log, so only the release shows up. It comes
    // once, when the fade-out begins.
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
    // Game over replaces the song on channel 2 with the end music.
    EXPECT_EQ(music.log,
              (std::vector<std::string>{"FadeOutAll", "Unload 2", "Load 2 music/StoryModeEndMusic.ogg", "FadeIn 2"}));
}

TEST_F(EndDialogs, LinesAreMadeOnceAndOutliveTheGameScreen) {
    // Next Level changes the game under the fading summary; Main Menu takes
    // the game away. The dialogs keep what they said, draw it, and their
    // buttons reach nothing.
    for (int id : {HiveGame::kLevelSummaryId, HiveGame::kGameOverId, HiveGame::kTryAgainId}) {
        HiveEndDialog& d = Open(id);
        const std::vector<std::string> said = d.DrawnText();
        // The game is changed, then deleted, while the dialog is still open.
        game->NextLevel();
        game->scoreKeeper.score += 1000;
        EXPECT_EQ(d.DrawnText(), said) << id;
        DeleteGame();
        EXPECT_EQ(d.DrawnText(), said) << id;
        std::vector<std::string> drawn;  // no title picture here: its text
        for (const LogFont::Drawn& t : Drawn(d)) drawn.push_back(t.text);
        EXPECT_EQ(drawn, said) << id;
        services.calls.clear();
        // Even without a game, Enter still closes the dialog or starts its fade-out, and never
        // reaches the main menu.
        d.KeyDown(Key::Enter);
        EXPECT_FALSE(Has("RequestMainMenu()")) << id;
        EXPECT_TRUE(d.outroRunning || app.GetDialog(id) == nullptr) << id;
        app.Steps(60);
        EXPECT_EQ(app.GetDialog(id), nullptr) << id;
        services.pauseCount = app.pauseCount = 0;
    }
}

TEST_F(EndDialogs, TextsFadeWithTheDialogInItsInk) {
    // Without its title picture the title is text too, in the dialogs' ink
    // (white would vanish into the pop-up).
    services.pictureSizes["images/mdw/MDW_pop-up_large"] = {600, 400};
    HiveEndDialog& d = Open(HiveGame::kLevelSummaryId);
    // At alpha 100 every text, the title included, is drawn in DialogInk(100).
    d.alpha = 100;
    const auto drawn = Drawn(d);
    ASSERT_GE(drawn.size(), 3u);  // the title, the seconds, the threshold
    EXPECT_EQ(drawn[0].text, "Level Complete!");
    for (const LogFont::Drawn& t : drawn) {
        EXPECT_EQ(t.color, DialogInk(100)) << t.text;
    }
}

}  // namespace
}  // namespace Zest
