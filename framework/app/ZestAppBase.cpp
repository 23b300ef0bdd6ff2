/*
 * Runs the application's life from construction to exit. Init reads the settings, makes the window
 * and starts sound. Start shows the window, runs MainLoop and saves the settings at the end. Each
 * UpdateApp repeats Step until an update has run: a step either pumps platform records, which
 * ReceiveMessage filters into messageQueue and HandleMessage later takes one at a time, or lets
 * the pacer run timed updates and draws through DrawFrame. updateDepth and safeDeleteList make
 * widget deletion wait until no step that may still use the widget is running. Shutdown may be
 * asked from any thread and ends the loop; the settings keep an InProgress mark that shows the
 * next run whether this one ended well.
 */
#include "framework/app/ZestAppBase.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include "framework/app/CrashHandler.h"
#include "framework/app/FontWidgetText.h"
#include "framework/app/StartupTiming.h"
#include "framework/audio/AudioEngine.h"
#include "framework/audio/DSoundManager.h"
#include "framework/audio/MusicInterface.h"
#include "framework/core/Format.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Keys.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Platform.h"
#include "framework/platform/Process.h"
#include "framework/platform/Signals.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogRegistry.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

namespace {

// NaN gets its own case because std::clamp hands NaN back unchanged, as every comparison with it
// is false; otherwise 1.3 gives 1.0 and -0.2 gives 0.0.
double Clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Volumes are stored as whole percentages. Rounding (not truncating) keeps a
// stored value unchanged across runs: 0.29 * 100 is 28.999...
int32_t VolumeToStored(double v) {
    // Converting NaN to an integer is undefined, so it is stored as 0.
    if (std::isnan(v)) return 0;
    double r = std::round(v * 100.0);
    // The range is clamped before the cast because converting an out-of-range double to int32_t is
    // undefined; 1e10 is stored as 2147483647.
    return int32_t(std::clamp(r, -2147483648.0, 2147483647.0));
}

}  // namespace

// dialogRegistry dereferences widgetManager in its initialiser, so widgetManager must already have
// been constructed when that runs.
ZestAppBase::ZestAppBase()
    : widgetManager(std::make_unique<WidgetManager>(this)), dialogRegistry(*this, *widgetManager) {
    // The base class's GetProductVersion returns an empty string.
    productVersion = GetProductVersion(ExecutablePath());
    Clock& clock = GetClock();
    // timeLoaded is the start of the run for the crash info and for the logged resource loading
    // time.
    timeLoaded = clock.TickCount();
    pacer.lastDrawTick = clock.TimerMs();
    // Starting nextDrawTick at lastDrawTick keeps the too-early check in DrawFrame from holding
    // back the first frame.
    pacer.nextDrawTick = pacer.lastDrawTick;
    // A still screen rests five loop steps at a time where the window system
    // can wake the loop for input (50 ms at 100 steps a second, 83 ms when
    // the steps follow a 60 Hz display): what starts by itself may start that
    // much late, input is seen at once.
    pacer.restSteps = 5;
    // Text through the real fonts, unless something (a test) chose otherwise.
    widgetText = std::make_unique<FontWidgetText>();
    // The destructor gives these global hooks up only while they still point at this object, so a
    // hook that something else set meanwhile survives.
    if (!GetWidgetText()) SetWidgetText(widgetText.get());
    SetWidgetHost(this);
    SetImageRegistry(&imageRegistry);
}

ZestAppBase::~ZestAppBase() {
    // Shutdown does nothing when it has already run, so calling it here is harmless after a normal
    // exit.
    Shutdown();
    window.ConfirmThreeDAtExit(settings, companyName);
    // The loader may still be using what is destroyed below: wait for it first.
    if (loadingThread.joinable()) loadingThread.join();
    dialogRegistry.DeleteAll();
    // Every queued widget goes here, whatever depth it was queued at, before the widget manager
    // itself is reset.
    for (auto& [depth, w] : safeDeleteList) delete w;
    safeDeleteList.clear();
    widgetManager.reset();
    {
        // The screen image and the overlay go while the display lock is held; UpdateFps is handed
        // this same lock.
        std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
        screenImage.reset();
        overlay.Release();
    }
    // Music and the sound manager were made from audioEngine, so they are released before it.
    music.reset();
    soundManager.reset();
    audioEngine.reset();  // closes the device and stops the decoder
    if (GetWidgetText() == widgetText.get()) SetWidgetText(nullptr);
    if (GetWidgetHost() == this) SetWidgetHost(nullptr);
    if (GetImageRegistry() == &imageRegistry) SetImageRegistry(nullptr);
    ClearCrashAppInfo();
    // Released last, so a second copy is not let in before this run has let go of everything else.
    instanceGuard.Release();
}

// ---------------------------------------------------------------- lifecycle

