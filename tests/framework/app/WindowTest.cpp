// The window side of the application on the Null back-end: placement and
// size, start-up outcomes, the queue rules, input into the widget manager,
// focus and mute, cursors, the idle pause, 3D and its cached test, the debug
// keys and boxes asked for by other threads.
#include <gtest/gtest.h>
#include <thread>
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {

struct WindowApp : ZestAppBase {
    // Sets the key, company name and an 800 x 600 window, records the main thread, turns fatal
    // exits into exceptions, and sizes the widget manager to the window.
    explicit WindowApp(TestSupport::NullEnvironment& env) : env(env) {
        settings.registryKey = "Larkfield\\MeadowMash";
        companyName = "Larkfield";
        window.width = 800;
        window.height = 600;
        mainThreadId = std::this_thread::get_id();
        throwOnFatalExit = true;
        widgetManager->Resize(window.width, window.height);
    }
    // Hands records to the window side, then processes everything queued.
    void Feed(std::initializer_list<MessageRecord> records) {
        // Each record goes through the same receiving path the window uses. ProcessDeferredMessage
        // is then called until it returns true, which the loop takes to mean the queue is drained.
        for (const MessageRecord& m : records) ReceiveMessage(m);
        while (!ProcessDeferredMessage()) {
        }
    }
    // The kinds of the queued records, in queue order.
    std::vector<uint32_t> Queued() const {
        std::vector<uint32_t> kinds;
        for (const MessageRecord& m : messageQueue) kinds.push_back(m.message);
        return kinds;
    }
    void OnLostFocus() override { ++lostFocus; }
    void OnGotFocus() override { ++gotFocus; }
    std::string testerReport;
    // Records the report's file name instead of writing it, so the screenshot test can find the
    // image saved beside it.
    void WriteTesterReport(const std::string& fileName) override { testerReport = fileName; }
    TestSupport::NullEnvironment& env;
    int lostFocus = 0, gotFocus = 0;
};

using TestSupport::Msg;

// Builds a key-down or key-up record for the given virtual key code.
MessageRecord Key(uint32_t vk, bool down = true) { return Msg(down ? MSG_KEYDOWN : MSG_KEYUP, vk); }

}  // namespace

TEST(Window, PlacementCentresOrKeepsThePreferredSpotInside) {
    struct Case {
        int32_t px, py;
        int x, y;
    } cases[] = {
        {-1, -1, 555, 152},               // centred, 38.2 % of the free height above
        {1500, -20, 1106, 4},             // pushed back inside the right edge and the top margin
        {100, 2000, 100, 396},            // far below
        {INT32_MAX, INT32_MIN, 1106, 4},  // stored nonsense cannot overflow
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        // In a 1920 x 1040 work area, an 810 x 640 window centres at x = (1920 − 810) / 2 = 555,
        // with y = 38.2 % of the 400 free pixels, 152. A preferred spot outside is pulled back to
        // a 4-pixel margin: x ≤ 1106, 4 ≤ y ≤ 396. The extreme values clamp the same way without
        // overflow.
        WindowController::PlaceWindow({0, 0, 1920, 1040}, 810, 640, c.px, c.py, x, y);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py;
    }
}

