/*
 * Tests GameApp as the service object that games and dialogs call into. A dialog made with pausing
 * on raises the application's pause count and releasing it lowers the count, and the song change
 * runs only once a game screen has been adopted. The dimmer darkens exactly the window area of a
 * larger image, and the GameServices answers read and write the application's own fields. A save
 * that cannot be written is counted, reported through StateField and logged to the error file.
 * FadeLog turns each music call into a text line so that the order and arguments of fades can be
 * compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <memory>
#include <string>
#include <vector>
#include "framework/audio/MusicInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/widgets/DynamicDialog.h"
#include "game/app/GameApp.h"
#include "game/players/ProfileManager.h"
#include "tests/game/support/FakeGameScreenView.h"
#include "tests/support/TestSupport.h"
#include "MeadowMashVersion.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the music player by writing each fade as one text line. std::to_string prints a
// double with six decimals, so a speed of 0.004 becomes "0.004000" in the expected strings.
class FadeLog : public MusicInterface {
public:
    // The log is the caller's vector; FadeLog only appends to it.
    explicit FadeLog(std::vector<std::string>& log) : log(log) {}
    void FadeIn(int id, int offset, double speed, bool noLoop) override {
        log.push_back("FadeIn " + std::to_string(id) + " " + std::to_string(offset) + " " + std::to_string(speed) +
                      (noLoop ? " once" : " loop"));
    }
    void FadeOut(int id, bool stopSong, double speed) override {
        log.push_back("FadeOut " + std::to_string(id) + (stopSong ? " stop " : " keep ") + std::to_string(speed));
    }
    std::vector<std::string>& log;
};

TEST(GameAppServices, DialogsPauseTheApplicationAndChangeSongsOnlyOverAGame) {
    TestSupport::NullEnvironment env;
    FakeGameScreenView game;  // outlives the application, which holds it
    GameApp app;
    std::vector<std::string> fades;
    app.music = std::make_unique<FadeLog>(fades);

    // Building a DynamicDialog with true as its last argument already counts as one pause, before
    // it is added anywhere.
    auto overMenus = std::make_unique<DynamicDialog>(0, 6, true);
    EXPECT_EQ(app.GetPauseCount(), 1);
    EXPECT_THAT(fades, IsEmpty());
    // With no game adopted, FadeToGameMusic makes no music calls.
    app.FadeToGameMusic();
    EXPECT_THAT(fades, IsEmpty());
    overMenus->ReleasePause();
    EXPECT_EQ(app.GetPauseCount(), 0);

    // Adopting a game widget with its view puts a game under the screen manager, which is what
    // lets the next FadeToGameMusic change songs.
    app.screens->AdoptGame(std::make_unique<Widget>(), &game);
    auto overGame = std::make_unique<DynamicDialog>(0, 0, true);
    EXPECT_EQ(app.GetPauseCount(), 1);
    app.FadeToGameMusic();
    // Each song is faded out and stopped before the other one fades in as a loop. Fade-outs run at
    // 0.004 and fade-ins at 0.002, so a fade-out is twice as fast.
    EXPECT_THAT(fades, ElementsAre("FadeOut 1 stop 0.004000", "FadeIn 0 0 0.002000 loop", "FadeOut 0 stop 0.004000",
                                   "FadeIn 1 0 0.002000 loop"));
    overGame->ReleasePause();
    EXPECT_EQ(app.GetPauseCount(), 0);
    app.PauseGame(false);  // one release too many is not held against the next pause
    // The count stays at 0 rather than going below it, so the next pause starts from a clean
    // count.
    EXPECT_EQ(app.GetPauseCount(), 0);
}

TEST(GameAppServices, TheDimmerHalvesTheWholeWindowAndNothingBeyond) {
    TestSupport::NullEnvironment env;
    GameApp app;
    MemoryImage screen;
    // The image is 10 pixels wider and taller than the 800 by 600 window, so pixels outside the
    // window can be checked.
    screen.Create(810, 610);
    Graphics g(&screen);
    g.SetColor(Color(255, 255, 255));
    g.FillRect(0, 0, 810, 610);
    app.DrawDimmer(g);
    const uint32_t* bits = screen.GetBits();
    // Two corners and the centre of the window each come out near 127, half of 255 within one
    // step, with all three channels equal.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{799, 599}, std::pair{400, 300}}) {
        const uint32_t p = bits[y * 810 + x];
        EXPECT_NEAR(int(p & 0xFF), 127, 1) << x << "," << y;
        EXPECT_EQ(p >> 8 & 0xFF, p & 0xFF);
        EXPECT_EQ(p >> 16 & 0xFF, p & 0xFF);
    }
    // Pixels at x=805, below and beside the window, stay white, so the dimmer draws only over the
    // window.
    EXPECT_EQ(bits[605 * 810 + 805] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(bits[300 * 810 + 805] & 0xFFFFFF, 0xFFFFFFu);
}

TEST(GameAppServices, AnswersComeFromTheApplicationsOwnState) {
    TestSupport::NullEnvironment env;
    GameApp app;
    GameServices& services = app;
    // Game ids start at 1 and each take moves nextGameId on by one, so after two takes it holds 3.
    EXPECT_EQ(services.TakeGameId(), 1);
    EXPECT_EQ(services.TakeGameId(), 2);
    EXPECT_EQ(app.nextGameId, 3);
    EXPECT_EQ(services.GetGameMode(), kModeClassic);
    services.StartGame(kModeRelaxed);
    EXPECT_EQ(services.GetGameMode(), kModeRelaxed);
    // 100 is the level count used when no app.ini sets one.
    EXPECT_EQ(services.GetMaxLevels(), 100);
    EXPECT_EQ(services.GetVersion() + " " + services.GetBuildNumber() + " " + services.GetBuildDate(),
              std::string("1.0 ") + MEADOWMASH_BUILD_NUMBER + " " + MEADOWMASH_BUILD_DATE);
    // Nothing is loaded before resource loading exists.
    EXPECT_EQ(services.GetResourceImage("KORARES_IMAGE_BUTTON_OKAY"), nullptr);
    EXPECT_EQ(services.GetResourceFont("FONT_DEFAULT"), nullptr);
    EXPECT_EQ(services.GetResourceSound("HIVE_SFX_MATCH"), -1);
    EXPECT_EQ(services.GetProfiles(), nullptr);
    EXPECT_EQ(services.GetHighScores(), nullptr);
    EXPECT_EQ(services.GetGameScreen(), nullptr);
    services.SetTipFlag(true);
    services.SetShowWelcome(false);
    EXPECT_TRUE(services.GetTipFlag());
    EXPECT_TRUE(services.GetHelpFlag());  // as a new player's
    EXPECT_FALSE(services.GetShowWelcome());
    // The options and the dialogs are the framework application's own.
    services.SetMusicVolume(0.5);
    services.SetSfxVolume(0.25);
    EXPECT_EQ(app.musicVolume, 0.5);
    EXPECT_EQ(app.sfxVolume, 0.25);
    EXPECT_EQ(services.IsWindowed(), app.window.windowed);
    // Created without a pause, so closing it must leave the pause count at 0.
    auto* dialog = new DynamicDialog(0, 42, false);
    services.AddDialog(42, dialog);
    EXPECT_EQ(app.GetDialog(42), dialog);
    dialog->ReleasePause();
    // KillDialog returns true for an open id, and the id then resolves to null.
    EXPECT_TRUE(services.KillDialog(42));
    EXPECT_EQ(services.GetDialog(42), nullptr);
    EXPECT_EQ(app.GetPauseCount(), 0);
}

TEST(GameAppServices, AFailedSaveIsLoggedAndCounted) {
    TestSupport::NullEnvironment env;
    GameApp app;
    app.profiles = std::make_unique<ProfileManager>();
    app.profiles->CreatePlayer("Ann");
    // The first save succeeds and creates user1.sav in the test folder.
    EXPECT_TRUE(app.SavePlayer());
    // A folder where the saved games belong: no write can replace it.
    ASSERT_TRUE(RemoveFile(env.dir.File("user1.sav")));
    ASSERT_EQ(mkdir(env.dir.File("user1.sav").c_str(), 0700), 0);
    // The file inside keeps the folder from being empty.
    env.dir.Write("user1.sav/keep", "x");
    app.profiles->GetSavedGame(kModeClassic)->level = 3;
    EXPECT_FALSE(app.SavePlayer());
    EXPECT_EQ(app.saveFailures, 1);
    // StateField reports the failure counter as text.
    EXPECT_EQ(app.StateField("saveFailures"), "1");
    // The error log names the player whose files could not be saved.
    EXPECT_NE(env.dir.Read("ScrError.txt").find("Could not save the player Ann's files"), std::string::npos);
}

}  // namespace
}  // namespace Zest::test
