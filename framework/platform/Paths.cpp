/*
 * Works out the data, user, config, cache and runtime folders from the overrides, the executable's
 * location and the XDG variables, and keeps one process-wide copy behind a mutex. GetAppPaths
 * computes that copy on first use, naming the folders after the executable's file name, unless
 * SetAppPaths stored a copy first. SetAppPaths overwrites the copy in place, so references already
 * returned see the new values. UserFilePath places relative names under userDir.
 */
#include "framework/platform/Paths.h"
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>
#include <mutex>
#include "framework/platform/FileSystem.h"

namespace Zest {

static std::string HomeDir() {
    // An empty or relative HOME is ignored; the password database is tried next, and /tmp is the
    // last resort.
    if (const char* h = getenv("HOME"); h && h[0] == '/') return h;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// An XDG variable counts only when it holds an absolute path.
static std::string XdgDir(const char* var, const char* fallbackUnderHome) {
    if (const char* v = getenv(var); v && v[0] == '/') return v;
    return HomeDir() + "/" + fallbackUnderHome;
}

static bool IsDir(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

AppPaths ComputeAppPaths(const std::string& folderName, const PathOverrides& o) {
    AppPaths p;
    std::string exeDir = DirectoryOf(ExecutablePath());
    if (!o.dataDir.empty())
        p.dataDir = o.dataDir;
    else if (IsDir(exeDir + "/data"))
        p.dataDir = exeDir + "/data";
    else
        p.dataDir = exeDir + "/../share/" + folderName;

    if (!o.userDir.empty()) {
        // --userdir puts all four writable folders in one place, so no XDG variable is read.
        p.userDir = p.configDir = p.cacheDir = p.runtimeDir = o.userDir;
        return p;
    }
    p.userDir = XdgDir("XDG_DATA_HOME", ".local/share") + "/" + folderName;
    p.configDir = XdgDir("XDG_CONFIG_HOME", ".config") + "/" + folderName;
    p.cacheDir = XdgDir("XDG_CACHE_HOME", ".cache") + "/" + folderName;
    // Never /tmp: anyone could plant the lock or the socket there.
    if (const char* r = getenv("XDG_RUNTIME_DIR"); r && r[0] == '/')
        p.runtimeDir = r;
    else
        p.runtimeDir = p.configDir;
    return p;
}

static std::mutex gPathsMutex;
static std::unique_ptr<AppPaths> gPaths;

AppPaths& GetAppPaths() {
    std::lock_guard<std::mutex> lock(gPathsMutex);
    if (!gPaths) {
        std::string exe = ExecutablePath();
        // With no slash, find_last_of gives npos, npos + 1 wraps to 0, and the whole path is taken
        // as the name.
        gPaths = std::make_unique<AppPaths>(ComputeAppPaths(exe.substr(exe.find_last_of('/') + 1), {}));
    }
    return *gPaths;
}

void SetAppPaths(const AppPaths& paths) {
    std::lock_guard<std::mutex> lock(gPathsMutex);
    if (!gPaths)
        gPaths = std::make_unique<AppPaths>(paths);
    else
        *gPaths = paths;
}

std::string UserFilePath(const std::string& name) {
    std::string n = NormalizeSeparators(name);
    // Absolute names are kept as given; a relative name such as "save\a.dat" becomes <userDir>/
    // followed by the name with its separators normalised.
    if (!n.empty() && n[0] == '/') return n;
    return GetAppPaths().userDir + "/" + n;
}

}  // namespace Zest
