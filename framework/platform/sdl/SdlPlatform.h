#pragma once
#include <memory>
#include "framework/platform/Platform.h"

namespace Zest {

// The desktop back-end: SDL2 for what the desktop provides, POSIX for the rest.
std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace Zest
