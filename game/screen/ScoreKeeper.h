#pragma once
#include <cstdint>

namespace Zest {

struct SavedGame;

// What the score keeper calls back on the game screen.
class ScoreKeeperOwner {
public:
    virtual ~ScoreKeeperOwner() = default;
    // 1 Classic, 2 Relaxed.
    virtual int GameMode() const = 0;
    // Queues the score meter's count-up by delta.
    virtual void StartScoreAnimation(int delta) = 0;
    // Shows "Extra Life!" and plays its sound.
    virtual void AwardExtraLife() = 0;
    virtual void SetLivesMeterValue(int lives) = 0;
};

// Score, lives, extra-life progress and high-score rank, with a snapshot
// taken at every level start so that a failed level replays from there.
class ScoreKeeper {
public:
    static constexpr int kMaxScore = 99000000;
    static constexpr int kExtraLifeStep = 100000;
    static constexpr int kMaxLives = 5;

    explicit ScoreKeeper(ScoreKeeperOwner* owner = nullptr) : owner(owner) {}

    void Reset();
    void AddScore(int delta);
    void LoseLife();
    void SnapshotLevelStart();
    void RestoreLevelStart();
    void LoadFrom(const SavedGame& record);
    void SaveTo(SavedGame& record) const;

    int32_t extraLifePoints = 0;
    int32_t score = 0;
    int32_t highScoreRank = -1;
    int32_t levelStartScore = 0;
    int32_t levelStartRank = -1;
    int32_t levelStartPoints = 0;
    int32_t reserved = 0;
    int32_t lastExtraLifeScore = 0;
    ScoreKeeperOwner* owner;
    int32_t lives = 0;

private:
    bool CheckExtraLife();
};

}  // namespace Zest