TEST(Window, ClientSizeFollowsScaleMemoryAndRoom) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    struct Case {
        int scale, rememberedW, rememberedH;
        WindowRect work;
        int w, h;
    } cases[] = {
        {0, 0, 0, {0, 0, 2560, 1400}, 1600, 1200},  // first run, room for twice the size
        {0, 0, 0, {0, 0, 1920, 1040}, 800, 600},    // not enough height for 2x
        {0, 1000, 750, {0, 0, 1920, 1040}, 1000, 750},
        {0, 5000, 100, {0, 0, 1920, 1040}, 1910, 300},  // kept within this desktop and above half size
        {1, 1000, 750, {0, 0, 2560, 1400}, 800, 600},   // --scale wins over the remembered size
        {3, 0, 0, {0, 0, 2560, 1400}, 1600, 1200},      // asked for 3x, 2x is what fits
    };
    for (const Case& c : cases) {
        // The app is reused across cases, so each case sets all three fields.
        app.window.windowScale = c.scale;
        app.window.windowClientWidth = c.rememberedW;
        app.window.windowClientHeight = c.rememberedH;
        int w = 0, h = 0;
        // The game's size is 800 x 600. A 2560 x 1400 area fits 2x, 1600 x 1200, but 1040 is too
        // short for 1200, so 1920 x 1040 gives 1x. A remembered 5000 x 100 is cut to the desktop's
        // width less ten, 1910, and raised to half the height, 300. An explicit scale overrides
        // the remembered size, and 3x, 2400 x 1800, falls back to the 2x that fits.
        app.window.WindowClientSize(c.work, w, h);
        EXPECT_EQ(w, c.w) << c.scale << " " << c.rememberedW;
        EXPECT_EQ(h, c.h) << c.scale << " " << c.rememberedW;
    }
}

TEST(Window, StartUpOutcomesFallBackAsTheResultsSay) {
    TestSupport::NullEnvironment env;
    NullDisplay& display = *env.platform.nullDisplay;
    {
        // Windowed refused at this colour depth: full screen, and windowed
        // stays refused (Alt+Enter then does nothing).
        WindowApp app(env);
        // initScript chooses a result per mode; here windowed fails on colour depth, so the app
        // starts full screen and marks windowed as impossible.
        display.initScript = [](bool windowed) { return windowed ? RESULT_INVALID_COLORDEPTH : RESULT_OK; };
        app.window.windowed = true;
        app.CreateMainWindow();
        EXPECT_FALSE(app.window.windowedNow);
        EXPECT_TRUE(app.window.windowedImpossible);
        // Alt+Enter; with windowed impossible it leaves full screen in place.
        app.Feed({Key(18), Key(13)});
        EXPECT_FALSE(app.window.windowedNow);
    }
    {
        // Full screen refused: back to a window; Alt+Enter is off from then on.
        WindowApp app(env);
        display.initScript = [](bool windowed) { return windowed ? RESULT_OK : RESULT_DISPCHANGE_FAIL; };
        app.window.windowed = false;
        app.CreateMainWindow();
        EXPECT_TRUE(app.window.windowedNow);
        EXPECT_TRUE(app.window.fullscreenImpossible);
        app.Feed({Key(18), Key(13)});
        EXPECT_TRUE(app.window.windowedNow);
    }
    {
        // Both refused: the fatal box, exit code 1.
        WindowApp app(env);
        // With the script cleared, initResult applies to both modes, and fullscreenImpossible is
        // set so there is no fallback left.
        display.initScript = nullptr;
        display.initResult = RESULT_INVALID_COLORDEPTH;
        app.window.windowed = true;
        app.window.fullscreenImpossible = true;
        try {
            app.CreateMainWindow();
            ADD_FAILURE() << "expected a fatal exit";
        } catch (const FatalExitException& e) {
            EXPECT_EQ(e.code, 1);
        }
        auto boxes = env.platform.nullDialogs->Boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, "Please set your desktop color depth to 16 bit.");
        EXPECT_EQ(boxes.back().caption, "FATAL ERROR");
    }
    {
        WindowApp app(env);
        // A surface failure yields the general fatal text, built from the result's name and the
        // display's error text.
        display.initResult = RESULT_SURFACE_FAIL;
        display.errorText = "no texture";
        app.window.windowed = true;
        EXPECT_THROW(app.CreateMainWindow(), FatalExitException);
        EXPECT_EQ(env.platform.nullDialogs->Boxes().back().text,
                  "Failed to initialize DirectDraw: RESULT_SURFACE_FAIL no texture");
    }
    // Puts the shared display back to success at the end of the test.
    display.initResult = RESULT_OK;
}

