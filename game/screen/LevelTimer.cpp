/*
 * Counts whole seconds down from a millisecond clock, either the one given or else the platform's
 * process clock. Set, Reset and Start each restart the measuring from now.
 */
#include "game/screen/LevelTimer.h"
#include "framework/platform/Platform.h"

namespace Zest {

LevelTimer::LevelTimer() = default;

LevelTimer::LevelTimer(std::function<uint32_t()> c) : clock(std::move(c)) {}

uint32_t LevelTimer::Now() const { return clock ? clock() : GetClock().ProcessClockMs(); }

void LevelTimer::Set(int seconds) {
    totalSeconds = secondsLeft = seconds;
    lastClock = Now();
}

void LevelTimer::Reset() {
    secondsLeft = totalSeconds;
    lastClock = Now();
}

void LevelTimer::Start() {
    stopped = false;
    lastClock = Now();
}

bool LevelTimer::Tick() {
    if (stopped) return false;
    // Unsigned difference: the millisecond clock may wrap.
    const int elapsed = int(int32_t(Now() - lastClock) / 1000);
    if (elapsed <= 0) return false;
    secondsLeft -= elapsed;
    // Advances lastClock by whole seconds only, so 2500 ms counts 2 seconds and carries the
    // remaining 500 ms to the next tick.
    lastClock += uint32_t(elapsed) * 1000;
    if (secondsLeft < 0) secondsLeft = 0;
    if (secondsLeft == 0) stopped = true;
    return true;
}

}  // namespace Zest
