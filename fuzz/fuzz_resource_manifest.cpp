// Bytes to a parsed manifest, then every group loaded through fake loaders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ResourceManager.h"

using namespace Zest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResourceManager rm;
    ResourceLoaders loaders;
    loaders.loadImage = [](const std::string& path) -> std::shared_ptr<MemoryImage> {
        // Paths whose length is a multiple of three load as nothing. The others get an opaque
        // picture of 1 to 7 by 1 to 5 pixels taken from the length: a 10-character path gives 4 by
        // 1.
        if (path.size() % 3 == 0) return nullptr;
        auto image = std::make_shared<MemoryImage>();
        const int w = 1 + int(path.size() % 7), h = 1 + int(path.size() % 5);
        std::vector<uint32_t> bits(size_t(w * h), 0xFF000000u);
        image->SetBits(bits.data(), w, h);
        return image;
    };
    // The shared-image loader calls its own copy of the plain loader and always reports a new
    // image.
    loaders.getSharedImage = [img = loaders.loadImage](const std::string& path, const std::string&, uint32_t,
                                                       bool& isNew) {
        isNew = true;
        return img(path);
    };
    int next = 0;
    // Sounds get ids 0, 1, 2… in load order, and an empty path gets -1.
    loaders.loadSound = [&next](const std::string& path) { return path.empty() ? -1 : next++; };
    rm.SetLoaders(loaders);
    rm.SetBaseDir("/nonexistent-fuzz-dir");
    if (!rm.ParseResourcesText(std::string(reinterpret_cast<const char*>(data), size), "resources.xml")) return 0;
    rm.LoadResources("");
    rm.DeleteResources("");
    rm.GetNumResources("");
    return 0;
}
