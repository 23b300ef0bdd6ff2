/*
 * Checks ScoreKeeper through a fake owner that records count-ups, extra-life awards and the lives
 * shown. AddScore keeps the score within 0..kMaxScore and counts up only the change that landed,
 * while extraLifePoints feeds extra lives. SnapshotLevelStart and RestoreLevelStart bracket a
 * retried level, and SaveTo and LoadFrom carry the state through a SavedGame record.
 */
#include <gtest/gtest.h>
#include <vector>
#include "game/players/SavedGame.h"
#include "game/screen/ScoreKeeper.h"

namespace Zest {
namespace {

struct Owner : ScoreKeeperOwner {
    int mode = 1;
    std::vector<int> countUps;
    int extraLives = 0;
    int livesMeter = -100;
    int GameMode() const override { return mode; }
    void StartScoreAnimation(int d) override { countUps.push_back(d); }
    void AwardExtraLife() override { ++extraLives; }
    void SetLivesMeterValue(int l) override { livesMeter = l; }
};

struct Keeper : ::testing::Test {
    Owner owner;
    ScoreKeeper k{&owner};
    void SetUp() override { k.Reset(); }
};

TEST_F(Keeper, ClampsAtBothEndsAndCountsUpOnlyWhatChanged) {
    k.score = ScoreKeeper::kMaxScore - 200;
    // At 200 below the cap, +500 lands 200, which is both the count-up and the points gained. At
    // the cap, 1000 counts up nothing but still adds in full to the points.
    k.AddScore(500);
    EXPECT_EQ(k.score, ScoreKeeper::kMaxScore);
    EXPECT_EQ(owner.countUps, std::vector<int>{200});
    EXPECT_EQ(k.extraLifePoints, 200);
    k.AddScore(1000);  // blocked: no count-up, but the points still count
    EXPECT_EQ(owner.countUps.size(), 1u);
    EXPECT_EQ(k.extraLifePoints, 1200);

    k.score = 100;
    // From 100, -300 stops at 0 and counts down 100; a further -5 at 0 asks for no count-up.
    k.AddScore(-300);
    EXPECT_EQ(k.score, 0);
    EXPECT_EQ(owner.countUps.back(), -100);
    k.AddScore(-5);
    EXPECT_EQ(owner.countUps.size(), 2u);
    k.AddScore(0);  // never blocked
    EXPECT_EQ(owner.countUps.back(), 0);
}

TEST_F(Keeper, ExtraLives) {
    k.lives = 3;
    // One life per call at 100000 points each: 250000 leaves 150000, then +10 pays the next life
    // and leaves 50010. At five lives the award call stops.
    k.AddScore(250000);
    EXPECT_EQ(k.lives, 4);
    EXPECT_EQ(owner.extraLives, 1);
    EXPECT_EQ(k.extraLifePoints, 150000);
    k.AddScore(10);
    EXPECT_EQ(k.lives, 5);
    EXPECT_EQ(k.extraLifePoints, 50010);
    // At five lives: stays five, no text or sound.
    k.AddScore(100000);
    EXPECT_EQ(k.lives, 5);
    EXPECT_EQ(owner.extraLives, 2);
    EXPECT_EQ(owner.livesMeter, 5);

    Owner relaxed;
    // Mode 2 awards no lives.
    relaxed.mode = 2;
    ScoreKeeper r(&relaxed);
    r.Reset();
    r.lives = 2;
    r.AddScore(500000);
    EXPECT_EQ(r.lives, 2);
    EXPECT_EQ(relaxed.extraLives, 0);
}

TEST_F(Keeper, RetriedLevelDoesNotPayTheSameLifeTwice) {
    k.lives = 3;
    k.score = 95000;
    k.extraLifePoints = 95000;
    k.SnapshotLevelStart();
    k.AddScore(10000);
    EXPECT_EQ(k.lives, 4);
    EXPECT_EQ(k.lastExtraLifeScore, 105000);
    k.LoseLife();
    k.RestoreLevelStart();
    EXPECT_EQ(k.score, 95000);
    EXPECT_EQ(k.lives, 3);
    EXPECT_EQ(k.lastExtraLifeScore, 105000);
    // The life at 105000 was already paid, so crossing 100000 again only takes the points: 95000 +
    // 10000 drops to 5000.
    k.AddScore(10000);
    EXPECT_EQ(k.lives, 3);
    EXPECT_EQ(k.extraLifePoints, 5000);
}

TEST_F(Keeper, LoseLifeHasNoFloorAndRecordRoundTrips) {
    k.lives = 0;
    // Lives may go below zero, and the meter shows the negative value.
    k.LoseLife();
    EXPECT_EQ(k.lives, -1);
    EXPECT_EQ(owner.livesMeter, -1);

    k.score = 1234;
    k.highScoreRank = 3;
    k.extraLifePoints = 77;
    k.SnapshotLevelStart();
    k.lastExtraLifeScore = 999;
    k.reserved = 42;
    SavedGame rec;
    k.SaveTo(rec);
    const auto bytes = rec.ToBytes();
    EXPECT_EQ(bytes[SavedGame::kOffScore], 1234 & 0xFF);
    // The reserved field is written as 0 whatever its value.
    EXPECT_EQ(bytes[SavedGame::kOffKeeperReserved], 0);
    ScoreKeeper back(&owner);
    back.LoadFrom(SavedGame::FromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(back.score, 1234);
    EXPECT_EQ(back.highScoreRank, 3);
    EXPECT_EQ(back.lives, -1);
    EXPECT_EQ(back.extraLifePoints, 77);
    EXPECT_EQ(back.levelStartScore, 1234);
    EXPECT_EQ(back.levelStartRank, 3);
    EXPECT_EQ(back.levelStartPoints, 77);
    EXPECT_EQ(back.lastExtraLifeScore, 999);
}

}  // namespace
}  // namespace Zest
