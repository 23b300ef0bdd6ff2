// The application's window side: making the window and the display (again,
// after a mode switch or a lost device), presenting, the cursor and 3D
// switches, the idle check, and message boxes asked for by other threads.
// The window's own state and rules are the WindowController's.
#include <algorithm>
#include "framework/app/CrashHandler.h"
#include "framework/app/StartupTiming.h"
#include "framework/app/ZestAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Platform.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

// ---------------------------------------------------------------- window and display

void ZestAppBase::CreateMainWindow() {
    Platform& platform = GetPlatform();
    // Nothing is made without both a window system and a display.
    if (!platform.windows || !platform.display) return;
    // One window serves both modes: switching restyles it rather than making
    // a new one, so focus and the window's identity survive Alt+Enter.
    if (platform.windows->HasMainWindow()) widgetManager->SetScreenImage(nullptr);
    WindowDesc desc;
    desc.title = title;
    desc.width = window.width;
    desc.height = window.height;
    desc.windowed = window.windowed;
    // The minimum size is half the configured one: 800x600 allows no smaller than 400x300.
    desc.minWidth = window.width / 2;
    desc.minHeight = window.height / 2;
    if (window.windowed) {
        // In windowed mode the client size is fitted to the work area, and the frame's outer size
        // positions the window, near preferredX/preferredY where possible.
        WindowRect work = platform.windows->WorkArea();
        window.WindowClientSize(work, desc.width, desc.height);
        WindowRect frame = platform.windows->FrameSize(desc.width, desc.height);
        WindowController::PlaceWindow(work, frame.width, frame.height, window.preferredX, window.preferredY, desc.x,
                                      desc.y);
    }
    platform.windows->CreateMainWindow(desc);
    // windowedNow is the mode actually made; windowed is the wanted mode, which the fallbacks
    // below may flip.
    window.windowedNow = window.windowed;
    SetCrashAppWindowed(window.windowed);
    // The 3D choice is made once, on the first creation; later calls from mode switches and
    // fallbacks skip it.
    if (!window.displayCreated) {
        window.displayCreated = true;
        int32_t is3D = 0;
        // A stored Is3D value cancels auto-enabling, but then forces a test instead; a nonzero
        // value also asks for a test. The display starts in the stored mode.
        if (settings.RegistryReadInteger("Is3D", is3D)) {
            if (window.autoEnable3D) {
                window.autoEnable3D = false;
                window.test3D = true;
            }
            if (is3D) window.test3D = true;
            platform.display->Set3D(is3D != 0);
        }
        if (window.test3D || window.autoEnable3D) {
            window.RunThreeDTest(settings);
            StartupStage("probed");
            On3DTested();
        }
    }
    OnBeforeDisplayInit();
    ReleaseImageSurfaces();
    int r = platform.display->Init(window.windowedNow, window.width, window.height);
    pacer.refreshRate = platform.display->RefreshRate();
    pacer.presentsWait = platform.display->PresentsWaitForRefresh();
    // A test that asks for a retest erases the stored choice, so the next start decides afresh.
    if (window.threeDTest.retest) {
        window.threeDTest.retest = false;
        settings.RegistryEraseValue("Is3D");
    }
    // Windowed at an unusable colour depth retries full screen. If full screen already failed, the
    // process ends, so the two fallbacks cannot alternate forever.
    if (window.windowed && r == RESULT_INVALID_COLORDEPTH) {
        if (window.fullscreenImpossible) {
            ShowFatalError("Please set your desktop color depth to 16 bit.");
            FatalExit(1);
        }
        window.windowedImpossible = true;
        window.windowed = false;
        CreateMainWindow();
        return;
    }
    // A failed full-screen attempt is recorded and retried windowed; a later colour-depth failure
    // there then hits the fatal branch above.
    if (!window.windowed && (r == RESULT_EXCLUSIVE_FAIL || r == RESULT_DISPCHANGE_FAIL)) {
        window.fullscreenImpossible = true;
        window.windowed = true;
        CreateMainWindow();
        return;
    }
    // Any failure while 3D is on drops to 2D. Set3D runs Init again and attaches the screen image
    // itself, so this call ends here.
    if (r == RESULT_3D_FAIL || (r != RESULT_OK && platform.display->Is3D())) {
        Set3D(false, true);
        return;
    }
    if (r != RESULT_OK) {
        ShowFatalError(std::string("Failed to initialize DirectDraw: ") + DisplayResultName(r) + " " +
                       platform.display->ErrorText());
        FatalExit(1);
    }
    // A window made again while minimized undoes the automatic mute and takes its focus from
    // active.
    if (minimized) {
        if (muteOnLostFocus) Unmute(true);
        minimized = false;
        hasFocus = active;
    }
    RestoreImageSurfaces();
    // The screen image is made again only when missing or resized, under the display lock that
    // PresentScreen holds while reading its pixels.
    if (!screenImage || screenImage->width != window.width || screenImage->height != window.height) {
        std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
        screenImage = std::make_unique<MemoryImage>();
        screenImage->Create(window.width, window.height);
    }
    widgetManager->SetScreenImage(screenImage.get());
    widgetManager->MarkAllDirty();
    presentAll = true;
    // No screen saver over a full-screen game, nor while it loads.
    platform.windows->AllowScreenSaver(loadingCompleteHandled && window.windowedNow);
}

