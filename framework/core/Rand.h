#pragma once
#include <cstdint>

namespace Zest {

// The framework random generator: MT19937 with the 1998 reference seeding
// (seed 0 becomes 4357; word i = word i-1 * 69069). Each draw is the tempered
// 32-bit output masked to 31 bits. Game decisions use it.
class Rand {
public:
    explicit Rand(uint32_t seed = 4357) { SRand(seed); }
    void SRand(uint32_t seed);
    uint32_t Next();                // 0 .. 2^31-1
    uint32_t Next(uint32_t range);  // 0 .. range-1 (0 when range is 0)
    double NextDouble();            // [0, 1)
    // The tempered output before masking; kept for reference checks.
    uint32_t NextRaw();

private:
    static constexpr int N = 624;
    uint32_t mt[N];
    int mti = N + 1;
};

// The C library generator that visual scatter uses: our own 15-bit linear
// congruential generator, the same on every platform (s = s * 214013 +
// 2531011; r = (s >> 16) & 0x7FFF), so scaling by 1/32767 stays in range.
constexpr int CRAND_MAX = 0x7FFF;
void CSRand(uint32_t seed);
int CRand();

}  // namespace Zest
