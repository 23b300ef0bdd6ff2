/*
 * Holds a colour as four separate int32 channels and converts it to and from the packed 0xAARRGGBB
 * word.
 */
#pragma once
#include <cstdint>

namespace Zest {

// An ARGB colour; each field is 0..255. Packed form is 0xAARRGGBB.
class Color {
public:
    // The default is opaque black.
    int32_t red = 0, green = 0, blue = 0, alpha = 255;

    constexpr Color() = default;
    constexpr Color(int32_t r, int32_t g, int32_t b, int32_t a = 255) : red(r), green(g), blue(b), alpha(a) {}

    static constexpr Color FromPacked(uint32_t argb) {
        return Color(int32_t((argb >> 16) & 0xFF), int32_t((argb >> 8) & 0xFF), int32_t(argb & 0xFF),
                     int32_t(argb >> 24));
    }
    // Each channel is masked to its low 8 bits, so values outside 0..255 wrap rather than
    // saturate; for example, red 256 packs as 0.
    constexpr uint32_t ToInt() const {
        return (uint32_t(alpha & 0xFF) << 24) | (uint32_t(red & 0xFF) << 16) | (uint32_t(green & 0xFF) << 8) |
               uint32_t(blue & 0xFF);
    }
    constexpr int32_t GetRed() const { return red; }
    constexpr int32_t GetGreen() const { return green; }
    constexpr int32_t GetBlue() const { return blue; }
    constexpr int32_t GetAlpha() const { return alpha; }
    // Only opaque white counts; white with any alpha below 255 does not.
    constexpr bool IsWhite() const { return red == 255 && green == 255 && blue == 255 && alpha == 255; }

    constexpr bool operator==(const Color&) const = default;

    static const Color White;
    static const Color Black;
};

inline constexpr Color Color::White{255, 255, 255, 255};
inline constexpr Color Color::Black{0, 0, 0, 255};

}  // namespace Zest
