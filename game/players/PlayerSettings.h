#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace Zest {

// A player's 13 settings bytes, stored as they are in "user%d.bin". Three
// have a use; the others are kept so that the file round-trips.
struct PlayerSettings {
    static constexpr size_t kSize = 13;

    uint8_t showHelp = 1;  // show the help picture when a game starts
    // Shortened dialog fades, no shakes, no tile flights. It took a byte that
    // was always written as 0, so older files read as off.
    uint8_t reduceMotion = 0;
    uint8_t hintPanelSeen = 0;  // the one-time hint panel has been dismissed
    uint8_t unused3 = 0;
    std::array<uint8_t, 9> unused4{1, 1, 1, 1, 1, 1, 1, 1, 1};

    std::array<uint8_t, kSize> ToBytes() const {
        std::array<uint8_t, kSize> b{showHelp, reduceMotion, hintPanelSeen, unused3};
        for (size_t i = 0; i < unused4.size(); ++i) b[4 + i] = unused4[i];
        return b;
    }

    // Missing bytes read as zeros, as every short player file does.
    static PlayerSettings FromBytes(const uint8_t* bytes, size_t n) {
        std::array<uint8_t, kSize> b{};
        for (size_t i = 0; i < kSize && i < n; ++i) b[i] = bytes[i];
        PlayerSettings s;
        s.showHelp = b[0];
        s.reduceMotion = b[1];
        s.hintPanelSeen = b[2];
        s.unused3 = b[3];
        for (size_t i = 0; i < s.unused4.size(); ++i) s.unused4[i] = b[4 + i];
        return s;
    }

    bool operator==(const PlayerSettings&) const = default;
};

}  // namespace Zest
