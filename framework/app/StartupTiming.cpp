/*
 * Writes start-up timestamps to stderr, but only when ZEST_TIMING is set to a non-empty value that
 * does not begin with '0'; the check runs once and is cached. StartupStage writes at once.
 * NoteStartupMoment only stores a pending label, which StartupFramePresented writes after the next
 * present, following a first-picture line written only once.
 */
#include "framework/app/StartupTiming.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Zest {

namespace {

bool Enabled() {
    static const bool on = [] {
        const char* v = std::getenv("ZEST_TIMING");
        return v && *v && *v != '0';
    }();
    return on;
}

bool firstDone = false;
const char* pending = nullptr;

void Write(const char* what) {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    std::fprintf(stderr, "ZEST_TIMING %s %lld.%09ld\n", what, static_cast<long long>(t.tv_sec), t.tv_nsec);
    std::fflush(stderr);
}

}  // namespace

void StartupStage(const char* what) {
    if (Enabled()) Write(what);
}

void NoteStartupMoment(const char* what) {
    if (Enabled()) pending = what;
}

void StartupFramePresented() {
    if (!Enabled()) return;
    if (!firstDone) {
        firstDone = true;
        Write("first-picture");
    }
    if (pending) {
        Write(pending);
        pending = nullptr;
    }
}

}  // namespace Zest
