#pragma once
#include <cstdint>
#include <string>

namespace Zest {

// Crash reporting. The signal handler itself does only what is safe inside a
// signal (no allocation, no locks, no window system): it writes "crash.txt"
// into the user directory from buffers prepared at install time, then starts
// a helper process (this executable with ZEST_CRASH_HELPER in its
// environment) that adds symbol names, puts the report on the clipboard and
// shows it. The handler's first act is the emergency mute, so the sound
// stops at once. The process then dies by its signal, as it would have.
struct CrashOptions {
    std::string reportPath;        // where crash.txt goes
    bool launchHelper = true;      // start the helper process after writing
    std::string helperExecutable;  // default: this executable
};

// False in sanitizer builds, which handle faults themselves.
bool CrashHandlerAvailable();
void InstallCrashHandler(const CrashOptions& options);
void RemoveCrashHandler();
// Gives the calling thread its own signal stack, so a stack overflow there is
// still reported. Every thread the program starts calls this first.
void InstallThreadSignalStack();

// What the application tells the handler ahead of time (the handler cannot
// ask it during a crash).
void SetCrashAppInfo(const std::string& product, const std::string& version, uint32_t timeLoadedTick, bool windowed,
                     uint64_t mainThreadId);
void SetCrashAppWindowed(bool windowed);
// Files the player should send along with the report (a recording of the
// run, say): the report ends with "Also attach: " and this text. "" clears it.
void SetCrashAttachment(const std::string& files);
void ClearCrashAppInfo();

// The report's pieces, exposed for tests.
const char* ExceptionName(uint32_t code);  // nullptr when not in the table
// The report's first line for a code, address and thread.
std::string CrashFirstLine(uint32_t code, uint64_t address, uint64_t thread);
uint32_t ExceptionCodeForSignal(int sig, int siCode, bool stackOverflow);

// The helper process: reads the report, resolves logical addresses to
// symbols of this executable, rewrites the report, copies it to the
// clipboard and shows it in the crash window until the player closes it (or
// hands it to the platform's message box, which prints it to stderr, when
// there is no display). Returns the process exit code.
int RunCrashHelper(const std::string& reportPath);
// When this process was started as a crashed copy's helper, the report it
// must show (and the variable that said so is cleared); "" otherwise.
std::string TakeCrashHelperRequest();

// Symbol names for the report's module-relative addresses ("SSSS:OOOOOOOO
// module" lines), resolved against this process's own copy of the module.
std::string AnnotateCrashReport(const std::string& report);

}  // namespace Zest