TEST(Window, OnlyADesktopKnownToBeNoLargerThanTheGameTakesTheWholeScreen) {
    struct Case {
        const char* what;
        WindowRect desktop;
        bool windowed;
    };
    const Case cases[] = {
        {"a larger desktop", {0, 0, 1920, 1080}, true},
        {"a desktop the game's size", {0, 0, 800, 600}, false},
        {"a desktop whose size cannot be told", {}, true},
    };
    for (const Case& c : cases) {
        TestSupport::NullEnvironment env;
        // The null window system reports this desktop; an empty rectangle stands for a size that
        // cannot be told.
        env.platform.nullWindows->desktop = c.desktop;
        struct StartApp : WindowApp {
            using WindowApp::WindowApp;
            bool ChangeDirHook(const std::string&) override { return true; }
        } app(env);
        // Init is run in full with single-instance checking off; only the 800 x 600 desktop should
        // end up full screen.
        app.singleInstance = false;
        app.window.windowed = true;
        app.Init();
        EXPECT_EQ(app.window.windowedNow, c.windowed) << c.what;
    }
}

TEST(Window, AltEnterSwitchesModesOnTheSameWindow) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    app.window.windowed = true;
    app.CreateMainWindow();
    // Each switch initialises the display again on the existing window: two switches add two
    // inits, and the window still exists afterwards.
    int inits = env.platform.nullDisplay->initCount;
    app.Feed({Key(18), Key(13)});
    EXPECT_FALSE(app.window.windowedNow);
    EXPECT_FALSE(env.platform.nullWindows->lastDesc.windowed);
    // Alt is cleared after the switch, so the next Alt+Enter must press Alt again.
    EXPECT_FALSE(app.altDown) << "modifiers are cleared after a switch";
    app.Feed({Key(18), Key(13)});
    EXPECT_TRUE(app.window.windowedNow);
    EXPECT_EQ(env.platform.nullDisplay->initCount, inits + 2);
    EXPECT_TRUE(env.platform.nullWindows->exists);
}

TEST(Window, AltEnterAndRecreatingTheScreenKeepHardwareAcceleration) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    app.window.windowed = true;
    app.CreateMainWindow();
    env.platform.nullDisplay->is3D = true;
    // 3D is on and unchanged before the two switches and the rebuild; afterwards it must still be
    // on, with changed3D still false.
    app.window.changed3D = false;
    app.Feed({Key(18), Key(13)});
    app.Feed({Key(18), Key(13)});
    app.RecreateScreen();
    EXPECT_TRUE(app.window.windowedNow);
    EXPECT_TRUE(app.window.Is3D());
    EXPECT_FALSE(app.window.changed3D);
}

TEST(Window, ARestoreThatCannotHaveThreeDBackFallsBackToTwoDAndPresentsAgain) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    NullDisplay& display = *env.platform.nullDisplay;
    app.window.windowed = true;
    app.CreateMainWindow();
    app.running = true;
    display.is3D = true;
    display.init3DResult = RESULT_3D_FAIL;  // the card is gone
    int presents = 0;
    // presentResult is false before the first present and, from the hook, becomes true once more
    // than one present has run, so only the first present fails.
    display.onPresent = [&] { display.presentResult = ++presents > 1; };  // the first present fails
    display.presentResult = false;
    // The failed present tries to restore 3D, which fails, so the app drops to 2D and clears
    // restorePending.
    app.PresentFrame();
    EXPECT_FALSE(app.window.Is3D());
    EXPECT_FALSE(app.window.restorePending);
    const int before = display.presentCount;
    app.PresentFrame();
    // The next frame presents once with no restore pending.
    EXPECT_EQ(display.presentCount, before + 1);
    EXPECT_FALSE(app.window.restorePending);
}