void ZestAppBase::Init() {
    // Shutdown, ShowMessageBox and ShowFatalError compare the calling thread against this id;
    // before it is set, they run on whatever thread calls them.
    mainThreadId = std::this_thread::get_id();
    StartupStage("init");
    // If Shutdown already ran (on a failed start, say), Init does nothing more.
    if (shutdownRequested) return;
    Platform& platform = GetPlatform();
    if (!platform.librariesPresent) {
        platform.dialogs->MessageBox(
            "This application requires DirectX to run. Install the SDL2 libraries of your distribution and start the game again.",
            "You need DirectX", MB_OK | MB_ICONERROR);
        // initialized is still false here, so FatalExit saves nothing.
        FatalExit(1);
    }
    if (!commandLineDone) ParseCommandLine();
    // A second copy that cannot take the guard exits with code 0; the first copy learns of its
    // knock through PollActivation in ProcessMessages.
    if (singleInstance && !instanceGuard.Acquire(GetAppPaths().runtimeDir, productName)) FatalExit(0);
    // A run killed in the middle of saving leaves its temporary file beside
    // the one it was replacing; the saved file itself is whole.
    RemoveStaleTempSiblings(GetAppPaths().userDir, 2);
    // The config and cache directories are swept only when they differ from userDir, so no
    // directory is swept twice.
    if (GetAppPaths().configDir != GetAppPaths().userDir) RemoveStaleTempSiblings(GetAppPaths().configDir, 0);
    if (GetAppPaths().cacheDir != GetAppPaths().userDir) RemoveStaleTempSiblings(GetAppPaths().cacheDir, 1);

    std::string dir = GetAppPaths().dataDir;
    // When neither the hook nor the plain change of directory succeeds, start-up goes on with the
    // failure only logged.
    if (!ChangeDirHook(dir) && !ChangeDirectory(dir)) DebugWrite("Cannot change to the data directory " + dir + "\n");

    Clock& clock = GetClock();
    // With fixedSeed, rng and CSRand both get fixedSeedValue and a run can be repeated; otherwise
    // each reads the tick count, and the two reads may differ.
    randSeed = fixedSeed ? fixedSeedValue : clock.TickCount();
    rng.SRand(randSeed);
    OnBeforeInit();
    CSRand(fixedSeed ? fixedSeedValue : clock.TickCount());
    // Settings are loaded before the crash info is set, because the screen mode they hold can
    // change window.windowed.
    LoadSettings();
    StartupStage("settings");
    SetCrashAppInfo(productName, productVersion, timeLoaded, window.windowed, CurrentThreadId());

    OnBeforeWindow();
    // The widgets are sized to the game before any window exists.
    widgetManager->Resize(window.width, window.height);
    if (platform.windows) {
        // A desktop no larger than the game leaves no room for a window; one
        // whose size cannot be told is no reason to take the whole screen.
        WindowRect desk = platform.windows->DesktopSize();
        // For example, a 640x480 game on a 640x480 desktop switches to full screen; a desktop
        // reported as 0x0 keeps the window.
        if (window.windowed && desk.width > 0 && desk.height > 0 &&
            (window.width >= desk.width || window.height >= desk.height)) {
            DebugWrite("Full screen: the desktop is no larger than the game\n");
            window.windowed = false;
        }
    }
    CreateMainWindow();
    // The sound manager is made only when none exists yet; with noSound or no platform audio,
    // audioEngine stays null and the manager gets none.
    if (!soundManager) {
        StartupStage("window");
        if (!noSound && platform.audio) audioEngine = AudioEngine::Create(platform.audio.get());
        soundManager = std::make_unique<DSoundManager>(audioEngine);
    }
    // Both volumes are applied only once the sound manager and the music interface exist, so the
    // loaded values and mute count reach them.
    SetSfxVolume(sfxVolume);
    music = CreateMusicInterface();
    SetMusicVolume(musicVolume);
    OnInitComplete();
    StartupStage("init-complete");
    // Set last: FatalExit saves settings only once this is true, and an expose record presents
    // only once it is.
    initialized = true;
}

void ZestAppBase::Start() {
    if (shutdownRequested) return;
    Platform& platform = GetPlatform();
    StartupStage("showing");
    // The window is shown before the loader starts, so the player sees it while resources load.
    if (platform.windows) platform.windows->Show(true);
    StartupStage("shown");
    if (autoStartLoadingThread) StartLoadingThread();
    uint32_t t0 = GetClock().TimerMs();
    running = true;
    // The input, timer and mode-change ticks all start at t0, so idle and timer differences start
    // from zero.
    lastModeChangeTick = lastInputTick = lastTimerTick = t0;

    MainLoop();

    // With the depth forced to 0, ProcessSafeDeleteList deletes every queued widget, since all
    // depths are 0 or more.
    updateDepth = 0;
    ProcessSafeDeleteList();
    running = false;
    while (loadingStarted && !loadingDone.load(std::memory_order_acquire)) GetClock().SleepMs(20);
    if (loadingThread.joinable()) loadingThread.join();

    uint32_t elapsed = GetClock().TimerMs() - t0;
    DebugWrite(Format("Seconds       = %g\r\n", elapsed * 0.001));
    DebugWrite(Format("Sleep Count   = %d\r\n", pacer.sleepCount));
    DebugWrite(Format("Update Count  = %d\r\n", pacer.updateCount));
    DebugWrite(Format("Draw Count    = %d\r\n", pacer.drawCount));
    DebugWrite(Format("Draw Time     = %d\r\n", pacer.drawTimeMs));
    DebugWrite(Format("Screen Blt    = %d\r\n", pacer.bltTimeMs));
    // Guards the division; for example 300 draws in 5000 ms of draw and present time log 60.
    if (pacer.drawTimeMs + pacer.bltTimeMs > 0)
        DebugWrite(Format("Avg FPS       = %d\r\n", pacer.drawCount * 1000 / (pacer.drawTimeMs + pacer.bltTimeMs)));
    OnLoopEnded();
    // Saved after OnLoopEnded, so the settings reflect any changes made there.
    SaveSettings();
}

void ZestAppBase::StartLoadingThread() {
    // Only the first call starts the loader; throttleForLoading is cleared in Update once
    // loadingDone is seen.
    if (loadingStarted) return;
    pacer.throttleForLoading = true;
    loadingStarted = true;
    loadingThread = std::thread([this] {
        InstallThreadSignalStack();
        LoadingThreadBody();
        StartupStage("second-stage-loaded");
        DebugWrite(Format("Resource Loading Time: %d\r\n", int(GetClock().TickCount() - timeLoaded)));
        // The release store pairs with the acquire loads in Start, Update and DrawFrame, so what
        // the loader wrote is visible to the main thread once they see true.
        loadingDone.store(true, std::memory_order_release);
    });
}

