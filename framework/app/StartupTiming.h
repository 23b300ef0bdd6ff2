#pragma once

namespace Zest {

// Start-up moments for the start-up benchmark: with ZEST_TIMING=1 in the
// environment, the first present and the first present after each noted
// moment are written to stderr as "ZEST_TIMING <what> <seconds since the
// epoch>", so that a script can measure from the moment it started us.
// Without the variable nothing is written.
void NoteStartupMoment(const char* what);
// Called after each present that reached the window.
void StartupFramePresented();
// Writes a stage's moment at once: where the start-up time goes.
void StartupStage(const char* what);

}  // namespace Zest
