/*
 * Reaches beneath SDL to a window's X11 connection for two jobs: stretching the window over its
 * display when no window manager runs, and reading the server's screen-saver state and time since
 * last input. Both functions first ask SDL for the window-manager info and return false unless the
 * window is really on X11. When X11 support (or, for the idle query, the XScreenSaver extension)
 * is not built in, each compiles down to a plain false.
 */
#include "framework/platform/sdl/SdlX11.h"
#include <SDL_syswm.h>
#if ZEST_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif
#if ZEST_HAVE_X11 && ZEST_HAVE_XSS
#include <X11/extensions/scrnsaver.h>
#endif

namespace Zest {

bool FillDisplayWithoutWindowManager(SDL_Window* window) {
#if ZEST_HAVE_X11 && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo requires the caller's SDL version to be filled in first, or the call
    // fails.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    // A running manager announces itself on the root window.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        int ok = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &items, &after, &data);
        if (data) XFree(data);
        // The data is freed before deciding so neither path leaks; one window-typed item means a
        // manager is present and will do full screen itself.
        if (ok == Success && items > 0) return false;
    }
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return false;
    // Uses the display's own position, so a window on a second monitor at x=1920 lands there
    // rather than at the origin.
    XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, unsigned(bounds.w), unsigned(bounds.h));
    // Sends the request now rather than leaving it buffered until SDL next talks to the server.
    XFlush(display);
    return true;
#else
    (void)window;
    return false;
#endif
}

bool QueryX11Idle(SDL_Window* window, IdleInfo& out) {
#if ZEST_HAVE_X11 && ZEST_HAVE_XSS && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    Display* display = wm.info.x11.display;
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) return false;
    XScreenSaverInfo* saver = XScreenSaverAllocInfo();
    if (!saver) return false;
    const bool ok = XScreenSaverQueryInfo(display, DefaultRootWindow(display), saver) != 0;
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    // The saver time-out in seconds is the server's setting; zero means the saver is off, which is
    // why enabled also needs timeout > 0.
    XGetScreenSaver(display, &timeout, &interval, &preferBlanking, &allowExposures);
    if (ok) {
        out.known = true;
        out.screenSaverTimeoutS = timeout;
        out.screenSaverEnabled = timeout > 0 && saver->state != ScreenSaverDisabled;
        out.screenSaverRunning = saver->state == ScreenSaverOn;
        out.hasLastInput = true;
        out.idleMs = uint32_t(saver->idle);
    }
    // Freed whether or not the query succeeded; out is written only on success.
    XFree(saver);
    return ok;
#else
    (void)window;
    (void)out;
    return false;
#endif
}

}  // namespace Zest