void ZestAppBase::Shutdown() {
    // From another thread after Init, the request is only marked; StepTimed on the main thread
    // runs it later.
    if (mainThreadId != std::thread::id() && !IsMainThread()) {
        deferredShutdown = true;
        return;
    }
    // A second Shutdown does nothing.
    if (shutdownRequested) return;
    // abortUpdate makes Step return false at once, which ends the current UpdateApp, and
    // shutdownRequested ends MainLoop.
    abortUpdate = true;
    shutdownRequested = true;
    OnShutdown();
    if (music) music->StopAllMusic();
    Platform& platform = GetPlatform();
    // The display mode is restored before the window is hidden.
    if (!window.windowedNow && platform.display) platform.display->RestoreMode();
    if (platform.windows) platform.windows->Hide();
    // readFromRegistry is set by LoadSettings, so settings are written only after they were read.
    if (readFromRegistry) SaveSettings();
}

void ZestAppBase::FatalExit(int code) {
    if (initialized) {
        SaveForFatalExit();
        SaveSettings();
        // The volumes are kept, but this was no graceful exit: the next run
        // must be told so.
        settings.RegistryWriteInteger("InProgress", 1);
    }
    // With throwOnFatalExit the exit becomes an exception the caller can catch, and the process
    // goes on.
    if (throwOnFatalExit) throw FatalExitException{code};
    // std::_Exit does not flush stdio buffers, so both streams are flushed first.
    fflush(stdout);
    fflush(stderr);
    // Not exit(): static destructors would run while other threads still work.
    std::_Exit(code);
}

// ---------------------------------------------------------------- the loop

void ZestAppBase::MainLoop() {
    while (!shutdownRequested) {
        // Cleared each round, so an abort only ends the UpdateApp that saw it.
        abortUpdate = false;
        UpdateApp();
    }
}

bool ZestAppBase::UpdateApp() {
    bool updated = false;
    // Steps repeat until one ran an update or one returned false because abortUpdate was set.
    do {
        if (!Step(updated)) break;
    } while (!updated);
    // The steps only delete what was queued at their depth or deeper; what was
    // queued between steps (a screen replaced at the top of the loop) goes
    // here, where no step is running, or it would wait for the shutdown.
    if (updateDepth == 0) ProcessSafeDeleteList();
    return updated;
}

// Steps take turns by loopState: StepDone turns into Messages; in Messages the records are pumped
// and one queued message is handled; otherwise stepMode decides. Run lets the pacer update and
// draw, Paused sleeps one frame time, and any other mode runs exactly one update and one draw and
// then becomes Paused.
bool ZestAppBase::Step(bool& updated) {
    using LoopState = LoopPacer::LoopState;
    using StepMode = LoopPacer::StepMode;
    updated = false;
    if (abortUpdate) return false;
    if (pacer.loopState == LoopState::StepDone) pacer.loopState = LoopState::Messages;
    // Widgets queued during this step record the raised depth, so a deletion pass at this depth or
    // an outer one may take them.
    ++updateDepth;
    if (pacer.loopState == LoopState::Messages) {
        ProcessMessages();
        // Only when the queue has been emptied does the loop move on to updating, so a long queue
        // takes several Messages steps.
        if (ProcessDeferredMessage()) pacer.loopState = LoopState::ReadyToUpdate;
    } else if (pacer.stepMode == StepMode::Run) {
        int32_t before = pacer.updateCount;
        StepTimed(true);
        // updated is true only when the pacer's step ran at least one update.
        updated = pacer.updateCount != before;
    } else if (pacer.stepMode == StepMode::Paused) {
        GetClock().SleepMs(pacer.frameTimeMs);
        pacer.loopState = LoopState::StepDone;
    } else {
        pacer.stepMode = StepMode::Paused;
        Update();
        UpdateFraction(1.0f);
        DrawFrame();
    }
    --updateDepth;
    return true;
}

InputWait ZestAppBase::RestUntilInput(int32_t ms) {
    Platform& platform = GetPlatform();
    // Without a window system there is nothing to wait on, and Unavailable is returned at once.
    return platform.windows ? platform.windows->WaitForInput(ms) : InputWait::Unavailable;
}

bool ZestAppBase::StepTimed(bool allowSleep) {
    // The exchange clears the mark as it reads it, so a shutdown asked from another thread runs
    // once, here on the main thread.
    if (deferredShutdown.exchange(false)) Shutdown();
    return pacer.StepTimed(allowSleep, *this);
}

bool ZestAppBase::Update() {
    // While the idle pause holds, neither the widgets nor the music fades advance.
    if (window.idlePaused) return false;
    // The first update after the loader finishes joins it, ends the loading throttle and calls
    // OnLoadingComplete; loadingCompleteHandled keeps this to once.
    if (!loadingCompleteHandled && loadingDone.load(std::memory_order_acquire)) {
        if (loadingThread.joinable()) loadingThread.join();
        loadingCompleteHandled = true;
        pacer.throttleForLoading = false;
        // The screen saver may run again once loading is over, in a window.
        if (GetPlatform().windows) GetPlatform().windows->AllowScreenSaver(window.windowedNow);
        OnLoadingComplete();
    }
    UpdateTick();
    return true;
}

void ZestAppBase::UpdateTick() {
    ++pacer.updateCount;
    // While minimized, the update count and the music fades still advance, but the widgets do not.
    if (!minimized) widgetManager->UpdateFrame();
    if (music) music->UpdateFades();
}

