/*
 * Checks the per-update stepping of particles and HiveTile: position, speed, bounds, frame timing,
 * looping, ping-pong and one-shot bursts. It then checks how EffectGroup paces the release of
 * waiting tiles from its rate, and the random direction helpers and motion table. Last, it
 * launches the board's flights and fall-offs on a BoardRig layout. Every update uses a step of
 * 0.01.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "game/board/EffectGroup.h"
#include "game/board/HiveTile.h"
#include "tests/game/board/BoardFixture.h"

namespace Zest::test {
namespace {

// The y position advances by the old speed of 3, and only then does speed gain accel times dt: 3 +
// 3.75 × 0.01 = 3.0375.
TEST(Particle, StepUsesSpeedBeforeTheUpdateAndBoundsAreInclusive) {
    CParticle p;
    p.dirY = 1;
    p.speed = 3;
    p.accel = 3.75f;
    EXPECT_TRUE(p.Update(0.01f));
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_FLOAT_EQ(p.speed, 3.0375f);

    CParticle edge;
    edge.x = 860;
    // x = 860 is still in bounds. Just past it, Update returns false and zeroes life.
    EXPECT_TRUE(edge.Update(0));
    edge.x = 860.01f;
    EXPECT_FALSE(edge.Update(0));
    EXPECT_EQ(edge.life, 0);
    CParticle zero;
    zero.life = 0;
    // A life of 0 does not end the particle by itself.
    EXPECT_TRUE(zero.Update(0));
}

TEST(Tile, PositionsAreCutTowardZero) {
    HiveTile t;
    t.dirY = 1;
    t.y = -30;
    t.speed = -0.96f;
    // -30 − 0.96 = -30.96 is cut to -30, and 28 + 1.04 = 29.04 is cut to 29, both toward zero.
    t.Update(0.01f);
    EXPECT_FLOAT_EQ(t.y, -30);
    t.y = 28;
    t.speed = 1.04f;
    t.Update(0.01f);
    EXPECT_FLOAT_EQ(t.y, 29);
}

// Counts updates until the first frame change, with a cap of 100 so the loop ends even if the
// frame never moves.
int UpdatesPerFrame(float frameTime) {
    HiveTile t;
    t.SetAnim(AnimDef{0, 9, true, false, 0, 0});
    t.frameTime = frameTime;
    int n = 0;
    while (t.frame == 0 && n < 100) {
        t.Update(0.01f);
        ++n;
    }
    return n;
}

TEST(Tile, FramesStepByTime) {
    // A frame of 1/15 s ≈ 0.0667 needs seven 0.01 steps. A frameTime of 0 advances the frame on
    // every update.
    EXPECT_EQ(UpdatesPerFrame(1.0f / 15), 7);
    EXPECT_EQ(UpdatesPerFrame(0), 1);
    HiveTile loop;
    loop.SetAnim(AnimDef{2, 4, true, false, 0, 0});
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        loop.Update(0.01f);
        frames.push_back(loop.frame);
    }
    // A looping range 2..4 wraps from its last frame back to its first.
    EXPECT_EQ(frames, (std::vector<int>{3, 4, 2, 3}));
}

TEST(Tile, BurstEndsOnItsHundredAndFortiethUpdate) {
    HiveTile b;
    // This is a one-shot burst of frames 0..19 at 1/15 s.
    b.SetAnim(AnimDef{0, 19, false, false, -45, -45});
    b.frameTime = 1.0f / 15;
    b.life = 60;
    int n = 0;
    while (b.Update(0.01f) && n < 1000) ++n;
    // n counts the updates that returned true, so the update that ends the burst is n + 1. Twenty
    // frames at seven updates each make 140, and the life of 60 outlasts that.
    EXPECT_EQ(n + 1, 140);
    EXPECT_TRUE(b.finished);
}

TEST(Tile, PingPongFlightTurnsAtBothEnds) {
    HiveTile t;
    t.SetAnim(AnimDef{2, 5, true, true, 0, 0});
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        t.Update(0.01f);
        frames.push_back(t.frame);
    }
    // Ping-pong turns at 5 and at 2 without showing an end frame twice.
    EXPECT_EQ(frames, (std::vector<int>{3, 4, 5, 4, 3, 2, 3, 4, 5, 4}));
}

TEST(EffectGroup, ReleaseRates) {
    struct Case {
        float rate;
        int every;
    };
    // The rate maps to a release every k updates: 120 and above release one per update, 60 every
    // 2, 40 every 3, and 30 every 4.
    const Case cases[] = {{156, 1}, {120, 1}, {60, 2}, {40, 3}, {30, 4}};
    for (const Case& c : cases) {
        std::vector<HiveTile> tiles(10);
        EffectGroup g;
        for (auto& t : tiles) {
            t.life = 100;
            g.Add(&t);
        }
        g.SetRate(c.rate);
        std::vector<int> releases;
        for (int u = 1; u <= 60; ++u) {
            const size_t before = g.active.size();
            g.Update(0.01f);
            // A release shows up as growth in active during that update.
            if (g.active.size() > before) releases.push_back(u);
        }
        ASSERT_EQ(releases.size(), 10u) << c.rate;
        for (int i = 0; i < 10; ++i) EXPECT_EQ(releases[i], c.every * (i + 1)) << "rate " << c.rate;
    }
}

TEST(EffectGroup, IdleSpellBeforeTheFirstRateSavesNoTime) {
    // A group updated all level long without a rate (the end flights) still
    // releases one tile per interval once its rate is set.
    EffectGroup g;
    // 500 updates with no rate must bank no time. With banked time, the first updates after
    // SetRate would release several tiles at once.
    for (int u = 0; u < 500; ++u) g.Update(0.01f);
    std::vector<HiveTile> tiles(10);
    for (auto& t : tiles) {
        t.life = 100;
        g.Add(&t);
    }
    g.SetRate(30);
    std::vector<int> releases;
    for (int u = 1; u <= 60; ++u) {
        const size_t before = g.active.size();
        g.Update(0.01f);
        if (g.active.size() > before) releases.push_back(u);
        EXPECT_LE(g.active.size(), before + 1) << u;
    }
    ASSERT_EQ(releases.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(releases[size_t(i)], 4 * (i + 1));
}

TEST(EffectGroup, NoReleaseBeforeARateAndDeadWhenDone) {
    HiveTile t;
    t.life = 0.015f;
    EffectGroup g;
    g.Add(&t);
    // Without a rate, the tile stays in waiting and the group still reports that it is alive.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(g.Update(0.01f));
    EXPECT_EQ(g.waiting.size(), 1u);
    g.SetRate(120);
    EXPECT_TRUE(g.Update(0.01f));
    EXPECT_FALSE(t.dead);
    // The tile's life of 0.015 outlasts one 0.01 step after release. The second step kills it, and
    // the group then reports that it is done.
    EXPECT_FALSE(g.Update(0.01f));
    EXPECT_TRUE(t.dead);
    EXPECT_TRUE(g.Finished());
}

int scripted[4];
int scriptedAt = 0;
// Cycles through four scripted values, standing in for the random source that SymRand accepts.
int Scripted() { return scripted[scriptedAt++ % 4]; }

TEST(Motion, SymRandAndApplyMotion) {
    struct Case {
        int r1, r2;
        float result;
    };
    // The cases fit a magnitude of r2 / 32767, negative when r1 is even. For example, 16384 /
    // 32767 ≈ 0.500015.
    const Case cases[] = {{2, 32767, -1.0f}, {3, 0, 0.0f}, {5, 16384, 0.500015f}};
    for (const Case& c : cases) {
        scripted[0] = c.r1;
        scripted[1] = c.r2;
        scriptedAt = 0;
        EXPECT_NEAR(SymRand(Scripted), c.result, 1e-5);
    }
    CSRand(11);
    for (int i = 0; i < 1000; ++i) {
        const float r = SymRand();
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 1.0f);
    }

    HiveTile t;
    AnimDef fly{2, 5, true, false, -5, -5};
    // A dir of 90 points along +x, and an fps of 20 gives a frameTime of 0.05.
    ApplyMotion(t, MotionDef{90, 0, 7, 2, 20}, fly);
    EXPECT_NEAR(t.dirX, 1, 1e-6);
    EXPECT_NEAR(t.dirY, 0, 1e-6);
    EXPECT_FLOAT_EQ(t.life, 4);
    EXPECT_FLOAT_EQ(t.speed, 7);
    EXPECT_FLOAT_EQ(t.frameTime, 0.05f);
    EXPECT_TRUE(t.flightPending);
    EXPECT_EQ(t.rangeFirst, 0);  // the flight starts only at release
    t.StartFlight();
    EXPECT_EQ(t.frame, 2);
    EXPECT_EQ(t.rangeLast, 5);
    // A spread of 30 degrees around 0 keeps |dirX| within sin 30, and dirY is negative. An fps of
    // 0 makes frameTime infinite, so the frame never advances.
    ApplyMotion(t, MotionDef{0, 30, 1, 0, 0}, fly);
    EXPECT_LE(std::fabs(t.dirX), std::sin(30 * M_PI / 180) + 1e-6);
    EXPECT_LT(t.dirY, 0);
    EXPECT_TRUE(std::isinf(t.frameTime));
}

TEST(Motion, LoadMotionReadsEachInsectAndDefaultsToZero) {
    TempDir dir;
    const std::string path = dir.Write("HiveMotion.ini", {"[ant]", "dir=10", "dirVar=5", "rate=2", "accel=1", "fps=12",
                                                          "[snail]", "rate=0.5"});
    const MotionTable m = LoadMotion(path);
    // Each section is named after an insect and fills the entry of its kind. Keys that are missing
    // read as 0, and so does every entry when the file is missing.
    EXPECT_FLOAT_EQ(m[8].dir, 10);  // ant is kind 8
    EXPECT_FLOAT_EQ(m[8].fps, 12);
    EXPECT_FLOAT_EQ(m[3].rate, 0.5f);
    EXPECT_FLOAT_EQ(m[3].fps, 0);
    EXPECT_FLOAT_EQ(m[0].rate, 0);
    const MotionTable none = LoadMotion((dir.path / "missing.ini").string());
    for (const MotionDef& d : none) EXPECT_FLOAT_EQ(d.rate + d.dir + d.fps, 0);
}

TEST(Flights, LaunchFlightBurstsBackTilesAndFallOffGoesDown) {
    BoardRig rig;
    rig.Layout({"012", "340"});
    HiveClassic& b = *rig.board;
    HiveTile* t = b.TileAt(1, 0);
    HiveTile* back = b.BackAt(1, 0);
    // The launch takes the tile's back piece off the board and queues it in backFx as a one-shot
    // burst of frames 0..19, offset -45, with a life of 60. It sets the rates of tileFx to 60 and
    // backFx to 156.
    b.LaunchFlight({t}, b.tileFx);
    EXPECT_EQ(b.BackAt(1, 0), nullptr);
    EXPECT_EQ(b.backFx.waiting, std::vector<HiveTile*>{back});
    EXPECT_EQ(back->rangeLast, 19);
    EXPECT_TRUE(back->once);
    EXPECT_FLOAT_EQ(back->offsetX, -45);
    EXPECT_FLOAT_EQ(back->life, 60);
    EXPECT_FLOAT_EQ(b.tileFx.rate, 60);
    EXPECT_FLOAT_EQ(b.backFx.rate, 156);

    HiveTile* u = b.TileAt(2, 1);
    b.LaunchFallOff({u});
    // dirY of at least cos 10° keeps the fall within 10 degrees of straight down. The fall-off
    // also removes the back piece, sets endFx to rate 30 and plays the out-of-time sound.
    EXPECT_GE(u->dirY, std::cos(10 * M_PI / 180) - 1e-6);
    EXPECT_FLOAT_EQ(u->speed, 4);
    EXPECT_FLOAT_EQ(u->accel, 4.25f);
    EXPECT_FLOAT_EQ(u->life, 2);
    EXPECT_EQ(b.BackAt(2, 1), nullptr);
    EXPECT_FLOAT_EQ(b.endFx.rate, 30);
    EXPECT_EQ(rig.host.sounds.back(), "HIVE_SFX_OUT_OF_TIME");
}

}  // namespace
}  // namespace Zest::test
