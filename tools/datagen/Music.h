// The game's tunes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zest::DataGen {

struct TuneAudio {
    std::vector<float> left, right;  // 44.1 kHz, one whole loop
};

std::vector<std::string> TuneFiles();  // relative paths, ".ogg" included
TuneAudio RenderTune(const std::string& file);
std::vector<std::uint8_t> EncodeTune(const TuneAudio& audio, const std::string& file);

}  // namespace Zest::DataGen
