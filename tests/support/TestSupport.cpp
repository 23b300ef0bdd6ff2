/*
 * Test helpers that give a test a private temporary folder, a fresh null platform with every app
 * folder pointed at that folder, and a measure of how much resident memory a callback added.
 * NullEnvironment declares platform before dir, so both exist by the time its constructor body
 * sets the app paths. Its destructor body reinstalls a null platform, and the folder is removed
 * afterwards when the dir member is destroyed.
 */
#include "tests/support/TestSupport.h"
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Zest::TestSupport {

TempDir::TempDir() {
    const char* base = getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the template falls back to /tmp; mkdtemp replaces the
    // six trailing X characters.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zest-test-XXXXXX";
    // mkdtemp rewrites its argument in place, so the template is copied into a writable,
    // NUL-terminated buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
    // Missing parent folders are created first, so a name such as sub/file.txt works; binary mode
    // writes the bytes unchanged.
    std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& name) const { return ReadFileOrEmpty(File(name)); }

namespace {

// A "Name:   123 kB" line of /proc/self/status, in kB; -1 when absent.
int64_t StatusKb(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    // Only a line beginning with the name matches; strtoll skips the spaces after it and stops at
    // the unit, so "VmRSS:   123 kB" gives 123.
    while (std::getline(in, line))
        if (line.rfind(name, 0) == 0) return std::strtoll(line.c_str() + std::strlen(name), nullptr, 10);
    return -1;
}

}  // namespace

int64_t ResidentGrowth(const std::function<void()>& fn) {
    // Writing 5 puts the peak back to what is resident now.
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        // If the reset cannot be written, VmHWM would still hold an older peak, so no measure is
        // given.
        if (!reset.flush()) return -1;
    }
    const int64_t before = StatusKb("VmRSS:");
    fn();
    const int64_t peak = StatusKb("VmHWM:");
    if (before < 0 || peak < 0) return -1;
    // A fall is clamped to 0, and kB becomes bytes: a peak of 5120 kB over 4096 kB before gives
    // 1048576.
    return (peak > before ? peak - before : 0) * 1024;
}

std::string ReadFileOrEmpty(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    // A file that cannot be opened streams nothing, so the result is empty.
    ss << in.rdbuf();
    return ss.str();
}

NullEnvironment::NullEnvironment(uint32_t startTick) : platform(InstallNullPlatform(startTick)) {
    // Keeps the null dialogs from printing to stderr while tests run.
    platform.nullDialogs->printToStderr = false;
    AppPaths p;
    p.dataDir = dir.Path();
    // All folders share the one temp dir, so anything the code under test writes lands there and
    // is deleted with it.
    p.userDir = p.configDir = p.cacheDir = p.runtimeDir = dir.Path();
    SetAppPaths(p);
}

// Puts a fresh null platform with the default start tick in place before the dir member is
// removed.
NullEnvironment::~NullEnvironment() { InstallNullPlatform(); }

}  // namespace Zest::TestSupport
