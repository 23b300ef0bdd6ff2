#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <stdexcept>
#include <thread>
#include "framework/app/CrashHandler.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {

volatile int gZero = 0;
int* volatile gNull = nullptr;

volatile int gForever = 1;

int Recurse(int depth) {
    volatile char pad[1024];
    pad[0] = char(depth);
    return gForever ? Recurse(depth + 1) + pad[0] : 0;
}

// Runs the crash in a child with the handler installed; returns the report
// and how the child ended.
std::string CrashInChild(const std::function<void()>& crash, int& signalled) {
    TestSupport::TempDir dir;
    std::string report = dir.File("crash.txt");
    pid_t pid = fork();
    if (pid == 0) {
        CrashOptions o;
        o.reportPath = report;
        o.launchHelper = false;
        InstallCrashHandler(o);
        SetCrashAppInfo("Meadow Mash", "1.0", 0, true, 1234);
        crash();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    signalled = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return TestSupport::ReadFileOrEmpty(report);
}

}  // namespace

TEST(CrashHandler, NamesAndFirstLines) {
    EXPECT_STREQ(ExceptionName(0xC0000005), "Access Violation");
    EXPECT_EQ(ExceptionName(0xE06D7363), nullptr);
    EXPECT_EQ(CrashFirstLine(0xC0000005, 0x1234, 0xAB),
              "Exception: Access Violation (code 0xc0000005) at address 00001234 in thread AB\r\n");
    EXPECT_EQ(CrashFirstLine(0xE06D7363, 0x10, 0x2),
              "Unknown exception: (code 0xe06d7363) at address 00000010 in thread 2\r\n");
    EXPECT_EQ(ExceptionCodeForSignal(SIGFPE, FPE_INTDIV, false), 0xC0000094u);
    EXPECT_EQ(ExceptionCodeForSignal(SIGSEGV, SEGV_MAPERR, true), 0xC00000FDu);
}

TEST(CrashHandler, ReportsEachKindOfCrashAndStillDiesByItsSignal) {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "sanitizers handle faults in this build";
    struct Case {
        const char* what;
        std::function<void()> crash;
        int signal;
        std::string firstLine;
    } cases[] = {
        {"null write", [] { *gNull = 1; }, SIGSEGV, "Exception: Access Violation (code 0xc0000005) at address 00000000"},
        {"divide by zero", [] { gZero = 10 / gZero; }, SIGFPE, "Exception: Integer Divide by Zero (code 0xc0000094)"},
        {"stack overflow", [] { Recurse(0); }, SIGSEGV, "Exception: Stack Overflow (code 0xc00000fd)"},
        {"overflow on another thread",
         [] {
             std::thread([] {
                 InstallThreadSignalStack();
                 Recurse(0);
             }).join();
         },
         SIGSEGV, "Exception: Stack Overflow (code 0xc00000fd)"},
        {"uncaught exception",
         [] { std::thread([] { throw std::runtime_error("boom"); }).join(); }, SIGABRT,
         "Unknown exception: (code 0xe06d7363)"},
    };
    for (const Case& c : cases) {
        int sig = 0;
        std::string report = CrashInChild(c.crash, sig);
        EXPECT_EQ(sig, c.signal) << c.what;
        EXPECT_EQ(report.rfind(c.firstLine, 0), 0u) << c.what << ":\n" << report;
        EXPECT_NE(report.find("\r\nModule: "), std::string::npos) << c.what;
        EXPECT_NE(report.find("Product: Meadow Mash\r\nVersion: 1.0\r\n"), std::string::npos) << c.what;
        if (c.signal != SIGABRT) {  // the registers of the fault
            EXPECT_NE(report.find("RIP:"), std::string::npos) << c.what;
        }
    }
}

TEST(CrashHandler, TheHelperNamesTheFunctionsOfTheReport) {
    if (!CrashHandlerAvailable()) GTEST_SKIP() << "sanitizers handle faults in this build";
    int sig = 0;
    std::string report = CrashInChild([] { *gNull = 1; }, sig);
    std::string named = AnnotateCrashReport(report);
    // The test body is an exported function of this program.
    EXPECT_NE(named.find("TheHelperNamesTheFunctionsOfTheReport_Test::TestBody()+0x"), std::string::npos) << named;
}