void ZestAppBase::UpdateFraction(float fraction) {
    // Fractions drive the dialog fades, so they flow whenever updates are
    // paced by the display, whether or not presents wait for it.
    if (pacer.vsyncUpdates && !minimized) widgetManager->UpdateFrameFraction(fraction);
}

void ZestAppBase::ProcessSafeDeleteList() {
    std::vector<Widget*> doomed;
    for (auto it = safeDeleteList.begin(); it != safeDeleteList.end();) {
        // An entry queued at depth 2 is deleted by a pass at depth 1 or 2, but not by one at depth
        // 3, which may still be inside code that uses it.
        if (it->first >= updateDepth) {
            doomed.push_back(it->second);
            it = safeDeleteList.erase(it);
        } else {
            ++it;
        }
    }
    // Deleting only after the walk means a destructor that queues more widgets does not change the
    // list under the loop.
    for (Widget* w : doomed) delete w;
}

// The widget is only queued with the current depth; ProcessSafeDeleteList deletes it later.
void ZestAppBase::SafeDeleteWidget(Widget* widget) { safeDeleteList.emplace_back(updateDepth, widget); }

// ---------------------------------------------------------------- drawing

bool ZestAppBase::DrawFrame() {
    Clock& clock = GetClock();
    // While the display waits to be made again, DrawFrame only presents, draws nothing and counts
    // the frame as not drawn.
    if (window.restorePending) {
        PresentFrame();
        pacer.NothingDrawn();
        return false;
    }
    if (overlay.showFps) overlay.UpdateFps(widgetManager->mouseX, widgetManager->mouseY, imageRegistry.displayLock);
    uint32_t now = clock.TimerMs();
    // The idle check runs at most once a second; the unsigned difference stays right when the
    // millisecond timer wraps.
    if (uint32_t(now - window.lastIdleCheckTick) > 1000) {
        window.lastIdleCheckTick = now;
        RunIdleCheck(now);
    }
    if (window.idlePaused) {
        pacer.NothingDrawn();
        return false;
    }
    drawing = true;
    bool drew = DrawScreen();
    drawing = false;
    // Nothing changed: nothing to present either, however long the screen
    // stays; only the frame-rate overlay is shown again once a second.
    const bool fpsDue = overlay.showFps && uint32_t(now - pacer.lastDrawTick) >= 1000;
    if (!drew && !fpsDue && !window.cursorNeedsDraw) {
        pacer.NothingDrawn();
        return false;
    }
    // The signed difference is negative while now is before nextDrawTick, for example now 1000 and
    // next 1010 give -10, and stays right across a wrap of the timer.
    if (int32_t(now - pacer.nextDrawTick.load()) < 0) {
        pacer.NothingDrawn();
        return false;
    }
    ++pacer.drawCount;
    overlay.FrameDrawn();
    pacer.lastDrawIdle = false;
    // Measured from now, so drawTimeMs holds the time of DrawScreen and the overlay bookkeeping.
    pacer.drawTimeMs += int32_t(clock.TimerMs() - now);
    if (overlay.showFps) {
        overlay.DrawFps(screenImage.get());
        presentAll = true;
    }
    // When only the frame-rate overlay or the cursor made this frame, the whole screen is
    // presented.
    if (!drew) presentAll = true;
    pacer.WaitForRefresh(window.windowedNow);
    // Taken after WaitForRefresh, so the wait for the display is not counted in bltTimeMs.
    uint32_t presentStart = clock.TimerMs();
    pacer.lastDrawTick = presentStart;
    PresentFrame();
    pacer.AccumulateTime();
    uint32_t end = clock.TimerMs();
    pacer.bltTimeMs += int32_t(end - presentStart);
    // The next draw is scheduled from this frame's start and end, told whether the loader is still
    // running.
    pacer.ScheduleNextDraw(now, end, loadingStarted && !loadingDone.load(std::memory_order_acquire));
    pacer.updatedSinceDraw = false;
    window.cursorNeedsDraw = false;
    return true;
}

// The area the widget manager drew is joined to presentArea as a bounding box: (0,0,10,10) and
// (5,5,10,10) give (0,0,15,15); an empty drawn area leaves it as it was.
bool ZestAppBase::DrawScreen() {
    bool drew = widgetManager->DrawScreen();
    const Rect& a = widgetManager->drawnArea;
    if (a.IsEmpty()) return drew;
    if (presentArea.IsEmpty()) {
        presentArea = a;
    } else {
        int32_t l = std::min(presentArea.x, a.x), t = std::min(presentArea.y, a.y);
        int32_t r = std::max(presentArea.x + presentArea.width, a.x + a.width);
        int32_t b = std::max(presentArea.y + presentArea.height, a.y + a.height);
        presentArea = Rect(l, t, r - l, b - t);
    }
    return drew;
}

// ---------------------------------------------------------------- messages

