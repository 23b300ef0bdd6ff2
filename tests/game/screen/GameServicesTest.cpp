/*
 * Tests that a dialog opened over the menu song pauses the game from its making until the first
 * step of its fade-out. FakeGameServices is hooked to DialogTestApp through alsoTell and logs each
 * call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "framework/widgets/DynamicDialog.h"
#include "tests/game/support/FakeGameServices.h"
#include "tests/support/DialogTestApp.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;

// Made like the game's options dialog: it opens over the menu song.
class MenuSongDialog : public DynamicDialog {
public:
    MenuSongDialog() : DynamicDialog(0, 6, true) { Resize(55, 20, 690, 560); }
};

TEST(GameServices, ADialogHoldsThePauseFromItsMakingUntilItsFadeOutBegins) {
    TestSupport::NullEnvironment env;
    FakeGameServices services;
    DialogTestApp app;
    app.alsoTell = &services;

    auto* dialog = new MenuSongDialog;
    app.AddDialog(6, dialog);
    dialog->StartIntro();
    app.Steps(30);
    EXPECT_THAT(services.calls, ElementsAre("PauseGame(true)", "FadeToMenuMusic()"));
    EXPECT_EQ(services.pauseCount, 1);

    // StartOutro only queues the fade-out, so the pause is released on the next step. The three
    // calls are pause, menu music, then unpause.
    dialog->StartOutro(0);
    EXPECT_EQ(services.pauseCount, 1);  // queued, not begun
    app.Step1();
    EXPECT_EQ(services.pauseCount, 0);
    app.Steps(60);
    EXPECT_EQ(app.GetDialog(6), nullptr);
    EXPECT_THAT(services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
    EXPECT_EQ(services.calls.size(), 3u);
}

}  // namespace
}  // namespace Zest::test
