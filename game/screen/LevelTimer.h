#pragma once
#include <cstdint>
#include <functional>

namespace Zest {

// Counts a level's whole seconds down by the wall clock, carrying the
// leftover milliseconds; never below 0.
class LevelTimer {
public:
    LevelTimer();
    // The clock in milliseconds; the platform's process clock by default.
    explicit LevelTimer(std::function<uint32_t()> clock);

    void Set(int seconds);
    void Reset();
    void Start();
    void Stop() { stopped = true; }
    // True when whole seconds were counted.
    bool Tick();

    int totalSeconds = 0;
    int secondsLeft = 0;
    bool stopped = true;
    uint32_t lastClock = 0;

private:
    uint32_t Now() const;
    std::function<uint32_t()> clock;
};

}  // namespace Zest