void ZestAppBase::ProcessMessages() {
    // A quit signal runs Shutdown and skips this pump.
    if (QuitSignalled()) {
        ClearQuitSignal();
        Shutdown();
        return;
    }
    ShowPostedMessageBoxes();
    Platform& platform = GetPlatform();
    // A second copy's knock is answered within a fifth of a second; asking the
    // socket every step would cost a system call a step on an idle screen.
    if (++activationPollStep % 20 == 0 && instanceGuard.PollActivation()) {
        DebugWrite("Woken by a second copy\r\n");
        if (platform.windows) platform.windows->RaiseAndRestore();
    }
    if (!platform.windows) return;
    // The room of the last step's records, taken for this one (a nested pump,
    // were there one, would start empty) and given back at the end.
    std::vector<MessageRecord> records;
    // The vector's storage is reused from step to step; clear drops any old records but keeps the
    // capacity.
    records.swap(pumped);
    records.clear();
    platform.windows->Pump(records);
    // A timer record every frame step keeps the in-window check and the
    // browser-launch rules going, as the window timer did.
    uint32_t now = GetClock().TickCount();
    // At most one timer record per frame time, none while hidden or before Start; with frameTimeMs
    // 10, one each 10 ms.
    if (running && !hidden && uint32_t(now - lastTimerRecordTick) >= uint32_t(pacer.frameTimeMs)) {
        lastTimerRecordTick = now;
        MessageRecord t;
        t.message = MSG_TIMER;
        t.wParam = 100;
        t.time = now;
        records.push_back(t);
    }
    for (const MessageRecord& m : records) {
        // Records after a shutdown request are dropped.
        if (shutdownRequested) break;
        ReceiveMessage(m);
    }
    records.swap(pumped);
}

void ZestAppBase::ReceiveMessage(const MessageRecord& m) {
    // Activation and pointer position are tracked as records arrive, before any filtering below;
    // focus itself is worked out later in HandleMessage.
    if (m.message == MSG_ACTIVATE) active = m.wParam != 0;
    if (m.message == MSG_MOUSEMOVE || m.message == MSG_BUTTONDOWN || m.message == MSG_BUTTONUP) {
        lastMouseX = m.ptX;
        lastMouseY = m.ptY;
    }
    // -1 marks the pointer as outside for the in-window check on timer records.
    if (m.message == MSG_MOUSELEAVE) lastMouseX = lastMouseY = -1;
    if (m.message == MSG_QUIT) {
        Shutdown();
        return;
    }
    if (m.message == MSG_ACTIVATE_APP) {
        Platform& platform = GetPlatform();
        if (platform.windows) platform.windows->RaiseAndRestore();
        return;
    }
    // While a message box covers the full screen, all other records are dropped.
    if (systemSurfaceShown) return;
    const bool keyDown = m.message == MSG_KEYDOWN, keyUp = m.message == MSG_KEYUP;
    if (keyDown || keyUp) {
        // Ctrl and Alt are tracked here for Alt+Enter, Alt+F4 and OnKeyDownFirst, apart from the
        // widget manager's own key state.
        if (m.wParam == Key::Control) ctrlDown = keyDown;
        if (m.wParam == Key::Alt) altDown = keyDown;
        // OnKeyDownFirst may take a key before it is ever queued.
        if (keyDown && OnKeyDownFirst(int(m.wParam), ctrlDown, altDown)) return;
    }
    // Nothing is queued after a close; timer records do not pile up.
    if (!messageQueue.empty() && messageQueue.back().message == MSG_CLOSE) return;
    if (m.message == MSG_TIMER && !messageQueue.empty() && messageQueue.back().message == MSG_TIMER) return;
    if (keyDown && m.wParam == Key::Enter && altDown) {
        // Alt+Enter switches mode only when both modes have worked; afterwards the key table and
        // the Ctrl and Alt flags start clear, so held keys are forgotten.
        if (!window.windowedImpossible && !window.fullscreenImpossible) {
            SwitchScreenMode(!window.windowed);
            widgetManager->ClearKeyTable();
            ctrlDown = altDown = false;
        }
        return;
    }
    if (keyDown && m.wParam == Key::F4 && altDown) {  // Alt+F4 closes, as the desktop would
        MessageRecord close = m;
        close.message = MSG_CLOSE;
        messageQueue.push_back(close);
        OnCloseRequest();
        return;
    }
    messageQueue.push_back(m);
    // A close is queued and OnCloseRequest told now; Shutdown runs only when HandleMessage reaches
    // the close.
    if (m.message == MSG_CLOSE) OnCloseRequest();
}

bool ZestAppBase::ProcessDeferredMessage() {
    // At most one message is handled per call; the result is true when the queue is empty
    // afterwards, including when it was empty to begin with.
    if (!messageQueue.empty()) {
        MessageRecord m = messageQueue.front();
        messageQueue.pop_front();
        HandleMessage(m);
    }
    return messageQueue.empty();
}

void ZestAppBase::RederiveFocus() {
    // Focus is held only while active and not minimized, and the work below runs only when that
    // changes.
    bool want = active && !minimized;
    if (want == hasFocus) return;
    hasFocus = want;
    Platform& platform = GetPlatform();
    if (want) {
        // Mute and Unmute are called with the automatic flag in pairs, one on each change of
        // focus, so the counts return to where they were.
        if (muteOnLostFocus) Unmute(true);
        widgetManager->GotFocus();
        OnGotFocus();
    } else {
        if (muteOnLostFocus) Mute(true);
        widgetManager->LostFocus();
        OnLostFocus();
        // Capture and held buttons are released on losing focus, so a button held at that moment
        // does not stay pressed.
        if (platform.windows) platform.windows->SetCapture(false);
        widgetManager->ReleaseHeldButtons();
    }
}

