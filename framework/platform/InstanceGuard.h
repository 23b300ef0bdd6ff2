#pragma once
#include <string>

namespace Zest {

// One running copy of the game per user. The first instance holds a lock file
// for its whole life and listens on a Unix socket beside it; a second instance
// finds the lock taken, wakes the first through the socket and exits.
class InstanceGuard {
public:
    InstanceGuard() = default;
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // dir: $XDG_RUNTIME_DIR or the settings folder. name: the product name.
    // Returns true when this process is the first; false when another holds
    // the lock (that one has been told to come to the front).
    bool Acquire(const std::string& dir, const std::string& name);
    // Non-blocking: true when a later instance asked this one to activate.
    bool PollActivation();
    bool Held() const { return lockFd >= 0; }
    void Release();

private:
    int lockFd = -1;
    int listenFd = -1;
    std::string socketPath;
};

}  // namespace Zest
