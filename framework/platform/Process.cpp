/*
 * Thin wrappers over the POSIX working-directory calls and the Linux gettid system call.
 */
#include "framework/platform/Process.h"
#include <sys/syscall.h>
#include <unistd.h>
#include <climits>

namespace Zest {

bool ChangeDirectory(const std::string& dir) { return chdir(dir.c_str()) == 0; }

std::string CurrentDirectory() {
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}

// This is the kernel's thread id, not the value pthread_self returns.
uint64_t CurrentThreadId() { return uint64_t(syscall(SYS_gettid)); }

}  // namespace Zest