void ZestAppBase::HandleMessage(const MessageRecord& m) {
    WidgetManager& wm = *widgetManager;
    Platform& platform = GetPlatform();
    switch (m.message) {
        case MSG_MOVE:
            // Only a move while the window really is windowed and not minimized becomes the
            // remembered spot.
            if (window.windowed && window.windowedNow && !minimized) {
                window.preferredX = m.ptX;
                window.preferredY = m.ptY;
            }
            break;
        case MSG_MINIMIZE:
        case MSG_RESTORE: {
            if (shutdownRequested) break;
            bool mini = m.message == MSG_MINIMIZE;
            if (mini != minimized) {
                minimized = mini;
                if (mini && muteOnLostFocus) Mute(true);
                // A restore mutes or unmutes once here, apart from the focus change below, and
                // marks the whole screen to be drawn again.
                if (!mini) {
                    if (muteOnLostFocus) Unmute(true);
                    wm.MarkAllDirty();
                }
            }
            RederiveFocus();
            break;
        }
        case MSG_ACTIVATE:
            if (hidden || shutdownRequested) break;
            RederiveFocus();
            // Back in full screen, everything is drawn again.
            if (active && !window.windowedNow) wm.MarkAllDirty();
            // Losing activation while a browser launch is pending counts as the browser having
            // started.
            if (browserLaunchPending && !active) OnBrowserLaunched(pendingUrl);
            break;
        case MSG_KEYDOWN: {
            int key = int(m.wParam);
            // Input time is kept in the resolution of the timer records, taken from lastTimerTick.
            lastInputTick = lastTimerTick;
            // Ctrl+Alt+D switches the debug keys, read from the widget manager's key state.
            if (key == Key::D && wm.IsCtrlDown() && wm.IsAltDown()) {
                debugKeysEnabled = !debugKeysEnabled;
                DebugWrite(debugKeysEnabled ? "Debug keys on\r\n" : "Debug keys off\r\n");
            }
            if (debugKeysEnabled && HandleDebugKey(key)) break;
            wm.KeyDown(key);
            break;
        }
        case MSG_KEYUP:
            lastInputTick = lastTimerTick;
            wm.KeyUp(int(m.wParam));
            break;
        case MSG_CHAR:
            lastInputTick = lastTimerTick;
            // Only the low byte of the character is passed on.
            wm.KeyChar(int(m.wParam & 0xFF));
            break;
        case MSG_TIMER: {
            if (hidden || !running) break;
            uint32_t t = GetClock().TickCount();
            // A gap of over 500 ms between timer records starts a new run; browser launch checks
            // wait for 5 s of unbroken timer records.
            if (uint32_t(t - lastTimerTick) > 500) timerRunStartTick = t;
            lastTimerTick = t;
            // From the launch tick, inactive after 8000 ms counts as launched and still active
            // after 12000 ms as failed; active between the two, nothing happens yet.
            if (browserLaunchPending && uint32_t(t - timerRunStartTick) > 5000) {
                if (uint32_t(t - browserLaunchTick) > 8000 && !active)
                    OnBrowserLaunched(pendingUrl);
                else if (uint32_t(t - browserLaunchTick) > 12000 && active)
                    OnBrowserLaunchFailed(pendingUrl);
            }
            // Inside means within the game's width and height; the -1 left by a leave record is
            // outside.
            bool inside = lastMouseX >= 0 && lastMouseY >= 0 && lastMouseX < window.width && lastMouseY < window.height;
            if (inside != mouseInWindow) {
                if (!inside) wm.MouseExit(wm.mouseX, wm.mouseY);
                mouseInWindow = inside;
                RefreshCursor();
            }
            break;
        }
        case MSG_MOUSEMOVE:
        case MSG_BUTTONDOWN:
        case MSG_BUTTONUP: {
            if (hidden) break;
            lastInputTick = lastTimerTick;
            wm.MouseMove(m.ptX, m.ptY);
            if (!mouseInWindow) {
                mouseInWindow = true;
                RefreshCursor();
            }
            int code = int32_t(m.wParam);
            if (m.message == MSG_BUTTONDOWN) {
                if (platform.windows) platform.windows->SetCapture(true);
                wm.MouseDown(m.ptX, m.ptY, code);
            } else if (m.message == MSG_BUTTONUP) {
                // Code 3 maps to bit 4, a negative code to 2, any other to 1; capture is released
                // when no other bit is down, e.g. down 1 and code 1 give 1 & ~1 = 0.
                int bit = code == 3 ? 4 : code < 0 ? 2 : 1;
                if ((wm.actualDownButtons & ~bit) == 0 && platform.windows) platform.windows->SetCapture(false);
                wm.MouseUp(m.ptX, m.ptY, code);
            }
            break;
        }
        case MSG_MOUSEWHEEL: wm.MouseWheel(int32_t(m.wParam)); break;
        case MSG_MOUSELEAVE:
            if (mouseInWindow) {
                mouseInWindow = false;
                wm.MouseExit(wm.mouseX, wm.mouseY);
                RefreshCursor();
            }
            break;
        case MSG_EXPOSE:
            // An expose makes the next present cover the whole screen, and presents at once once
            // the loop runs.
            presentAll = true;
            if (initialized && !hidden && running) PresentFrame();
            break;
        case MSG_CLOSE: Shutdown(); break;
        default: break;
    }
}

void ZestAppBase::ParseCommandLine() {
    // The program path is not part of the text; main() hands over the rest.
    commandLineDone = true;
}

// Unquoted spaces end a parameter and the first = splits name from value; quotes switch quoting
// and are dropped: a=1 "b c"=x gives (a, 1) and (b c, x), a=b=c gives (a, b=c), repeated spaces
// give nothing, and "" alone gives an empty name.
void ZestAppBase::ParseCommandLineText(const std::string& text) {
    std::string name, value;
    bool inValue = false, quoted = false, any = false;
    auto finish = [&] {
        if (any) HandleCommandLineParam(name, value);
        name.clear();
        value.clear();
        inValue = any = false;
    };
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            finish();
        } else if (c == '=' && !inValue) {
            inValue = true;
            any = true;
        } else {
            (inValue ? value : name) += c;
            any = true;
        }
    }
    finish();
}

