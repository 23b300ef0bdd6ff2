/*
 * Tests the title screen's way out. Keys and a click do nothing until ShowClickButton makes the
 * click button visible. After that, Enter, Escape, Space, 'P' or a click on the button play the
 * button sound and leave the screen, and a second press does nothing more. Each test builds its
 * screen in TitleFixture over fake services that record calls. The last test renders with real
 * data and compares the frame's CRC with a stored value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "framework/widgets/ButtonWidget.h"
#include "game/frontend/TitleScreen.h"
#include "tests/game/frontend/FrontScreensSupport.h"
#include "tests/support/DialogTestApp.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// SafeDeleteWidget is included in the filter so that any call to it would appear and fail
// expectations that list only the sound and the leave.
std::vector<std::string> Leaving(const FakeGameServices& s) {
    return s.Only({"PlayButtonSound", "SafeDeleteWidget", "LeaveTitleScreen"});
}

// Declaration order matters. The destructor body first takes the screen out of the window manager;
// only then does owner, the last member, delete it, before services and app go.
struct TitleFixture {
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    FakeGameServices services;
    TitleScreen* title = new TitleScreen(services);  // the screen deletes itself through the fake: kept here
    std::unique_ptr<TitleScreen> owner{title};
    TitleFixture() {
        // The click image's size must be known before CreateClickButton builds the button from it.
        services.pictureSizes[TitleScreen::kClickImage] = {500, 70};
        title->Resize(0, 0, 800, 600);
        title->CreateClickButton();
        app.wm().AddWidget(title);
        app.wm().SetFocus(title);
    }
    ~TitleFixture() { app.wm().RemoveWidget(title); }
};

TEST(TitleScreen, KeysWaitForLoadingThenEnterEscapeSpaceAndPLeaveLikeTheClick) {
    for (int key : {13, 27, 32, int('P')}) {
        TitleFixture f;
        // Input wraps the key so the app processes it as one round of input.
        f.app.Input([&] { f.app.wm().KeyDown(key); });
        EXPECT_THAT(Leaving(f.services), IsEmpty()) << "before loading, key " << key;
        // The key before loading had no effect because the button is still hidden.
        EXPECT_FALSE(f.title->clickButton->visible);
        f.title->ShowClickButton();
        EXPECT_TRUE(f.title->clickButton->visible);
        f.app.Input([&] { f.app.wm().KeyDown(key); });
        // The second press must add nothing: the expectation below allows one sound and one leave
        // only.
        f.app.Input([&] { f.app.wm().KeyDown(key); });  // once gone, never twice
        EXPECT_THAT(Leaving(f.services), ElementsAre("PlayButtonSound()", "LeaveTitleScreen()")) << "key " << key;
    }
}

TEST(TitleScreen, ShiftedPLeavesAndOtherKeysDoNothing) {
    TitleFixture f;
    f.title->ShowClickButton();
    // None of these keys leaves, including 'Q' and the numeric codes 40, 112 and 9.
    for (int key : {int('A'), int('Q'), 40, 112, 9}) f.app.Input([&] { f.app.wm().KeyDown(key); });
    EXPECT_THAT(Leaving(f.services), IsEmpty());
    f.app.Input([&] {
        // Key 16 held before 'P' still leaves.
        f.app.wm().KeyDown(16);
        f.app.wm().KeyDown('P');
    });
    EXPECT_THAT(Leaving(f.services), ElementsAre("PlayButtonSound()", "LeaveTitleScreen()"));
}

TEST(TitleScreen, TheButtonSitsAtItsPlaceAndItsClickLeaves) {
    TitleFixture f;
    ButtonWidget* button = f.title->clickButton.get();
    // The button is 250 by 70 at 517,516 on the 800 by 600 screen.
    EXPECT_EQ(button->GetRect(), Rect(517, 516, 250, 70));
    f.title->ShowClickButton();
    f.app.Input([&] {
        // 600,540 lies inside the button, which spans 517 to 767 across and 516 to 586 down.
        f.app.wm().MouseMove(600, 540);
        f.app.wm().MouseDown(600, 540, 1);
        f.app.wm().MouseUp(600, 540, 1);
    });
    EXPECT_THAT(Leaving(f.services), ElementsAre("PlayButtonSound()", "LeaveTitleScreen()"));
}

TEST(TitleScreen, GoldenFrameWithTheButtonShown) {
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    DataServices services;
    TitleScreen title(services);
    // The background is set before Resize and CreateClickButton, as the fixture does.
    title.SetBackground(services.LoadImage("images/mdw/MDW_screen_Loading"));
    title.Resize(0, 0, 800, 600);
    title.CreateClickButton();
    app.wm().AddWidget(&title);
    title.ShowClickButton();
    // Any change in what is drawn, or where, changes this CRC.
    EXPECT_EQ(FrameCrc(app.wm(), "title"), 550278318u);
    app.wm().RemoveWidget(&title);
}

}  // namespace
}  // namespace Zest::test
