#pragma once
#include "framework/platform/Keys.h"

namespace Zest {

// The keys that close a dialog whose one way out is Done: Enter, Escape, D
// (Done) and Y (yes), the same on every such dialog.
constexpr bool IsCloseKey(int key) { return key == Key::Enter || key == Key::Escape || key == Key::D || key == Key::Y; }

}  // namespace Zest