TEST(Window, QueueRules) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    // Nothing after a close; the close is asked about at once.
    for (const MessageRecord& m : {Msg(MSG_MOVE), Msg(MSG_CLOSE), Key('A'), Msg(MSG_MOVE)}) app.ReceiveMessage(m);
    EXPECT_EQ(app.Queued(), (std::vector<uint32_t>{MSG_MOVE, MSG_CLOSE}));
    app.messageQueue.clear();
    // A burst of timer records is one record.
    for (int i = 0; i < 3; ++i) app.ReceiveMessage(Msg(MSG_TIMER, 100));
    EXPECT_EQ(app.Queued(), (std::vector<uint32_t>{MSG_TIMER}));
    app.messageQueue.clear();
    // While a box is up in full screen, input is not queued.
    app.systemSurfaceShown = true;
    app.ReceiveMessage(Key('A'));
    EXPECT_TRUE(app.messageQueue.empty());
}

TEST(Window, MouseRecordsReachTheWidgetManagerWithCapture) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    WidgetManager& wm = *app.widgetManager;
    NullWindowSystem& windows = *env.platform.nullWindows;
    // A button press sets capture, the mouse position and the held buttons.
    app.Feed({Msg(MSG_BUTTONDOWN, 1, 10, 20)});
    EXPECT_TRUE(windows.captured);
    EXPECT_EQ(wm.mouseX, 10);
    EXPECT_EQ(wm.actualDownButtons, 1);
    app.Feed({Msg(MSG_BUTTONDOWN, uint32_t(-1), 12, 20)});
    // While captured, positions outside the window pass through unchanged, and capture lasts until
    // no button is held.
    app.Feed({Msg(MSG_BUTTONUP, 1, -5, 700)});  // captured: outside positions pass through
    EXPECT_TRUE(windows.captured) << "the right button is still held";
    EXPECT_EQ(wm.mouseX, -5);
    app.Feed({Msg(MSG_BUTTONUP, uint32_t(-1), 12, 20)});
    EXPECT_FALSE(windows.captured);
    // Releasing the last button ends capture and clears the held buttons.
    EXPECT_EQ(wm.actualDownButtons, 0);
}

TEST(Window, FocusLossAndMinimiseMuteWithoutTouchingTheGamesOwnMute) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    // The player's mute makes one; losing focus adds one, making two; minimising adds a third.
    app.Mute(false);  // the player's own mute
    app.Feed({Msg(MSG_ACTIVATE, 0)});
    EXPECT_EQ(app.lostFocus, 1);
    EXPECT_EQ(app.muteCount, 2);
    app.Feed({Msg(MSG_MINIMIZE)});
    EXPECT_EQ(app.muteCount, 3);
    // Minimising is not a second focus loss, so lostFocus stays at 1.
    EXPECT_EQ(app.lostFocus, 1) << "focus changes act on transitions only";
    app.Feed({Msg(MSG_RESTORE), Msg(MSG_ACTIVATE, 1)});
    EXPECT_EQ(app.gotFocus, 1);
    // Restoring and regaining focus undo both automatic mutes, leaving only the player's, so the
    // game is still muted.
    EXPECT_EQ(app.muteCount, 1);
    EXPECT_TRUE(app.IsMuted());
}

