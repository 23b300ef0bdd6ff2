// Players who cannot tell the tiles' colours apart tell them by shape and
// shade: the nine insects, drawn on their backs as the board draws them,
// must stay distinct once the colour is gone.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/ImageLib.h"

namespace fs = std::filesystem;
using Zest::ImageLib::Image;

namespace {

const fs::path kTiles = fs::path(ZEST_TEST_BINARY_DIR) / "data" / "images" / "tiles";
constexpr int kCell = 60;
const std::array<const char*, 9> kInsects = {"dragonfly", "ladybug",     "butterfly", "snail", "beetle",
                                             "bee",       "grasshopper", "firefly",   "ant"};

// The first cel of an insect, centred on the first (unlit) cel of its back
// as the board draws it (a cel may be larger than the cell), in grey levels
// (the luma of the sRGB values).
std::vector<int> GreyTile(int kind) {
    const std::string n = std::to_string(kind + 1);
    std::unique_ptr<Image> back = Zest::ImageLib::LoadImageFile((kTiles / ("back-" + n + ".png")).string(), false);
    std::unique_ptr<Image> insect =
        Zest::ImageLib::LoadImageFile((kTiles / ("tile-" + n + "-" + kInsects[size_t(kind)] + ".png")).string(), false);
    if (!back || !insect || back->height != kCell || insect->height < kCell) return {};
    const int off = (insect->height - kCell) / 2;
    std::vector<int> grey;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const uint32_t b = back->GetBits()[y * back->width + x],
                           t = insect->GetBits()[(y + off) * insect->width + x + off];
            const int a = int(t >> 24);
            int rgb[3];
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                const int bc = int((b >> shift) & 0xFF), tc = int((t >> shift) & 0xFF);
                rgb[c] = (tc * a + bc * (255 - a) + 127) / 255;
            }
            grey.push_back((299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2] + 500) / 1000);
        }
    return grey;
}

TEST(TileGrey, EveryPairOfInsectsDiffersClearlyWithoutColour) {
    std::vector<std::vector<int>> tiles;
    for (int k = 0; k < 9; ++k) {
        tiles.push_back(GreyTile(k));
        ASSERT_EQ(tiles.back().size(), size_t(kCell * kCell)) << "tile " << k + 1 << " did not load";
    }
    for (int i = 0; i < 9; ++i)
        for (int j = i + 1; j < 9; ++j) {
            int differ = 0;
            for (size_t p = 0; p < tiles[size_t(i)].size(); ++p)
                differ += std::abs(tiles[size_t(i)][p] - tiles[size_t(j)][p]) > 48;
            // At least a fifth of the tile differs by more than 48 grey levels.
            EXPECT_GE(differ * 5, kCell * kCell) << kInsects[size_t(i)] << " and " << kInsects[size_t(j)] << ": "
                                                 << differ << " of " << kCell * kCell << " pixels differ";
        }
}

}  // namespace
