#pragma once
#include "framework/graphics/Color.h"

namespace Zest {

// The brown of titles and messages drawn as text on the game's dialogs: our
// pop-ups are light, so light or yellow text would vanish into them.
inline Color DialogInk(int alpha) { return Color(74, 46, 18, alpha); }

}  // namespace Zest
