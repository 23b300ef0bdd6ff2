/*
 * Keeps one running copy per user by holding a flock on a lock file, and lets later copies nudge
 * the holder through a Unix stream socket. Acquire tries the lock without waiting. If another
 * process holds it, Acquire connects to the socket, sends "activate" and returns false. If it gets
 * the lock, it keeps the lock descriptor, replaces any leftover socket file and listens without
 * blocking. The holder calls PollActivation repeatedly to drain pending connections. Release
 * closes both descriptors and removes the socket file; Acquire calls it first, so a guard can be
 * acquired again.
 */
#include "framework/platform/InstanceGuard.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include "framework/platform/FileSystem.h"

namespace Zest {

InstanceGuard::~InstanceGuard() { Release(); }

void InstanceGuard::Release() {
    if (listenFd >= 0) {
        close(listenFd);
        listenFd = -1;
        // Only the process that bound the socket removes its file; a second instance returns from
        // Acquire with listenFd still -1.
        unlink(socketPath.c_str());
    }
    if (lockFd >= 0) {
        close(lockFd);
        lockFd = -1;
    }
}

static bool FillAddress(const std::string& path, sockaddr_un& addr) {
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // sun_path also needs room for the terminating zero, so a path exactly its size is refused as
    // well.
    if (path.size() >= sizeof addr.sun_path) return false;
    memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool InstanceGuard::Acquire(const std::string& dir, const std::string& name) {
    Release();
    MakeDirs(dir);
    std::string lockPath = dir + "/" + name + "Mutex.lock";
    socketPath = dir + "/" + name + "Notify.sock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return true;  // cannot tell; let this copy run
    // LOCK_NB makes a held lock fail at once instead of waiting; this process keeps the lock for
    // as long as lockFd stays open.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        // Another copy runs: ask it to come forward. A path too long for a
        // socket address just skips the wake-up.
        sockaddr_un addr;
        if (FillAddress(socketPath, addr)) {
            int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (s >= 0) {
                if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
                    (void)!send(s, "activate\n", 9, MSG_NOSIGNAL);
                close(s);
            }
        }
        return false;
    }
    lockFd = fd;
    sockaddr_un addr;
    if (FillAddress(socketPath, addr)) {
        // A socket file left by a killed holder would make bind fail; holding the lock means
        // nobody else is listening on it.
        unlink(socketPath.c_str());
        int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(s, 4) == 0) {
            listenFd = s;
        } else if (s >= 0) {
            close(s);
        }
    }
    return true;
}

bool InstanceGuard::PollActivation() {
    if (listenFd < 0) return false;
    bool activate = false;
    for (;;) {
        // The listener is non-blocking, so accept4 fails once the queue is empty, and that ends
        // the loop.
        int c = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0) break;
        char buf[16] = {};
        // The peer writes before closing; a short wait for it is bounded.
        for (int tries = 0; tries < 50; ++tries) {
            // Up to 50 tries with 1 ms sleeps, so each connection waits about 50 ms at most.
            ssize_t n = recv(c, buf, sizeof buf - 1, 0);
            if (n > 0) {
                if (strncmp(buf, "activate", 8) == 0) activate = true;
                break;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) break;
            usleep(1000);
        }
        close(c);
    }
    return activate;
}

}  // namespace Zest