void ZestAppBase::SwitchScreenMode(bool wantWindowed, bool want3D, bool force) {
    // Once windowed mode has failed, every switch goes to full screen.
    if (window.windowedImpossible) wantWindowed = false;
    // With the mode unchanged and no force, only the acceleration can differ, and Set3D
    // reinitialises the display for that.
    if (wantWindowed == window.windowed && !force) {
        Set3D(want3D, true);
        return;
    }
    // The 3D flag is set without reinitialising, because CreateMainWindow runs Init anyway.
    Set3D(want3D, false);
    // The size the player gave the window is kept for the way back.
    window.RememberWindowSize();
    window.windowed = wantWindowed;
    CreateMainWindow();
    Platform& platform = GetPlatform();
    // The window stays hidden while a browser launch is pending.
    if (platform.windows) platform.windows->Show(!browserLaunchPending);
    lastModeChangeTick = GetClock().TimerMs();
}

void ZestAppBase::ReleaseImageSurfacesLocked() {
    std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
    ReleaseImageSurfaces();
}

bool ZestAppBase::PresentScreen() {
    Platform& platform = GetPlatform();
    // With no display there is nothing to fail, so the present counts as done.
    if (!platform.display) return true;
    std::lock_guard<std::recursive_mutex> lock(imageRegistry.displayLock);
    uint32_t* bits = screenImage ? screenImage->GetBits() : nullptr;
    if (!bits) return platform.display->Present(nullptr, 0, 0, 0);
    const int w = screenImage->width, h = screenImage->height;
    // The dirty area is clipped to the screen. For 800x600, an area at (700,500) of 200x200
    // becomes 100x100, so only that part is sent.
    const Rect area = presentArea.Intersection(Rect(0, 0, w, h));
    bool ok = presentAll || (area.width == w && area.height == h)
                  ? platform.display->Present(bits, w, h, w)
                  : platform.display->PresentArea(bits, w, h, w, {area.x, area.y, area.width, area.height});
    // The area is cleared only on success; after a failure it stays, so the retry still shows it.
    if (ok) {
        presentAll = false;
        presentArea = Rect();
        StartupFramePresented();
    }
    return ok;
}

