/*
 * Tests the crash handler by crashing forked children that have it installed, then reading the
 * report file each one leaves. A child installs the handler with a report path and app info and
 * then faults; the parent waits, records the ending signal and checks the report's first line,
 * module, product and register lines. Other tests check the attachment line, have
 * AnnotateCrashReport name functions, and watch the emergency mute from a thread while a blocking
 * helper runs. They also capture the helper's environment through env(1) and run the helper itself
 * on a null platform.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>
#include "framework/app/CrashHandler.h"
#include "framework/app/CrashWindow.h"
#include "framework/platform/EmergencyMute.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {

// Volatile keeps the compiler from folding away the divide by zero or the null write, so each
// crash happens at run time.
volatile int gZero = 0;
int* volatile gNull = nullptr;

// Never cleared; read through volatile so the endless recursion in Recurse cannot be proven
// endless and removed.
volatile int gForever = 1;

// Each level puts a 1 KiB frame on the stack and adds pad[0] after the call returns, so the call
// is no tail call and the stack keeps growing until it overflows.
int Recurse(int depth) {
    volatile char pad[1024];
    pad[0] = char(depth);
    return gForever ? Recurse(depth + 1) + pad[0] : 0;
}

// Runs the crash in a child with the handler installed; returns the report
// and how the child ended.
std::string CrashInChild(const std::function<void()>& crash, int& signalled) {
    // The child writes the report into this directory before dying, and the parent reads it after
    // waitpid.
    TestSupport::TempDir dir;
    std::string report = dir.File("crash.txt");
    // fork isolates each crash, so the child dies and the test process keeps running.
    pid_t pid = fork();
    if (pid == 0) {
        CrashOptions o;
        o.reportPath = report;
        // Only the report is written here; no helper process is started.
        o.launchHelper = false;
        InstallCrashHandler(o);
        // This app info supplies the Product and Version lines that the tests look for in the
        // report.
        SetCrashAppInfo("Meadow Mash", "1.0", 0, true, 1234);
        crash();
        // Reached only if crash() returns, which leaves exit status 0 and no signal; _exit skips
        // the destructors and exit handlers copied from the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 0 when the child exited normally instead of by a signal.
    signalled = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return TestSupport::ReadFileOrEmpty(report);
}

// Sets (or with nullptr, removes) an environment variable for the life of
// the object.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name(name) {
        // The old value is copied before setenv or unsetenv can change the string getenv returned.
        if (const char* old = getenv(name)) saved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back the saved value, or removes the variable if it had none before.
    ~EnvOverride() {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Points at the caller's string, which must outlive the object; every caller here passes a
    // literal.
    const char* name;
    std::optional<std::string> saved;
};

}  // namespace

// Pure formatting, tested without crashing: a known code gets its name, an unknown one gets
// nullptr and an "Unknown exception" line. Addresses are padded to eight hex digits, while thread
// ids are printed in hex without padding (0xAB gives AB, 0x2 gives 2).
TEST(CrashHandler, NamesAndFirstLines) {
    EXPECT_STREQ(ExceptionName(0xC0000005), "Access Violation");
    EXPECT_EQ(ExceptionName(0xE06D7363), nullptr);
    EXPECT_EQ(CrashFirstLine(0xC0000005, 0x1234, 0xAB),
              "Exception: Access Violation (code 0xc0000005) at address 00001234 in thread AB\r\n");
    EXPECT_EQ(CrashFirstLine(0xE06D7363, 0x10, 0x2),
              "Unknown exception: (code 0xe06d7363) at address 00000010 in thread 2\r\n");
    // SIGFPE with FPE_INTDIV maps to the code the divide-by-zero case expects; SIGSEGV with
    // SEGV_MAPERR and true maps to the stack-overflow code.
    EXPECT_EQ(ExceptionCodeForSignal(SIGFPE, FPE_INTDIV, false), 0xC0000094u);
    EXPECT_EQ(ExceptionCodeForSignal(SIGSEGV, SEGV_MAPERR, true), 0xC00000FDu);
}

TEST(CrashHandler, ReportsEachKindOfCrashAndStillDiesByItsSignal) {
    // The handler is not available in every build; the skip message gives sanitizers as the
    // reason.
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "sanitizers handle faults in this build";
    struct Case {
        const char* what;
        std::function<void()> crash;
        int signal;
        std::string firstLine;
    } cases[] = {
        {"null write", [] { *gNull = 1; }, SIGSEGV,
         "Exception: Access Violation (code 0xc0000005) at address 00000000"},
        {"divide by zero", [] { gZero = 10 / gZero; }, SIGFPE, "Exception: Integer Divide by Zero (code 0xc0000094)"},
        {"stack overflow", [] { Recurse(0); }, SIGSEGV, "Exception: Stack Overflow (code 0xc00000fd)"},
        {"overflow on another thread",
         [] {
             // The overflow happens on this thread's own stack, not the main one, so the thread
             // installs its own signal stack before recursing.
             std::thread([] {
                 InstallThreadSignalStack();
                 Recurse(0);
             }).join();
         },
         SIGSEGV, "Exception: Stack Overflow (code 0xc00000fd)"},
        {"uncaught exception", [] { std::thread([] { throw std::runtime_error("boom"); }).join(); }, SIGABRT,
         "Unknown exception: (code 0xe06d7363)"},
    };
    // Each case runs in its own child, so one crash cannot disturb the next.
    for (const Case& c : cases) {
        int sig = 0;
        std::string report = CrashInChild(c.crash, sig);
        // After reporting, the child must still die by the original signal, so whoever waits for
        // it sees the real cause.
        EXPECT_EQ(sig, c.signal) << c.what;
        // rfind with start position 0 succeeds only when the report begins with the expected line.
        EXPECT_EQ(report.rfind(c.firstLine, 0), 0u) << c.what << ":\n" << report;
        EXPECT_NE(report.find("\r\nModule: "), std::string::npos) << c.what;
        EXPECT_NE(report.find("Product: Meadow Mash\r\nVersion: 1.0\r\n"), std::string::npos) << c.what;
        // Registers are required only for the fault signals; the SIGABRT case is not checked for
        // them.
        if (c.signal != SIGABRT) {  // the registers of the fault
            EXPECT_NE(report.find("RIP:"), std::string::npos) << c.what;
        }
    }
}

// Without SetCrashAttachment the report has no attachment line; with it, the text that was set
// appears unchanged on its own CRLF-ended line.
TEST(CrashHandler, TheReportAsksForTheFilesSetToGoWithIt) {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "sanitizers handle faults in this build";
    int sig = 0;
    std::string report = CrashInChild([] { *gNull = 1; }, sig);
    EXPECT_EQ(report.find("Also attach"), std::string::npos) << report;
    report = CrashInChild(
        [] {
            SetCrashAttachment("/home/ann/run.txt and the folder /home/ann/run.txt.userdir");
            *gNull = 1;
        },
        sig);
    EXPECT_NE(report.find("\r\nAlso attach: /home/ann/run.txt and the folder /home/ann/run.txt.userdir\r\n"),
              std::string::npos)
        << report;
}

// AnnotateCrashReport turns frame addresses into symbol-plus-offset names; the frame checked is
// this test's own body.
TEST(CrashHandler, TheHelperNamesTheFunctionsOfTheReport) {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "sanitizers handle faults in this build";
    int sig = 0;
    std::string report = CrashInChild([] { *gNull = 1; }, sig);
    std::string named = AnnotateCrashReport(report);
    // The test body is an exported function of this program.
    EXPECT_NE(named.find("TheHelperNamesTheFunctionsOfTheReport_Test::TestBody()+0x"), std::string::npos) << named;
}

// The parent learns the child's mute state through a one-byte pipe: 'M' if the child's watcher saw
// EmergencyMuted become true within five seconds, '-' otherwise.
TEST(CrashHandler, TheSoundIsMutedBeforeTheHelperStarts) {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "sanitizers handle faults in this build";
    ASSERT_FALSE(EmergencyMuted());
    TestSupport::TempDir dir;
    int result[2];
    // O_CLOEXEC keeps this pipe's ends out of the helper process the handler starts.
    ASSERT_EQ(pipe2(result, O_CLOEXEC), 0);
    pid_t pid = fork();
    if (pid == 0) {
        // The helper is cat reading a pipe only a watching thread of the
        // crashed child can end: the handler waits for the helper, so the
        // watcher sees the flag exactly as the crash left it while the
        // report is up, and nothing races the child's death.
        close(result[0]);
        int helperInput[2];
        // dup2 does not carry the close-on-exec flag, so descriptor 0 is the only pipe end cat
        // inherits. Exit codes 2 and 3 mark setup failures, which the test tells apart from the
        // expected SIGSEGV.
        if (pipe2(helperInput, O_CLOEXEC) != 0 || dup2(helperInput[0], 0) != 0) _exit(2);
        close(helperInput[0]);
        CrashOptions o;
        o.reportPath = dir.File("crash.txt");
        o.helperExecutable = "/bin/cat";
        InstallCrashHandler(o);
        // The watcher captures the pipe ends by value. It writes its verdict first and only then
        // closes cat's input, so the helper cannot finish before the mute state is read.
        std::thread([end = helperInput[1], out = result[1]] {
            // The deadline bounds the wait, so a handler that never mutes makes the test fail with
            // '-' instead of hanging.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!EmergencyMuted() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
            const char seen = EmergencyMuted() ? 'M' : '-';
            if (write(out, &seen, 1) != 1) _exit(3);
            close(end);
        }).detach();
        *gNull = 1;
        _exit(0);
    }
    // The parent closes its own write end so that read returns 0 instead of blocking if the child
    // dies without writing.
    close(result[1]);
    char seen = 0;
    // n is 1 only if the watcher wrote its byte before the child died.
    const ssize_t n = read(result[0], &seen, 1);
    close(result[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(seen, 'M');
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    EXPECT_FALSE(EmergencyMuted());  // the crash was the child's alone
}

// The child's stdout becomes the file, which the env helper inherits, so the file lists the
// environment the handler gave the helper.
TEST(CrashHandler, TheHelperGetsTheReportPathAndTheProgramsEnvironment) {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "sanitizers handle faults in this build";
    TestSupport::TempDir dir;
    const std::string report = dir.File("crash.txt"), seen = dir.File("helper-env.txt");
    pid_t pid = fork();
    if (pid == 0) {
        // env(1) as the helper prints what it was given.
        int out = open(seen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, 1) != 1) _exit(2);
        setenv("DISPLAY", ":42", 1);
        // A stale ZEST_CRASH_HELPER inherited from the parent must be replaced by the report path,
        // while other variables such as DISPLAY and PATH pass through.
        setenv("ZEST_CRASH_HELPER", "stale", 1);
        CrashOptions o;
        o.reportPath = report;
        o.helperExecutable = "/usr/bin/env";
        InstallCrashHandler(o);
        *gNull = 1;
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    // The leading newline lets every find match a whole line that starts with '\n', even the
    // file's first variable.
    const std::string env = "\n" + TestSupport::ReadFileOrEmpty(seen);
    EXPECT_NE(env.find("\nZEST_CRASH_HELPER=" + report + "\n"), std::string::npos) << env;
    EXPECT_EQ(env.find("ZEST_CRASH_HELPER=stale"), std::string::npos) << env;
    EXPECT_NE(env.find("\nDISPLAY=:42\n"), std::string::npos) << env;
    EXPECT_NE(env.find("\nPATH="), std::string::npos) << env;
    EXPECT_NE(TestSupport::ReadFileOrEmpty(report).find("Access Violation"), std::string::npos);
}

// Runs RunCrashHelper inside this process on a null platform. With DISPLAY set and no ZEST_MSGBOX
// it opens a window; with no display, or with ZEST_MSGBOX set to stderr, it shows exactly one
// message box instead. In every case the report is copied to the clipboard and the file is left
// unchanged.
TEST(CrashHandler, TheHelperShowsTheReportInItsWindowOrHandsItToTheMessageBox) {
    struct Case {
        const char* what;
        const char* display;
        const char* msgbox;
        bool window;
    } cases[] = {
        {"a display", ":7", nullptr, true},
        {"no display", nullptr, nullptr, false},
        {"boxes asked for on stderr", ":7", "stderr", false},
    };
    const std::string report =
        "Exception: Access Violation (code 0xc0000005) at address 00000000 in thread 1\r\n"
        "Module: meadowmash\r\n";
    // The EnvOverride objects restore the environment at the end of each pass. WAYLAND_DISPLAY and
    // SDL_VIDEODRIVER are removed so that only DISPLAY and ZEST_MSGBOX decide.
    for (const Case& c : cases) {
        TestSupport::NullEnvironment env;
        EnvOverride display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr), box("ZEST_MSGBOX", c.msgbox),
            driver("SDL_VIDEODRIVER", nullptr);
        env.dir.Write("crash.txt", report);
        // The player closes the window at once (if there is one).
        env.platform.nullWindows->Post(MessageRecord{0, MSG_CLOSE});
        // The close message queued above ends the window at once, so the call returns without
        // waiting for input; it must return 0 in all three cases.
        EXPECT_EQ(RunCrashHelper(env.dir.File("crash.txt")), 0) << c.what;

        EXPECT_EQ(static_cast<NullClipboard*>(env.platform.clipboard.get())->text, report) << c.what;
        EXPECT_EQ(env.dir.Read("crash.txt"), report) << c.what;
        auto boxes = env.platform.nullDialogs->Boxes();
        if (c.window) {
            EXPECT_EQ(env.platform.nullWindows->lastDesc.title, "Fatal Error!") << c.what;
            EXPECT_GE(env.platform.nullDisplay->presentCount, 1) << c.what;
            // exists being false shows the window was closed again before RunCrashHelper returned.
            EXPECT_FALSE(env.platform.nullWindows->exists) << c.what;  // closed again
            EXPECT_TRUE(boxes.empty()) << c.what;
        } else {
            EXPECT_EQ(env.platform.nullDisplay->presentCount, 0) << c.what;
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_EQ(boxes[0].caption, "Fatal Error!");
            // The box text starts with a fixed introduction followed by the report. The report's
            // CRLFs must come out as plain '\n', with no '\r' left.
            EXPECT_EQ(boxes[0].text.rfind("An unexpected error has occured!\n\nException: Access Violation", 0), 0u)
                << boxes[0].text;
            EXPECT_EQ(boxes[0].text.find('\r'), std::string::npos);
        }
    }
}