// ---------------------------------------------------------------- boxes, logs, URLs

void ZestAppBase::ShowSystemSurface() {
    // Only in full screen does a box cover the game; in a window records keep flowing.
    if (!window.windowedNow) systemSurfaceShown = true;
}

void ZestAppBase::AfterMessageBox() {
    if (!window.windowedNow) systemSurfaceShown = false;
    pacer.lastAccTick = 0;
    // Keys and buttons the game still thinks are held are forgotten after a box, and capture is
    // released with the buttons.
    widgetManager->ClearKeyTable();
    ctrlDown = altDown = false;
    if (widgetManager->actualDownButtons || widgetManager->downButtons) {
        widgetManager->ReleaseHeldButtons();
        Platform& platform = GetPlatform();
        if (platform.windows) platform.windows->SetCapture(false);
    }
}

int ZestAppBase::ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    // Boxes belong to the main thread; others hand them over and go on with
    // the default answer rather than wait for the player.
    if (mainThreadId != std::thread::id() && !IsMainThread()) {
        PostMessageBox(text, caption, flags);
        // The caller gets the default answer at once; the box is shown later by
        // ShowPostedMessageBoxes on the main thread.
        return DefaultMessageBoxResult(flags);
    }
    ShowSystemSurface();
    int r = GetPlatform().dialogs->MessageBox(text, caption, flags);
    AfterMessageBox();
    return r;
}

void ZestAppBase::ShowFatalError(const std::string& text) {
    if (mainThreadId != std::thread::id() && !IsMainThread()) {
        // After a shutdown request no fatal box is shown, from any thread.
        if (!shutdownRequested) PostMessageBox(text, "FATAL ERROR", MB_OK | MB_ICONERROR, true);
        return;
    }
    ShowSystemSurface();
    if (!shutdownRequested) GetPlatform().dialogs->MessageBox(text, "FATAL ERROR", MB_OK | MB_ICONERROR);
    AfterMessageBox();
}

void ZestAppBase::LogErrorToFile(const std::string& text) {
    // The first line of a run replaces the old log; later lines append. The
    // whole log is rewritten through the safe write each time (it is short).
    static std::mutex mutex;
    static std::string log;
    std::lock_guard<std::mutex> lock(mutex);
    // Each line holds the text, the local time of day and the tick count.
    log += text + " " + LocalTimeOfDay() + " " + std::to_string(GetClock().TickCount()) + "\n";
    SafeWriteFile(UserFilePath("ScrError.txt"), log.data(), log.size());
}

void ZestAppBase::OnBrowserLaunchFailed(const std::string&) { browserLaunchPending = false; }

void ZestAppBase::OnBrowserLaunched(const std::string&) {
    browserLaunchPending = false;
    // The launch counts as done; with quitAfter the application shuts down.
    if (quitAfterBrowserLaunch) Shutdown();
}

bool ZestAppBase::OpenUrl(const std::string& url, bool quitAfter) {
    // A repeated request for the URL already pending returns true without opening it again.
    if (browserLaunchPending && pendingUrl == url) return true;
    quitAfterBrowserLaunch = quitAfter;
    browserLaunchPending = true;
    pendingUrl = url;
    browserLaunchTick = GetClock().TickCount();
    Platform& platform = GetPlatform();
    // With no shell, or when opening fails, the launch is reported failed and false returned.
    if (!platform.shell || !platform.shell->Open(url)) {
        OnBrowserLaunchFailed(url);
        return false;
    }
    // The desktop's opener returns once the handler has started.
    OnBrowserLaunched(url);
    return true;
}

// The base class knows no version and returns an empty string.
std::string ZestAppBase::GetProductVersion(const std::string&) { return {}; }

std::string ZestAppBase::GetCrashInfo() {
    std::string s = "Product: " + productName + "\r\nVersion: " + productVersion + "\r\n";
    // The unsigned difference stays right when the tick count wraps.
    s += Format("Time Since Start: %u\r\n", unsigned(GetClock().TickCount() - timeLoaded));
    return s;
}

// ---------------------------------------------------------------- dialogs

void ZestAppBase::DialogButtonPress(int dialogId, int buttonId) {
    // Buttons 1000 and 1001 of dialog 5 become ButtonPress(2005) and ButtonPress(3005); other
    // buttons are ignored here.
    if (buttonId == 1000)
        ButtonPress(dialogId + 2000);
    else if (buttonId == 1001)
        ButtonPress(dialogId + 3000);
}

void ZestAppBase::DialogButtonDepress(int dialogId, int buttonId) {
    if (buttonId == 1000)
        ButtonDepress(dialogId + 2000);
    else if (buttonId == 1001)
        ButtonDepress(dialogId + 3000);
}

void ZestAppBase::AddDialog(Dialog* dialog) { AddDialog(dialog->id, dialog); }

bool ZestAppBase::KillDialog(Dialog* dialog) { return KillDialog(dialog->id); }

// ---------------------------------------------------------------- volumes

void ZestAppBase::SetMusicVolume(double v) {
    // The raw value is kept, even out of range, and a clamped one applied; while muted, 0 is
    // applied.
    musicVolume = v;
    ApplyMusicVolume(IsMuted() ? 0.0 : Clamp01(v));
}

void ZestAppBase::SetSfxVolume(double v) {
    sfxVolume = v;
    ApplySfxVolume(IsMuted() ? 0.0 : Clamp01(v));
}

void ZestAppBase::Mute(bool autoMute) {
    // Every Mute is counted, and the volumes are applied again through the setters.
    ++muteCount;
    if (autoMute) ++autoMuteCount;
    SetMusicVolume(musicVolume);
    SetSfxVolume(sfxVolume);
}

