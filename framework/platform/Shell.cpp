/*
 * Screens targets before they reach the desktop opener, then runs xdg-open through posix_spawnp
 * with an argument vector and waits for its exit status. Web addresses are judged by their scheme
 * alone; files must be absolute paths with no .. segment and must name an existing regular file.
 */
#include "framework/platform/Shell.h"
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cstring>
#include <vector>

extern char** environ;

namespace Zest {

bool IsSafeOpenTarget(const std::string& target) {
    if (target.empty() || target.size() > 4096) return false;
    for (unsigned char c : target)
        if (c < 0x20 || c == 0x7F) return false;
    auto startsWith = [&](const char* p) { return target.compare(0, strlen(p), p) == 0; };
    if (startsWith("https://") || startsWith("http://")) return target.size() > (startsWith("https://") ? 8u : 7u);
    if (target[0] != '/') return false;
    // Rejects parent-directory segments such as /a/../b or a trailing /a/.., but not names like
    // /a/..b.
    if (target.find("/../") != std::string::npos || target.ends_with("/..")) return false;
    struct stat st {};
    return stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool XdgShell::Open(const std::string& target) {
    if (!IsSafeOpenTarget(target)) return false;
    std::string prog = "xdg-open";
    std::vector<char*> argv = {prog.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    // xdg-open returns once the handler is launched; reap it so no zombie stays.
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace Zest