void ZestAppBase::PresentFrame() {
    // Nothing is presented mid-draw, during shutdown or while idle-paused.
    if (drawing || shutdownRequested || window.idlePaused) return;
    if (PresentScreen()) {
        window.restorePending = false;
        window.restoreAttemptTick = 0;
        return;
    }
    // A failure in 3D is logged once per run of failures; restorePending is still false only on
    // the first one.
    if (!window.restorePending && window.Is3D() && GetPlatform().display)
        settings.RegistryWriteString("Test3D\\RuntimeError",
                                     std::string(window.windowedNow ? "Redraw Windowed" : "Redraw FullScreen Blt") +
                                         ": " + GetPlatform().display->ErrorText());
    window.restorePending = true;
    uint32_t now = GetClock().TimerMs();
    // Never while minimized. When active, the display is retried every frame. When inactive, only
    // windowed and more than 1000 ms after the last try. The unsigned difference stays right
    // across a timer wrap.
    if (minimized || !(active || (window.windowedNow && uint32_t(now - window.restoreAttemptTick) > 1000))) return;
    window.restoreAttemptTick = now;
    Platform& platform = GetPlatform();
    if (!platform.display) return;
    // The widget tree lets go of the screen image before the display is made again.
    widgetManager->SetScreenImage(nullptr);
    OnBeforeDisplayInit();
    ReleaseImageSurfaces();
    int r = platform.display->Init(window.windowedNow, window.width, window.height);
    pacer.refreshRate = platform.display->RefreshRate();
    pacer.presentsWait = platform.display->PresentsWaitForRefresh();
    if (window.windowed && r == RESULT_INVALID_COLORDEPTH) {
        // A colour-depth failure changes no mode here; it only marks windowed as impossible, and
        // only while active.
        if (active) window.windowedImpossible = true;
    } else if (r == RESULT_OK) {
        RestoreImageSurfaces();
        widgetManager->SetScreenImage(screenImage.get());
        widgetManager->MarkAllDirty();
        presentAll = true;
        lastModeChangeTick = now;
    } else if (r == RESULT_3D_FAIL && window.Is3D()) {
        // The card cannot be had back: go on in 2D rather than retry every
        // frame behind a frozen picture.
        Set3D(false, true);
        lastModeChangeTick = now;
        presentAll = true;
        if (PresentScreen()) {
            window.restorePending = false;
            window.restoreAttemptTick = 0;
        }
    }
}

// ---------------------------------------------------------------- cursor, idle pause, 3D

void ZestAppBase::SetCursorKind(int kind) {
    window.cursorKind = kind;
    RefreshCursor();
}

void ZestAppBase::SetCursorImage(int kind, Image* image) {
    // Kinds outside 0..NumCursorKinds-1 are ignored.
    if (kind < 0 || kind >= WindowController::NumCursorKinds) return;
    window.cursorImages[kind] = image;
    RefreshCursor();
}

// The cursor counts as shown only while the window isn't hidden and the mouse is inside it.
void ZestAppBase::RefreshCursor() { window.RefreshCursor(!hidden && mouseInWindow); }

void ZestAppBase::RunIdleCheck(uint32_t now) {
    // A change in the idle pause, reported by the controller, redraws everything.
    if (window.RunIdleCheck(now, lastInputTick)) widgetManager->MarkAllDirty();
}

void ZestAppBase::Set3D(bool enable, bool reinitialise) {
    // Nothing happens unless SetDisplay3D returns true and a reinitialise is asked for.
    if (!window.SetDisplay3D(enable) || !reinitialise) return;
    Platform& platform = GetPlatform();
    OnBeforeDisplayInit();
    ReleaseImageSurfacesLocked();
    int r = platform.display->Init(window.windowedNow, window.width, window.height);
    pacer.refreshRate = platform.display->RefreshRate();
    pacer.presentsWait = platform.display->PresentsWaitForRefresh();
    // A failure while enabling retries in 2D, which ends the recursion; a failure in 2D ends the
    // process.
    if (r != RESULT_OK) {
        if (enable) {
            Set3D(false, true);
            return;
        }
        ShowFatalError(std::string("Failed to initialize DirectDraw: ") + DisplayResultName(r) + " " +
                       platform.display->ErrorText());
        FatalExit(1);
    }
    RestoreImageSurfaces();
    widgetManager->SetScreenImage(screenImage.get());
    widgetManager->MarkAllDirty();
    presentAll = true;
}

// ---------------------------------------------------------------- boxes from other threads

void ZestAppBase::PostMessageBox(const std::string& text, const std::string& caption, uint32_t flags, bool fatal) {
    // Any thread may post; the mutex guards only the list.
    std::lock_guard<std::mutex> lock(postedBoxesMutex);
    postedBoxes.push_back({text, caption, flags, fatal});
}

void ZestAppBase::ShowPostedMessageBoxes() {
    std::vector<PostedBox> boxes;
    {
        std::lock_guard<std::mutex> lock(postedBoxesMutex);
        // The list is swapped out so boxes are shown without holding the mutex; a box posted
        // meanwhile waits for the next call.
        boxes.swap(postedBoxes);
    }
    for (const PostedBox& b : boxes) {
        // Fatal boxes go through ShowFatalError and ignore caption and flags.
        if (b.fatal)
            ShowFatalError(b.text);
        else
            ShowMessageBox(b.text, b.caption, b.flags);
    }
}

}  // namespace Zest