TEST(Window, CursorFollowsKindImagesAndVisibility) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    app.CreateMainWindow();
    // The null window system describes the shown cursor as text: a system cursor number, a mask
    // with its hotspot, an image's size and hotspot, or none.
    std::string& cursor = env.platform.nullWindows->cursor;
    MemoryImage picture;
    picture.Create(16, 24);
    // Outside the window the arrow is shown whatever kind is asked for.
    app.mouseInWindow = false;
    app.SetCursorKind(WindowController::CursorText);
    EXPECT_EQ(cursor, "system:0") << "outside the window: the arrow";
    app.mouseInWindow = true;
    struct Case {
        int kind;
        bool custom, image;
        std::string shown;
    } cases[] = {
        {WindowController::CursorText, false, false, "system:1"},
        {WindowController::CursorHand, false, false, "mask:1@11,4"},
        {WindowController::CursorDragging, false, false, "mask:2@15,10"},
        {WindowController::CursorWait, false, false, "system:8"},
        {WindowController::CursorNone, false, false, "none"},
        {WindowController::CursorHand, false, true, "mask:1@11,4"},  // images only with custom cursors on
        {WindowController::CursorHand, true, true, "image:16x24@8,12"},
        {WindowController::CursorCustom, false, true, "image:16x24@8,12"},  // kind 12 always uses its image
    };
    for (const Case& c : cases) {
        app.window.customCursors = c.custom;
        // Each case sets an image, or none, for its kind. The 16 x 24 image shows with its hotspot
        // at its centre, 8, 12, but only when custom cursors are on or the kind is CursorCustom.
        app.SetCursorImage(c.kind, c.image ? &picture : nullptr);
        app.SetCursorKind(c.kind);
        EXPECT_EQ(cursor, c.shown) << "kind " << c.kind;
        // Clears the image after each case so it does not carry into the next.
        app.SetCursorImage(c.kind, nullptr);
    }
    app.SetCursorImage(13, &picture);  // out of range: ignored
    app.SetCursorImage(-1, &picture);
    // The indices 13 and -1 are out of range, so every slot must still be empty.
    for (Image* i : app.window.cursorImages) EXPECT_EQ(i, nullptr);
}

TEST(Window, IdlePauseFollowsTheScreenSaverTimeout) {
    // The threshold is the screen saver timeout less two seconds, 60 s giving 58000 ms, and never
    // under 1000 ms, so 3 s and 2 s both give 1000.
    EXPECT_EQ(WindowController::IdleThresholdMs(60), 58000);
    EXPECT_EQ(WindowController::IdleThresholdMs(3), 1000);
    EXPECT_EQ(WindowController::IdleThresholdMs(2), 1000);
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    IdleInfo& idle = env.platform.nullWindows->idle;
    idle.known = true;
    idle.screenSaverEnabled = true;
    idle.screenSaverTimeoutS = 60;
    uint32_t t = 1000000;
    app.lastInputTick = t;
    // 50 s after the last input is short of 58 s, so no pause; 59 s is past it, so the pause
    // starts.
    app.RunIdleCheck(t + 50000);
    EXPECT_FALSE(app.window.idlePaused);
    app.RunIdleCheck(t + 59000);
    EXPECT_TRUE(app.window.idlePaused);
    // While the screen saver runs the pause holds, even after input.
    idle.screenSaverRunning = true;
    app.lastInputTick = t + 60000;
    // While the screen saver runs, the pause holds even though input came 500 ms ago.
    app.RunIdleCheck(t + 60500);
    EXPECT_TRUE(app.window.idlePaused);
    idle.screenSaverRunning = false;
    // With the saver stopped, input 1000 ms ago is well inside the threshold, so the pause ends.
    app.RunIdleCheck(t + 61000);
    EXPECT_FALSE(app.window.idlePaused);
    // Full screen never idles; a desktop that cannot tell never idles.
    app.window.windowedNow = false;
    app.lastInputTick = t;
    app.RunIdleCheck(t + 200000);
    EXPECT_FALSE(app.window.idlePaused);
    app.window.windowedNow = true;
    idle.known = false;
    app.RunIdleCheck(t + 200000);
    EXPECT_FALSE(app.window.idlePaused);
}

