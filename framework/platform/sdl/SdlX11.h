#pragma once
#include <SDL.h>

namespace Zest {

// Full screen is carried out by the window manager; on an X server without
// one (a bare server, Xvfb) nobody would, and the window would keep its size
// while SDL believes it covers the display. Fills the display directly when
// the window is on X11 and no window manager runs. True when it did.
bool FillDisplayWithoutWindowManager(SDL_Window* window);

}  // namespace Zest
