/*
 * Drives GameMenuDialog and HelpDialog inside the ScreenTest application, where the services log
 * each call as text and opened dialogs really step, fade and get deleted. Open waits 40 steps for
 * the opening fade unless told not to, then clears the log so a test sees only what its keys
 * cause. The last test builds the full game screen to see whether help comes up at the first
 * level's start.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "game/screen/GameMenuDialog.h"
#include "game/screen/HelpDialog.h"
#include "tests/game/screen/ScreenFixture.h"

namespace Zest {
namespace {

class PauseMenu : public ScreenTest {
protected:
    GameMenuDialog& Open(bool waitForIntro = true) {
        auto* d = new GameMenuDialog(services);
        services.AddDialog(GameMenuDialog::kId, d);
        if (waitForIntro) app.Steps(40);
        services.calls.clear();
        return *d;
    }
    int Count(const std::string& call) const {
        return int(std::count(services.calls.begin(), services.calls.end(), call));
    }
};

TEST_F(PauseMenu, Keys) {
    struct Case {
        int key;
        const char* call;  // what the key asks of the application
        bool closes;
    };
    // The first five keys close the menu, and each key that asks for something also plays the
    // button sound once. The next two open another dialog and keep the menu. The last two ask
    // nothing and log nothing.
    const Case cases[] = {
        {13, "FadeToGameMusic()", true},
        {27, "FadeToGameMusic()", true},
        {67, "FadeToGameMusic()", true},
        {89, "FadeToGameMusic()", true},
        {77, "RequestMainMenu()", true},
        {79, "ShowOptionsDialog()", false},
        {72, "ShowHelpDialog()", false},
        {65, "", false},
        {121, "", false},
    };
    for (const Case& c : cases) {
        GameMenuDialog& d = Open();
        d.KeyDown(c.key);
        EXPECT_EQ(d.outroRunning, c.closes) << c.key;
        if (*c.call) {
            EXPECT_EQ(Count(c.call), 1) << c.key;
            EXPECT_EQ(Count("PlayButtonSound()"), 1) << c.key;
        } else {
            EXPECT_TRUE(services.calls.empty()) << c.key;
        }
        // The menu is removed and both pause counts are zeroed so the next case opens from a clean
        // state.
        app.Input([&] { app.KillDialog(GameMenuDialog::kId); });
        app.pauseCount = services.pauseCount = 0;
    }
}

TEST_F(PauseMenu, IgnoresKeysWhileFading) {
    GameMenuDialog& d = Open(false);
    d.KeyDown(27);
    EXPECT_FALSE(d.outroRunning);
    EXPECT_EQ(Count("FadeToGameMusic()"), 0);
    app.Steps(40);
    // The first 27 after the fade starts the closing fade, and any key during that fade, 27 or 77,
    // is ignored.
    d.KeyDown(27);
    services.calls.clear();
    d.KeyDown(27);
    d.KeyDown(77);
    EXPECT_EQ(Count("FadeToGameMusic()"), 0);
    EXPECT_EQ(Count("RequestMainMenu()"), 0);
}

TEST_F(PauseMenu, FlagLivesWithTheMenuAndThePauseIsGivenBackOnce) {
    services.calls.clear();
    GameMenuDialog& d = Open();
    EXPECT_TRUE(GameMenuDialog::pauseMenuOpen);
    d.KeyDown(13);
    app.Steps(80);
    EXPECT_EQ(app.GetDialog(GameMenuDialog::kId), nullptr);
    EXPECT_FALSE(GameMenuDialog::pauseMenuOpen);
    // Closing gives the pause back with exactly one PauseGame(false), leaving the count at 0. The
    // static flag clears only once the dialog is gone.
    EXPECT_EQ(services.Only({"PauseGame"}), std::vector<std::string>{"PauseGame(false)"});
    EXPECT_EQ(services.pauseCount, 0);
}

TEST_F(PauseMenu, OpeningFadesToTheMenuSong) {
    services.calls.clear();
    auto* d = new GameMenuDialog(services);
    services.AddDialog(GameMenuDialog::kId, d);
    // Construction alone pauses the game and then fades to the menu music.
    EXPECT_EQ(services.Only({"PauseGame", "FadeToMenuMusic"}),
              (std::vector<std::string>{"PauseGame(true)", "FadeToMenuMusic()"}));
}

class Help : public ScreenTest {
protected:
    HelpDialog& Open() {
        auto* d = new HelpDialog(services);
        services.AddDialog(HelpDialog::kId, d);
        app.Steps(40);
        services.calls.clear();
        return *d;
    }
};

TEST_F(Help, CheckBoxStartsFromThePlayersWish) {
    for (bool wish : {false, true}) {
        services.helpFlag = wish;
        HelpDialog& d = Open();
        // The box starts at the services' helpFlag.
        EXPECT_EQ(d.showHelpCheckbox->IsChecked(), wish);
        app.Input([&] { app.KillDialog(HelpDialog::kId); });
    }
}

TEST_F(Help, AToggledAndConfirmedChangesTheWish) {
    struct Case {
        int confirmKey;
    };
    for (int key : {13, 27, 68, 89}) {
        services.helpFlag = true;
        HelpDialog& d = Open();
        d.KeyDown(65);
        EXPECT_FALSE(d.showHelpCheckbox->IsChecked());
        EXPECT_TRUE(services.calls.empty());  // the toggle alone tells nobody
        // Any of the four closing keys stores the toggled flag and plays the button sound; 80
        // steps finish the outro and delete the dialog.
        d.KeyDown(key);
        EXPECT_EQ(services.Only({"SetHelpFlag", "PlayButtonSound"}),
                  (std::vector<std::string>{"SetHelpFlag(false)", "PlayButtonSound()"}))
            << key;
        EXPECT_TRUE(d.outroRunning);
        app.Steps(80);
        EXPECT_EQ(app.GetDialog(HelpDialog::kId), nullptr);
    }
}

TEST_F(Help, OpensAtTheStartOfTheFirstLevelWhenThePlayerWishes) {
    for (bool wish : {true, false}) {
        DeleteGame();
        services.helpFlag = wish;
        services.calls.clear();
        Make();
        // Within 3 steps of a fresh game, the help request comes once if the flag is set, and 3
        // more steps do not repeat it.
        Step(3);
        EXPECT_EQ(int(std::count(services.calls.begin(), services.calls.end(), "ShowHelpDialog()")), wish ? 1 : 0);
        Step(3);
        EXPECT_EQ(int(std::count(services.calls.begin(), services.calls.end(), "ShowHelpDialog()")), wish ? 1 : 0);
    }
}

}  // namespace
}  // namespace Zest
