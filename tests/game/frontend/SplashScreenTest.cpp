/*
 * Tests the splash screen widget, a state machine advanced one step per Update call. Each picture
 * fades in, holds until a time counted from the splash's creation, and fades out; the sequence
 * then waits for loading to complete and hands over to the title screen once. SplashSettings give
 * a picture count and hold times, and the count and later times shrink when pictures are missing.
 * FakeGameServices supplies picture sizes and records calls such as ShowTitleScreen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <climits>
#include "game/frontend/SplashScreenWidget.h"
#include "tests/game/frontend/FrontScreensSupport.h"
#include "tests/support/DialogTestApp.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;

// Alpha rises by 4 per update from update 1: update 2 gives 4 and update 64 gives 4 times 63, 252;
// fading out from 300 it falls by 4, so update 363 gives 255 minus 252, 3.
TEST(SplashScreen, OnePictureFadesInHoldsUntilItsAbsoluteTimeFadesOutThenWaitsForLoading) {
    TestSupport::NullEnvironment env;
    FakeGameServices services;
    services.pictureSizes[SplashScreenWidget::kPaths[0]] = {100, 50};
    services.loadingComplete = false;
    // One picture, held until update 300.
    SplashScreenWidget splash(services, {1, 300, 0, 0});
    struct Row {
        int update, state, alpha;
    };
    // Hold times count from the splash's creation, fades included.
    const Row rows[] = {{1, 1, 0},     {2, 1, 4},   {64, 1, 252}, {65, 2, 255}, {299, 2, 255}, {300, 3, 255},
                        {301, 3, 251}, {363, 3, 3}, {364, 4, 0},  {365, 7, 0},  {366, 10, 0},  {400, 10, 0}};
    // Counts the updates done so far; the inner loop catches up to each row's update number.
    int update = 0;
    for (const Row& row : rows) {
        while (update < row.update) {
            splash.Update();
            ++update;
        }
        EXPECT_EQ(splash.state, row.state) << "update " << row.update;
        EXPECT_EQ(splash.alpha, row.alpha) << "update " << row.update;
    }
    services.calls.clear();
    services.loadingComplete = true;
    splash.Update();
    // Loading complete moves the waiting state on to 11.
    EXPECT_EQ(splash.state, 11);
    splash.Update();
    splash.Update();  // hands over once only; the screens' owner takes it away
    // ShowTitleScreen is called once over the later updates, and the splash never deletes itself.
    EXPECT_THAT(services.Only({"SafeDeleteWidget", "ShowTitleScreen"}), ElementsAre("ShowTitleScreen()"));
}

TEST(SplashScreen, MissingPicturesShortenTheSequence) {
    TestSupport::NullEnvironment env;
    struct Case {
        bool have2, have3;
        int count, time2, time3;
    };
    // A missing second picture ends the sequence at one picture even when the third exists,
    // zeroing both later times.
    const Case cases[] = {{false, true, 1, 0, 0}, {true, false, 2, 500, 0}, {true, true, 3, 500, 750}};
    for (const Case& c : cases) {
        FakeGameServices services;
        services.pictureSizes[SplashScreenWidget::kPaths[0]] = {10, 10};
        if (c.have2) services.pictureSizes[SplashScreenWidget::kPaths[1]] = {10, 10};
        if (c.have3) services.pictureSizes[SplashScreenWidget::kPaths[2]] = {10, 10};
        SplashScreenWidget splash(services, {3, 250, 500, 750});
        EXPECT_EQ(splash.count, c.count);
        EXPECT_EQ(splash.time2, c.time2);
        EXPECT_EQ(splash.time3, c.time3);
    }
    // A missing first picture still runs its stage, in black.
    FakeGameServices services;
    // No picture is registered here.
    SplashScreenWidget splash(services, {1, 100, 0, 0});
    for (int i = 0; i < 65; ++i) splash.Update();
    // 65 updates reach the hold, as with a present picture.
    EXPECT_EQ(splash.state, 2);
}

TEST(SplashScreen, APassedHoldTimeEndsTheHoldAtOnce) {
    TestSupport::NullEnvironment env;
    FakeGameServices services;
    for (const char* path : SplashScreenWidget::kPaths) services.pictureSizes[path] = {10, 10};
    // Hold times of 10 and 20 are shorter than a fade, so they have passed when their holds begin.
    SplashScreenWidget splash(services, {2, 10, 20, 0});
    int update = 0;
    // Capped at 1000 updates so a stuck sequence fails the assert below instead of looping
    // forever.
    while (splash.state != 5 && update < 1000) {
        splash.Update();
        ++update;
    }
    ASSERT_EQ(splash.state, 5);
    splash.Update();
    EXPECT_EQ(splash.state, 6);
}

TEST(SplashScreen, ExtremeSettingsNeverCrash) {
    TestSupport::NullEnvironment env;
    FakeGameServices services;
    for (SplashSettings s : {SplashSettings{INT_MIN, INT_MIN, INT_MIN, INT_MIN}, SplashSettings{INT_MAX, INT_MAX, 0, 0},
                             SplashSettings{3, INT_MIN, INT_MAX, -1}}) {
        SplashScreenWidget splash(services, s);
        for (int i = 0; i < 500; ++i) splash.Update();
        // Whatever the settings, the state stays within 0 to 11.
        EXPECT_GE(splash.state, 0);
        EXPECT_LE(splash.state, 11);
    }
}

TEST(SplashScreen, GoldenFrameOfTheFirstPicture) {
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    DataServices services;
    SplashScreenWidget splash(services, {3, 250, 500, 750});
    // Added to the window manager so the frame draws it; it is removed before the local splash is
    // destroyed.
    app.wm().AddWidget(&splash);
    for (int i = 0; i < 40; ++i) splash.Update();  // half faded in
    EXPECT_EQ(FrameCrc(app.wm(), "splash"), 2670537256u);
    app.wm().RemoveWidget(&splash);
}

}  // namespace
}  // namespace Zest::test
