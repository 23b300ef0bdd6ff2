/*
 * Tests GenericDialog with the DialogKit fakes. The first test registers the dialog, clicks its
 * close button with and without a game screen, and compares what closed, sounded and stayed
 * paused. The second draws the dialog alone and reads each string's text, position and colour back
 * from the shared font log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "game/frontend/GenericDialog.h"
#include "tests/game/frontend/DialogKit.h"
#include "tests/game/support/FakeGameScreenView.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kBackground = "images/mdw/MDW_pop-up_large";

// Without a game screen, pressing the button does nothing.
TEST(GenericDialog, TheCloseButtonClosesOnlyWhileAGameIsOn) {
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame);
        DialogKit kit;
        FakeGameScreenView game;
        // A null game screen means no game is on.
        kit.services.gameScreen = inGame ? &game : nullptr;
        auto* dialog = new GenericDialog(kit.services, 0, 3000, kBackground);
        dialog->Move(55, 20);
        kit.services.AddDialog(3000, dialog);
        kit.FadeIn();
        // 690 wide, a button of 30: centred at x 330, y 400.
        kit.Click(55 + 330 + 5, 20 + 400 + 5);
        kit.FadeOut();
        // The dialog is gone only when a game was on.
        EXPECT_EQ(kit.app.GetDialog(3000) == nullptr, inGame);
        // The sound plays only when the press is taken.
        EXPECT_EQ(kit.services.Only({"PlayButtonSound"}).size(), inGame ? 1u : 0u);
        // The still-open dialog keeps the count at one. A closed one brings it back to zero.
        EXPECT_EQ(kit.services.pauseCount, inGame ? 0 : 1);
    }
}

TEST(GenericDialog, DrawsItsLinesInBlackDownTheLeftUnderTheBrownHeader) {
    DialogKit kit;
    GenericDialog dialog(kit.services, 0, 3000, kBackground);
    dialog.alpha = 255;  // faded in
    dialog.header = "Paused";
    dialog.lines = {"one", "two", "three"};
    kit.Draw(dialog);
    auto drawn = kit.TakeDrawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].text, "Paused");
    EXPECT_EQ(drawn[0].color, Color(74, 46, 18));
    // ascent 12 less padding 2, plus 67, puts the header at y 77.
    EXPECT_EQ(drawn[0].y, 12 - 2 + 67);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[size_t(i + 1)].text, dialog.lines[size_t(i)]);
        EXPECT_EQ(drawn[size_t(i + 1)].x, 50);
        // The lines are 23 pixels apart, at y 100, 123 and 146.
        EXPECT_EQ(drawn[size_t(i + 1)].y, 100 + 23 * i);
        EXPECT_EQ(drawn[size_t(i + 1)].color, Color(0, 0, 0, 255));
    }
    // After ClearLines, only the header is drawn.
    dialog.ClearLines();
    kit.Draw(dialog);
    EXPECT_EQ(kit.TakeDrawn().size(), 1u);
}

}  // namespace
}  // namespace Zest::test
