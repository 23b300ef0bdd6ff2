#pragma once
#include <cstdint>
#include <string>

namespace Zest {

// Time as the game sees it. The tick count is a 32-bit millisecond counter
// that wraps (callers subtract unsigned); the process clock counts wall-clock
// milliseconds since start, never processor time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t TickCount() = 0;
    // The loop's millisecond timer; the same source as the tick count.
    virtual uint32_t TimerMs() { return TickCount(); }
    virtual uint32_t ProcessClockMs() = 0;
    virtual uint64_t PerfCounter() = 0;
    virtual uint64_t PerfFrequency() = 0;
    virtual void SleepMs(int ms) = 0;
};

// The local time of day, "HH:MM:SS", for log lines (the wall clock, which
// the game's own clock deliberately is not).
std::string LocalTimeOfDay();

// CLOCK_MONOTONIC based clock for real runs.
class SystemClock final : public Clock {
public:
    SystemClock();
    uint32_t TickCount() override;
    uint32_t ProcessClockMs() override;
    uint64_t PerfCounter() override;
    uint64_t PerfFrequency() override { return 1000000000ull; }
    void SleepMs(int ms) override;

private:
    uint64_t startNs;
};

}  // namespace Zest
