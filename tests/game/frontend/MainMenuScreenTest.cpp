/*
 * Tests the main menu screen, whose pictures and default font come from the generated data. The
 * fixture can create a player, sizes and builds the menu, and adds and focuses it in the test
 * application. Tests press keys and click positions, then read the service calls filtered to the
 * menu's own, clearing the log each time. Other tests draw frames through FrameCrc and run update
 * steps to check the welcome link, the dimmer, the buttons leaving with the menu, and the idle
 * countdown that starts a demo.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DynamicDialog.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/game/frontend/FrontScreensSupport.h"
#include "tests/support/DialogTestApp.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The calls the menu can make. Calls() keeps only these.
const std::initializer_list<const char*> kMenuCalls = {"PlayButtonSound",   "ShowStartGameDialog",
                                                       "ShowOptionsDialog", "ShowHighScoresDialog",
                                                       "OpenMessageBox",    "ShowChoosePlayerDialog",
                                                       "SetShowWelcome",    "KillDialog",
                                                       "Shutdown",          "OpenUrl"};

// Members are built in order: the application before the services, and the profiles before the
// menu that reads them.
struct MenuFixture {
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    DataServices services;
    ProfileManager profiles;
    MainMenuScreen menu{services};
    // A name makes that player current. Without one there is no player.
    explicit MenuFixture(const char* player = nullptr) {
        if (player) profiles.CreatePlayer(player);
        services.profiles = &profiles;
        // The menu is sized before its contents are made, then added and focused so that keys
        // reach it.
        menu.Resize(0, 0, 800, 600);
        menu.CreateContents();
        app.wm().AddWidget(&menu);
        app.wm().SetFocus(&menu);
    }
    // Removed before its members are destroyed.
    ~MenuFixture() { app.wm().RemoveWidget(&menu); }
    // Gives the calls since the last read and clears them.
    std::vector<std::string> Calls() {
        auto calls = services.Only(kMenuCalls);
        services.calls.clear();
        return calls;
    }
    void Click(int x, int y) {
        // Move, press and release within one input step.
        app.Input([&] {
            app.wm().MouseMove(x, y);
            app.wm().MouseDown(x, y, 1);
            app.wm().MouseUp(x, y, 1);
        });
    }
};

TEST(MainMenuScreen, KeysAndButtonsOpenWhatTheyName) {
    MenuFixture f;
    f.Calls();
    struct Case {
        // 'P' and 'S' have no button, so only their key is tried.
        int key, x, y;  // x < 0: no button for it
        const char* call;
    };
    const Case cases[] = {
        {13, 520, 100, "ShowStartGameDialog()"},   {'P', -1, 0, "ShowStartGameDialog()"},
        {'S', -1, 0, "ShowStartGameDialog()"},     {'O', 540, 215, "ShowOptionsDialog()"},
        {'H', 560, 330, "ShowHighScoresDialog()"},
    };
    for (const Case& c : cases) {
        f.app.Input([&] { f.app.wm().KeyDown(c.key); });
        // Each way plays the sound before making its call.
        EXPECT_THAT(f.Calls(), ElementsAre("PlayButtonSound()", c.call)) << "key " << c.key;
        if (c.x < 0) continue;
        f.Click(c.x, c.y);
        EXPECT_THAT(f.Calls(), ElementsAre("PlayButtonSound()", c.call)) << "click " << c.x << "," << c.y;
    }
    // 'A', 'Q', space and the down arrow do nothing.
    for (int key : {int('A'), int('Q'), 32, 40}) f.app.Input([&] { f.app.wm().KeyDown(key); });
    EXPECT_THAT(f.Calls(), IsEmpty());
}

TEST(MainMenuScreen, EscapeAsksToQuitAndOnlyYesEndsTheGame) {
    MenuFixture f;
    f.Calls();
    f.app.Input([&] { f.app.wm().KeyDown(27); });
    // Escape asks through the quit box, id 1234.
    EXPECT_THAT(f.Calls(), ElementsAre("PlayButtonSound()", ::testing::StartsWith("OpenMessageBox(1234,")));
    const MessageBoxRequest& box = f.services.lastMessageBox;
    EXPECT_EQ(box.id, 1234);
    EXPECT_EQ(box.kind, MessageBoxKind::YesNo);
    EXPECT_EQ(box.body, "QUIT?");
    EXPECT_EQ(box.titleImage, "images/mdw/MDW_pop-up_title_quit");
    EXPECT_EQ(box.titleX, 274);
    EXPECT_EQ(box.titleY, 132);
    ASSERT_EQ(box.listener, &f.menu);
    // 1236 is answered with only the sound.
    box.listener->ButtonDepress(1236);
    EXPECT_THAT(f.Calls(), ElementsAre("PlayButtonSound()"));
    // 1235 closes the box and then shuts the game down.
    box.listener->ButtonDepress(1235);
    EXPECT_THAT(f.Calls(), ElementsAre("PlayButtonSound()", "KillDialog(1234)", "Shutdown()"));
}

TEST(MainMenuScreen, WithoutAPlayerThereIsNoWelcomeLineAndNoLink) {
    MenuFixture none;
    // The frame is drawn before the link is checked. Its CRC is not compared here.
    FrameCrc(none.app.wm(), "menu-none");
    EXPECT_FALSE(none.menu.switchLink->visible);
    EXPECT_TRUE(none.menu.switchLink->disabled);
}

TEST(MainMenuScreen, TheWelcomeLinkSitsInTheLinesTrailingSpacesAndHidesTheLine) {
    MenuFixture f("Ann");
    const std::string line = MainMenuScreen::WelcomeText("Ann");
    // The line ends with 23 spaces, which leave room for the link.
    EXPECT_EQ(line, "Welcome, Ann!  If this is not you," + std::string(23, ' '));
    const int lineWidth = f.services.font->StringWidth(line);
    FrameCrc(f.app.wm(), "menu-ann");
    EXPECT_TRUE(f.menu.switchLink->visible);
    EXPECT_FALSE(f.menu.switchLink->disabled);
    // The line is centred, and the link starts 127 pixels before its end. For a 400-wide line, the
    // start is 200 and the link is at 473.
    EXPECT_EQ(f.menu.switchLink->x, (800 - lineWidth) / 2 + lineWidth - 127);
    EXPECT_EQ(f.menu.switchLink->y, 560);

    f.Calls();
    f.Click(f.menu.switchLink->x + 5, f.menu.switchLink->y + 5);
    // Choosing another player also turns the welcome line off, and that hides the link.
    EXPECT_THAT(f.Calls(), ElementsAre("PlayButtonSound()", "ShowChoosePlayerDialog()", "SetShowWelcome(false)"));
    FrameCrc(f.app.wm(), "menu-ann-choosing");
    EXPECT_FALSE(f.menu.switchLink->visible);
}

TEST(MainMenuScreen, TheMenuIsDimmedWhileTheGameIsPaused) {
    MenuFixture f;
    FrameCrc(f.app.wm(), "menu-plain");
    EXPECT_THAT(f.services.Only({"DrawDimmer"}), IsEmpty());
    // Any pause above zero dims the menu when it is drawn.
    f.services.pauseCount = 1;
    FrameCrc(f.app.wm(), "menu-dimmed");
    EXPECT_THAT(f.services.Only({"DrawDimmer"}), ElementsAre("DrawDimmer()"));
}

TEST(MainMenuScreen, TheButtonsAreSiblingsThatLeaveWithTheMenu) {
    MenuFixture f;
    // The buttons are added to the window manager next to the menu, not inside it.
    for (const auto& button : f.menu.menuButtons) EXPECT_TRUE(f.app.wm().HasWidget(button.get()));
    EXPECT_EQ(f.menu.menuButtons[0]->GetRect(),
              Rect(478, 71, f.menu.menuButtons[0]->width, f.menu.menuButtons[0]->height));
    EXPECT_GT(f.menu.menuButtons[0]->width, 0);
    // Removing the menu takes its buttons, link and portal button with it.
    f.app.wm().RemoveWidget(&f.menu);
    for (const auto& button : f.menu.menuButtons) EXPECT_FALSE(f.app.wm().HasWidget(button.get()));
    EXPECT_FALSE(f.app.wm().HasWidget(f.menu.switchLink.get()));
    EXPECT_FALSE(f.app.wm().HasWidget(f.menu.portalButton.get()));
}

TEST(MainMenuScreen, GoldenFrameWithAPlayer) {
    MenuFixture f("Ann");
    EXPECT_EQ(FrameCrc(f.app.wm(), "menu"), 4092272144u);
}

// --- the attract mode ---

int DemosAsked(FakeGameServices& services) { return int(services.Only({"StartDemo"}).size()); }

// Exactly kIdleSteps updates with no input start the demo.
TEST(MainMenuScreen, AMinuteOfUpdatesAloneStartsOneDemo) {
    MenuFixture f("Ann");
    f.app.Steps(AttractCountdown::kIdleSteps - 1);
    EXPECT_EQ(DemosAsked(f.services), 0);
    f.app.Steps(1);
    EXPECT_EQ(DemosAsked(f.services), 1);
    // A second idle stretch asks for no further demo.
    f.app.Steps(AttractCountdown::kIdleSteps + 1);
    EXPECT_EQ(DemosAsked(f.services), 1);
}

TEST(MainMenuScreen, InputOrAnythingOverTheMenuStartsTheCountAgain) {
    for (bool input : {true, false}) {
        MenuFixture f("Ann");
        // 100 steps short of the demo, the count is restarted one of two ways.
        f.app.Steps(AttractCountdown::kIdleSteps - 100);
        if (input) {
            f.menu.NoteInput();
        } else {
            // A single update with anything over the menu restarts the count.
            f.services.pauseCount = 1;
            f.app.Steps(1);
            f.services.pauseCount = 0;
        }
        // After the restart a full kIdleSteps is needed again, so the demo comes only one step
        // later.
        f.app.Steps(AttractCountdown::kIdleSteps - 1);
        EXPECT_EQ(DemosAsked(f.services), 0) << input;
        f.app.Steps(1);
        EXPECT_EQ(DemosAsked(f.services), 1) << input;
    }
}

TEST(MainMenuScreen, OnlyABlankNameQuestionWithNobodyPlayingMayGiveWayToTheDemo) {
    struct Case {
        const char* what;
        bool player, question;
        const char* typed;
        int pauses;
        bool demo;
    };
    // The demo may start only when nothing is over the menu, or when the only thing over it is a
    // blank name question with no player current.
    const Case cases[] = {
        {"nothing over the menu", true, false, "", 0, true},
        {"a dialog over the menu", true, false, "", 1, false},
        {"first start, blank question", false, true, "", 1, true},
        {"first start, a name begun", false, true, "an", 1, false},
        {"first start, question under another dialog", false, true, "", 2, false},
        {"question with a player current", true, true, "", 1, false},
    };
    for (const Case& c : cases) {
        MenuFixture f(c.player ? "Ann" : nullptr);
        std::unique_ptr<NewPlayerDialog> question;
        if (c.question) {
            // The question is found only through the services' dialog lookup. It is never added to
            // the window manager.
            question = std::make_unique<NewPlayerDialog>(f.services, nullptr);
            question->name = c.typed;
            f.services.dialogs[NewPlayerDialog::kDialogId] = question.get();
        }
        // The question itself holds one pause, so two means another dialog is over it too.
        f.services.pauseCount = c.pauses;
        f.app.Steps(AttractCountdown::kIdleSteps);
        EXPECT_EQ(DemosAsked(f.services), c.demo ? 1 : 0) << c.what;
        // Emptied before the question goes out of scope at the end of this round.
        f.services.dialogs.clear();
    }
}

}  // namespace
}  // namespace Zest::test
