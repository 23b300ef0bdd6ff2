#pragma once

namespace Zest {

// SIGINT, SIGTERM and SIGHUP ask the program to quit: the handler only sets a
// flag that the loop polls, so shutdown runs normally and saves everything.
void InstallQuitSignalHandlers();
bool QuitSignalled();
void ClearQuitSignal();

}  // namespace Zest
