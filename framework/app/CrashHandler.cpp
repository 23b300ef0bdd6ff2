/*
 * Catches fatal signals and uncaught C++ exceptions, writes a text crash report, then starts a
 * helper process and waits for it. InstallCrashHandler copies every path, the helper's
 * environment, the system line and a map of loaded segments into static buffers, so the handler
 * itself avoids heap allocation. Report writes each frame as a segment index and offset plus
 * module name, which does not depend on load addresses. The helper is found through
 * ZEST_CRASH_HELPER by TakeCrashHelperRequest and run by RunCrashHelper. It resolves those frames
 * against its own module map, rewrites the file, and shows the report in a window or message box
 * and on the clipboard.
 */
#include "framework/app/CrashHandler.h"
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <vector>
#include "framework/app/CrashWindow.h"
#include "framework/platform/EmergencyMute.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Platform.h"

extern char** environ;

namespace Zest {

namespace {

// ---- everything below the signal handler touches is prepared in advance ----

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};
constexpr int kNumSignals = sizeof kSignals / sizeof kSignals[0];
// Actions in place before install, restored by RemoveCrashHandler in the same order as kSignals.
struct sigaction gPrevious[kNumSignals];
std::atomic<bool> gInstalled{false};
// Counts handler entries; only the first entry writes a report.
std::atomic<int> gInHandler{0};
std::terminate_handler gPrevTerminate = nullptr;

char gReportPath[1024];
char gHelperPath[1024];
char gHelperEnv[1100];
// The helper's environment: ours (it needs DISPLAY, XAUTHORITY and the
// like to open a window) plus the report's path, copied at install time
// because the program may change its own environment later.
char gEnvStore[32768];
// Null-terminated environment pointer array handed to execve; entry 0 is gHelperEnv.
char* gHelperEnvp[512];
bool gLaunchHelper = true;
char gSystemLine[256];

struct Segment {
    uintptr_t start, end;
    // Counts only PT_LOAD headers. The helper resolves a frame by taking this index into its own
    // list of the same module.
    int index;  // 1-based among the module's loadable segments
    int module;
};
struct Module {
    char name[128];
};
Segment gSegments[256];
int gNumSegments = 0;
Module gModules[64];
int gNumModules = 0;

char gProduct[128];
char gVersion[64];
std::atomic<uint32_t> gTimeLoaded{0};
std::atomic<bool> gWindowed{true};
std::atomic<uint64_t> gMainThread{0};
std::atomic<bool> gHaveApp{false};
char gAttachment[2048];
std::atomic<bool> gHaveAttachment{false};

// A fixed buffer and append helpers that never allocate.
struct Text {
    // Put, Hex and Dec stop one byte short of the end, so buf always stays NUL-terminated and
    // overflowing text is cut off.
    char buf[32768];
    size_t len = 0;
    void Put(const char* s) {
        while (*s && len + 1 < sizeof buf) buf[len++] = *s++;
        buf[len] = 0;
    }
    // Writes at least digits hex characters, capped at 16. Hex(0x1A, 4) appends "001A"; Hex(0, 1)
    // appends "0".
    void Hex(uint64_t v, int digits, bool lower = false) {
        char tmp[17];
        int n = 0;
        do {
            int d = int(v & 15);
            tmp[n++] = char(d < 10 ? '0' + d : (lower ? 'a' : 'A') + d - 10);
            v >>= 4;
        } while (v && n < 16);
        while (n < digits && n < 16) tmp[n++] = '0';
        while (n > 0 && len + 1 < sizeof buf) buf[len++] = tmp[--n];
        buf[len] = 0;
    }
    // Decimal counterpart of Hex: Dec(5, 2) appends "05".
    void Dec(uint64_t v, int digits = 1) {
        char tmp[21];
        int n = 0;
        do {
            tmp[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 20);
        while (n < digits && n < 20) tmp[n++] = '0';
        while (n > 0 && len + 1 < sizeof buf) buf[len++] = tmp[--n];
        buf[len] = 0;
    }
};
Text gText;

struct NameEntry {
    uint32_t code;
    const char* name;
};
// clang-format off
constexpr NameEntry kNames[] = {
    {0x40000005, "Segment Notification"},   {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},            {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},       {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},                {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},   {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},       {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},              {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"}, {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},  {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},         {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"}, {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},      {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"}, {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"}, {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};
// clang-format on

// The code a C++ exception carries on the platform the game came from.
constexpr uint32_t kCppException = 0xE06D7363;

// Truncates to size - 1 bytes and always terminates; size must be at least 1.
void CopyTo(char* dst, size_t size, const std::string& s) {
    size_t n = std::min(s.size(), size - 1);
    memcpy(dst, s.data(), n);
    dst[n] = 0;
}

const char* BaseName(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// dl_iterate_phdr callback. It returns 1 to stop the walk once 64 modules are recorded, and extra
// segments beyond 256 are dropped. An empty dlpi_name stands for the main executable, named by
// ExecutablePath instead.
int CollectSegments(dl_phdr_info* info, size_t, void*) {
    if (gNumModules >= 64) return 1;
    const char* name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : nullptr;
    std::string exe;
    if (!name) {
        exe = ExecutablePath();
        name = exe.c_str();
    }
    int module = gNumModules++;
    CopyTo(gModules[module].name, sizeof gModules[module].name, BaseName(name));
    int index = 0;
    for (int i = 0; i < info->dlpi_phnum && gNumSegments < 256; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        // Example: a module's second PT_LOAD header loaded at 0x7f0000400000 with p_memsz 0x2000
        // becomes index 2 covering 0x7f0000400000 up to 0x7f0000402000.
        gSegments[gNumSegments++] = {start, start + ph.p_memsz, ++index, module};
    }
    return 0;
}

// Any ZEST_CRASH_HELPER already in the environment is skipped, so the helper sees only the one in
// gHelperEnv. Copying stops when the pointer array or gEnvStore is full.
void PrepareHelperEnvironment() {
    constexpr const char kOwn[] = "ZEST_CRASH_HELPER=";
    size_t used = 0;
    int n = 0;
    gHelperEnvp[n++] = gHelperEnv;
    for (char** e = environ; e && *e && n + 1 < int(sizeof gHelperEnvp / sizeof gHelperEnvp[0]); ++e) {
        if (strncmp(*e, kOwn, sizeof kOwn - 1) == 0) continue;
        size_t length = strlen(*e) + 1;
        if (used + length > sizeof gEnvStore) break;
        memcpy(gEnvStore + used, *e, length);
        gHelperEnvp[n++] = gEnvStore + used;
        used += length;
    }
    gHelperEnvp[n] = nullptr;
}

void RefreshModules() {
    // Resets both counts first so a refresh replaces the map instead of appending to it.
    gNumSegments = gNumModules = 0;
    dl_iterate_phdr(CollectSegments, nullptr);
}

const Segment* FindSegment(uintptr_t addr) {
    for (int i = 0; i < gNumSegments; ++i)
        if (addr >= gSegments[i].start && addr < gSegments[i].end) return &gSegments[i];
    return nullptr;
}

// Writes "iiii:oooooooo module". Example: an address 0x1A30 into segment 2 of "game" prints
// "0002:00001A30 game". An address outside every segment prints "0000:" followed by the raw
// address and "?".
void PutLogical(Text& t, uintptr_t addr) {
    const Segment* s = FindSegment(addr);
    t.Hex(s ? uint64_t(s->index) : 0, 4);
    t.Put(":");
    t.Hex(s ? addr - s->start : addr, 8);
    t.Put(" ");
    t.Put(s ? gModules[s->module].name : "?");
}

// Retries short writes; stops silently on an error or a zero-byte write, since nothing better can
// be done mid-crash.
void WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= size_t(w);
    }
}

// Builds the report in gText and writes it; called from the signal handler
// or the terminate handler.
void Report(uint32_t code, uintptr_t faultAddr, const ucontext_t* uc) {
    Text& t = gText;
    t.len = 0;
    t.buf[0] = 0;
    // The kernel thread id, the same form the "Primary ThreadId" line uses when gMainThread is set
    // from it.
    uint64_t tid = uint64_t(syscall(SYS_gettid));
    const char* name = ExceptionName(code);
    if (name) {
        t.Put("Exception: ");
        t.Put(name);
        t.Put(" (code 0x");
    } else {
        t.Put("Unknown exception: (code 0x");
    }
    t.Hex(code, 1, true);
    t.Put(") at address ");
    t.Hex(faultAddr, 8);
    t.Put(" in thread ");
    t.Hex(tid, 1);
    t.Put("\r\n");

    // The faulting instruction comes from the saved context where the build reads it (x86-64).
    // Otherwise the fault address locates the module.
    uintptr_t pc = 0;
#if defined(__x86_64__)
    if (uc) pc = uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#endif
    const Segment* seg = FindSegment(pc ? pc : faultAddr);
    t.Put("Module: ");
    t.Put(seg ? gModules[seg->module].name : "?");
    t.Put("\r\nLogical Address: ");
    t.Hex(seg ? uint64_t(seg->index) : 0, 4);
    t.Put(":");
    t.Hex(seg ? (pc ? pc : faultAddr) - seg->start : 0, 8);
    t.Put("\r\n\r\n");

    // Write what we have before walking the stack: a walk that faults again
    // still leaves a useful report.
    int fd = open(gReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) WriteAll(fd, t.buf, t.len);
    size_t written = t.len;

    // backtrace was warmed at install, so this call does not need to load the unwinder now.
    void* frames[64];
    int n = backtrace(frames, 64);
    for (int i = 0; i < n; ++i) {
        t.Hex(uintptr_t(frames[i]), 16);
        t.Put("  ");
        PutLogical(t, uintptr_t(frames[i]));
        t.Put("\r\n");
    }
    t.Put("\r\n");

#if defined(__x86_64__)
    if (uc) {
        const greg_t* r = uc->uc_mcontext.gregs;
        struct {
            const char* label;
            int reg;
        } rows[] = {{"RAX:", REG_RAX},  {" RBX:", REG_RBX}, {" RCX:", REG_RCX},    {" RDX:", REG_RDX},
                    {" RSI:", REG_RSI}, {" RDI:", REG_RDI}, {"\r\nR8:", REG_R8},   {" R9:", REG_R9},
                    {" R10:", REG_R10}, {" R11:", REG_R11}, {" R12:", REG_R12},    {" R13:", REG_R13},
                    {" R14:", REG_R14}, {" R15:", REG_R15}, {"\r\nRIP:", REG_RIP}, {" RSP:", REG_RSP},
                    {"  RBP:", REG_RBP}};
        for (auto& row : rows) {
            t.Put(row.label);
            t.Hex(uint64_t(r[row.reg]), 16);
        }
        // The packed register holds CS in bits 0-15, GS in 16-31 and FS in 32-47.
        uint64_t csgsfs = uint64_t(r[REG_CSGSFS]);
        t.Put("\r\nCS:");
        t.Hex(csgsfs & 0xFFFF, 4);
        t.Put(" GS:");
        t.Hex((csgsfs >> 16) & 0xFFFF, 4);
        t.Put(" FS:");
        t.Hex((csgsfs >> 32) & 0xFFFF, 4);
        t.Put("\r\nFlags:");
        t.Hex(uint64_t(r[REG_EFL]), 8);
        t.Put("\r\n\r\n");
    }
#endif
    t.Put(gSystemLine);
    if (gHaveApp.load()) {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        // Milliseconds truncated to 32 bits; unsigned subtraction still gives the right elapsed
        // time across a wrap. Example: 3725 s prints "01:02:05".
        uint32_t now = uint32_t(uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000);
        uint32_t secs = (now - gTimeLoaded.load()) / 1000;
        t.Put("\r\nProduct: ");
        t.Put(gProduct);
        t.Put("\r\nVersion: ");
        t.Put(gVersion);
        t.Put("\r\nTime Loaded: ");
        t.Dec(secs / 3600, 2);
        t.Put(":");
        t.Dec(secs / 60 % 60, 2);
        t.Put(":");
        t.Dec(secs % 60, 2);
        t.Put("\r\nFullscreen: ");
        t.Put(gWindowed.load() ? "No" : "Yes");
        t.Put("\r\nPrimary ThreadId: ");
        t.Hex(gMainThread.load(), 1);
        t.Put("\r\n");
    }
    if (gHaveAttachment.load()) {
        t.Put("Also attach: ");
        t.Put(gAttachment);
        t.Put("\r\n");
    }
    t.Put("\n");
    if (fd >= 0) {
        // Appends only the part after what was already written before the stack walk.
        WriteAll(fd, t.buf + written, t.len - written);
        fsync(fd);
        close(fd);
    }

    // An empty helper path or launchHelper false means the report file is the only output.
    if (gLaunchHelper && gHelperPath[0]) {
        char* argv[] = {gHelperPath, nullptr};
        // vfork suspends this process until execve, and waitpid then keeps it alive until the
        // helper exits. Exit status 127 marks a failed exec.
        pid_t pid = vfork();
        if (pid == 0) {
            execve(gHelperPath, argv, gHelperEnvp);
            _exit(127);
        }
        if (pid > 0) {
            int status;
            // Retries only when a signal interrupted the wait.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
}

// Treats a fault within 64 KiB of the stack pointer as stack exhaustion. That is also why handlers
// run on the alternate stack from InstallThreadSignalStack.
bool NearStack(uintptr_t addr, const ucontext_t* uc) {
#if defined(__x86_64__)
    if (!uc) return false;
    uintptr_t sp = uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
    return addr + 65536 >= sp && addr <= sp + 65536;
#else
    (void)addr;
    (void)uc;
    return false;
#endif
}

void OnCrashSignal(int sig, siginfo_t* info, void* ctx) {
    // The audio thread outlives this one until the helper is done; without
    // this it would repeat its last sounds behind the report.
    SetEmergencyMute(true);
    // A fault while reporting: give up at once and die by the signal.
    if (gInHandler.fetch_add(1) == 0) {
        const ucontext_t* uc = static_cast<const ucontext_t*>(ctx);
        uintptr_t addr = uintptr_t(info->si_addr);
        bool overflow = sig == SIGSEGV && NearStack(addr, uc);
        Report(ExceptionCodeForSignal(sig, info->si_code, overflow), addr, uc);
    }
    // Restores the default action and re-raises, so the process ends with the original signal once
    // the handler returns.
    signal(sig, SIG_DFL);
    raise(sig);
}

[[noreturn]] void OnTerminate() {
    SetEmergencyMute(true);
    // A terminate reports the C++ exception code with no address or register context, then aborts
    // with the default SIGABRT action so OnCrashSignal does not report again.
    if (gInHandler.fetch_add(1) == 0) Report(kCppException, 0, nullptr);
    signal(SIGABRT, SIG_DFL);
    abort();
}

}  // namespace

// Linear lookup in kNames; nullptr for any code not in the table.
const char* ExceptionName(uint32_t code) {
    for (const NameEntry& e : kNames)
        if (e.code == code) return e.name;
    return nullptr;
}

// Formats the same first line Report builds with its allocation-free helpers.
std::string CrashFirstLine(uint32_t code, uint64_t address, uint64_t thread) {
    char buf[256];
    if (const char* name = ExceptionName(code))
        snprintf(buf, sizeof buf, "Exception: %s (code 0x%x) at address %08llX in thread %llX\r\n", name, code,
                 (unsigned long long)address, (unsigned long long)thread);
    else
        snprintf(buf, sizeof buf, "Unknown exception: (code 0x%x) at address %08llX in thread %llX\r\n", code,
                 (unsigned long long)address, (unsigned long long)thread);
    return buf;
}

// Returns codes from kNames. SIGSEGV gives Stack Overflow or Access Violation, and a misaligned
// SIGBUS gives Data Type Misalignment. An unlisted SIGFPE subcode gives Float Invalid Operation,
// and any signal outside the switch gives 0.
uint32_t ExceptionCodeForSignal(int sig, int siCode, bool stackOverflow) {
    switch (sig) {
        case SIGSEGV: return stackOverflow ? 0xC00000FD : 0xC0000005;
        case SIGBUS: return siCode == BUS_ADRALN ? 0x80000002 : 0xC0000006;
        case SIGFPE:
            switch (siCode) {
                case FPE_INTDIV: return 0xC0000094;
                case FPE_INTOVF: return 0xC0000095;
                case FPE_FLTDIV: return 0xC000008E;
                case FPE_FLTOVF: return 0xC0000091;
                case FPE_FLTUND: return 0xC0000093;
                case FPE_FLTRES: return 0xC000008F;
                case FPE_FLTINV: return 0xC0000090;
                case FPE_FLTSUB: return 0xC000008C;
                default: return 0xC0000090;
            }
        case SIGILL: return siCode == ILL_PRVOPC || siCode == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
        case SIGTRAP: return 0x80000003;
        // SIGABRT gets the C++ exception code, the same one OnTerminate reports.
        case SIGABRT: return kCppException;
        default: return 0;
    }
}

// Returns false in builds with address or thread sanitizer, which makes InstallCrashHandler do
// nothing.
bool CrashHandlerAvailable() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

// Each thread must call this itself after install; a thread without it handles signals on its own
// stack, which may be exhausted.
void InstallThreadSignalStack() {
    if (!gInstalled.load()) return;
    // One stack per thread, kept for the thread's life.
    thread_local std::vector<char> stack;
    if (!stack.empty()) return;
    // At least 64 KiB, or SIGSTKSZ if larger.
    stack.resize(size_t(std::max<long>(SIGSTKSZ, 65536)));
    stack_t ss{};
    ss.ss_sp = stack.data();
    ss.ss_size = stack.size();
    sigaltstack(&ss, nullptr);
}

void InstallCrashHandler(const CrashOptions& options) {
    // exchange makes a second install a no-op, and RemoveCrashHandler makes a new install possible
    // again.
    if (!CrashHandlerAvailable() || gInstalled.exchange(true)) return;
    // A relative path, including the "crash.txt" default, resolves against the working directory
    // at crash time.
    CopyTo(gReportPath, sizeof gReportPath, options.reportPath.empty() ? "crash.txt" : options.reportPath);
    gLaunchHelper = options.launchHelper;
    // By default the helper is this same executable, which recognizes the request through the
    // variable built next.
    CopyTo(gHelperPath, sizeof gHelperPath,
           options.helperExecutable.empty() ? ExecutablePath() : options.helperExecutable);
    CopyTo(gHelperEnv, sizeof gHelperEnv, std::string("ZEST_CRASH_HELPER=") + gReportPath);
    PrepareHelperEnvironment();
    utsname u{};
    std::string sys = "Linux Ver: ";
    if (uname(&u) == 0) sys += std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
    CopyTo(gSystemLine, sizeof gSystemLine, sys + "\r\n");
    // Records the modules loaded so far; SetCrashAppInfo refreshes the map for later ones.
    RefreshModules();
    // The first backtrace loads the unwinder; do it now, not inside a crash.
    void* warm[2];
    backtrace(warm, 2);
    InstallThreadSignalStack();
    for (int i = 0; i < kNumSignals; ++i) {
        struct sigaction sa {};
        sa.sa_sigaction = OnCrashSignal;
        // SA_ONSTACK runs the handler on the per-thread alternate stack; the empty mask blocks no
        // other signals meanwhile.
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        sigaction(kSignals[i], &sa, &gPrevious[i]);
    }
    gPrevTerminate = std::set_terminate(OnTerminate);
}

void RemoveCrashHandler() {
    if (!gInstalled.exchange(false)) return;
    for (int i = 0; i < kNumSignals; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    std::set_terminate(gPrevTerminate);
}

// gHaveApp is cleared while the fields change, so a crash in between omits them rather than
// printing a half-copied name.
void SetCrashAppInfo(const std::string& product, const std::string& version, uint32_t timeLoadedTick, bool windowed,
                     uint64_t mainThreadId) {
    gHaveApp = false;
    CopyTo(gProduct, sizeof gProduct, product);
    CopyTo(gVersion, sizeof gVersion, version);
    gTimeLoaded = timeLoadedTick;
    gWindowed = windowed;
    gMainThread = mainThreadId;
    gHaveApp = true;
    // Libraries loaded since install (display and sound drivers) join the map.
    if (gInstalled.load()) RefreshModules();
}

void SetCrashAppWindowed(bool windowed) { gWindowed = windowed; }

// Same pattern for the attachment line; an empty list turns it off.
void SetCrashAttachment(const std::string& files) {
    gHaveAttachment = false;
    CopyTo(gAttachment, sizeof gAttachment, files);
    gHaveAttachment = !files.empty();
}
void ClearCrashAppInfo() { gHaveApp = false; }

// ---- the helper process ----

namespace {

struct OwnModule {
    std::string name;
    std::vector<std::pair<uintptr_t, uintptr_t>> segments;  // start, end
};

// Builds the helper's own module map in the same order and with the same naming rules as
// CollectSegments, but without the size caps.
int CollectOwn(dl_phdr_info* info, size_t, void* data) {
    auto* out = static_cast<std::vector<OwnModule>*>(data);
    OwnModule m;
    std::string name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : ExecutablePath();
    m.name = BaseName(name.c_str());
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD)
            m.segments.emplace_back(info->dlpi_addr + ph.p_vaddr, info->dlpi_addr + ph.p_vaddr + ph.p_memsz);
    }
    out->push_back(std::move(m));
    return 0;
}

}  // namespace

// Reads the report line by line and keeps line endings as found. Frame lines whose module and
// segment index match a loaded module get " symbol+0xOFFSET" appended when dladdr finds a symbol.
// Other lines pass through unchanged.
std::string AnnotateCrashReport(const std::string& report) {
    std::vector<OwnModule> modules;
    dl_iterate_phdr(CollectOwn, &modules);
    std::string out;
    size_t pos = 0;
    while (pos < report.size()) {
        size_t end = report.find('\n', pos);
        if (end == std::string::npos) end = report.size();
        std::string line = report.substr(pos, end - pos);
        pos = end + 1;
        bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        unsigned long long frame = 0;
        unsigned section = 0, offset = 0;
        char module[128] = {};
        // Matches only frame lines of the shape PutLogical writes.
        if (sscanf(line.c_str(), "%llx  %x:%x %127s", &frame, &section, &offset, module) == 4) {
            for (const OwnModule& m : modules) {
                // Index 0 marks an address outside every segment, and an index past the module's
                // segment count cannot be rebased.
                if (m.name != module || section == 0 || section > m.segments.size()) continue;
                // Rebases the offset onto this process's own load address of the same segment.
                void* addr = reinterpret_cast<void*>(m.segments[section - 1].first + offset);
                Dl_info dl{};
                if (dladdr(addr, &dl) && dl.dli_sname) {
                    int status = 0;
                    char* demangled = abi::__cxa_demangle(dl.dli_sname, nullptr, nullptr, &status);
                    char extra[64];
                    snprintf(extra, sizeof extra, "+0x%llX",
                             (unsigned long long)(uintptr_t(addr) - uintptr_t(dl.dli_saddr)));
                    line += std::string(" ") + (status == 0 && demangled ? demangled : dl.dli_sname) + extra;
                    free(demangled);
                }
                break;
            }
        }
        out += line;
        if (cr) out += '\r';
        // Adds no newline after a final line that had none.
        if (end < report.size()) out += '\n';
    }
    return out;
}

namespace {

bool EnvIs(const char* name, const char* value) {
    const char* v = getenv(name);
    return v && strcmp(v, value) == 0;
}

// A window only where someone can see it and close it: the same rule the
// platform's message boxes follow, plus the off-screen drivers tests ask
// for, on which a window would wait forever.
bool CrashWindowWanted(const Platform& platform) {
    // Needs both a window system and a display in the platform before any environment checks.
    if (!platform.windows || !platform.display) return false;
    if (EnvIs("ZEST_MSGBOX", "stderr") || EnvIs("SDL_VIDEODRIVER", "dummy") || EnvIs("SDL_VIDEODRIVER", "offscreen"))
        return false;
    const char* x11 = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

std::string TakeCrashHelperRequest() {
    const char* report = getenv("ZEST_CRASH_HELPER");
    if (!report || !*report) return {};
    std::string path = report;
    // Removed so processes started from the helper do not act as helpers too.
    unsetenv("ZEST_CRASH_HELPER");
    return path;
}

int RunCrashHelper(const std::string& reportPath) {
    std::vector<uint8_t> bytes;
    // Exit status 1 when the report cannot be read; nothing is shown then.
    if (!ReadWholeFile(reportPath, bytes)) return 1;
    std::string report = AnnotateCrashReport(std::string(bytes.begin(), bytes.end()));
    // The annotated text replaces the file before anything is shown, so it persists even if no
    // window can open.
    SafeWriteFile(reportPath, report.data(), report.size());
    Platform& platform = GetPlatform();
    if (CrashWindowWanted(platform)) {
        CrashWindow window(report);
        if (window.Open(platform)) {
            // Only now: the clipboard needs the window system up, and on X11
            // the text stays ours to hand out only while this process runs and
            // answers events, which the window's loop does until it closes.
            if (platform.clipboard) platform.clipboard->SetText(report);
            while (window.Step(platform)) platform.clock->SleepMs(10);
            window.Close(platform);
            return 0;
        }
    }
    // Fallback when no window is wanted or it fails to open: clipboard first, then a blocking
    // message box.
    if (platform.clipboard) platform.clipboard->SetText(report);
    std::string shown;
    // Carriage returns are stripped for the message box only; the clipboard gets the text as
    // written.
    for (char c : report)
        if (c != '\r') shown += c;
    platform.dialogs->MessageBox(std::string(CrashWindow::kIntro) + "\n\n" + shown, CrashWindow::kCaption,
                                 MB_OK | MB_ICONERROR);
    return 0;
}

}  // namespace Zest
