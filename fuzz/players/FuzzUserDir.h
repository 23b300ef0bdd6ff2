#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"

// A private user folder for one fuzzing process, removed at a normal exit.
inline const std::string& FuzzUserDir() {
    static const std::string dir = [] {
        const char* t = getenv("TMPDIR");
        std::string base = t && t[0] == '/' ? t : "/tmp";
        std::string tmpl = base + "/hive-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data())) abort();
        Zest::AppPaths p;
        p.dataDir = p.userDir = p.configDir = p.cacheDir = p.runtimeDir = tmpl;
        Zest::SetAppPaths(p);
        // The handler runs after this string is gone, so it keeps its own copy.
        static char copy[64];
        snprintf(copy, sizeof copy, "%s", tmpl.c_str());
        atexit([] {
            if (DIR* d = opendir(copy)) {
                while (dirent* e = readdir(d)) unlinkat(dirfd(d), e->d_name, 0);
                closedir(d);
            }
            rmdir(copy);
        });
        return tmpl;
    }();
    return dir;
}

// Setting up an input needs no durability, so a plain write will do.
inline void PutFile(const std::string& name, const uint8_t* data, size_t n) {
    FILE* f = fopen((FuzzUserDir() + "/" + name).c_str(), "wb");
    if (!f || (n && fwrite(data, 1, n, f) != n) || fclose(f) != 0) abort();
}

// Empties the folder so that no file of an earlier input is seen.
inline void ClearUserDir() {
    if (DIR* d = opendir(FuzzUserDir().c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' || (e->d_name[1] != '\0' && e->d_name[1] != '.'))
                unlink((FuzzUserDir() + "/" + e->d_name).c_str());
        closedir(d);
    }
}

// Durability is not under test here and flushing to disk would slow each input
// down a hundredfold, so this process's flushes do nothing.
extern "C" int fsync(int) { return 0; }
