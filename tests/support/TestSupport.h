#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "framework/platform/Messages.h"
#include "framework/platform/Paths.h"
#include "framework/platform/null/NullPlatform.h"

namespace Zest::TestSupport {

// A fresh folder under $TMPDIR, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string path;
};

// Installs a fresh Null platform and points every user folder at a temp dir.
class NullEnvironment {
public:
    explicit NullEnvironment(uint32_t startTick = 100000);
    ~NullEnvironment();
    NullPlatform& platform;
    TempDir dir;
};

std::string ReadFileOrEmpty(const std::string& path);

// How far the process's resident memory rose while fn ran, in bytes: what a
// reader really took, pages it only reserved not counted. -1 when /proc
// cannot tell.
int64_t ResidentGrowth(const std::function<void()>& fn);

// A window-system record, as the back-ends make them.
inline MessageRecord Msg(uint32_t kind, uint32_t wParam = 0, int x = 0, int y = 0) {
    MessageRecord m;
    m.message = kind;
    m.wParam = wParam;
    m.ptX = x;
    m.ptY = y;
    return m;
}

}  // namespace Zest::TestSupport
