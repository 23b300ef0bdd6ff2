/*
 * Pins both generators to exact output: Rand's Next against NextRaw for fixed seeds, and the CRand
 * scatter generator against its seed and the ranges the effects derive from it.
 */
#include <gtest/gtest.h>
#include "framework/core/Rand.h"

TEST(Rand, MatchesTheReferenceGeneratorMaskedTo31Bits) {
    Zest::Rand r(4357);
    for (uint32_t expected : {1362922229u, 2143450242u, 44471691u, 564929546u, 152112058u})
        EXPECT_EQ(r.Next(), expected);
    // Next is NextRaw with the top bit cleared, for example 3510405877 - 2^31 = 1362922229, the
    // first value of each list.
    Zest::Rand raw(4357);
    for (uint32_t expected : {3510405877u, 4290933890u, 2191955339u}) EXPECT_EQ(raw.NextRaw(), expected);
    Zest::Rand one(1);
    for (uint32_t expected : {1648691334u, 2035046138u, 32566959u}) EXPECT_EQ(one.Next(), expected);
    Zest::Rand zero(0), def(4357);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(zero.Next(), def.Next());  // seed 0 means 4357
}

TEST(Rand, ScatterGeneratorIsTheFifteenBitLcg) {
    Zest::CSRand(1);
    EXPECT_EQ(Zest::CRand(), 41);
    EXPECT_EQ(Zest::CRand(), 18467);
    EXPECT_EQ(Zest::CRand(), 6334);
    // Scaled by 1/32767 as the effects do, every draw stays within [-1, 1].
    Zest::CSRand(123456);
    for (int i = 0; i < 100000; ++i) {
        // A draw of 0 maps to -1.0 and CRAND_MAX maps to 1.0.
        double sym = (Zest::CRand() * 2.0 / Zest::CRAND_MAX) - 1.0;
        ASSERT_GE(sym, -1.0);
        ASSERT_LE(sym, 1.0);
        int shake = Zest::CRand() % 5 - 2;
        ASSERT_GE(shake, -2);
        ASSERT_LE(shake, 2);
    }
}
