/*
 * Implements Rand as MT19937 and CRand as one process-wide linear congruential generator. SRand
 * fills the 624-word state. NextRaw regenerates the whole state every 624 draws and tempers one
 * word per call, and the other Rand draws derive from it.
 */
#include "framework/core/Rand.h"
#include <atomic>

namespace Zest {

void Rand::SRand(uint32_t seed) {
    if (seed == 0) seed = 4357;
    mt[0] = seed;
    // Each word is the previous one times 69069 mod 2^32; the loop leaves mti at N, so the first
    // draw regenerates the state.
    for (mti = 1; mti < N; ++mti) mt[mti] = 69069u * mt[mti - 1];
}

uint32_t Rand::NextRaw() {
    static constexpr int M = 397;
    static constexpr uint32_t kMatrixA = 0x9908b0dfu, kUpper = 0x80000000u, kLower = 0x7fffffffu;
    static constexpr uint32_t mag01[2] = {0u, kMatrixA};
    uint32_t y;
    if (mti >= N) {
        if (mti == N + 1) SRand(4357);
        int kk = 0;
        for (; kk < N - M; ++kk) {
            y = (mt[kk] & kUpper) | (mt[kk + 1] & kLower);
            mt[kk] = mt[kk + M] ^ (y >> 1) ^ mag01[y & 1];
        }
        for (; kk < N - 1; ++kk) {
            y = (mt[kk] & kUpper) | (mt[kk + 1] & kLower);
            mt[kk] = mt[kk + (M - N)] ^ (y >> 1) ^ mag01[y & 1];
        }
        y = (mt[N - 1] & kUpper) | (mt[0] & kLower);
        mt[N - 1] = mt[M - 1] ^ (y >> 1) ^ mag01[y & 1];
        mti = 0;
    }
    y = mt[mti++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

uint32_t Rand::Next() { return NextRaw() & 0x7fffffffu; }

uint32_t Rand::Next(uint32_t range) { return range ? Next() % range : 0; }

double Rand::NextDouble() { return double(Next()) / 2147483648.0; }

static std::atomic<uint32_t> gCRandState{1};

void CSRand(uint32_t seed) { gCRandState.store(seed); }

int CRand() {
    // The compare-exchange retries until this caller's step is the one stored, so concurrent
    // callers each advance the state once; from seed 1 the first result is 41.
    uint32_t s = gCRandState.load(std::memory_order_relaxed), next;
    do {
        next = s * 214013u + 2531011u;
    } while (!gCRandState.compare_exchange_weak(s, next, std::memory_order_relaxed));
    return int((next >> 16) & 0x7FFF);
}

}  // namespace Zest