TEST(Window, ThreeDTestIsCachedPerDeviceAndThresholds) {
    TestSupport::NullEnvironment env;
    NullDisplay& display = *env.platform.nullDisplay;
    // A probe that passes with empty texts; probeCount counts the runs.
    display.probe = {true, "", "", ""};
    {
        WindowApp app(env);
        app.window.autoEnable3D = true;
        app.CreateMainWindow();
        EXPECT_EQ(display.probeCount, 1);
        EXPECT_TRUE(app.window.threeDTest.Recommended());
        // autoEnable3D lets a passing probe switch 3D on and mark changed3D.
        EXPECT_TRUE(app.window.Is3D()) << "a machine that passes switches 3D on by itself";
        EXPECT_TRUE(app.window.changed3D);
    }
    // The display is shared by every app in this environment, so its 3D state is reset between
    // blocks.
    display.is3D = false;
    {
        WindowApp app(env);
        app.window.autoEnable3D = true;
        app.CreateMainWindow();
        // The second app runs on the same device with the same thresholds, so the stored outcome
        // is reused without probing.
        EXPECT_EQ(display.probeCount, 1) << "same device and thresholds: the cached outcome";
        EXPECT_TRUE(app.window.threeDTest.fromCache);
    }
    {
        WindowApp app(env);
        app.window.autoEnable3D = true;
        app.window.recommended3DVideoMemoryMB = 32;
        app.CreateMainWindow();
        // Raising recommended3DVideoMemoryMB changes the thresholds, so the probe runs again.
        EXPECT_EQ(display.probeCount, 2) << "a threshold change runs the test again";
    }
    // A new device id and a failing probe: the next app probes once more.
    display.deviceId = "another card";
    display.probe.failure = "No accelerated renderer";
    display.is3D = false;
    {
        WindowApp app(env);
        // Stores 3D as on before start-up; the failing probe must erase it and store the failure
        // reason under Test3D.
        app.settings.RegistryWriteInteger("Is3D", 1);
        app.CreateMainWindow();
        EXPECT_EQ(display.probeCount, 3);
        EXPECT_FALSE(app.window.Is3D()) << "a stored 3D the card cannot do is dropped";
        int32_t n = 0;
        EXPECT_FALSE(app.settings.RegistryReadInteger("Is3D", n));
        std::string reason;
        EXPECT_TRUE(app.settings.RegistryReadString("Test3D\\FailureReason", reason));
        EXPECT_EQ(reason, "No accelerated renderer");
    }
}

TEST(Window, CardListsMatchTrimmedLinesIgnoringCase) {
    const std::string card = "Mesa Intel(R) UHD Graphics 620";
    struct Case {
        const char* list;
        bool matches;
    } cases[] = {
        {"", false},
        {"   \n\t\r\n", false},  // blank lines never match everything
        {"radeon\n  uhd graphics  \r\n", true},
        {"nvidia\nradeon", false},
        {"intel(r) uhd", true},
    };
    // Each list line is trimmed and matched case-insensitively as a part of the card name: "uhd
    // graphics" and "intel(r) uhd" match. Empty and blank lists match nothing.
    for (const Case& c : cases) EXPECT_EQ(WindowController::CardListMatches(card, c.list), c.matches) << c.list;
}

TEST(Window, ThreeDThatCannotStartFallsBackAndExitAsksToKeepIt) {
    TestSupport::NullEnvironment env;
    NullDisplay& display = *env.platform.nullDisplay;
    {
        WindowApp app(env);
        app.CreateMainWindow();
        display.init3DResult = RESULT_3D_FAIL;
        // The 3D start fails, so the app stays in 2D.
        app.Set3D(true, true);
        EXPECT_FALSE(app.window.Is3D());
        display.init3DResult = RESULT_OK;
        // Switched on by hand with no test run: the exit asks; "No" stores nothing.
        app.Set3D(true, true);
        EXPECT_TRUE(app.window.Is3D());
        env.platform.nullDialogs->SetAnswer(IDNO);
        // Answering No at exit stores no 3D setting and leaves the display out of 3D; the box's
        // caption begins with the company name.
        app.window.ConfirmThreeDAtExit(app.settings, app.companyName);
        auto boxes = env.platform.nullDialogs->Boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().caption, "Larkfield Hardware Acceleration Confirmation");
        int32_t n = 0;
        EXPECT_FALSE(app.settings.RegistryReadInteger("Is3D", n));
        EXPECT_FALSE(display.is3D);
    }
    // Resets the shared display's 3D state at the end.
    display.is3D = false;
}

