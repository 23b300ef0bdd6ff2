#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "framework/platform/Keys.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/ScriptRunner.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/frontend/StartGameDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;

TEST(GamePad, EachButtonMeansTheKeyOfWhereTheInputGoes) {
    using T = PadTarget;
    struct Case {
        uint32_t pad;
        int game, menu, gameChoice, resumeChoice;
    } cases[] = {
        {VK_PAD_UP, Key::Up, Key::Up, Key::Up, Key::Up},
        {VK_PAD_DOWN, Key::Down, Key::Down, Key::Down, Key::Down},
        // Classic, Resume: the answers on the left; Relaxed, New game: on the right.
        {VK_PAD_LEFT, Key::Left, Key::Left, Key::C, Key::R},
        {VK_PAD_RIGHT, Key::Right, Key::Right, Key::R, Key::N},
        {VK_PAD_A, Key::X, Key::Enter, Key::Enter, Key::Enter},      // turns clockwise, or Enter
        {VK_PAD_B, Key::Z, Key::Escape, Key::Escape, Key::Escape},   // turns the other way, or Escape
        {VK_PAD_START, Key::P, Key::Enter, Key::Enter, Key::Enter},  // the pause menu, or Enter
        {VK_PAD_BACK, Key::Escape, Key::Escape, Key::Escape, Key::Escape},
        {VK_PAD_X, 0, 0, 0, 0},
        {VK_PAD_Y, 0, 0, 0, 0},
        {Key::Enter, 0, 0, 0, 0},  // not a pad key
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadKeyMeaning(c.pad, T::Game), c.game) << c.pad;
        EXPECT_EQ(PadKeyMeaning(c.pad, T::Menu), c.menu) << c.pad;
        EXPECT_EQ(PadKeyMeaning(c.pad, T::GameChoice), c.gameChoice) << c.pad;
        EXPECT_EQ(PadKeyMeaning(c.pad, T::ResumeChoice), c.resumeChoice) << c.pad;
    }
}

// A game screen that writes down the keys it is given.
struct KeyLog : Widget {
    std::vector<std::string>* log;
    explicit KeyLog(std::vector<std::string>* log) : log(log) {}
    void KeyDown(int key) override { log->push_back("down " + std::to_string(key)); }
    void KeyUp(int key) override { log->push_back("up " + std::to_string(key)); }
    void KeyChar(int ch) override { log->push_back("char " + std::to_string(ch)); }
};

struct PadFixture {
    TestSupport::NullEnvironment env;
    GameApp app;
    std::vector<std::string> keys;
    Widget* game = nullptr;
    PadFixture() {
        app.mainThreadId = std::this_thread::get_id();
        app.widgetManager->Resize(800, 600);
        auto log = std::make_unique<KeyLog>(&keys);
        game = log.get();
        app.screens->AdoptGame(std::move(log), nullptr);
        app.profiles = std::make_unique<ProfileManager>();
        app.profiles->CreatePlayer("Ann");
    }
    ~PadFixture() { app.dialogRegistry.DeleteAll(); }
    // Runs a script's input commands through the application as it would
    // arrive, and handles it.
    void Run(const std::string& text) {
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(ParseScript(text, commands, error)) << error;
        ScriptRunner runner(app, std::move(commands), false);
        runner.AfterUpdate();
        while (!app.ProcessDeferredMessage()) {
        }
    }
};

TEST(GamePad, TheGameScreenGetsItsKeysFromButtonsAndTheStick) {
    PadFixture f;
    EXPECT_EQ(f.app.CurrentPadTarget(), PadTarget::Game);
    f.Run("pad A\npad B\npad Start\npad Y\npad Up\n");
    EXPECT_THAT(f.keys, ElementsAre("down 88", "up 88", "down 90", "up 90", "down 80", "up 80", "down 38", "up 38"));
    f.keys.clear();
    // The stick: pressed past half, held, let go under a quarter.
    f.Run("axis leftx 20000\naxis leftx 30000\naxis leftx 10000\naxis leftx 0\naxis lefty -32768\n");
    EXPECT_THAT(f.keys, ElementsAre("down 39", "up 39", "down 38"));
}

TEST(GamePad, DialogsTakeEnterAndEscapeAndTheChoicesTheirSides) {
    PadFixture f;
    f.app.ShowStartGameDialog();
    ASSERT_NE(f.app.GetDialog(StartGameDialog::kDialogId), nullptr);
    EXPECT_EQ(f.app.CurrentPadTarget(), PadTarget::GameChoice);
    f.app.ShowResumeSavedGameDialog(kModeClassic);
    ASSERT_NE(f.app.GetDialog(ResumeSavedGameDialog::kDialogId), nullptr);
    EXPECT_EQ(f.app.CurrentPadTarget(), PadTarget::ResumeChoice);
    f.app.dialogRegistry.DeleteAll();
    f.app.widgetManager->SetFocus(f.game);
    EXPECT_EQ(f.app.CurrentPadTarget(), PadTarget::Game);
    f.app.ShowPauseMenu();
    EXPECT_EQ(f.app.CurrentPadTarget(), PadTarget::Menu);
    f.app.widgetManager->SetFocus(nullptr);
    EXPECT_EQ(f.app.CurrentPadTarget(), PadTarget::Menu);
}

TEST(GamePad, AButtonLetsGoOfTheKeyItPressedEvenWhenADialogOpenedMeanwhile) {
    PadFixture f;
    MessageRecord m;
    m.message = MSG_KEYDOWN;
    m.wParam = VK_PAD_START;
    f.app.HandleMessage(m);  // 'P' to the game
    f.app.widgetManager->SetFocus(nullptr);
    m.message = MSG_KEYUP;
    f.app.HandleMessage(m);  // still 'P', though a menu would now take Enter
    f.app.widgetManager->SetFocus(f.game);
    f.app.HandleMessage(m);  // released already: nothing
    EXPECT_THAT(f.keys, ElementsAre("down 80"));
    EXPECT_FALSE(f.app.widgetManager->keyDown['P']);

    // In a menu Enter and Escape come as characters too, as from the keyboard.
    f.keys.clear();
    f.app.screens->Clear();  // no game: the focused widget is a front-end one
    KeyLog menu(&f.keys);
    f.app.widgetManager->AddWidget(&menu);
    f.app.widgetManager->SetFocus(&menu);
    f.Run("pad B\npad X\n");
    EXPECT_THAT(f.keys, ElementsAre("down 27", "char 27", "up 27"));
    f.app.widgetManager->RemoveWidget(&menu);
}

}  // namespace
}  // namespace Zest::test
