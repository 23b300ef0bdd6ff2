/*
 * Loads the game's resources in two stages and shares decoded pictures between the resource
 * manager and the font sheets. LoadFirstStage creates the ResourceManager and publishes it to
 * app.resourceManager. It installs the shared-picture loaders, parses the manifest, and loads
 * "Init" and "TitleScreen" synchronously. LoadSecondStage then loads "Game" and "Hive" one
 * resource at a time, advancing app.loadDone. After each group loads, BindGroup looks up every
 * identifier with throwing getters. The error text and the picture cache each sit behind their own
 * mutex, because both stages may touch them. Release undoes the setup.
 */
#include "game/app/GameLoader.h"
#include "framework/app/ZestAppBase.h"
#include "framework/fonts/DescParser.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/resources/ResourceManager.h"
#include "game/app/GameResources.h"

namespace Zest {

GameLoader::GameLoader(ZestAppBase& app) : app(app) {}

GameLoader::~GameLoader() { Release(); }

void GameLoader::Release() {
    // The app pointer is cleared only if it still refers to this loader's manager.
    if (app.resourceManager == resources.get()) app.resourceManager = nullptr;
    resources.reset();
    // std::exchange resets the flag, so the font loader, whose lambda captures this, is removed
    // once and only if this loader installed it.
    if (std::exchange(fontLoaderSet, false)) SetFontImageLoader(nullptr);
    std::lock_guard<std::mutex> lock(sharedImagesMutex);
    sharedImages.clear();
}

void GameLoader::SetError(const std::string& text) {
    std::lock_guard<std::mutex> lock(errorMutex);
    error = text;
}

std::string GameLoader::Error() {
    std::lock_guard<std::mutex> lock(errorMutex);
    return error;
}

bool GameLoader::BindGroup(const std::string& group) {
    const ResourceIds& ids = GroupIds(group);
    try {
        // The first missing identifier throws; its message becomes the error and the remaining ids
        // go unchecked.
        for (const char* id : ids.images) resources->GetImageThrow(id);
        for (const char* id : ids.sounds) resources->GetSoundThrow(id);
        for (const char* id : ids.fonts) resources->GetFontThrow(id);
    } catch (const ResourceManagerException& e) {
        SetError(e.what());
        return false;
    }
    return true;
}

bool GameLoader::LoadGroupNow(const std::string& group) {
    // A false return and an error recorded during loading both count as failure.
    if (!resources->LoadResources(group) || resources->HadError()) {
        SetError(resources->GetErrorText());
        return false;
    }
    return BindGroup(group);
}

bool GameLoader::LoadGroupCounted(const std::string& group) {
    resources->StartLoadResources(group);
    while (resources->LoadNextResource()) {
        ++app.loadDone;
        // A shutdown returns false without setting an error, so LoadSecondStage does not mark the
        // load as failed.
        if (app.shutdownRequested) return false;
    }
    if (resources->HadError()) {
        SetError(resources->GetErrorText());
        return false;
    }
    return BindGroup(group);
}

std::shared_ptr<MemoryImage> GameLoader::GetSharedImage(const std::string& path, const std::string& variant,
                                                        uint32_t alphaColor, bool& isNew) {
    isNew = false;
    std::lock_guard<std::mutex> lock(sharedImagesMutex);
    // The key ignores case and joins path and variant with a newline, so "a.png" and "A.PNG" share
    // one entry. The alpha colour is not part of the key, so the first load's alpha is the one
    // kept.
    const std::string key = UpperCase(path) + "\n" + UpperCase(variant);
    if (auto it = sharedImages.find(key); it != sharedImages.end()) return it->second;
    auto picture = ImageLib::LoadImageFile(ResolvePath(path), true, alphaColor);
    // A failed read is not cached, so a later request tries the file again.
    if (!picture || !picture->GetBits()) return nullptr;
    auto image = std::make_shared<MemoryImage>();
    image->SetBits(picture->GetBits(), picture->width, picture->height);
    sharedImages[key] = image;
    isNew = true;
    return image;
}

bool GameLoader::LoadFirstStage(const std::string& manifest) {
    resources = std::make_unique<ResourceManager>(app.soundManager.get(), &app);
    app.resourceManager = resources.get();
    ResourceLoaders loaders;
    loaders.getSharedImage = [this](const std::string& path, const std::string& variant, uint32_t alphaColor,
                                    bool& isNew) { return GetSharedImage(path, variant, alphaColor, isNew); };
    resources->SetLoaders(std::move(loaders));
    // Font sheets go through the same cache with an empty variant and a fixed alpha colour;
    // whether the image was new is ignored.
    SetFontImageLoader([this](const std::string& path) -> std::shared_ptr<Image> {
        bool isNew = false;
        return GetSharedImage(path, "", 0xFFFFFF, isNew);
    });
    fontLoaderSet = true;
    if (!resources->ParseResourcesFile(manifest)) {
        SetError(resources->GetErrorText());
        return false;
    }
    // Progress is the second stage's: the first is over before anything shows.
    app.loadTotal = resources->GetNumResources("Game") + resources->GetNumResources("Hive");
    app.loadDone = 0;
    if (!LoadGroupNow("Init")) return false;
    // The four cursor slots take images from the "Init" group, which must therefore load first.
    app.SetCursorImage(0, resources->GetImage("KORARES_IMAGE_CUSTOM_POINTER").get());
    app.SetCursorImage(1, resources->GetImage("KORARES_IMAGE_CUSTOM_HAND").get());
    app.SetCursorImage(2, resources->GetImage("KORARES_IMAGE_CUSTOM_DRAGGING").get());
    app.SetCursorImage(3, resources->GetImage("KORARES_IMAGE_CUSTOM_TEXT").get());
    return LoadGroupNow("TitleScreen");
}

void GameLoader::LoadSecondStage() {
    if (!resources) return;
    // && short-circuits, so "Hive" is never attempted once "Game" fails.
    const bool ok = LoadGroupCounted("Game") && LoadGroupCounted("Hive");
    // failed is atomic because the main thread reads it through IsLoadingComplete while this runs
    // on the loading thread.
    if (!ok && !app.shutdownRequested) failed = true;
}

}  // namespace Zest
