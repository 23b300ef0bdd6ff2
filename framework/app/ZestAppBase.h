#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "framework/app/AppSettings.h"
#include "framework/app/DebugOverlay.h"
#include "framework/app/LoopPacer.h"
#include "framework/app/MessageQueue.h"
#include "framework/app/WindowController.h"
#include "framework/core/FatalErrorHandler.h"
#include "framework/core/Rand.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/Rect.h"
#include "framework/platform/InstanceGuard.h"
#include "framework/platform/Messages.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogRegistry.h"
#include "framework/widgets/WidgetHost.h"

namespace Zest {

class Dialog;
class Image;
class MemoryImage;
class Widget;
class WidgetManager;
class ResourceManager;
class SoundManager;
class MusicInterface;
class AudioEngine;
class FontWidgetText;

// The framework's application object. Exactly one exists per process; the
// game derives from it and overrides its hooks. It is a front over parts
// that own their state:
//   settings (AppSettings)        the settings key and typed values
//   imageRegistry (ImageRegistry) every image with pixels, the display lock
//   dialogRegistry                the open dialogs
//   pacer (LoopPacer)             the loop's timing and statistics
//   window (WindowController)     size, mode, placement, cursor, idle, 3D
//   overlay (DebugOverlay)        the debug keys' frame rate and profiler
// and it ties them together: the lifecycle and the loop, messages and
// focus, drawing (ZestAppBase.cpp); making the window and the display
// (ZestAppWindow.cpp); the debug keys (DebugKeys.cpp). The framework below
// reaches it only through the interfaces it implements: the widgets' host,
// the images' registry, fatal errors and the pacer's client.
class ZestAppBase : public ButtonListener,
                    public DialogListener,
                    public WidgetHost,
                    public FatalErrorHandler,
                    public LoopPacer::Client {
public:
    ZestAppBase();
    ~ZestAppBase() override;
    ZestAppBase(const ZestAppBase&) = delete;
    ZestAppBase& operator=(const ZestAppBase&) = delete;

    // --- state (declaration order follows the framework's data model) ---
    uint32_t randSeed = 0;
    std::string companyName;
    std::string productName = "Product";
    std::string title = "ZestApp";
    // The settings key and the typed values under it.
    AppSettings settings{productName};
    double musicVolume = 0.85, sfxVolume = 0.85;
    bool noSound = false;
    bool commandLineDone = false;
    InstanceGuard instanceGuard;
    unsigned activationPollStep = 0;
    bool singleInstance = true;
    // Every image with pixels, and the display lock (declared before the
    // images the application owns, so it outlives them).
    ImageRegistry imageRegistry;
    std::unique_ptr<WidgetManager> widgetManager;
    DialogRegistry dialogRegistry;
    // The loop's timing and statistics.
    LoopPacer pacer;
    // The window: size, mode, placement, cursor, idle pause and 3D.
    WindowController window;
    std::thread::id mainThreadId;
    bool hidden = false;
    std::atomic<bool> shutdownRequested{false};
    bool abortUpdate = false;
    bool initialized = false;
    uint32_t timeLoaded = 0;
    MessageQueue messageQueue;
    bool systemSurfaceShown = false;
    bool alphaDisabled = false;
    std::unique_ptr<MusicInterface> music;
    bool readFromRegistry = false;
    std::string productVersion;
    bool browserLaunchPending = false, quitAfterBrowserLaunch = false;
    std::string pendingUrl;
    uint32_t browserLaunchTick = 0;
    uint32_t lastTimerTick = 0, timerRunStartTick = 0;
    int32_t muteCount = 0, autoMuteCount = 0;
    bool muteOnLostFocus = true;
    bool drawing = false;
    uint32_t lastModeChangeTick = 0;
    uint32_t lastInputTick = 0;
    int32_t updateDepth = 0;
    std::unique_ptr<SoundManager> soundManager;
    // The mixer both of them play through (none when the game runs silent).
    std::shared_ptr<AudioEngine> audioEngine;
    std::list<std::pair<int, Widget*>> safeDeleteList;
    bool mouseInWindow = false;
    bool running = false;
    bool active = true;
    bool minimized = false;
    bool hasFocus = true;
    bool autoStartLoadingThread = true;
    std::atomic<bool> loadingStarted{false};
    std::atomic<bool> loadingDone{false};
    bool loadingCompleteHandled = false;
    std::atomic<bool> deferredShutdown{false};
    bool lastShutdownGraceful = true;
    std::atomic<int32_t> loadTotal{0}, loadDone{0};
    bool debugKeysEnabled = false;
    bool ctrlDown = false, altDown = false;
    ResourceManager* resourceManager = nullptr;  // owned once the resource manager exists

    // The window side (ZestAppWindow.cpp): cursor, idle check and 3D switches
    // that redraw or make the display again.
    void SetCursorKind(int kind) override;
    void SetCursorImage(int kind, Image* image);
    void RunIdleCheck(uint32_t now);
    void Set3D(bool enable, bool reinitialise);

    // Debug keys: the frame-rate overlay and the profiler; screenshots and dumps.
    DebugOverlay overlay;
    // Writes the screen image to "_screenshots/<id>.png" in the user
    // directory; returns the path without extension ("" on failure).
    std::string SaveScreenshot();
    // Writes the image and resource lists into "_dump" in the user directory.
    bool WriteProgramDump();
    // Reloads tuning values (none are tunable at run time yet).
    virtual bool ReloadTuning() { return false; }

    // The screen image the widget tree draws into and the display presents.
    std::unique_ptr<MemoryImage> screenImage;

    // --- virtual operations ---
    virtual bool StepTimed(bool allowSleep);
    virtual void UpdateTick();
    bool Update() override;
    void UpdateFraction(float fraction) override;
    virtual void CreateMainWindow();
    virtual void RefreshCursor();
    virtual void RestoreImageSurfaces() {}
    virtual void ReleaseImageSurfaces() {}
    virtual void ReleaseImageSurfacesLocked();
    virtual void OnLoadingComplete() {}
    virtual void WriteTesterReport(const std::string& /*fileName*/) {}
    virtual void OnInitComplete() {}
    virtual void OnShutdown() {}
    virtual void OnLoopEnded() {}
    virtual void LoadingThreadBody() {}
    virtual void SaveSettings();
    virtual void LoadSettings();
    virtual void OnBeforeWindow() {}
    virtual void ShowSystemSurface();
    virtual void AfterMessageBox();
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags);
    void ShowFatalError(const std::string& text) override;
    virtual void LogErrorToFile(const std::string& text);
    void SafeDeleteWidget(Widget* widget) override;
    virtual void OnBrowserLaunchFailed(const std::string& url);
    virtual void OnBrowserLaunched(const std::string& url);
    virtual bool OpenUrl(const std::string& url, bool quitAfter);
    virtual std::string GetProductVersion(const std::string& exePath);
    virtual std::string GetCrashInfo();
    virtual void Shutdown();
    virtual void ParseCommandLine();
    virtual void ParseCommandLineText(const std::string& text);
    virtual void HandleCommandLineParam(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual void Start();
    virtual void Init();
    virtual void OnBeforeDisplayInit() {}
    virtual bool ChangeDirHook(const std::string& /*dir*/) { return false; }
    virtual void OnBeforeInit() {}
    void OnModalDialogOpened() override {}
    void OnModalDialogClosed() override {}
    virtual void OnGotFocus() {}
    virtual void OnLostFocus() {}
    virtual bool HandleDebugKey(int key);
    virtual bool OnKeyDownFirst(int /*key*/, bool /*ctrl*/, bool /*alt*/) { return false; }
    virtual void OnCloseRequest() {}
    virtual void On3DTested() {}
    bool DrawFrame() override;
    virtual void PresentFrame();
    virtual void MainLoop();
    bool Step(bool& updated) override;
    virtual bool UpdateApp();

    // Dialog listener: button 1000 of dialog d presses id d + 2000, 1001 d + 3000.
    void DialogButtonPress(int dialogId, int buttonId) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;

    // Volumes and mute.
    double GetMusicVolume() const { return musicVolume; }
    double GetSfxVolume() const { return sfxVolume; }
    bool IsMuted() const { return muteCount > 0; }
    void SetMusicVolume(double v);
    void SetSfxVolume(double v);
    void Mute(bool autoMute);
    void Unmute(bool autoMute);
    double GetLoadingProgress() const;
    // Where the volumes end up; the audio services override these. The value
    // given is already 0 while muted and clamped to 0..1.
    virtual void ApplyMusicVolume(double v);
    virtual void ApplySfxVolume(double v);
    virtual std::unique_ptr<MusicInterface> CreateMusicInterface();
    void PlaySample(int id, int pan);
    void PlaySample(int id);
    double GetMasterVolume();
    void SetMasterVolume(double v);

    // The open dialogs, kept by dialogRegistry; the game may hook adding and
    // killing.
    Dialog* GetDialog(int id) override { return dialogRegistry.GetDialog(id); }
    void AddDialog(Dialog* dialog);
    virtual void AddDialog(int id, Dialog* dialog) { dialogRegistry.AddDialog(id, dialog); }
    bool KillDialog(Dialog* dialog);
    bool KillDialog(int id) override { return dialogRegistry.KillDialog(id); }
    DialogListener* GetDialogListener() override { return this; }

    // The framework random generator.
    uint32_t NextRand() { return rng.Next(); }
    uint32_t NextRand(uint32_t range) { return rng.Next(range); }
    Rand& GetRand() { return rng; }
    // When set (--seed), Init seeds both generators with this instead of the tick count.
    bool fixedSeed = false;
    uint32_t fixedSeedValue = 0;
    // Ends the process at once: saves what must not be lost, then exits.
    [[noreturn]] virtual void FatalExit(int code);
    // Hook for FatalExit: writes the player's files, high scores, counter.
    virtual void SaveForFatalExit() {}
    // Test aid: when set, FatalExit throws FatalExitException instead of exiting.
    bool throwOnFatalExit = false;

    void ProcessSafeDeleteList() override;
    bool IsWindowedNow() const override { return window.windowedNow; }
    bool IsLoadingComplete() const override { return loadingCompleteHandled; }
    InputWait RestUntilInput(int32_t ms) override;
    void ProcessMessages();
    // What the window system handed over in this step (kept for its room).
    std::vector<MessageRecord> pumped;
    // The window side's first look at a system record: modifier flags,
    // Alt+Enter, close; the rest is queued for ProcessDeferredMessage.
    void ReceiveMessage(const MessageRecord& m);
    bool ProcessDeferredMessage();
    virtual void HandleMessage(const MessageRecord& m);
    void RederiveFocus();
    void SwitchScreenMode(bool wantWindowed, bool want3D, bool force);
    // A mode switch keeps the current acceleration.
    void SwitchScreenMode(bool wantWindowed) { SwitchScreenMode(wantWindowed, window.Is3D(), false); }
    void RecreateScreen() { SwitchScreenMode(window.windowed, window.Is3D(), true); }
    // The last mouse position the window reported, for the timer's in-window check.
    int32_t lastMouseX = -1, lastMouseY = -1;
    uint32_t lastTimerRecordTick = 0;
    void StartLoadingThread();
    // Boxes asked for off the main thread wait here for the next pump.
    void PostMessageBox(const std::string& text, const std::string& caption, uint32_t flags, bool fatal = false);
    void ShowPostedMessageBoxes();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThreadId; }

    // What the next present must show: the screen area drawn since the last
    // one, or everything (a new display, an exposed window, the FPS overlay).
    Rect presentArea;
    bool presentAll = true;

protected:
    virtual bool PresentScreen();
    // Draws the widget tree into the screen image; true when anything was drawn.
    virtual bool DrawScreen();

    Rand rng;
    std::thread loadingThread;
    std::unique_ptr<FontWidgetText> widgetText;
    struct PostedBox {
        std::string text, caption;
        uint32_t flags;
        bool fatal;
    };
    std::mutex postedBoxesMutex;
    std::vector<PostedBox> postedBoxes;
};

struct FatalExitException {
    int code;
};

}  // namespace Zest
