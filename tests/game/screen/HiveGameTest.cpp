/*
 * Tests of the HiveGame screen, each built through the fixture's Make, driven by Step, by the
 * game's key and mouse handlers and by the clock `now`, and judged by the fake services' call log,
 * the music log and the game's own fields. Most tests clear services.calls just before the action
 * under test, so Count and Only see only what that action caused. Moving `now` far ahead is how a
 * level's time is made to run out, and `scripted` feeds the values the game draws at random. The
 * resume tests first write a record with a throwaway game and then build a second game that starts
 * from it.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/players/HighScoreTable.h"
#include "game/screen/HiveEndDialog.h"
#include "game/screen/HiveGoalMeter.h"
#include "game/screen/HiveLevelCompleteTrigger.h"
#include "game/screen/HiveLevelMeter.h"
#include "game/screen/HiveLivesMeter.h"
#include "game/screen/HiveScoreMeter.h"
#include "game/screen/SetFocusTrigger.h"
#include "tests/game/screen/ScreenFixture.h"

namespace Zest {
namespace {

// Any game that a test leaves behind is deleted when the fixture goes.
class GameScreen : public ScreenTest {
protected:
    ~GameScreen() override { DeleteGame(); }
    ProfileManager profilesForTest{100};
};

// Counts only exact matches, so the quotes and the arguments in the call text must match as well.
int Count(const std::vector<std::string>& calls, const std::string& call) {
    return int(std::count(calls.begin(), calls.end(), call));
}

TEST_F(GameScreen, NewGameStartsLevelOneWithFiveLivesAndItsOwnId) {
    // Set before Make so the test can check the id that the game's single TakeGameId call hands
    // out.
    services.nextGameId = 41;
    HiveGame& g = Make();
    EXPECT_EQ(g.GetLevel(), 1);
    EXPECT_EQ(g.GetLives(), 5);
    EXPECT_EQ(g.GetScore(), 0);
    EXPECT_EQ(g.gameId, 41);
    EXPECT_EQ(Count(services.calls, "TakeGameId()"), 1);
    EXPECT_EQ(g.livesMeter->value, 5);
    EXPECT_EQ(g.goalMeter->maximum, g.levelDef.goal);
    EXPECT_EQ(g.goalMeter->value, 0);
    EXPECT_EQ(g.levelTimer.secondsLeft, g.levelDef.time);
    EXPECT_TRUE(g.timeMeter->visible);
    EXPECT_TRUE(g.livesMeter->visible);
    EXPECT_EQ(g.levelMeter->text, "1");
    EXPECT_NE(g.backgroundNumber, 0);
    EXPECT_NE(g.musicNumber, 0);
    // The focus comes back to the screen 50 updates after the level starts.
    bool focus = false;
    // Each SetFocusTrigger overwrites `focus`, so the last one found decides the result.
    for (auto& t : g.triggers.primary)
        if (auto* f = dynamic_cast<SetFocusTrigger*>(t.get())) focus = f->delay == 50 && f->target == &g;
    EXPECT_TRUE(focus);
}

TEST_F(GameScreen, FloatingTextsRiseAtTheApplicationsSpeeds) {
    // After UpdateF(10), the text added by AddText rises 0.4 × 10 = 4 (300 → 296) and the small
    // text rises 0.8 × 10 = 8 (300 → 292).
    services.speedBonus = 0.4f;
    services.speedPoints = 0.8f;
    HiveGame& g = Make();
    // Cleared first, so only the two entries added below are counted.
    g.floatingText.Clear();
    g.AddText("Cascade Bonus", 300, 300);
    g.floatingText.AddSmallText("+50", 300, 300);
    g.floatingText.UpdateF(10.0f);
    ASSERT_EQ(g.floatingText.entries.size(), 2u);
    EXPECT_FLOAT_EQ(g.floatingText.entries[0].y, 296.0f);
    EXPECT_FLOAT_EQ(g.floatingText.entries[1].y, 292.0f);
}

TEST_F(GameScreen, StartLevelPlaysTheLevelInRange) {
    services.maxLevels = 12;
    HiveGame& g = Make();
    struct Case {
        int asked, played;
    };
    // Asking below 1 plays level 1, asking above maxLevels plays 12, and anything in range plays
    // itself. Each start also clears the floating texts ("old" is gone) and leaves the board
    // settling.
    for (Case c : {Case{0, 1}, Case{-5, 1}, Case{7, 7}, Case{500, 12}}) {
        EXPECT_EQ(g.levelDef.maxLevels, 12);
        g.AddText("old", 1, 1);
        g.StartLevel(c.asked);
        EXPECT_EQ(g.level, c.played) << c.asked;
        EXPECT_EQ(g.levelMeter->value, c.played) << c.asked;
        EXPECT_EQ(g.levelMeter->text, std::to_string(c.played)) << c.asked;
        EXPECT_TRUE(g.floatingText.entries.empty());
        EXPECT_EQ(g.board->state, kStateSettle);
    }
}

TEST_F(GameScreen, StartLevelTakesTheLevelStartSnapshot) {
    HiveGame& g = Make();
    // The 700 scored before StartLevel(2) becomes the level-start score. The 300 scored after it
    // is lost on RetryLevel, which also plays the level-start sound once.
    g.scoreKeeper.AddScore(700);
    g.StartLevel(2);
    g.scoreKeeper.AddScore(300);
    services.calls.clear();
    g.RetryLevel();
    EXPECT_EQ(g.GetScore(), 700);
    EXPECT_EQ(g.scoreMeter->value, 700);
    EXPECT_EQ(g.level, 2);
    EXPECT_EQ(Count(services.calls, "PlaySound(\"KORARES_SFX_LEVEL_START\")"), 1);
}

TEST_F(GameScreen, LayoutHudFollowsTheBoardSize) {
    HiveGame& g = Make();
    app.Steps(1);
    struct Row {
        int cols;
        int goalX, goalY, timeX, timeY, livesX, livesY, scoreX, scoreY, levelX, levelY, menuX, menuY;
    };
    // One column fewer moves the goal, lives, score and level meters and the menu button 25 to the
    // right, and the time meter 26 to the left. No y changes.
    const Row rows[] = {
        {10, 24, 170, 610, 232, 196, 5, 26, 131, 66, 21, 56, 424},
        {9, 49, 170, 584, 232, 221, 5, 51, 131, 91, 21, 81, 424},
    };
    for (const Row& r : rows) {
        g.board->SetSize(r.cols, 9);
        g.LayoutHud();
        EXPECT_EQ(g.goalMeter->x, r.goalX);
        EXPECT_EQ(g.goalMeter->y, r.goalY);
        EXPECT_EQ(g.timeMeter->x, r.timeX);
        EXPECT_EQ(g.timeMeter->y, r.timeY);
        EXPECT_EQ(g.livesMeter->x, r.livesX);
        EXPECT_EQ(g.livesMeter->y, r.livesY);
        EXPECT_EQ(g.scoreMeter->x, r.scoreX);
        EXPECT_EQ(g.scoreMeter->y, r.scoreY);
        EXPECT_EQ(g.levelMeter->x, r.levelX);
        EXPECT_EQ(g.levelMeter->y, r.levelY);
        ASSERT_TRUE(g.menuButton);
        EXPECT_EQ(g.menuButton->x, r.menuX);
        EXPECT_EQ(g.menuButton->y, r.menuY);
    }
}

TEST_F(GameScreen, MenuButtonIsASiblingThatLeavesWithTheScreen) {
    HiveGame& g = Make();
    ASSERT_TRUE(g.menuButton);
    EXPECT_TRUE(app.wm().HasWidget(g.menuButton.get()));
    EXPECT_EQ(g.menuButton->id, Game::kMenuButtonId);
    // Removing the game widget also removes its menu button.
    app.wm().RemoveWidget(&g);
    EXPECT_FALSE(app.wm().HasWidget(g.menuButton.get()));
}

TEST_F(GameScreen, RelaxedHidesLivesAndTimeButItsTimerStillRuns) {
    HiveGame& g = Make(kModeRelaxed);
    EXPECT_FALSE(g.livesMeter->visible);
    EXPECT_FALSE(g.timeMeter->visible);
    const int start = g.levelTimer.secondsLeft;
    // The timer is hidden but still counts down: 300 steps take exactly 3 seconds off it.
    Step(300);
    EXPECT_EQ(g.levelTimer.secondsLeft, start - 3);
}

TEST_F(GameScreen, MenuKeysOpenThePauseMenuOnce) {
    HiveGame& g = Make();
    struct Key {
        int code;
        int opens;
    };
    // Four of these codes open the pause menu once, with one button sound each; the other three
    // open nothing.
    for (Key k : {Key{77, 1}, Key{80, 1}, Key{27, 1}, Key{32, 1}, Key{65, 0}, Key{13, 0}, Key{109, 0}}) {
        services.calls.clear();
        g.KeyDown(k.code);
        EXPECT_EQ(Count(services.calls, "ShowPauseMenu()"), k.opens) << k.code;
        EXPECT_EQ(Count(services.calls, "PlayButtonSound()"), k.opens) << k.code;
    }
    // With a pause menu open, neither keys nor the button open another.
    GameMenuDialog::pauseMenuOpen = true;
    services.calls.clear();
    g.KeyDown(27);
    g.ButtonDepress(Game::kMenuButtonId);
    EXPECT_EQ(Count(services.calls, "ShowPauseMenu()"), 0);
}

TEST_F(GameScreen, MouseStopsReachingTheBoardOnceTheGoalIsFull) {
    HiveGame& g = Make();
    ASSERT_TRUE(StepUntilIdle());
    HiveClassic& b = *g.board;
    // A point 90 past the board's corner puts the cursor on column 1. Once the goal is full, the
    // moves, the press, the drag and the release that follow leave the cursor there and the board
    // idle.
    const int x = b.boardX + 90, y = b.boardY + 90;
    g.MouseMove(x, y);
    EXPECT_EQ(b.cursorCol, 1);
    g.goalMeter->SetValue(g.goalMeter->maximum);
    g.MouseMove(b.boardX + 250, b.boardY + 250);
    g.MouseDown(b.boardX + 250, b.boardY + 250, 1);
    g.MouseDrag(b.boardX + 290, b.boardY + 250);
    g.MouseUp(b.boardX + 290, b.boardY + 250, 1);
    EXPECT_EQ(b.cursorCol, 1);
    EXPECT_EQ(b.state, kStateIdle);
}

TEST_F(GameScreen, PausedScreenStandsStillDimsAndLosesNoTime) {
    HiveGame& g = Make();
    Step(5);
    const int left = g.levelTimer.secondsLeft;
    const int boardTicks = g.updateCount;
    // The services report one pause while the game is paused.
    services.pauseCount = 1;
    g.Pause();
    const int primary = g.triggers.PrimaryCount();
    // The clock jumps a minute while paused; the timer must not lose a second, and no primary
    // trigger is added or taken.
    now += 60000;
    Step(100);
    EXPECT_EQ(g.levelTimer.secondsLeft, left);
    EXPECT_EQ(g.triggers.PrimaryCount(), primary);
    EXPECT_GT(g.updateCount, boardTicks);  // the widget still counts
    MemoryImage screen;
    screen.Create(800, 600);
    Graphics gr(&screen);
    // A light grey fill under the drawing: after Draw and DrawOverlay, the low byte of the first
    // pixel is below 200, so the overlay dims the screen.
    gr.SetColor(Color(200, 200, 200));
    gr.FillRect(0, 0, 800, 600);
    g.Draw(gr);
    g.DrawOverlay(gr);
    EXPECT_LT(screen.GetBits()[0] & 0xFF, 200u);
    services.pauseCount = 0;
    g.Resume();
    // After Resume, the minute that passed while paused still costs nothing.
    Step(1);
    EXPECT_EQ(g.levelTimer.secondsLeft, left);
}

TEST_F(GameScreen, BackgroundsAndSongs) {
    HiveGame& g = Make();
    // A random song is never the one loaded: r mod 5 + 1 equal to it is drawn again.
    const int current = g.musicNumber;
    // With current = 3, the values give 2 → 3 and 7 → 3, both drawn again, then 3 → 4 = 3 % 5 + 1.
    scripted = {uint32_t(current - 1), uint32_t(current - 1 + 5), uint32_t(current % 5)};
    g.ChooseRandomMusic();
    EXPECT_EQ(g.musicNumber, current % 5 + 1);
    EXPECT_EQ(music.log.back(), "Load 1 music/gameMusic" + std::to_string(current % 5 + 1) + ".ogg");
    // The same background again reloads nothing (once one is loaded).
    services.pictureSizes["images/mdw/MDW_screen_game_BG03"] = {800, 600};
    services.pictureSizes["images/mdw/MDW_screen_game_BG01"] = {800, 600};
    g.ChooseBackground(3);
    services.calls.clear();
    // -1 asks for a random background; with this value the pick is the 3 already loaded, so no
    // call is made.
    scripted = {2};
    g.ChooseBackground(-1);
    EXPECT_EQ(g.backgroundNumber, 3);
    EXPECT_TRUE(services.calls.empty());
    // 9 is out of range and gives background 1, loaded by exactly one LoadImage call.
    g.ChooseBackground(9);
    EXPECT_EQ(g.backgroundNumber, 1);
    EXPECT_EQ(services.calls, std::vector<std::string>{"LoadImage(\"images/mdw/MDW_screen_game_BG01\")"});
}

TEST_F(GameScreen, NextLevelPlaysItsNewSongButNotUnderTheEndSong) {
    services.maxLevels = 3;
    HiveGame& g = Make(kModeRelaxed);
    music.log.clear();
    g.NextLevel();
    ASSERT_GE(music.log.size(), 2u);
    EXPECT_EQ(music.log.back(), "FadeIn 1");
    g.StartLevel(3);
    music.log.clear();
    // The end song replaces everything: all music fades out, slot 2 is reloaded with the end song
    // and faded in, and nothing fades in on slot 1.
    g.AdvanceAfterLevel();  // Relaxed, last level: game over, the end song alone
    EXPECT_EQ(g.level, 3);
    EXPECT_EQ(music.log,
              (std::vector<std::string>{"FadeOutAll", "Unload 2", "Load 2 music/StoryModeEndMusic.ogg", "FadeIn 2"}));
}

TEST_F(GameScreen, SaveWhileBusyStoresOnlyTheSecondsLeft) {
    HiveGame& g = Make();
    ASSERT_TRUE(StepUntilIdle());
    // While the board is falling, SaveGameState stores the seconds left but keeps the old goal
    // progress. Once the board settles, every field is stored.
    g.board->state = kStateFalling;
    g.levelTimer.secondsLeft = 77;
    g.goalMeter->SetValue(9);
    g.SaveGameState();
    EXPECT_EQ(g.ownRecord.secondsLeft, 77);
    EXPECT_NE(g.ownRecord.goalProgress, 9);
    g.board->state = kStateSettle;
    g.SaveGameState();
    EXPECT_EQ(g.ownRecord.goalProgress, 9);
    EXPECT_EQ(g.ownRecord.level, 1);
    EXPECT_EQ(g.ownRecord.gameId, g.gameId);
    EXPECT_EQ(g.ownRecord.backgroundNumber, g.backgroundNumber);
    EXPECT_EQ(g.ownRecord.musicNumber, g.musicNumber);
    EXPECT_EQ(g.ownRecord.lives, 5);
    EXPECT_EQ(g.ownRecord.cols, g.board->cols);
}

TEST_F(GameScreen, AdvanceAfterLevel) {
    services.maxLevels = 3;
    struct Case {
        int mode, level;
        bool gameOver;
        int levelAfter;
    };
    // Finishing the last level ends the game in both modes and leaves the level at 3; finishing an
    // earlier level moves on to the next.
    for (Case c : {Case{kModeClassic, 3, true, 3}, Case{kModeRelaxed, 3, true, 3}, Case{kModeClassic, 2, false, 3},
                   Case{kModeRelaxed, 1, false, 2}}) {
        DeleteGame();
        HiveGame& g = Make(c.mode);
        g.StartLevel(c.level);
        const int boardsBefore = g.board->fillAttempts;
        (void)boardsBefore;
        // A new board object shows that the next level was started; under a game-over dialog the
        // board must stay the same object.
        HiveClassic* before = g.board.get();
        services.calls.clear();
        g.AdvanceAfterLevel();
        EXPECT_EQ(Count(services.calls, "AddDialog(40013)"), c.gameOver ? 1 : 0) << c.mode << " " << c.level;
        EXPECT_EQ(g.level, c.levelAfter);
        // Nothing starts beneath a game-over dialog, in either mode.
        const bool restarted = !c.gameOver;
        EXPECT_EQ(g.board.get() != before, restarted) << c.mode << " " << c.level;
        // The dialog and both pause counts are reset so that the next case starts unpaused.
        app.KillDialog(HiveGame::kGameOverId);
        services.pauseCount = 0;
        app.pauseCount = 0;
    }
}

TEST_F(GameScreen, LevelCompleteOpensOneSummaryHoweverOftenTheBoardAsks) {
    HiveGame& g = Make();
    g.goalMeter->SetValue(g.goalMeter->maximum);
    // Each of the 50 calls reports the level complete, yet only one level-complete trigger may be
    // queued.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(g.CheckLevelComplete());
    int queued = 0;
    for (auto& t : g.triggers.primary) queued += t->id == HiveLevelCompleteTrigger::Id;
    EXPECT_EQ(queued, 1);
    // Three steps run the trigger: one summary dialog, one pause and one level-complete sound.
    Step(3);
    EXPECT_EQ(Count(services.calls, "AddDialog(40015)"), 1);
    EXPECT_EQ(services.Only({"PauseGame"}), std::vector<std::string>{"PauseGame(true)"});
    EXPECT_EQ(Count(services.calls, "PlaySound(\"KORARES_SFX_LEVEL_COMPLETE\")"), 1);
}

TEST_F(GameScreen, FinishedBoardWaitingForCountUpsOpensOneSummary) {
    HiveGame& g = Make();
    ASSERT_TRUE(StepUntilIdle());
    // The 20000 count-up delays the summary. The loop steps until the summary exists (at most 2000
    // steps), and 50 more steps check that no second summary opens and that the meter reached the
    // full score.
    g.AddScore(20000);  // a long count-up keeps the summary waiting
    g.goalMeter->SetValue(g.goalMeter->maximum);
    g.board->levelOver = true;
    g.board->SetState(kStateLevelDone);
    services.calls.clear();
    for (int i = 0; i < 2000 && !app.GetDialog(HiveGame::kLevelSummaryId); ++i) Step();
    Step(50);
    EXPECT_EQ(Count(services.calls, "AddDialog(40015)"), 1);
    EXPECT_EQ(g.scoreMeter->value, 20000);
    EXPECT_EQ(services.Only({"PauseGame"}), std::vector<std::string>{"PauseGame(true)"});
}

TEST_F(GameScreen, SixTimeUpsEndTheGameWithTheScoreInTheTableAndTheStoredGameReset) {
    HighScoreTable table(env.dir.File("highscores.dat"));
    table.SetDefaultScores();
    services.highScores = &table;
    profilesForTest.currentId = 1;
    profilesForTest.currentName = "Mia";
    services.profiles = &profilesForTest;
    HiveGame& g = Make();
    // Snapshotted as the level-start score; this is the score the game over enters at the top of
    // the Classic table.
    g.scoreKeeper.score = 900000;
    g.scoreKeeper.SnapshotLevelStart();
    for (int tries = 1; tries <= 6; ++tries) {
        ASSERT_TRUE(StepUntilIdle()) << tries;
        // Each jump runs the level's time out. Tries 1 to 5 open the try-again dialog and cost a
        // life, and a key on the dialog answers it so the level restarts. The sixth try opens the
        // game over.
        now += 200000;  // the level's time runs out
        const int id = tries < 6 ? HiveGame::kTryAgainId : HiveGame::kGameOverId;
        for (int i = 0; i < 5000 && !app.GetDialog(id); ++i) Step();
        ASSERT_TRUE(app.GetDialog(id)) << tries;
        if (tries < 6) {
            EXPECT_EQ(g.GetLives(), 5 - tries);
            Step(40);
            app.GetDialog(id)->KeyDown(13);
            Step(60);
        }
    }
    EXPECT_EQ(table.scores[kModeClassic][0], 900000);
    EXPECT_EQ(table.names[kModeClassic][0], "Mia");
    // The stored Classic game is reset to level 0, and deleting the screen does not store it
    // again.
    EXPECT_EQ(profilesForTest.savedGames[kModeClassic].level, 0);
    DeleteGame();
    EXPECT_EQ(profilesForTest.savedGames[kModeClassic].level, 0);
}

// A demo plays on the menu's behalf: it leaves the player's stored game,
// game numbers, high scores and hint flag alone, and where a dialog would
// wait for an answer it goes on by itself, until its game over asks once for
// the main menu.
TEST_F(GameScreen, ADemoPlaysThroughLevelEndsAndTimeUpsWithoutTouchingThePlayer) {
    HighScoreTable table(env.dir.File("highscores.dat"));
    table.SetDefaultScores();
    const auto scoresBefore = table.scores;
    const auto namesBefore = table.names;
    services.highScores = &table;
    profilesForTest.currentId = 1;
    profilesForTest.currentName = "Mia";
    profilesForTest.savedGames[kModeClassic].level = 7;
    profilesForTest.savedGames[kModeClassic].gameId = 3;
    services.profiles = &profilesForTest;
    services.helpFlag = true;
    // The second argument makes this game the demo, with level 1 and game id 0.
    HiveGame& g = Make(kModeClassic, true);
    EXPECT_EQ(g.GetLevel(), 1);
    EXPECT_EQ(g.gameId, 0);
    // The goal is lowered to 30 so that autoplay reaches level 2 quickly.
    g.levelDef.goal = 30;
    g.StartLevel(1);
    g.goalMeter->maximum = 30;
    g.scoreKeeper.score = 900000;
    // True only while nothing is paused, none of the three end dialogs is open and no help dialog
    // was ever asked for.
    auto noDialog = [&] {
        return services.pauseCount == 0 && !app.GetDialog(HiveGame::kLevelSummaryId) &&
               !app.GetDialog(HiveGame::kTryAgainId) && !app.GetDialog(HiveGame::kGameOverId) &&
               services.Only({"ShowHelpDialog"}).empty();
    };
    for (int i = 0; i < 60000 && g.GetLevel() == 1; ++i) {
        g.Autoplay(1);
        Step();
        ASSERT_TRUE(noDialog()) << "step " << i;
    }
    ASSERT_EQ(g.GetLevel(), 2);
    for (int tries = 1; tries <= 6; ++tries) {
        ASSERT_TRUE(StepUntilIdle()) << tries;
        now += 200000;  // the level's time runs out
        const int lives = g.GetLives();
        // Steps until this try has cost a life or the demo has asked for the main menu.
        for (int i = 0; i < 5000 && g.GetLives() == lives && services.Only({"RequestMainMenu"}).empty(); ++i) {
            Step();
            ASSERT_TRUE(noDialog()) << tries;
        }
        // The next try waits a moment, then starts by itself.
        if (tries < 6) {
            // After kDemoEndSteps nothing is left pending, so the next try has started by itself.
            Step(HiveGame::kDemoEndSteps);
            EXPECT_EQ(g.demoNext, HiveGame::DemoNext::None) << tries;
        }
    }
    Step(200);
    EXPECT_TRUE(noDialog());
    EXPECT_EQ(services.Only({"RequestMainMenu"}), std::vector<std::string>{"RequestMainMenu()"});
    // No game id was taken and no tip flag was set; the table and the stored game are the same as
    // before the demo.
    EXPECT_TRUE(services.Only({"TakeGameId", "SetTipFlag"}).empty());
    EXPECT_EQ(table.scores, scoresBefore);
    EXPECT_EQ(table.names, namesBefore);
    DeleteGame();
    EXPECT_EQ(profilesForTest.savedGames[kModeClassic].level, 7);
    EXPECT_EQ(profilesForTest.savedGames[kModeClassic].gameId, 3);
}

TEST_F(GameScreen, TheLastLifeLostEndsTheGameThereAndThen) {
    // Whatever the player does while the tiles fall off, the game is over:
    // its entry is made once, with the score the level began with, and its
    // record reset at once.
    HighScoreTable table(env.dir.File("highscores.dat"));
    table.SetDefaultScores();
    services.highScores = &table;
    profilesForTest.currentId = 1;
    profilesForTest.currentName = "Mia";
    services.profiles = &profilesForTest;
    HiveGame& g = Make();
    ASSERT_TRUE(StepUntilIdle());
    // The level began at 900000 and the score now is 950000. With no lives left, LoseLife drops
    // the lives to -1, resets the stored game and enters 900000, not 950000.
    g.scoreKeeper.score = 900000;
    g.scoreKeeper.SnapshotLevelStart();
    g.scoreKeeper.score = 950000;
    g.scoreKeeper.lives = 0;
    ASSERT_EQ(profilesForTest.savedGames[kModeClassic].level, 1);
    g.LoseLife();
    EXPECT_EQ(g.GetLives(), -1);
    EXPECT_EQ(profilesForTest.savedGames[kModeClassic].level, 0);
    EXPECT_EQ(table.scores[kModeClassic][0], 900000);
    EXPECT_EQ(table.names[kModeClassic][0], "Mia");
    // The board settles as the tiles fall off; the screen goes: no record.
    g.board->state = kStateSettle;
    // Both calls still succeed, but the stored record stays at level 0.
    EXPECT_TRUE(g.SaveGameState());
    EXPECT_TRUE(g.StoreGame());
    EXPECT_EQ(profilesForTest.savedGames[kModeClassic].level, 0);
    // The dialog, when it comes, shows that place and enters nothing more.
    g.RestoreLevelStart();
    g.scoreKeeper.score = 990000;
    g.ShowGameOver();
    auto* over = dynamic_cast<HiveEndDialog*>(app.GetDialog(HiveGame::kGameOverId));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->Lines()[1], "You made #1 in the high score list!");
    EXPECT_EQ(table.scores[kModeClassic][0], 900000);
    EXPECT_NE(table.scores[kModeClassic][1], 990000);
}

TEST_F(GameScreen, AResumeRestartsOnlyATimerThePauseStopped) {
    HiveGame& g = Make();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_FALSE(g.levelTimer.stopped);
    // A pause stops the level timer and a resume starts it again.
    services.PauseGame(true);
    EXPECT_TRUE(g.levelTimer.stopped);
    services.PauseGame(false);
    EXPECT_FALSE(g.levelTimer.stopped);
    // The level's end stops it (and a falling board): a pause meanwhile
    // leaves it stopped.
    for (bool levelEnd : {true, false}) {
        // The timer is stopped at the level's end through the time meter, or while a board falls
        // through StopLevelTimer. Either way, a pause and resume leave it stopped, and
        // StartLevelTimer restarts it before the next case.
        if (levelEnd)
            g.timeMeter->PauseMeter();
        else
            g.StopLevelTimer();
        services.PauseGame(true);
        services.PauseGame(false);
        EXPECT_TRUE(g.levelTimer.stopped) << levelEnd;
        g.StartLevelTimer();
    }
}

TEST_F(GameScreen, GoalBelowMaximumIsNoLevelComplete) {
    HiveGame& g = Make();
    g.goalMeter->SetValue(g.goalMeter->maximum - 1);
    EXPECT_FALSE(g.CheckLevelComplete());
    // The focus trigger queued at level start is the only primary trigger, so no level-complete
    // trigger was queued.
    EXPECT_EQ(g.triggers.PrimaryCount(), 1);  // only the focus trigger
}

TEST_F(GameScreen, GameOverEndsTheStoredGame) {
    HiveGame& g = Make();
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(g.ownRecord.level, 1);
    // With lives below zero, ShowGameOver resets the record at once.
    g.scoreKeeper.lives = -1;
    g.ShowGameOver();
    EXPECT_EQ(g.ownRecord.level, 0);
    // Nothing brings it back: neither the settling board nor the screen going.
    g.board->state = kStateSettle;
    g.SaveGameState();
    EXPECT_EQ(g.ownRecord.level, 0);
}

TEST_F(GameScreen, PlayAgainIsANewGameWithANewId) {
    HiveGame& g = Make();
    const int first = g.gameId;
    g.scoreKeeper.AddScore(5000);
    g.StartLevel(4);
    g.ShowGameOver();
    auto* over = dynamic_cast<DynamicDialog*>(app.GetDialog(HiveGame::kGameOverId));
    ASSERT_TRUE(over);
    // With the intro over, the dialog answers the key straight away.
    over->introRunning = false;
    services.calls.clear();
    over->KeyDown(13);
    EXPECT_NE(g.gameId, first);
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.GetLives(), 5);
    EXPECT_EQ(g.GetScore(), 0);
    EXPECT_EQ(app.GetDialog(HiveGame::kGameOverId), nullptr);
    // The dialog's pause is given back once, and at once.
    EXPECT_EQ(services.Only({"PauseGame", "KillDialog", "TakeGameId"}),
              (std::vector<std::string>{"PauseGame(false)", "KillDialog(40013)", "TakeGameId()"}));
    app.Steps(1);
    EXPECT_EQ(services.pauseCount, 0);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(g.ownRecord.level, 1);
    EXPECT_EQ(g.ownRecord.gameId, g.gameId);
}

// --- resuming a stored game ---

class ResumeTest : public ScreenTest {
protected:
    // A record written by a game that played level `level` and settled.
    SavedGame Stored(int mode, int level) {
        // This game has no profiles, so nothing is stored for it. It plays up to 100 updates to
        // idle, then gets score 1234 and goal 17, settles and saves; the copy of ownRecord is
        // returned.
        services.gameMode = mode;
        services.profiles = nullptr;
        HiveGame first(services, Hooks());
        first.StartLevel(level);
        for (int i = 0; i < 100 && first.board->state != kStateIdle; ++i) first.Update();
        first.scoreKeeper.AddScore(1234);
        first.goalMeter->SetValue(17);
        first.board->state = kStateSettle;
        first.SaveGameState();
        first.gameEnded = true;  // keep the record as it is
        return first.ownRecord;
    }
    HiveGame& Resume(int mode, const SavedGame& record) {
        // The record goes into the profile slot of its mode, and Make then resumes from it.
        profiles.savedGames[size_t(mode)] = record;
        profiles.currentId = 1;
        services.profiles = &profiles;
        return Make(mode);
    }
    ~ResumeTest() override { DeleteGame(); }
    ProfileManager profiles{100};
};

TEST_F(ResumeTest, ContinuesWithTheStoredBoardScoreAndGoal) {
    SavedGame rec = Stored(kModeRelaxed, 3);
    rec.secondsLeft = 0;  // Relaxed's hidden timer has run down
    services.calls.clear();
    HiveGame& g = Resume(kModeRelaxed, rec);
    EXPECT_EQ(g.level, 3);
    EXPECT_EQ(g.GetScore(), 1234);
    EXPECT_EQ(g.GetGoalProgress(), 17);
    EXPECT_EQ(g.gameId, rec.gameId);
    EXPECT_EQ(Count(services.calls, "TakeGameId()"), 0);
    // The record lays the kinds out column by column, 12 to a column: cell (2, 5) is kinds[29].
    for (int c = 0; c < g.board->cols; ++c)
        for (int r = 0; r < g.board->rows; ++r)
            EXPECT_EQ(g.GetTileKind(c, r), rec.kinds[size_t(c * 12 + r)]) << c << "," << r;
    // The first hint comes from this board's own moves.
    ASSERT_FALSE(g.board->moveList.empty());
    const auto moves = g.board->moveList;
    // A fresh scan gives the same list as the one the resumed board had, and every cell of each
    // listed 2x2 block holds a kind of 0 or more.
    g.board->FindMovesScan();
    EXPECT_EQ(moves, g.board->moveList);
    for (auto [c, r] : g.board->moveList) {
        const int kinds[] = {g.GetTileKind(c, r), g.GetTileKind(c + 1, r), g.GetTileKind(c, r + 1),
                             g.GetTileKind(c + 1, r + 1)};
        for (int k : kinds) EXPECT_GE(k, 0);
    }
}

TEST_F(ResumeTest, BoardThatCannotBeRestoredReplaysItsLevel) {
    SavedGame rec = Stored(kModeClassic, 4);
    // The level is replayed from its start: score back to levelStartScore, goal 0, a board within
    // kMaxCols and one level-start sound.
    rec.cols = 50;  // no board of this game is that wide
    services.calls.clear();
    HiveGame& g = Resume(kModeClassic, rec);
    EXPECT_EQ(g.level, 4);
    EXPECT_EQ(g.GetScore(), rec.levelStartScore);
    EXPECT_EQ(g.GetGoalProgress(), 0);
    EXPECT_LE(g.board->cols, SavedGame::kMaxCols);
    EXPECT_EQ(Count(services.calls, "PlaySound(\"KORARES_SFX_LEVEL_START\")"), 1);
}

TEST_F(ResumeTest, RelaxedGameLeftMidLevelComesBackAsItWas) {
    profiles.currentId = 1;
    services.profiles = &profiles;
    HiveGame& g = Make(kModeRelaxed);
    g.StartLevel(3);
    // Four autoplay turns, capped at 20000 steps; then the clock jump runs the hidden timer down
    // before the game is stored.
    g.Autoplay(4);
    for (int i = 0; i < 20000 && (g.autoplayTurns > 0 || services.InputPending() || g.board->state != kStateIdle); ++i)
        Step();
    ASSERT_EQ(g.autoplayTurns, 0);
    now += 600000;  // long enough for the hidden timer to run down
    Step(2);
    const int score = g.GetScore(), goal = g.GetGoalProgress();
    ASSERT_GT(score, 0);
    std::vector<int> kinds;
    for (int c = 0; c < g.GetBoardCols(); ++c)
        for (int r = 0; r < g.GetBoardRows(); ++r) kinds.push_back(g.GetTileKind(c, r));
    // Back to the menu: the game is stored as the screen goes.
    EXPECT_TRUE(g.StoreGame());
    DeleteGame();
    EXPECT_EQ(profiles.savedGames[kModeRelaxed].secondsLeft, 0);
    HiveGame& again = Make(kModeRelaxed);
    EXPECT_EQ(again.level, 3);
    EXPECT_EQ(again.GetScore(), score);
    EXPECT_EQ(again.GetGoalProgress(), goal);
    std::vector<int> after;
    for (int c = 0; c < again.GetBoardCols(); ++c)
        for (int r = 0; r < again.GetBoardRows(); ++r) after.push_back(again.GetTileKind(c, r));
    EXPECT_EQ(after, kinds);
}

TEST_F(ResumeTest, DecisionTable) {
    struct Case {
        const char* name;
        int mode, level;
        bool completed;
        int secondsLeft;
        int levelAfter;
        int goalAfter;
        bool summary;
    };
    // A goalAfter of -1 leaves the goal unchecked. A finished record goes on to the next level,
    // or, on the last level, queues the summary. Classic out of time replays the level with goal 0
    // and score 0. Relaxed out of time, or any game with time left, goes on with goal 17.
    const Case cases[] = {
        {"completed, more levels", kModeClassic, 3, true, 50, 4, 0, false},
        {"completed, last level", kModeClassic, 100, true, 50, 100, -1, true},
        {"classic out of time", kModeClassic, 3, false, 0, 3, 0, false},
        {"relaxed out of time goes on", kModeRelaxed, 3, false, 0, 3, 17, false},
        {"time left goes on", kModeClassic, 3, false, 40, 3, 17, false},
    };
    for (const Case& c : cases) {
        SavedGame rec = Stored(c.mode, c.level);
        rec.secondsLeft = c.secondsLeft;
        if (c.completed) {
            // Marks the record as a finished level whose goal is far past any maximum.
            rec.levelOver = true;
            rec.endKind = 1;
            rec.goalProgress = 1000;
        }
        services.calls.clear();
        HiveGame& g = Resume(c.mode, rec);
        EXPECT_EQ(g.level, c.levelAfter) << c.name;
        if (c.goalAfter >= 0) {
            EXPECT_EQ(g.GetGoalProgress(), c.goalAfter) << c.name;
        }
        int queued = 0;
        for (auto& t : g.triggers.primary) queued += t->id == HiveLevelCompleteTrigger::Id;
        EXPECT_EQ(queued, c.summary ? 1 : 0) << c.name;
        if (c.mode == kModeClassic && c.secondsLeft == 0) {
            EXPECT_EQ(g.GetScore(), 0) << c.name;
        }
        // As in Stored, this keeps the screen from rewriting the record when it is deleted.
        game->gameEnded = true;
        DeleteGame();
    }
}

// --- the built-in player ---

TEST_F(GameScreen, AutoplayFinishesALevelThroughTheMouse) {
    // Relaxed, so time cannot end the level. Up to 60000 steps until the summary opens, and every
    // turn must have been used by then.
    HiveGame& g = Make(kModeRelaxed);
    g.levelDef.goal = 30;
    g.StartLevel(1);
    g.goalMeter->maximum = 30;
    g.Autoplay(200);
    for (int i = 0; i < 60000 && !app.GetDialog(HiveGame::kLevelSummaryId); ++i) Step();
    ASSERT_TRUE(app.GetDialog(HiveGame::kLevelSummaryId));
    EXPECT_GE(g.GetGoalProgress(), 30);
    EXPECT_EQ(g.autoplayTurns, 0);
    EXPECT_GT(g.GetScore(), 0);
}

// --- keyboard play ---

constexpr int kLeft = Key::Left, kUp = Key::Up, kRight = Key::Right, kDown = Key::Down, kX = Key::X, kZ = Key::Z;

TEST_F(GameScreen, ArrowKeysMoveTheBlockCursorWithinTheBoard) {
    HiveGame& g = Make();
    ASSERT_TRUE(StepUntilIdle());
    HiveClassic& b = *g.board;
    // A point off the board hides the cursor.
    g.MouseMove(0, 0);  // off the board: no cursor
    ASSERT_FALSE(b.cursorVisible);
    // The first key shows the cursor in the middle; then each key moves it
    // one cell, and it stops at the edges (a block needs two cells).
    g.KeyDown(kRight);
    // A block is two cells wide, so the last top-left column is cols - 2. With 10 columns and 9
    // rows the middle is (4, 3).
    const int midCol = (b.cols - 2) / 2, midRow = (b.rows - 2) / 2;
    EXPECT_TRUE(b.cursorVisible);
    EXPECT_EQ(b.cursorCol, midCol);
    EXPECT_EQ(b.cursorRow, midRow);
    struct Case {
        int key, presses, col, row;
    };
    // 40 presses always reach an edge; the cursor stops at column 0 or row 0 and at cols - 2 or
    // rows - 2.
    for (Case c :
         {Case{kRight, 1, midCol + 1, midRow}, Case{kDown, 1, midCol + 1, midRow + 1}, Case{kLeft, 40, 0, midRow + 1},
          Case{kUp, 40, 0, 0}, Case{kRight, 40, b.cols - 2, 0}, Case{kDown, 40, b.cols - 2, b.rows - 2}}) {
        for (int i = 0; i < c.presses; ++i) g.KeyDown(c.key);
        EXPECT_EQ(b.cursorCol, c.col) << c.key;
        EXPECT_EQ(b.cursorRow, c.row) << c.key;
    }
    // The mouse takes the cursor back.
    g.MouseMove(b.boardX + 90, b.boardY + 30);
    EXPECT_EQ(b.cursorCol, 1);
    EXPECT_EQ(b.cursorRow, 0);
    Step(5);
    EXPECT_EQ(b.cursorCol, 1);
}

// Walks the keys' cursor onto the block whose top-left cell is (col, row).
void WalkTo(HiveGame& g, int col, int row) {
    // At most 20 presses in each direction, across first and then down or up; a move that is
    // blocked ends after 20 presses.
    HiveClassic& b = *g.board;
    for (int k = 0; k < 20 && b.cursorCol < col; ++k) g.KeyDown(kRight);
    for (int k = 0; k < 20 && b.cursorCol > col; ++k) g.KeyDown(kLeft);
    for (int k = 0; k < 20 && b.cursorRow < row; ++k) g.KeyDown(kDown);
    for (int k = 0; k < 20 && b.cursorRow > row; ++k) g.KeyDown(kUp);
}

TEST_F(GameScreen, XTurnsTheKeysBlockClockwiseAndZTheOtherWay) {
    // A block the move list names makes a line one way or the other: the
    // first key either turns it (the kinds move round) or it turns back, and
    // then the other key turns it.
    for (bool firstClockwise : {true, false}) {
        SCOPED_TRACE(firstClockwise ? "X first" : "Z first");
        DeleteGame();
        HiveGame& g = Make();
        ASSERT_TRUE(StepUntilIdle());
        HiveClassic& b = *g.board;
        ASSERT_FALSE(b.moveList.empty());
        g.KeyDown(kUp);  // shows the cursor
        // The first block in the move list is the one walked to and turned.
        const auto [c, r] = b.moveList.front();
        WalkTo(g, c, r);
        ASSERT_EQ(b.cursorCol, c);
        ASSERT_EQ(b.cursorRow, r);
        // Kinds clockwise from the top-left cell.
        auto kinds = [&] {
            return std::array<int, 4>{b.TileAt(c, r)->kind, b.TileAt(c + 1, r)->kind, b.TileAt(c + 1, r + 1)->kind,
                                      b.TileAt(c, r + 1)->kind};
        };
        const std::array<int, 4> before = kinds();
        bool clockwise = firstClockwise;
        g.KeyDown(clockwise ? kX : kZ);
        // With no match the block turns back, and blockTurnSpeed is negative when the first turn
        // was clockwise.
        if (b.state != kStateMatched) {
            ASSERT_EQ(b.state, kStateTurningBack);
            // It turns back the way it came.
            EXPECT_EQ(b.blockTurnSpeed < 0, clockwise);
            ASSERT_TRUE(StepUntilIdle());
            ASSERT_EQ(kinds(), before);
            EXPECT_EQ(b.cursorCol, c) << "the cursor stays on the keys' block";
            EXPECT_EQ(b.cursorRow, r);
            clockwise = !clockwise;
            g.KeyDown(clockwise ? kX : kZ);
            ASSERT_EQ(b.state, kStateMatched);
        }
        const std::array<int, 4> after = kinds();
        for (int i = 0; i < 4; ++i) {
            // Clockwise, each cell takes the kind of the cell before it.
            const int from = clockwise ? (i + 3) % 4 : (i + 1) % 4;
            EXPECT_EQ(after[size_t(i)], before[size_t(from)]) << i;
        }
    }
}

TEST_F(GameScreen, KeysAloneFinishALevel) {
    HiveGame& g = Make(kModeRelaxed);
    g.levelDef.goal = 30;
    g.StartLevel(1);
    g.goalMeter->maximum = 30;
    HiveClassic& b = *g.board;
    g.KeyDown(kUp);
    for (int i = 0; i < 60000 && !app.GetDialog(HiveGame::kLevelSummaryId); ++i) {
        // Acts only on an idle, unpaused board that has moves and an unfilled goal. The turn key
        // changes every 7 steps, so both turns get tried.
        if (b.state == kStateIdle && !b.moveList.empty() && services.pauseCount == 0 && !g.goalMeter->Full()) {
            // Walk the cursor to a block the move list names, then try both turns.
            const auto [col, row] = b.moveList.front();
            WalkTo(g, col, row);
            g.KeyDown((i / 7) % 2 ? kZ : kX);
        }
        Step();
    }
    ASSERT_TRUE(app.GetDialog(HiveGame::kLevelSummaryId));
    EXPECT_GE(g.GetGoalProgress(), 30);
}

}  // namespace
}  // namespace Zest