void ZestAppBase::Unmute(bool autoMute) {
    // At a count of 0 nothing changes.
    if (muteCount <= 0) return;
    --muteCount;
    if (autoMute) --autoMuteCount;
    SetMusicVolume(musicVolume);
    SetSfxVolume(sfxVolume);
}

void ZestAppBase::ApplyMusicVolume(double v) {
    if (music) music->SetVolume(v);
}

void ZestAppBase::ApplySfxVolume(double v) {
    if (soundManager) soundManager->SetVolume(v);
}

std::unique_ptr<MusicInterface> ZestAppBase::CreateMusicInterface() {
    // With noSound the music interface is made without an engine.
    return Zest::CreateMusicInterface(noSound ? nullptr : audioEngine);
}

void ZestAppBase::PlaySample(int id, int pan) {
    if (!soundManager) return;
    // An id with no instance plays nothing.
    if (SoundInstance* s = soundManager->GetSoundInstance(unsigned(id))) {
        s->SetPan(pan);
        s->Play(false, true);
    }
}

void ZestAppBase::PlaySample(int id) {
    if (!soundManager) return;
    if (SoundInstance* s = soundManager->GetSoundInstance(unsigned(id))) s->Play(false, true);
}

double ZestAppBase::GetMasterVolume() { return soundManager ? soundManager->GetMasterVolume() : 1.0; }

void ZestAppBase::SetMasterVolume(double v) {
    // The value is kept as sfxVolume, so SaveSettings stores it under SfxVolume.
    sfxVolume = v;
    if (soundManager) soundManager->SetMasterVolume(Clamp01(v));
}

double ZestAppBase::GetLoadingProgress() const {
    if (loadingCompleteHandled) return 1.0;
    if (!loadingStarted) return 0.0;
    // Read once into locals; with 30 of 120 done the progress is 0.25, with no total 0.
    int32_t total = loadTotal, done = loadDone;
    if (total == 0) return 0.0;
    return std::min(1.0, double(done) / total);
}

// ---------------------------------------------------------------- settings

void ZestAppBase::LoadSettings() {
    // Set even without a key; SaveSettings then returns at the empty key.
    readFromRegistry = true;
    if (settings.registryKey.empty()) return;
    int32_t n = 0;
    // Stored percentages become fractions: 29 gives 0.29.
    if (settings.RegistryReadInteger("MusicVolume", n)) musicVolume = n * 0.01;
    if (settings.RegistryReadInteger("SfxVolume", n)) sfxVolume = n * 0.01;
    // Muted is stored as 0 or 1, so a load restores a count of at most one player mute.
    if (settings.RegistryReadInteger("Muted", n)) muteCount = n;
    if (settings.RegistryReadInteger("ScreenMode", n)) window.windowed = n == 0;
    if (window.fullscreenOnFirstLaunch) {
        int32_t before = 0;
        // On a first run, fullscreenOnFirstLaunch overrides any stored screen mode.
        if (!settings.RegistryReadInteger("LaunchedBefore", before) || before == 0) window.windowed = false;
    }
    if (settings.RegistryReadInteger("PreferredX", n)) window.preferredX = n;
    if (settings.RegistryReadInteger("PreferredY", n)) window.preferredY = n;
    int32_t w = 0, h = 0;
    // The remembered size is taken only when both width and height are stored.
    if (settings.RegistryReadInteger("WindowWidth", w) && settings.RegistryReadInteger("WindowHeight", h)) {
        window.windowClientWidth = w;
        window.windowClientHeight = h;
    }
    if (settings.RegistryReadInteger("CustomCursors", n)) {
        window.customCursors = n != 0;
        RefreshCursor();
    }
    if (settings.RegistryReadInteger("WaitForVSync", n)) pacer.waitForVSync = n != 0;
    // InProgress still 1 from the last run means it did not end through SaveSettings.
    if (settings.RegistryReadInteger("InProgress", n)) lastShutdownGraceful = n == 0;
    settings.BeginBatch();
    // Marks this run as running until SaveSettings writes 0.
    settings.RegistryWriteInteger("InProgress", 1);
    settings.RegistryWriteInteger("LaunchedBefore", 1);
    settings.EndBatch();
}

void ZestAppBase::SaveSettings() {
    if (settings.registryKey.empty()) return;
    settings.BeginBatch();
    settings.RegistryWriteInteger("MusicVolume", VolumeToStored(musicVolume));
    settings.RegistryWriteInteger("SfxVolume", VolumeToStored(sfxVolume));
    // Only the player's own mutes are stored: counts 2 and 1 store 1, counts 1 and 1 store 0.
    settings.RegistryWriteInteger("Muted", muteCount - autoMuteCount > 0 ? 1 : 0);
    settings.RegistryWriteInteger("ScreenMode", window.windowed ? 0 : 1);
    settings.RegistryWriteInteger("PreferredX", window.preferredX);
    settings.RegistryWriteInteger("PreferredY", window.preferredY);
    // The current windowed size is taken before writing; a zero size writes no keys.
    window.RememberWindowSize();
    if (window.windowClientWidth > 0 && window.windowClientHeight > 0) {
        settings.RegistryWriteInteger("WindowWidth", window.windowClientWidth);
        settings.RegistryWriteInteger("WindowHeight", window.windowClientHeight);
    }
    settings.RegistryWriteInteger("CustomCursors", window.customCursors ? 1 : 0);
    settings.RegistryWriteInteger("InProgress", 0);
    settings.RegistryWriteInteger("WaitForVSync", pacer.waitForVSync ? 1 : 0);
    settings.EndBatch();
}

}  // namespace Zest
