/*
 * Tracks score, lives and extra-life progress. AddScore clamps the score to 0..kMaxScore, tells
 * the owner to animate the real change and may award a life. SnapshotLevelStart and
 * RestoreLevelStart let a failed level replay from its starting score. LoadFrom and SaveTo copy
 * the same fields to and from a saved game.
 */
#include "game/screen/ScoreKeeper.h"
#include "game/players/SavedGame.h"

namespace Zest {

void ScoreKeeper::Reset() {
    extraLifePoints = 0;
    score = 0;
    highScoreRank = -1;
    levelStartScore = 0;
    levelStartRank = -1;
    levelStartPoints = 0;
    reserved = 0;
    lastExtraLifeScore = 0;
    lives = kMaxLives;
}

void ScoreKeeper::AddScore(int delta) {
    const bool blocked = (delta > 0 && score >= kMaxScore) || (delta < 0 && score <= 0);
    if (!blocked) {
        const int old = score;
        const int64_t next = int64_t(score) + delta;
        if (next >= kMaxScore) {
            // The reported delta shrinks to what was actually added: at 98,999,990, adding 100
            // reports 10.
            delta = kMaxScore - old;
            score = kMaxScore;
        } else if (next <= 0) {
            delta = -old;
            score = 0;
        } else {
            score = int32_t(next);
        }
        if (owner) owner->StartScoreAnimation(delta);
    }
    // A blocked delta still counts toward the extra-life points at its full value.
    extraLifePoints += delta;
    if (CheckExtraLife() && owner) owner->AwardExtraLife();
}

bool ScoreKeeper::CheckExtraLife() {
    // Extra lives exist only in mode 1, Classic.
    if (!owner || owner->GameMode() != 1) return false;
    if (extraLifePoints < kExtraLifeStep) return false;
    // The step is used up even when the check below refuses the life.
    extraLifePoints -= kExtraLifeStep;
    // A retried level must not pay for the same points twice.
    if (score <= lastExtraLifeScore) return false;
    lastExtraLifeScore = score;
    ++lives;
    // A life beyond kMaxLives is not awarded: lives stay at the cap and the meter is refreshed.
    if (lives <= kMaxLives) return true;
    lives = kMaxLives;
    owner->SetLivesMeterValue(kMaxLives);
    return false;
}

void ScoreKeeper::LoseLife() {
    --lives;
    if (owner) owner->SetLivesMeterValue(lives);
}

void ScoreKeeper::SnapshotLevelStart() {
    levelStartScore = score;
    levelStartRank = highScoreRank;
    levelStartPoints = extraLifePoints;
}

void ScoreKeeper::RestoreLevelStart() {
    score = levelStartScore;
    // Lives are not part of the snapshot, so they keep their current value.
    highScoreRank = levelStartRank;
    extraLifePoints = levelStartPoints;
}

void ScoreKeeper::LoadFrom(const SavedGame& r) {
    score = r.score;
    highScoreRank = r.highScoreRank;
    lives = r.lives;
    extraLifePoints = r.extraLifePoints;
    levelStartScore = r.levelStartScore;
    levelStartRank = r.levelStartRank;
    levelStartPoints = r.levelStartPoints;
    reserved = r.keeperReserved;
    lastExtraLifeScore = r.lastExtraLifeScore;
}

void ScoreKeeper::SaveTo(SavedGame& r) const {
    r.score = score;
    r.highScoreRank = highScoreRank;
    r.lives = lives;
    r.extraLifePoints = extraLifePoints;
    r.levelStartScore = levelStartScore;
    r.levelStartRank = levelStartRank;
    r.levelStartPoints = levelStartPoints;
    r.keeperReserved = 0;
    r.lastExtraLifeScore = lastExtraLifeScore;
}

}  // namespace Zest