TEST(Window, DebugKeys) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    app.CreateMainWindow();
    // Ctrl+Alt+D switches them on (and off again).
    app.Feed({Key(17), Key(18), Key('D'), Key('D', false), Key(18, false), Key(17, false)});
    ASSERT_TRUE(app.debugKeysEnabled);
    // Key 121 alone sets single-step mode, and again with Shift goes back to running.
    app.Feed({Key(121)});
    EXPECT_EQ(app.pacer.stepMode, LoopPacer::StepMode::OneStep);
    app.Feed({Key(16), Key(121), Key(16, false)});
    EXPECT_EQ(app.pacer.stepMode, LoopPacer::StepMode::Run);
    // Ctrl is held through both presses of 121: the first sets quarter speed and the second
    // restores full speed.
    app.Feed({Key(17), Key(121)});
    EXPECT_EQ(app.pacer.updateSpeed, 0.25);
    app.Feed({Key(121), Key(17, false)});
    EXPECT_EQ(app.pacer.updateSpeed, 1.0);

    // F11: a screenshot equal to the screen image, opaque, and the tester's report beside it.
    uint32_t* bits = app.screenImage->GetBits();
    // Fills the screen image with 0x00102030 + i: each pixel differs and its top byte stays 0,
    // since the largest sum, 0x102030 + 479999, is below 0x1000000. That lets the check show both
    // pixel order and the alpha being set.
    for (int i = 0; i < 800 * 600; ++i) bits[i] = 0x00102030u + uint32_t(i);
    app.Feed({Key(122)});
    ASSERT_FALSE(app.testerReport.empty());
    // The screenshot is the report's path with .txt replaced by .png, inside a _screenshots
    // folder.
    std::string png = app.testerReport.substr(0, app.testerReport.size() - 4) + ".png";
    EXPECT_EQ(app.testerReport.substr(app.testerReport.size() - 4), ".txt");
    EXPECT_NE(png.find("/_screenshots/"), std::string::npos);
    auto shot = ImageLib::LoadImageFile(png, false);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 800);
    ASSERT_EQ(shot->height, 600);
    const uint32_t* got = shot->GetBits();
    // Every 997th pixel is sampled, and each must equal the source with alpha forced to 0xFF.
    for (int i = 0; i < 800 * 600; i += 997) ASSERT_EQ(got[i], (0x00102030u + uint32_t(i)) | 0xFF000000u) << i;

    // F3: the frame-rate overlay sits 10 pixels in from the bottom-right corner.
    app.Feed({Key(114)});
    EXPECT_TRUE(app.overlay.showFps);
    // Moving the clock by 1500 ms makes the unchanged screen due to be shown, so DrawFrame draws.
    env.platform.fakeClock->Advance(1500);  // an unchanged screen is still shown once a second
    ASSERT_TRUE(app.DrawFrame());
    // The pixel at 788, 588 lies inside the overlay near the bottom-right corner and must be
    // opaque black.
    EXPECT_EQ(app.screenImage->GetBits()[(600 - 12) * 800 + 800 - 12], 0xFF000000u);
    // Ctrl+Alt+D again switches the debug keys off.
    app.Feed({Key(17), Key(18), Key('D')});
    EXPECT_FALSE(app.debugKeysEnabled);
}

TEST(Window, BoxesFromOtherThreadsWaitForTheMainThread) {
    TestSupport::NullEnvironment env;
    WindowApp app(env);
    int answer = 0;
    std::thread loader([&] {
        // Off the main thread, the box call returns the default OK at once and only queues the
        // box; the fatal error is queued too.
        answer = app.ShowMessageBox("Slow disk", "Loading", MB_OKCANCEL);
        app.ShowFatalError("Missing file");
    });
    loader.join();
    EXPECT_EQ(answer, IDOK) << "the default answer, without waiting";
    EXPECT_TRUE(env.platform.nullDialogs->Boxes().empty());
    // Pumping messages on the main thread shows both queued boxes, in the order they were asked
    // for.
    app.ProcessMessages();
    auto boxes = env.platform.nullDialogs->Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Loading");
    EXPECT_EQ(boxes[1].caption, "FATAL ERROR");
    EXPECT_EQ(boxes[1].text, "Missing file");
}
