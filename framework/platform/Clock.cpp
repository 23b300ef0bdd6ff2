#include "framework/platform/Clock.h"
#include <cerrno>
#include <ctime>

namespace Zest {

static uint64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

SystemClock::SystemClock() : startNs(MonotonicNs()) {}

// Milliseconds since boot, like the counter the game was written for: seeds
// differ from run to run, and the value wraps after 49.7 days.
uint32_t SystemClock::TickCount() { return uint32_t(MonotonicNs() / 1000000ull); }

uint32_t SystemClock::ProcessClockMs() { return uint32_t((MonotonicNs() - startNs) / 1000000ull); }

uint64_t SystemClock::PerfCounter() { return MonotonicNs(); }

void SystemClock::SleepMs(int ms) {
    if (ms <= 0) return;
    timespec req{ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&req, &req) != 0 && errno == EINTR) {
    }
}

std::string LocalTimeOfDay() {
    time_t t = time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    char when[16];
    strftime(when, sizeof when, "%H:%M:%S", &local);
    return when;
}

}  // namespace Zest
