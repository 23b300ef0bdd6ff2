/*
 * Gathers the tile, HUD, UI and screen image definitions, in that order, into one list.
 */
#include "tools/datagen/Inventory.h"

namespace Zest::DataGen {

std::vector<ImageDef> AllImages() {
    std::vector<ImageDef> all;
    for (auto* part : {&TileImages, &HudImages, &UiImages, &ScreenImages})
        for (auto& im : part()) all.push_back(std::move(im));
    return all;
}

}  // namespace Zest::DataGen
