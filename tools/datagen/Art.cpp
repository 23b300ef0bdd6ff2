#include "tools/datagen/Inventory.h"

namespace Zest::DataGen {

std::vector<ImageSpec> AllImages() {
    std::vector<ImageSpec> all;
    for (auto* part : {&TileImages, &HudImages, &UiImages, &ScreenImages})
        for (auto& im : part())
            all.push_back(std::move(im));
    return all;
}

std::vector<ImageSpec> TileImages() { return {}; }
std::vector<ImageSpec> HudImages() { return {}; }
std::vector<ImageSpec> UiImages() { return {}; }
std::vector<ImageSpec> ScreenImages() { return {}; }

}  // namespace Zest::DataGen
