/*
 * Quit signals only set a signal-safe flag, which the main loop polls and may clear. SIGPIPE is
 * ignored, so writes to a closed pipe fail with an error and do not end the process.
 */
#include "framework/platform/Signals.h"
#include <csignal>

namespace Zest {

static volatile sig_atomic_t gQuit = 0;

static void OnQuitSignal(int) { gQuit = 1; }

void InstallQuitSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

bool QuitSignalled() { return gQuit != 0; }
void ClearQuitSignal() { gQuit = 0; }

}  // namespace Zest
