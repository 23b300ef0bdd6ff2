/*
 * Drives the application's main loop on the null platform with a fake clock and checks its pacing,
 * catch-up, drawing and deferred work by reading a log of updates and presents. LoopApp wraps the
 * application: its update hook appends 'U', the null display's present hook appends 'D' and moves
 * the fake clock by a chosen draw cost, and RunFor steps the loop until that clock has moved far
 * enough. Most loop tests warm up, clear the log and then count letters over a long run, so
 * start-up steps do not skew the rates. The App tests use the same base class for muting, loading
 * progress, fatal errors, settings, command-line parsing and the error log.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <thread>
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/null/NullPlatform.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {

// An application whose updates and presents write to a log: 'U' per update,
// 'D' per presented frame. Drawing always finds something to draw.
class LoopApp : public ZestAppBase {
public:
    // Records the constructing thread as the main thread, so calls made from the test's own thread
    // count as main-thread calls. Marks loading as handled, so the loop runs updates from its
    // first step.
    explicit LoopApp(TestSupport::NullEnvironment& env) : env(env) {
        mainThreadId = std::this_thread::get_id();
        loadingCompleteHandled = true;
        // Each present logs 'D' and moves the fake clock by drawCostMs, which is how the tests
        // model a present that takes time; with the default of 0 a present costs nothing.
        // this->env is spelled out because the lambda captures only this.
        env.platform.nullDisplay->onPresent = [this] {
            log += 'D';
            this->env.platform.fakeClock->Advance(drawCostMs);
        };
    }
    // Runs the base update first, then logs, then calls the optional hook, so a hook that
    // re-enters the loop finds this update already in the log.
    void UpdateTick() override {
        ZestAppBase::UpdateTick();
        log += 'U';
        if (onUpdate) onUpdate();
    }
    // Reports a change on every draw, so each draw step has something to present and logs a 'D'.
    bool DrawScreen() override { return true; }

    // Runs loop steps until the fake clock has moved by ms.
    void RunFor(uint32_t ms) {
        uint32_t start = GetClock().TimerMs();
        bool updated;
        // The unsigned subtraction keeps the elapsed time right if the millisecond timer wraps.
        // The guard ends the loop after ten million steps should the clock never move far enough.
        for (int guard = 0; guard < 10000000 && uint32_t(GetClock().TimerMs() - start) < ms; ++guard) Step(updated);
    }
    // Counts only the updates; presents are left out.
    int Updates() const { return int(std::count(log.begin(), log.end(), 'U')); }

    // Held by reference, so the environment must outlive the app.
    TestSupport::NullEnvironment& env;
    std::string log;
    uint32_t drawCostMs = 0;
    // Called after each logged update; empty by default.
    std::function<void()> onUpdate;
};

}  // namespace

TEST(Loop, HundredUpdatesPerSecondInTimerMode) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    // A warm-up whose steps are then cleared from the log, so the count covers a steady run only.
    app.RunFor(100);
    app.log.clear();
    app.RunFor(10000);
    // 100 updates a second over 10000 ms gives 1000, with two either way allowed.
    EXPECT_NEAR(app.Updates(), 1000, 2);
}

TEST(Loop, QuarterSpeedGivesTwentyFiveUpdatesPerSecond) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    // updateSpeed scales the rate: 0.25 × 100 = 25 updates a second, so the 4000 ms run should
    // give 100.
    app.pacer.updateSpeed = 0.25;
    app.RunFor(100);
    app.log.clear();
    app.RunFor(4000);
    EXPECT_NEAR(app.Updates(), 100, 2);
}

TEST(Loop, StallCatchesUpTwoHundredMillisecondsWithForcedDraws) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    app.RunFor(500);
    // Stop right after a sleep, then stall for two seconds.
    int sleeps = app.pacer.sleepCount;
    bool updated;
    while (app.pacer.sleepCount == sleeps) app.Step(updated);
    app.log.clear();
    // Jumps the fake clock two seconds at once, as a stall would.
    env.platform.fakeClock->Advance(2000);
    // Runs until the next sleep ends the catch-up. The log then holds 20 'U's, which is 200 ms at
    // 10 ms an update rather than the 2000 ms that passed, with a 'D' after each nine and one
    // after the last two.
    sleeps = app.pacer.sleepCount;
    while (app.pacer.sleepCount == sleeps) app.Step(updated);
    // A run of updates is cut by a forced draw after nine (the counter is
    // raised before it is checked).
    EXPECT_EQ(app.log, "UUUUUUUUUDUUUUUUUUUDUUD");
}

TEST(Loop, SlowDrawsAreFollowedByThreeOrFourUpdates) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    // A 35 ms present owes 3.5 updates at 10 ms each, so the runs of updates between draws should
    // alternate between three and four.
    app.drawCostMs = 35;
    app.RunFor(200);
    app.log.clear();
    app.RunFor(3500);
    // 3500 ms at 100 updates a second gives 350.
    EXPECT_NEAR(app.Updates(), 350, 5);
    size_t pos = app.log.find('D');
    while (true) {
        size_t next = app.log.find('D', pos + 1);
        if (next == std::string::npos) break;
        // run counts the 'U's strictly between two neighbouring 'D's; on failure the message
        // prints that stretch of the log.
        size_t run = next - pos - 1;
        EXPECT_TRUE(run == 3 || run == 4) << app.log.substr(pos, next - pos + 1);
        pos = next;
    }
}

TEST(Loop, RefreshRateIsClampedSoTheGameKeepsItsPace) {
    // Refresh-paced updates (the game's setting, windowed): any reported rate,
    // including "unknown" (0) and fast monitors, gives 100 updates a second.
    for (int hz : {0, 50, 60, 75, 100, 120, 144, 240}) {
        // A fresh environment per rate keeps the fake clock and display state of one case out of
        // the next.
        TestSupport::NullEnvironment env;
        LoopApp app(env);
        app.pacer.vsyncUpdates = true;
        app.pacer.refreshRate = hz;
        app.RunFor(200);
        app.log.clear();
        app.RunFor(5000);
        // 5000 ms at 100 updates a second is 500, whatever rate was reported.
        EXPECT_NEAR(app.Updates(), 500, 3) << hz << " Hz";
    }
    // A rate of 0 is taken as 60, and 144 is capped at 100.
    EXPECT_EQ(LoopPacer::ClampRefreshRate(0), 60);
    EXPECT_EQ(LoopPacer::ClampRefreshRate(144), 100);
}

TEST(Loop, PresentsThatDoNotWaitSwitchRefreshPacingOff) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    app.pacer.vsyncUpdates = true;
    app.window.windowedNow = false;  // full screen: paced by presents
    app.pacer.refreshRate = 60;
    app.drawCostMs = 1;  // a present that returns at once
    app.RunFor(3000);
    // A 1 ms present is far quicker than a 60 Hz refresh of about 16.7 ms, so the pacer should
    // conclude that presents do not wait and set vsyncBroken.
    EXPECT_TRUE(app.pacer.vsyncBroken);

    TestSupport::NullEnvironment env2;
    LoopApp waits(env2);
    waits.pacer.vsyncUpdates = true;
    waits.window.windowedNow = false;
    waits.pacer.refreshRate = 60;
    waits.drawCostMs = 17;  // a present that waits for the refresh
    waits.RunFor(6000);
    EXPECT_FALSE(waits.pacer.vsyncBroken);
    // A 17 ms present is no quicker than the refresh, so pacing stays on; 6000 ms at 100 updates a
    // second gives about 600.
    EXPECT_NEAR(waits.pacer.updateCount, 600, 40);
}

TEST(Loop, FullScreenKeepsItsPaceWhateverThePresentsCost) {
    // Presents that do not wait for the refresh: the clock paces the game,
    // however long a frame takes.
    for (uint32_t cost : {1u, 5u, 10u, 14u, 17u}) {
        TestSupport::NullEnvironment env;
        LoopApp app(env);
        app.pacer.vsyncUpdates = true;
        // presentsWait is cleared up front, so the clock paces the updates instead of the
        // presents.
        app.pacer.presentsWait = false;
        app.window.windowedNow = false;
        app.pacer.refreshRate = 60;
        app.drawCostMs = cost;
        app.RunFor(3000);
        app.log.clear();
        app.RunFor(5000);
        // Dividing by 5.0 gives updates per second over the 5000 ms run; every cost up to 17 ms,
        // about one refresh, must still give 100.
        EXPECT_NEAR(app.Updates() / 5.0, 100, 3) << cost << " ms a frame";
    }
}

TEST(Loop, PresentsThatClaimToWaitButDoNotAreFoundOutRelativeToTheRefresh) {
    // 10 ms frames at 60 Hz are faster than any refresh but slower than the
    // old fixed limit.
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    app.pacer.vsyncUpdates = true;
    app.window.windowedNow = false;
    app.pacer.refreshRate = 60;
    app.drawCostMs = 10;
    app.RunFor(6000);
    EXPECT_TRUE(app.pacer.vsyncBroken);
    // Once vsyncBroken is set, the clock paces the game and the second run should again give 100
    // updates a second.
    app.log.clear();
    app.RunFor(5000);
    EXPECT_NEAR(app.Updates() / 5.0, 100, 3);
}

TEST(Loop, AnIdlePauseSleepsAndKeepsPumpingMessagesEvenBeforeLoadingIsHandled) {
    for (bool loadingHandled : {true, false}) {
        TestSupport::NullEnvironment env;
        LoopApp app(env);
        IdleInfo& idle = env.platform.nullWindows->idle;
        // A known, enabled and running screen saver with a 60 s timeout, in a window, which keeps
        // the idle pause in force.
        idle.known = idle.screenSaverEnabled = idle.screenSaverRunning = true;
        idle.screenSaverTimeoutS = 60;
        app.window.windowedNow = true;
        app.loadingCompleteHandled = loadingHandled;
        app.window.idlePaused = true;
        const uint32_t start = GetClock().TimerMs();
        app.RunFor(5000);
        EXPECT_GE(uint32_t(GetClock().TimerMs() - start), 5000u);
        // At least 400 sleeps in 5000 ms is one sleep every 12.5 ms or less, so the paused loop
        // does not spin; no update runs while paused.
        EXPECT_GE(app.pacer.sleepCount, 400) << "loading handled " << loadingHandled;
        EXPECT_EQ(app.Updates(), 0);
        // Boxes posted from other threads are shown by the message pump.
        std::thread([&] { app.PostMessageBox("from the loader", "Note", 0); }).join();
        // A short run gives the message pump the chance to show the posted box.
        app.RunFor(100);
        EXPECT_EQ(env.platform.nullDialogs->Boxes().size(), 1u) << "loading handled " << loadingHandled;
        // The pause ends with the screen saver, and the game goes on.
        idle.screenSaverRunning = false;
        // Fresh input together with the stopped screen saver ends the pause.
        app.lastInputTick = GetClock().TickCount();
        app.RunFor(3000);
        EXPECT_FALSE(app.window.idlePaused);
        // Updates are checked only once loading is handled; with it unhandled the test asks only
        // that the pause ends.
        if (loadingHandled) {
            EXPECT_GT(app.Updates(), 100);
        }
    }
}

namespace {
// Sets the caller's flag when destroyed, so a test can see when a queued delete has run; the flag
// is held by reference and must outlive the widget.
struct Tracked : Widget {
    explicit Tracked(bool& gone) : gone(gone) {}
    ~Tracked() override { gone = true; }
    bool& gone;
};
}  // namespace

TEST(Loop, SafeDeleteWaitsUntilTheQueuingStepHasUnwound) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    bool outerGone = false, innerGone = false, innerGoneAfterNested = false, outerGoneAfterNested = true;
    int phase = 0;
    // The first update queues a widget for deletion and then runs a nested update, whose tick
    // queues a second widget one level deeper. When the nested call returns, the inner widget must
    // already be gone but not the outer one, because the step that queued it has not yet unwound;
    // the outer widget goes later in the run.
    app.onUpdate = [&] {
        if (phase == 0) {
            phase = 1;
            app.SafeDeleteWidget(new Tracked(outerGone));  // depth 1
            app.UpdateApp();                               // a nested loop, as a modal wait runs
            innerGoneAfterNested = innerGone;
            outerGoneAfterNested = outerGone;
        } else if (phase == 1) {
            phase = 2;
            app.SafeDeleteWidget(new Tracked(innerGone));  // depth 2
        }
    };
    app.RunFor(50);
    EXPECT_TRUE(innerGoneAfterNested);
    EXPECT_FALSE(outerGoneAfterNested);
    EXPECT_TRUE(outerGone);
}

TEST(Loop, SafeDeleteQueuedBetweenStepsIsDoneByTheNextUpdate) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    bool gone = false;
    app.SafeDeleteWidget(new Tracked(gone));  // at the top of the loop, as a screen change
    // No step was under way when the widget was queued, so this single update deletes it.
    app.UpdateApp();
    EXPECT_TRUE(gone);
}

TEST(Loop, ShutdownFromAnotherThreadIsDeferredToTheMainThread) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    // Shutdown called off the main thread only sets deferredShutdown; shutdownRequested stays
    // false.
    std::thread([&] { app.Shutdown(); }).join();
    EXPECT_TRUE(app.deferredShutdown);
    EXPECT_FALSE(app.shutdownRequested);
    // With the pacer ready to update, one timed step on the main thread turns the deferred request
    // into shutdownRequested.
    app.pacer.loopState = LoopPacer::LoopState::ReadyToUpdate;
    app.StepTimed(true);
    EXPECT_TRUE(app.shutdownRequested);
}

TEST(App, MuteVolumesProgressAndDialogButtons) {
    TestSupport::NullEnvironment env;
    struct VolApp : LoopApp {
        using LoopApp::LoopApp;
        void ApplyMusicVolume(double v) override { music = v; }
        void ButtonPress(int id) override { pressed.push_back(id); }
        double music = -1;
        std::vector<int> pressed;
    } app(env);
    // One mute by hand and one automatic: two mutes in all, one of them automatic.
    app.Mute(false);
    app.Mute(true);
    EXPECT_EQ(app.muteCount, 2);
    EXPECT_EQ(app.autoMuteCount, 1);
    // While muted, the volume is stored as given but 0 is applied.
    app.SetMusicVolume(0.5);
    EXPECT_EQ(app.music, 0.0);
    EXPECT_EQ(app.GetMusicVolume(), 0.5);
    app.Unmute(true);
    app.Unmute(false);
    app.Unmute(false);  // nothing left to undo
    // After one automatic and one manual unmute the count is back to 0, and the stored 0.5 is
    // applied again.
    EXPECT_EQ(app.muteCount, 0);
    EXPECT_EQ(app.music, 0.5);
    app.SetMusicVolume(2.5);  // stored as given, applied within range
    EXPECT_EQ(app.music, 1.0);
    app.SetMusicVolume(-0.5);
    EXPECT_EQ(app.music, 0.0);

    // Progress stays 0 until loading has started and has a total, then is loadDone / loadTotal
    // capped at 1: 3 / 4 = 0.75, while 6 / 4 gives 1.0.
    app.loadingCompleteHandled = false;
    EXPECT_EQ(app.GetLoadingProgress(), 0.0);
    app.loadingStarted = true;
    EXPECT_EQ(app.GetLoadingProgress(), 0.0);
    app.loadTotal = 4;
    app.loadDone = 3;
    EXPECT_EQ(app.GetLoadingProgress(), 0.75);
    app.loadDone = 6;
    EXPECT_EQ(app.GetLoadingProgress(), 1.0);

    // Button 1000 reports 2000 plus the dialog number and button 1001 reports 3000 plus it, so
    // dialog 6 gives 2006 and 3006; button 5 reports nothing.
    app.DialogButtonPress(6, 1000);
    app.DialogButtonPress(6, 1001);
    app.DialogButtonPress(6, 5);
    EXPECT_EQ(app.pressed, (std::vector<int>{2006, 3006}));
}

TEST(App, LoadingThreadCompletesOnTheMainThread) {
    TestSupport::NullEnvironment env;
    struct LoadApp : LoopApp {
        using LoopApp::LoopApp;
        // loaded is atomic because the loader thread writes it while OnLoadingComplete reads it on
        // the main thread; completed is true only if loading finished before completion ran.
        void LoadingThreadBody() override { loaded = true; }
        void OnLoadingComplete() override { completed = loaded.load(); }
        std::atomic<bool> loaded{false};
        bool completed = false;
    } app(env);
    app.loadingCompleteHandled = false;
    app.StartLoadingThread();
    // Steps the loop until completion has been handled on the main thread, giving up after 100000
    // steps.
    for (int i = 0; i < 100000 && !app.loadingCompleteHandled; ++i) {
        bool updated;
        app.Step(updated);
    }
    EXPECT_TRUE(app.completed);
    EXPECT_EQ(app.GetLoadingProgress(), 1.0);
    bool logged = false;
    // rfind from position 0 is a prefix test, so some debug line must begin with the loading-time
    // text.
    for (const std::string& line : env.platform.nullDebugOut->Lines())
        logged |= line.rfind("Resource Loading Time: ", 0) == 0;
    EXPECT_TRUE(logged);
}

TEST(App, FatalErrorsShowTheirBoxAndExitWithFailure) {
    TestSupport::NullEnvironment env;
    // The display refuses to start, so Init should show one fatal box and end in a fatal exit.
    env.platform.nullDisplay->initResult = RESULT_SURFACE_FAIL;
    env.platform.nullDisplay->errorText = "no surface";
    struct FatalApp : ZestAppBase {
        bool ChangeDirHook(const std::string&) override { return true; }
    } app;
    // throwOnFatalExit turns the exit into a FatalExitException carrying the exit code, which the
    // test catches.
    app.throwOnFatalExit = true;
    app.singleInstance = false;
    try {
        app.Init();
        FAIL() << "expected a fatal exit";
    } catch (const FatalExitException& e) {
        EXPECT_EQ(e.code, 1);
    }
    auto boxes = env.platform.nullDialogs->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "FATAL ERROR");
    // The text joins the fixed prefix, the result's name and the display's error text.
    EXPECT_EQ(boxes[0].text, "Failed to initialize DirectDraw: RESULT_SURFACE_FAIL no surface");

    // Once shutting down, fatal errors are silent.
    app.Shutdown();
    app.ShowFatalError("late");
    EXPECT_EQ(env.platform.nullDialogs->Boxes().size(), 1u);
}

TEST(App, SavingTheSettingsRewritesTheFileOnceAndAFatalExitIsNotGraceful) {
    TestSupport::NullEnvironment env;
    LoopApp app(env);
    app.settings.registryKey = "Larkfield\\MeadowMash";
    app.LoadSettings();
    SettingsStore* store = app.settings.GetSettingsStore();
    ASSERT_NE(store, nullptr);
    // Each SaveSettings should persist the store exactly once.
    const int before = store->PersistCount();
    app.SaveSettings();
    EXPECT_EQ(store->PersistCount(), before + 1);

    app.initialized = true;
    app.throwOnFatalExit = true;
    app.musicVolume = 0.3;
    try {
        // A fatal exit after initialisation still writes the settings, leaving InProgress at 1 so
        // the run counts as not graceful.
        app.FatalExit(1);
        FAIL() << "expected a fatal exit";
    } catch (const FatalExitException& e) {
        EXPECT_EQ(e.code, 1);
    }
    // A second store reads the file back from disk, so the check sees what was written rather than
    // the app's copy in memory.
    SettingsStore reread(store->FileName());
    reread.Reload();
    auto value = [&](const char* name) {
        uint32_t type = 0;
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(reread.Read("Larkfield\\MeadowMash", name, type, bytes)) << name;
        // Values come back as four bytes and only the first is compared; any other size gives -1.
        return bytes.size() == 4 ? int(bytes[0]) : -1;
    };
    // A volume of 0.3 is saved as 30.
    EXPECT_EQ(value("MusicVolume"), 30);
    EXPECT_EQ(value("InProgress"), 1);
}

TEST(App, CommandLineTextSplitsIntoNameValueParameters) {
    struct CmdApp : ZestAppBase {
        void HandleCommandLineParam(const std::string& n, const std::string& v) override { params.emplace_back(n, v); }
        std::vector<std::pair<std::string, std::string>> params;
    };
    TestSupport::NullEnvironment env;
    CmdApp app;
    // Quotes keep spaces inside one name or value, a word with no '=' gets an empty value, and
    // only the first '=' splits, so d=e=f gives d and e=f.
    app.ParseCommandLineText("a=1 \"b c\"=\"x y\" flag d=e=f");
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(app.params, (std::vector<P>{{"a", "1"}, {"b c", "x y"}, {"flag", ""}, {"d", "e=f"}}));
}

TEST(Loop, DrawPacingWhileLoadingAndForUnchangedScreens) {
    TestSupport::NullEnvironment env;
    struct PacedApp : LoopApp {
        using LoopApp::LoopApp;
        // changed decides whether a draw has anything to present.
        bool DrawScreen() override { return changed; }
        bool changed = true;
    } app(env);
    std::vector<uint32_t> presents;
    env.platform.nullDisplay->onPresent = [&] { presents.push_back(GetClock().TimerMs()); };

    // While the loader runs, frames are at least 50 ms apart.
    app.loadingStarted = true;
    app.RunFor(1000);
    ASSERT_GT(presents.size(), 5u);
    // Consecutive presents must be at least 50 ms apart while the loader runs.
    for (size_t i = 1; i < presents.size(); ++i) EXPECT_GE(presents[i] - presents[i - 1], 50u);

    // Loaded, with nothing changing: nothing is presented, however long.
    app.loadingDone = true;
    app.changed = false;
    presents.clear();
    app.RunFor(5000);
    EXPECT_TRUE(presents.empty());
}

TEST(Loop, AStillScreenIsNeitherDrawnNorPresentedAndASmallChangePresentsOnlyItsArea) {
    TestSupport::NullEnvironment env;
    struct TreeApp : LoopApp {
        using LoopApp::LoopApp;
        // Uses the base drawing, so the widget tree decides what is drawn and presented.
        bool DrawScreen() override { return ZestAppBase::DrawScreen(); }
    } app(env);
    // Counts its draws so the test can tell a present from a redraw.
    struct Counted : Widget {
        void Draw(Graphics&) override { ++draws; }
        int draws = 0;
    } screen, clock;
    // An 800 x 600 screen image and widget manager, a full-size screen widget, and a 40 x 16 clock
    // at 700, 20 inside it.
    app.screenImage = std::make_unique<MemoryImage>();
    app.screenImage->Create(800, 600);
    app.widgetManager->Resize(800, 600);
    app.widgetManager->SetScreenImage(app.screenImage.get());
    screen.Resize(0, 0, 800, 600);
    clock.Resize(700, 20, 40, 16);
    app.widgetManager->AddWidget(&screen);
    screen.AddWidget(&clock);
    NullDisplay& display = *env.platform.nullDisplay;
    app.initialized = app.running = true;

    app.RunFor(100);
    const int presents = display.presentCount, draws = screen.draws, clockDraws = clock.draws;
    // The first frame presents the full 800-pixel width.
    EXPECT_GE(presents, 1);
    EXPECT_EQ(display.lastPresentArea.width, 800);
    app.log.clear();
    app.RunFor(10000);
    EXPECT_NEAR(app.Updates(), 1000, 2);
    // Over a further 10000 ms the updates keep their 1000, while nothing is presented or drawn
    // again.
    EXPECT_EQ(display.presentCount, presents);
    EXPECT_EQ(screen.draws, draws);

    // The clock changes: one present, of the clock alone.
    clock.MarkDirty();
    app.RunFor(100);
    EXPECT_EQ(display.presentCount, presents + 1);
    EXPECT_EQ(clock.draws, clockDraws + 1);
    const WindowRect& a = display.lastPresentArea;
    // The present covers exactly the clock's rectangle.
    EXPECT_EQ(std::vector<int>({a.x, a.y, a.width, a.height}), std::vector<int>({700, 20, 40, 16}));

    // An exposed window gets all of the picture again, without a draw.
    env.platform.nullWindows->Post(TestSupport::Msg(MSG_EXPOSE));
    app.RunFor(100);
    EXPECT_EQ(display.presentCount, presents + 2);
    EXPECT_EQ(display.lastPresentArea.width, 800);
    EXPECT_EQ(screen.draws, draws + 1);
    // Detaches the stack widgets before they are destroyed at the end of the test.
    screen.RemoveWidget(&clock);
    app.widgetManager->RemoveWidget(&screen);
}

TEST(App, ErrorLogStartsAfreshEachRunAndAppends) {
    TestSupport::NullEnvironment env;
    ZestAppBase app;
    // Each call appends one line that starts with the message and a space; ScrError.txt in the
    // environment's folder should hold exactly the two lines of this run.
    app.LogErrorToFile("first");
    app.LogErrorToFile("second");
    std::string log = env.dir.Read("ScrError.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
    EXPECT_EQ(log.rfind("first ", 0), 0u);
    EXPECT_NE(log.find("\nsecond "), std::string::npos);
}
