#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include "framework/graphics/Image.h"
#include "framework/resources/XMLParser.h"

namespace Zest {

class Font;
class MemoryImage;
class FatalErrorHandler;
class SoundManager;

class ResourceManagerException : public std::runtime_error {
public:
    explicit ResourceManagerException(const std::string& what) : std::runtime_error(what) {}
};

class BaseRes {
public:
    virtual ~BaseRes() = default;
    virtual void Unload() {}
    virtual bool IsLoaded() const = 0;
    std::string id;
    std::string path;
    std::string group;
    std::map<std::string, std::string> attributes;
    bool fromProgram = false;
};

class ImageRes : public BaseRes {
public:
    std::shared_ptr<MemoryImage> image;
    std::string alphaImage, alphaGrid, variant;
    bool allowAlpha = true, palettizeAllowed = true;
    bool hintA4R4G4B4 = false, hintA8R8G8B8 = false, hintMinSubdivide = false;
    bool keepSurface = false, purgeAfterLoad = false;
    bool purgeBits = false, purgeBits2d = false, purgeBits3d = false;
    int32_t rows = 1, cols = 1;
    uint32_t alphaColor = 0xFFFFFF;
    ImageAnimation animation;
    void Unload() override { image.reset(); }
    bool IsLoaded() const override { return image != nullptr; }
};

class SoundRes : public BaseRes {
public:
    int32_t soundId = -1;
    double volume = -1.0;
    int32_t pan = 0;
    void Unload() override { soundId = -1; }
    bool IsLoaded() const override { return soundId >= 0; }
};

class FontRes : public BaseRes {
public:
    std::unique_ptr<Font> font;
    std::shared_ptr<Image> image;
    std::string imagePath;
    std::string tags;
    void Unload() override;
    bool IsLoaded() const override { return font != nullptr; }
    ~FontRes() override;
};

// What loading needs from the rest of the program; each may be replaced
// (tests, tools). Left empty, files are read from disk under the base
// directory and sounds go to the manager's sound manager.
struct ResourceLoaders {
    // A cached image keyed by upper-cased path and variant; isNew when this call made it.
    std::function<std::shared_ptr<MemoryImage>(const std::string& path, const std::string& variant, uint32_t alphaColor,
                                               bool& isNew)>
        getSharedImage;
    // A new image owned by the caller (alpha files, font images).
    std::function<std::shared_ptr<MemoryImage>(const std::string& path)> loadImage;
    // A sound id from the sound manager's own allocator, or -1.
    std::function<int32_t(const std::string& path)> loadSound;
    std::function<void(int32_t id, double volume)> setBaseVolume;
    std::function<void(int32_t id, int32_t pan)> setBasePan;
    bool accelerated = false;
};

class ResourceManager {
public:
    // Sounds load into sounds (none: their files are only looked for); a
    // font descriptor's errors go to errors.
    explicit ResourceManager(SoundManager* sounds = nullptr, FatalErrorHandler* errors = nullptr);
    virtual ~ResourceManager();

    void SetLoaders(ResourceLoaders l) { loaders = std::move(l); }
    // Directory the manifest's relative paths are read from ("" = working directory).
    void SetBaseDir(const std::string& dir) { baseDir = dir; }

    bool ParseResourcesFile(const std::string& fileName);
    bool ParseResourcesText(const std::string& bytes, const std::string& fileName);

    virtual void DeleteResources(const std::string& group);
    virtual bool LoadNextResource();
    virtual void StartLoadResources(const std::string& group);
    virtual bool LoadResources(const std::string& group);
    bool IsGroupLoaded(const std::string& group) const { return loadedGroups.count(group) != 0; }
    int GetNumResources(const std::string& group) const;

    std::shared_ptr<MemoryImage> GetImage(const std::string& id) const;
    int32_t GetSound(const std::string& id) const;
    Font* GetFont(const std::string& id) const;
    virtual std::shared_ptr<MemoryImage> GetImageThrow(const std::string& id);
    virtual int32_t GetSoundThrow(const std::string& id);
    virtual Font* GetFontThrow(const std::string& id);

    bool HadError() const { return hasFailed; }
    // Lets incremental loading go on past a failed resource (checking tools).
    void ClearError() {
        hasFailed = false;
        errorText.clear();
    }
    const std::string& GetErrorText() const { return errorText; }

    const std::map<std::string, std::unique_ptr<ImageRes>>& Images() const { return images; }
    const std::map<std::string, std::unique_ptr<SoundRes>>& Sounds() const { return sounds; }
    const std::map<std::string, std::unique_ptr<FontRes>>& Fonts() const { return fonts; }

protected:
    bool Fail(const std::string& text);
    bool ParseGroup(const std::string& group);
    bool ParseEntry(XMLElement& e, const std::string& group);
    bool LoadImage(ImageRes& res);
    bool LoadSound(SoundRes& res);
    bool LoadFont(FontRes& res);
    std::string FullPath(const std::string& path) const;
    std::shared_ptr<MemoryImage> ReadImage(const std::string& path, uint32_t alphaColor);

    SoundManager* soundManager;
    FatalErrorHandler* errors;
    ResourceLoaders loaders;
    std::string baseDir;
    std::map<std::string, std::unique_ptr<ImageRes>> images;
    std::map<std::string, std::unique_ptr<SoundRes>> sounds;
    std::map<std::string, std::unique_ptr<FontRes>> fonts;
    std::map<std::string, std::shared_ptr<MemoryImage>> imageCache;
    std::set<std::string> loadedGroups;
    std::string currentGroup;
    std::map<std::string, std::unique_ptr<ImageRes>>::iterator imageIt;
    std::map<std::string, std::unique_ptr<SoundRes>>::iterator soundIt;
    std::map<std::string, std::unique_ptr<FontRes>>::iterator fontIt;
    int32_t nextSoundId = 0;
    XMLParser* parser = nullptr;
    std::string parseFileName;
    bool hasFailed = false;
    std::string errorText;
    std::string defaultPath;
    std::string idPrefix;
};

}  // namespace Zest
