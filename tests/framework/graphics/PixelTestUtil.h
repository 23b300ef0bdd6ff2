#pragma once
#include <cstdint>
#include <random>
#include <vector>
#include "framework/graphics/MemoryImage.h"

namespace Zest::TestPixels {

inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// An image of w x h filled with one value, flags analysed.
inline void Fill(MemoryImage& img, int32_t w, int32_t h, uint32_t argb) {
    std::vector<uint32_t> px(size_t(w) * size_t(h), argb);
    img.SetBits(px.data(), w, h, true);
}

// Random pixels whose alphas favour 0 and 255 as real sprites do.
inline uint32_t RandomPixel(std::mt19937& rng) {
    uint32_t v = rng();
    uint32_t pick = (v >> 24) % 4;
    uint32_t a = pick == 0 ? 0 : pick == 1 ? 255 : (rng() & 0xFF);
    return (a << 24) | (rng() & 0xFFFFFF);
}

inline void RandomImage(MemoryImage& img, int32_t w, int32_t h, std::mt19937& rng) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (auto& p : px) p = RandomPixel(rng);
    img.SetBits(px.data(), w, h, true);
}

inline std::vector<uint32_t> Pixels(MemoryImage& img) {
    uint32_t* p = img.GetBits();
    return p ? std::vector<uint32_t>(p, p + size_t(img.width) * size_t(img.height)) : std::vector<uint32_t>();
}

// Restores the kernel level in effect when it goes out of scope.
struct KernelLevelGuard {
    int32_t saved = GetPixelKernelLevel();
    ~KernelLevelGuard() { SetPixelKernelLevel(saved); }
};

}  // namespace Zest::TestPixels
