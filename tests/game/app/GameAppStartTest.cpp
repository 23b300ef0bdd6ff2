/*
 * Tests GameApp start-up and the state that game start-up sets. ReadAppIni takes the level count,
 * speeds and splash timings from app.ini and forces its other settings. The game counter is chosen
 * above every id already held by high scores or saved games. The help, tip and motion flags follow
 * the current player. Focus changes pause the game, and the return to the menu happens only when
 * the screen manager applies it. Loading runs in two stages, where a missing identifier ends the
 * run with a fatal box and exit code 1. InFolder and FlowFixture set up the working folder and an
 * adopted game for these tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "framework/core/Buffer.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Process.h"
#include "framework/platform/null/NullPlatform.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/TitleScreen.h"
#include "game/players/GameCounter.h"
#include "game/players/HighScoreTable.h"
#include "game/players/PlayerFiles.h"
#include "game/players/ProfileManager.h"
#include "tests/game/support/FakeGameScreenView.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The data folder is built beside the test binaries; the loading tests run inside it.
const std::string kDataDir = ZEST_TEST_BINARY_DIR "/data";

// Runs in a folder and goes back to where it was.
struct InFolder {
    // The default member initializer runs before the constructor body changes folder, so the old
    // folder is saved first. The destructor goes back to it even when an ASSERT leaves the test
    // early.
    std::string old = CurrentDirectory();
    explicit InFolder(const std::string& dir) { ChangeDirectory(dir); }
    ~InFolder() { ChangeDirectory(old); }
};

TEST(GameAppSettings, AppIniTakesOnlyTheSplashTheLevelsAndTheSpeedsAndForcesTheRest) {
    TestSupport::NullEnvironment env;
    struct Case {
        const char* text;  // nullptr: no file
        int maxLevels;
        float speedBonus, speedPoints;
        SplashSettings splash;
    };
    // Without a file the defaults are 100 levels, speeds of -1 and splash {3, 250, 500, 750}. A
    // negative maxLevels becomes 1, while 0 is kept as 0. "[splash] count=2 time1=300" changes
    // only those two values. The last case shows that skip, cheat, editor and background keys
    // change nothing.
    const Case cases[] = {
        {nullptr, 100, -1.0f, -1.0f, {3, 250, 500, 750}},
        {"[main]\r\nmaxLevels=-5\r\n", 1, -1.0f, -1.0f, {3, 250, 500, 750}},
        {"[main]\r\nmaxLevels=0\r\n", 0, -1.0f, -1.0f, {3, 250, 500, 750}},
        {"[main]\r\nmaxLevels=120\r\nspeedBonus=1.5\r\nspeedPoints=0.8\r\n", 120, 1.5f, 0.8f, {3, 250, 500, 750}},
        {"[splash]\r\ncount=2\r\ntime1=300\r\n", 100, -1.0f, -1.0f, {2, 300, 500, 750}},
        {"[main]\r\nskipMainMenu=1\r\nskipSplash=1\r\ncheatKeys=1\r\nwantLevelEditor=1\r\nwantTitleBackground=0\r\n",
         100,
         -1.0f,
         -1.0f,
         {3, 250, 500, 750}},
    };
    for (const Case& c : cases) {
        GameApp app;
        // These start out unlike the forced values, so the checks show that ReadAppIni overwrites
        // them. The speed bonus of 7 also becomes -1 when the file gives none.
        app.debugKeysEnabled = true;
        app.productVersion = "9";
        app.speedBonus = 7.0f;
        std::string path = env.dir.File("app.ini");
        // The previous case's file is removed so that each case reads only its own text.
        RemoveFile(path);
        if (c.text) env.dir.Write("app.ini", c.text);
        app.ReadAppIni(path);
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        EXPECT_EQ(app.maxLevels, c.maxLevels);
        // The game screen reads them through its services, for the floating texts.
        GameServices& services = app;
        EXPECT_FLOAT_EQ(services.GetSpeedBonus(), c.speedBonus);
        EXPECT_FLOAT_EQ(services.GetSpeedPoints(), c.speedPoints);
        EXPECT_EQ(app.splash.count, c.splash.count);
        EXPECT_EQ(app.splash.time1, c.splash.time1);
        EXPECT_EQ(app.splash.time2, c.splash.time2);
        EXPECT_EQ(app.splash.time3, c.splash.time3);
        // The file's other keys have no effect; these are always so.
        EXPECT_FALSE(app.debugKeysEnabled);
        EXPECT_EQ(app.productVersion, "1.0");
    }
}

TEST(GameAppCounter, ANewGameNeverTakesANumberTheStoresAlreadyHold) {
    struct Case {
        int32_t file, maxScore, maxSaved, next;
    };
    // The file's number is used unless the stores already hold that id or a higher one. File 5
    // with a top score id of 9 gives 10, and with a top saved id of 12 gives 13. File 0 or -7
    // gives 1, and file 50 is kept because it is above both 9 and 12. A top score id of INT32_MAX
    // gives INT32_MAX.
    const Case cases[] = {{1, 0, 0, 1}, {42, 0, 0, 42}, {5, 9, 0, 10},   {5, 0, 12, 13},
                          {0, 0, 0, 1}, {-7, 0, 0, 1},  {50, 9, 12, 50}, {1, INT32_MAX, 0, INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(ChooseNextGameId(c.file, c.maxScore, c.maxSaved), c.next)
            << c.file << " " << c.maxScore << " " << c.maxSaved;
}

TEST(GameAppCounter, AShortFileCountsAsNoneAndEachTakenNumberIsWrittenAtOnce) {
    TestSupport::NullEnvironment env;
    GameApp app;
    app.highScores = std::make_unique<HighScoreTable>();
    app.profiles = std::make_unique<ProfileManager>();
    // A three-byte file counts as no counter at all, so the id is 1. The four-byte file that
    // follows gives 42.
    env.dir.Write("hivesave.bin", std::string("\x2A\x00\x00", 3));
    app.LoadGameCounterFile();
    EXPECT_EQ(app.nextGameId, 1);
    env.dir.Write("hivesave.bin", std::string("\x2A\x00\x00\x00", 4));
    app.LoadGameCounterFile();
    EXPECT_EQ(app.nextGameId, 42);
    // A stale counter: the table already holds game 60.
    app.highScores->InsertScore(1, 999999, 60, "Ann");
    app.LoadGameCounterFile();
    EXPECT_EQ(app.nextGameId, 61);
    // Taking 61 writes the next number, 62, to the file at once, and LoadGameCounter reads it
    // back.
    EXPECT_EQ(app.TakeGameId(), 61);
    EXPECT_EQ(LoadGameCounter(), 62);
}

TEST(GameAppCounter, SavedGamesOfEveryPlayerKeepTheirNumbersToo) {
    TestSupport::NullEnvironment env;
    {
        ProfileManager players;
        // Ann is created last and is the one selected, yet the counter becomes 81, one above Bo's
        // 80. The saved games of players who are not current are counted too.
        for (auto [name, id] : {std::pair{"Bo", 80}, std::pair{"Ann", 70}}) {
            players.CreatePlayer(name);
            SavedGame* game = players.GetSavedGame(kModeClassic);
            ASSERT_NE(game, nullptr);
            game->gameId = id;
            game->level = 3;
            game->cols = game->rows = 8;
            players.SaveCurrentPlayer();
        }
    }
    GameApp app;
    app.highScores = std::make_unique<HighScoreTable>();
    app.profiles = std::make_unique<ProfileManager>();
    app.profiles->SelectLastPlayer();
    EXPECT_EQ(app.profiles->currentName, "Ann");
    app.LoadGameCounterFile();
    EXPECT_EQ(app.nextGameId, 81);
}

// The help, tip and motion flags are the current player's, written at once
// into the player's settings file, each at its own byte.
TEST(GameAppSettings, PlayerFlagsAreThePlayersAndWrittenAtOnce) {
    struct Flag {
        const char* name;
        // Member pointers let one loop run the same checks over each flag's getter, setter and
        // byte in the settings file.
        bool (GameServices::*get)() const;
        void (GameServices::*set)(bool);
        size_t byte;
        bool newPlayer;  // what a new player starts with
    };
    const Flag flags[] = {
        {"help", &GameServices::GetHelpFlag, &GameServices::SetHelpFlag, 0, true},
        {"reduce motion", &GameServices::GetReduceMotion, &GameServices::SetReduceMotion, 1, false},
        {"tip", &GameServices::GetTipFlag, &GameServices::SetTipFlag, 2, false},
    };
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        // A fresh environment for each flag keeps user1.bin from carrying over to the next flag.
        TestSupport::NullEnvironment env;
        GameApp app;
        GameServices& services = app;
        // Nobody plays yet: a plain flag.
        (services.*f.set)(!f.newPlayer);
        EXPECT_EQ((services.*f.get)(), !f.newPlayer);
        app.profiles = std::make_unique<ProfileManager>();
        app.profiles->CreatePlayer("Ann");
        // Once a player exists, the getter answers with that player's value, a new player's
        // default, and drops what was set before.
        EXPECT_EQ((services.*f.get)(), f.newPlayer);
        (services.*f.set)(!f.newPlayer);
        // user1.bin is the first player's settings file, PlayerSettings::kSize bytes long, with
        // this flag at its own byte as 0 or 1.
        const std::string bytes = env.dir.Read("user1.bin");
        ASSERT_EQ(bytes.size(), PlayerSettings::kSize);
        EXPECT_EQ(bytes[f.byte], f.newPlayer ? '\x00' : '\x01');
        // Bo becomes current with the defaults. SelectPlayer(1) then brings back Ann and her
        // changed value.
        app.profiles->CreatePlayer("Bo");
        EXPECT_EQ((services.*f.get)(), f.newPlayer);
        app.profiles->SelectPlayer(1);
        EXPECT_EQ((services.*f.get)(), !f.newPlayer);
        EXPECT_EQ(app.saveFailures, 0);
    }
    // The framework's dialogs ask the application for less motion.
    TestSupport::NullEnvironment env;
    GameApp app;
    app.SetReduceMotion(true);
    // The widget host's ReduceMotion answers with the same flag.
    EXPECT_TRUE(static_cast<WidgetHost&>(app).ReduceMotion());
}

struct FlowFixture {
    TestSupport::NullEnvironment env;
    FakeGameScreenView view;  // outlives the application, which holds it
    GameApp app;
    Widget* game = nullptr;
    // Sizes the widget manager and adopts a plain widget with the fake view as the game, so the
    // game widget holds focus. The fake view records the calls it gets.
    FlowFixture() {
        // Marks the test thread as the main thread, the thread on which message boxes are shown
        // directly rather than posted.
        app.mainThreadId = std::this_thread::get_id();
        app.widgetManager->Resize(800, 600);
        auto widget = std::make_unique<Widget>();
        game = widget.get();
        app.screens->AdoptGame(std::move(widget), &view);
    }
    // Keeps only the Pause and Resume calls from the view's record, in the order they came.
    std::vector<std::string> Pauses() const {
        std::vector<std::string> out;
        for (const std::string& c : view.calls)
            if (c == "Pause" || c == "Resume") out.push_back(c);
        return out;
    }
};

TEST(GameAppFlow, BackToTheMenuWaitsForTheNextStepAndThenStoresAndReplacesTheGame) {
    FlowFixture f;
    EXPECT_EQ(f.app.widgetManager->focusWidget, f.game);
    // The request only marks the change. Until Apply runs, the game widget, its state and the view
    // stay untouched, as the next checks show.
    f.app.RequestMainMenu();  // as from a click inside the game screen
    EXPECT_EQ(f.app.screens->GameWidget(), f.game);
    EXPECT_TRUE(f.app.widgetManager->HasWidget(f.game));
    EXPECT_EQ(f.app.screens->State(), ScreenState::Game);
    EXPECT_TRUE(f.view.calls.empty());
    // Apply stores the game once, drops the game widget, then adds and focuses the menu.
    // StateField gives the screen name in quotes.
    f.app.screens->Apply();
    // Stored as it went, by the manager, not by its destructor.
    EXPECT_THAT(f.view.calls, ElementsAre("StoreGame"));
    EXPECT_EQ(f.app.screens->GameWidget(), nullptr);
    EXPECT_EQ(f.app.GetGameScreen(), nullptr);
    ASSERT_NE(f.app.screens->Menu(), nullptr);
    EXPECT_TRUE(f.app.widgetManager->HasWidget(f.app.screens->Menu()));
    EXPECT_EQ(f.app.widgetManager->focusWidget, f.app.screens->Menu());
    EXPECT_EQ(f.app.screens->State(), ScreenState::Menu);
    EXPECT_EQ(f.app.StateField("screen"), "\"menu\"");
}

TEST(GameAppFlow, ClosingTheWindowStoresTheGameBeingPlayed) {
    FlowFixture f;
    // Shutdown with a game open calls StoreGame exactly once.
    f.app.Shutdown();
    EXPECT_THAT(f.view.calls, ElementsAre("StoreGame"));
}

TEST(GameAppFlow, FocusPausesTheGameAndAnOpenPauseMenuKeepsItPaused) {
    FlowFixture f;
    // Losing focus adds one pause and tells the view Pause; getting focus back removes it and
    // tells it Resume.
    f.app.OnLostFocus();
    EXPECT_EQ(f.app.pauseCount, 1);
    f.app.OnGotFocus();
    EXPECT_EQ(f.app.pauseCount, 0);
    EXPECT_THAT(f.Pauses(), ElementsAre("Pause", "Resume"));
    f.view.calls.clear();
    // The pause menu holds a pause of its own, so the count stays at 1 after focus returns, and
    // the view hears only the first change.
    f.app.PauseGame(true);  // the pause menu
    f.app.OnLostFocus();
    f.app.OnGotFocus();
    EXPECT_EQ(f.app.pauseCount, 1);
    // The screen hears of each change once.
    EXPECT_THAT(f.Pauses(), ElementsAre("Pause"));
    f.app.PauseGame(false);
    f.app.PauseGame(false);  // one too many is not held against the next pause
    // The first PauseGame(false) resumes the game; the second changes neither the count nor the
    // view.
    EXPECT_THAT(f.Pauses(), ElementsAre("Pause", "Resume"));
    EXPECT_EQ(f.app.pauseCount, 0);
}

TEST(GameAppLoading, BothStagesLoadTheShippedManifestAndProgressCountsTheSecondOnly) {
    TestSupport::NullEnvironment env;
    InFolder data(kDataDir);
    GameApp app;
    app.mainThreadId = std::this_thread::get_id();
    // The first stage adds the splash screen and loads what it needs at once, such as the default
    // font. It also sets loadTotal for the second stage, 80 items, with nothing done yet.
    ASSERT_TRUE(app.LoadFirstStage("properties/resources.xml")) << app.loader.Error();
    ASSERT_NE(app.screens->Splash(), nullptr);
    EXPECT_TRUE(app.widgetManager->HasWidget(app.screens->Splash()));
    EXPECT_EQ(app.loadTotal.load(), 26 + 5 + 36 + 10 + 3);
    EXPECT_EQ(app.loadDone.load(), 0);
    EXPECT_NE(app.GetResourceFont("FONT_DEFAULT"), nullptr);
    // Runs the loader's body on the test thread. When it ends, loadDone has reached loadTotal and
    // the game images are available.
    app.LoadingThreadBody();
    EXPECT_FALSE(app.loader.Failed());
    EXPECT_EQ(app.loadDone.load(), app.loadTotal.load());
    EXPECT_NE(app.GetResourceImage("HIVE_IMAGE_TILE_9"), nullptr);
}

TEST(GameAppLoading, AMissingIdentifierInEitherStageEndsTheRunWithTheBoxAndExitOne) {
    TestSupport::NullEnvironment env;
    InFolder folder(env.dir.Path());
    // The first stage: an "Init" without its identifiers.
    env.dir.Write("first.xml",
                  "<ResourceManifest><Resources id=\"Init\"></Resources>"
                  "<Resources id=\"TitleScreen\"></Resources></ResourceManifest>");
    {
        GameApp app;
        app.mainThreadId = std::this_thread::get_id();
        // The Init group lacks the identifiers the first stage needs, so it fails with an error
        // that names one of them.
        EXPECT_FALSE(app.LoadFirstStage("first.xml"));
        EXPECT_THAT(app.loader.Error(), HasSubstr("KORARES_IMAGE_CUSTOM_DRAGGING"));
    }
    {
        // Through start-up: the box, then an orderly end with exit 1.
        GameApp app;
        app.singleInstance = false;
        app.throwOnFatalExit = true;
        app.manifestPath = env.dir.File("first.xml");
        // Init shows the fatal box, sets exit code 1 and requests shutdown instead of going on.
        app.Init();
        EXPECT_EQ(app.exitCode, 1);
        EXPECT_TRUE(app.shutdownRequested);
        std::vector<std::string> captions;
        for (const auto& box : env.platform.nullDialogs->Boxes()) captions.push_back(box.caption);
        EXPECT_THAT(captions, ::testing::Contains("FATAL ERROR"));
        app.Start();  // returns at once
    }
    // The second: the loader only records it; the main thread's next step
    // shows it and ends the run.
    GameApp app;
    app.mainThreadId = std::this_thread::get_id();
    // Gives the loader a manifest whose Game group is empty, so the second stage lacks its
    // identifiers.
    app.loader.resources = std::make_unique<ResourceManager>();
    app.resourceManager = app.loader.resources.get();
    ASSERT_TRUE(app.loader.resources->ParseResourcesText(
        "<ResourceManifest><Resources id=\"Game\"></Resources></ResourceManifest>", "second.xml"));
    app.LoadingThreadBody();
    EXPECT_TRUE(app.loader.Failed());
    const size_t before = env.platform.nullDialogs->Boxes().size();
    // The failure reaches the player only on the main thread's next update: a single FATAL ERROR
    // box naming the missing identifier, then exit code 1.
    app.UpdateApp();
    ASSERT_EQ(env.platform.nullDialogs->Boxes().size(), before + 1);
    EXPECT_EQ(env.platform.nullDialogs->Boxes().back().caption, "FATAL ERROR");
    EXPECT_THAT(env.platform.nullDialogs->Boxes().back().text, HasSubstr("HIVE_IMAGE_LEVEL_PROGRESS_METER"));
    EXPECT_EQ(app.exitCode, 1);
    EXPECT_TRUE(app.shutdownRequested);
}

TEST(GameAppImages, AMissingPictureShowsItsBoxAndGivesNothing) {
    TestSupport::NullEnvironment env;
    GameApp app;
    app.mainThreadId = std::this_thread::get_id();
    // On the main thread a missing image shows a WARNING! box with the path at once and gives
    // null.
    EXPECT_EQ(app.LoadDisplayImage("images/none/such"), nullptr);
    ASSERT_EQ(env.platform.nullDialogs->Boxes().size(), 1u);
    EXPECT_EQ(env.platform.nullDialogs->Boxes()[0].text, "Missing file: images/none/such");
    EXPECT_EQ(env.platform.nullDialogs->Boxes()[0].caption, "WARNING!");
    // Asked for on another thread (the loader's fonts), the box waits for
    // the main thread's message pump.
    std::thread([&] { EXPECT_EQ(app.LoadDisplayImage("images/none/other"), nullptr); }).join();
    // The other thread's box is not yet shown; ShowPostedMessageBoxes shows it as the second box.
    EXPECT_EQ(env.platform.nullDialogs->Boxes().size(), 1u);
    app.ShowPostedMessageBoxes();
    ASSERT_EQ(env.platform.nullDialogs->Boxes().size(), 2u);
    EXPECT_EQ(env.platform.nullDialogs->Boxes()[1].text, "Missing file: images/none/other");
}

TEST(GameAppImages, TheFontTableMakesEachFontOnce) {
    TestSupport::NullEnvironment env;
    InFolder data(kDataDir);
    GameApp app;
    // The first call makes font 4 and later calls give back the same object. Another number gives
    // another font, and 7 and -1 give null.
    Font* first = app.GetFont(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app.GetFont(4), first);
    EXPECT_NE(app.GetFont(5), first);
    EXPECT_EQ(app.GetFont(7), nullptr);
    EXPECT_EQ(app.GetFont(-1), nullptr);
}

}  // namespace
}  // namespace Zest::test
