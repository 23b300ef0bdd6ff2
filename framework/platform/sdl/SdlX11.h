#pragma once
#include <SDL.h>
#include "framework/platform/WindowSystem.h"

namespace Zest {

// Full screen is carried out by the window manager; on an X server without
// one (a bare server, Xvfb) nobody would, and the window would keep its size
// while SDL believes it covers the display. Fills the display directly when
// the window is on X11 and no window manager runs. True when it did.
bool FillDisplayWithoutWindowManager(SDL_Window* window);

// The X server's screen saver (its time-out, whether it is on or running)
// and the time since the last input anywhere on the display, through the
// XScreenSaver extension. False (out untouched) when the window is not on
// X11 or the server lacks the extension.
bool QueryX11Idle(SDL_Window* window, IdleInfo& out);

}  // namespace Zest
