/*
 * POSIX file helpers that accept backslash paths by converting them to slashes first.
 * SafeWriteFile writes to a hidden temporary sibling and renames it over the target, so readers
 * see either the old or the new content. RemoveStaleTempSiblings deletes such temporaries left
 * behind. ResolvePath matches path components without regard to letter case, and the remaining
 * functions wrap stat, open and readdir with simple success results.
 */
#include "framework/platform/FileSystem.h"
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include "framework/platform/Platform.h"

namespace Zest {

std::string NormalizeSeparators(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Examples: "file.txt" gives ".", "/x" gives "/", and "a\\b\\c" gives "a/b".
std::string DirectoryOf(const std::string& path) {
    std::string p = NormalizeSeparators(path);
    size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

bool MakeDirs(const std::string& dir) {
    std::string p = NormalizeSeparators(dir);
    if (p.empty()) return true;
    struct stat st {};
    if (stat(p.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Creates each prefix that ends before a slash, then the full path: "a/b" tries "a", then
    // "a/b". Starting at 1 skips the empty prefix of an absolute path. EEXIST is tolerated so
    // existing parents pass, and the final stat confirms the result is a directory.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        std::string part = p.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Loops over partial writes and retries on EINTR. A write that returns 0 counts as failure, so the
// loop cannot spin forever.
static bool WriteAll(int fd, const uint8_t* data, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        length -= size_t(n);
    }
    return true;
}

bool SafeWriteFile(const std::string& path, const void* data, size_t length) {
    std::string target = NormalizeSeparators(path);
    if (target.empty() || target.back() == '/') return false;
    std::string dir = DirectoryOf(target);
    if (!MakeDirs(dir)) return false;
    // Only regular files are ever replaced; a device or folder of that name
    // is left alone and the write reported as failed.
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;

    // For "save/game.dat" the template is "save/.game.dat.XXXXXX". Keeping it in the same
    // directory lets rename stay within one filesystem.
    std::string base = target.substr(target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/') + 1);
    std::string tmpl = (dir == "." ? std::string() : dir + "/") + "." + base + ".XXXXXX";
    // mkostemp rewrites the template in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Short-circuits at the first failing step. The fsync runs before the rename, so the data is
    // on disk before the name points at it.
    bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, static_cast<const uint8_t*>(data), length) && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok && rename(name.data(), target.c_str()) != 0) ok = false;
    // On any failure the temporary file is removed and the target is left untouched.
    if (!ok) {
        unlink(name.data());
        return false;
    }
    // Make the rename itself durable.
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // If the directory cannot be opened or synced, that is ignored and the write still reports
    // success.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

// ".<name>.XXXXXX" with the six characters mkostemp picks from.
static bool IsTempSiblingName(const char* name) {
    size_t n = strlen(name);
    // Nine is the shortest match: a dot, one name character, a dot and six characters, as in
    // ".a.Xy12Zq".
    if (n < 9 || name[0] != '.' || name[n - 7] != '.') return false;
    for (size_t i = n - 6; i < n; ++i)
        if (!isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Uses lstat, so symbolic links are neither followed nor deleted. Only regular files owned by the
// current user and strictly older than minAgeSeconds are removed. Subfolders are visited after
// closedir, one level fewer each time, and an unopenable folder counts 0.
int RemoveStaleTempSiblings(const std::string& dir, int depth, int64_t minAgeSeconds) {
    const std::string folder = NormalizeSeparators(dir);
    DIR* d = opendir(folder.c_str());
    if (!d) return 0;
    const time_t now = time(nullptr);
    int removed = 0;
    std::vector<std::string> folders;
    while (dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        std::string path = folder + "/" + e->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (depth > 0) folders.push_back(path);
        } else if (S_ISREG(st.st_mode) && IsTempSiblingName(e->d_name) && st.st_uid == getuid() &&
                   int64_t(now) - int64_t(st.st_mtime) > minAgeSeconds && unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    closedir(d);
    for (const std::string& f : folders) removed += RemoveStaleTempSiblings(f, depth - 1, minAgeSeconds);
    return removed;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    int fd = open(NormalizeSeparators(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return false;
    }
    // The size only sets the reserve. Reading continues until end of file, so a file reporting
    // size 0 is still read whole.
    if (st.st_size > 0) out.reserve(size_t(st.st_size));
    uint8_t chunk[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    close(fd);
    // On a read error, out is left empty rather than partly filled.
    if (!ok) out.clear();
    return ok;
}

bool IsReadableFile(const std::string& path) {
    struct stat st {};
    std::string p = NormalizeSeparators(path);
    return stat(p.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && access(p.c_str(), R_OK) == 0;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    // lstat counts a dangling symbolic link as existing.
    return lstat(NormalizeSeparators(path).c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) { return unlink(NormalizeSeparators(path).c_str()) == 0; }

bool ListDirectory(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    DIR* d = opendir(NormalizeSeparators(dir).c_str());
    if (!d) return false;
    // Names come in readdir order, unsorted, without "." and "..".
    while (dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
    }
    closedir(d);
    return true;
}

static bool Exists(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0;
}

std::string ResolvePath(const std::string& path) {
    std::string p = NormalizeSeparators(path);
    // An existing path returns unchanged, and so does any path with a component that has no match.
    // For "Data/Sound.WAV" with "data/sound.wav" on disk, the walk resolves "data", then
    // "data/sound.wav". The first case-insensitive match in readdir order wins.
    if (p.empty() || Exists(p)) return p;
    // Walk the components, matching each without regard to letter case.
    std::string resolved = p[0] == '/' ? "/" : "";
    size_t pos = p[0] == '/' ? 1 : 0;
    // The <= bound processes the last component; empty and "." components are dropped, and ".." is
    // kept as written.
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string comp = p.substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty() || comp == ".") continue;
        std::string candidate = resolved.empty() ? comp
                                                 : (resolved.back() == '/' ? resolved + comp : resolved + "/" + comp);
        if (!Exists(candidate) && comp != "..") {
            std::string found;
            if (DIR* d = opendir(resolved.empty() ? "." : resolved.c_str())) {
                while (dirent* e = readdir(d)) {
                    if (strcasecmp(e->d_name, comp.c_str()) == 0) {
                        found = e->d_name;
                        break;
                    }
                }
                closedir(d);
            }
            if (found.empty()) return p;
            candidate = resolved.empty() ? found : (resolved.back() == '/' ? resolved + found : resolved + "/" + found);
        }
        resolved = candidate;
    }
    // Each distinct requested path is logged once per process; the mutex guards the static set
    // against concurrent calls.
    static std::mutex mutex;
    static std::set<std::string> reported;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (reported.insert(p).second) DebugWrite("case mismatch: " + p + " -> " + resolved + "\n");
    }
    return resolved;
}

uint64_t FileWriteTime(const std::string& path) {
    struct stat st {};
    if (stat(NormalizeSeparators(path).c_str(), &st) != 0) return 0;
    // Modification time in 100-nanosecond units: seconds plus the fixed offset, times 10^7, plus
    // nanoseconds divided by 100. Returns 0 when stat fails.
    return (uint64_t(st.st_mtim.tv_sec) + 11644473600ull) * 10000000ull + uint64_t(st.st_mtim.tv_nsec) / 100;
}

std::string ExecutablePath() {
    char buf[PATH_MAX];
    // readlink does not null-terminate, so the string is built from the returned length; failure
    // yields an empty string.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, size_t(n));
}

}  // namespace Zest
