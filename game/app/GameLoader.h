#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Zest {

class MemoryImage;
class ResourceManager;
class ZestAppBase;

// The game's resources: the manifest's groups loaded in two stages (the
// first, "Init" and "TitleScreen", on the main thread before anything shows;
// the second, "Game" and "Hive", on the loading thread behind the splash and
// the title), the identifiers of each group checked as it is bound, and one
// shared copy of every picture the manifest and the fonts' sheets name.
class GameLoader {
public:
    explicit GameLoader(ZestAppBase& app);
    ~GameLoader();
    GameLoader(const GameLoader&) = delete;
    GameLoader& operator=(const GameLoader&) = delete;

    // Reads the manifest and loads the first stage; the custom cursors are
    // set from it. False, with the error kept, on failure.
    bool LoadFirstStage(const std::string& manifest);
    // The second stage, on the loading thread; a failure is kept for the main
    // thread (Failed), a shutdown only stops it.
    void LoadSecondStage();
    bool LoadGroupNow(const std::string& group);
    // One resource at a time, counting the application's loadDone; false on
    // failure or when shutdown interrupts.
    bool LoadGroupCounted(const std::string& group);
    // Looks up every identifier the game uses from the group.
    bool BindGroup(const std::string& group);
    // One copy of each picture (either thread may ask); isNew when this call
    // read it.
    std::shared_ptr<MemoryImage> GetSharedImage(const std::string& path, const std::string& variant,
                                                uint32_t alphaColor, bool& isNew);
    // Frees the resources (at exit, after everything that uses them).
    void Release();

    std::string Error();
    bool Failed() const { return failed; }
    std::unique_ptr<ResourceManager> resources;
    // Set by the loading thread when the second stage failed.
    std::atomic<bool> failed{false};

private:
    void SetError(const std::string& text);
    ZestAppBase& app;
    std::mutex errorMutex;
    std::string error;
    std::mutex sharedImagesMutex;
    std::map<std::string, std::shared_ptr<MemoryImage>> sharedImages;
    bool fontLoaderSet = false;
};

}  // namespace Zest
