/*
 * Holds the one installed Platform behind a mutex and creates a NullPlatform on first access when
 * none was installed. InstallPlatform destroys any previous back-end, so references returned
 * earlier by GetPlatform must not be kept across it.
 */
#include "framework/platform/Platform.h"
#include <mutex>
#include "framework/platform/null/NullPlatform.h"

namespace Zest {

static std::unique_ptr<Platform> gPlatform;
static std::mutex gPlatformMutex;

Platform& GetPlatform() {
    std::lock_guard<std::mutex> lock(gPlatformMutex);
    if (!gPlatform) gPlatform = std::make_unique<NullPlatform>();
    return *gPlatform;
}

void InstallPlatform(std::unique_ptr<Platform> platform) {
    std::lock_guard<std::mutex> lock(gPlatformMutex);
    gPlatform = std::move(platform);
}

void DebugWrite(std::string_view text) {
    Platform& p = GetPlatform();
    if (p.debugOut) p.debugOut->Write(text);
}

}  // namespace Zest
