#pragma once
#include <string>

namespace Zest {

// Where the program reads and writes.
//   dataDir:   the game's data (images, fonts, sounds, HiveData, ...). The
//              working directory is changed here at start.
//   userDir:   everything the program writes: player files, saved games,
//              high scores, the game counter, logs, screenshots, dumps.
//   configDir: the settings file.
//   cacheDir:  decoded sounds.
//   runtimeDir: the single-instance lock and socket.
struct AppPaths {
    std::string dataDir;
    std::string userDir;
    std::string configDir;
    std::string cacheDir;
    std::string runtimeDir;
};

struct PathOverrides {
    std::string dataDir;  // --datadir
    std::string userDir;  // --userdir: user, config, cache and runtime all go here
};

// Applies the rules for a program whose folders are named folderName (the
// game gives its own): --datadir, else <exe dir>/data when it exists, else
// <exe dir>/../share/<folderName>; the user, config and cache folders are
// <folderName> under the XDG folders, whose variables count only when
// absolute.
AppPaths ComputeAppPaths(const std::string& folderName, const PathOverrides& overrides);

// The paths set by SetAppPaths; a program that never sets them gets its
// executable's file name as folder name.
AppPaths& GetAppPaths();
void SetAppPaths(const AppPaths& paths);

// A file name the program writes or reads back (player files and the like):
// relative names are placed in the user directory.
std::string UserFilePath(const std::string& name);

}  // namespace Zest
