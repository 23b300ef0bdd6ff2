/*
 * Default host clock: the platform clock's process milliseconds.
 */
#include "game/board/HiveBoardHost.h"
#include "framework/platform/Platform.h"

namespace Zest {

uint32_t HiveBoardHost::NowMs() const { return GetClock().ProcessClockMs(); }

}  // namespace Zest
