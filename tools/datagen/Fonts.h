// Glyph sheets and font descriptors.
#pragma once

#include "tools/datagen/Inventory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zest::DataGen {

struct KerningPair {
    char first, second;
    int value;
};

struct FontSheet {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha
    std::string descriptor;          // the descriptor file's text
    std::vector<KerningPair> kerning;
};

FontSheet RenderFont(const FontStyle& font);
// One character as a quoted word of the descriptor language.
std::string QuoteChar(char c);

}  // namespace Zest::DataGen
