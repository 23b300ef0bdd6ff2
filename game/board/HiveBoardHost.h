#pragma once
#include <cstdint>
#include <string>
#include "game/board/EffectGroup.h"

namespace Zest {

class Font;
class Image;
class LevelDef;

// What the board needs from the game screen that owns it: scoring and
// lives, the goal and time meters, the level timer, the rising texts,
// saving, the ends of a level, sounds and the shared data.
class HiveBoardHost {
public:
    virtual ~HiveBoardHost() = default;

    // Game screen.
    virtual bool SaveGameState() = 0;
    virtual bool CheckLevelComplete() = 0;
    virtual void ShowGameOver() = 0;
    virtual void ShowTryAgain() = 0;
    virtual void FadeToMenuMusic() = 0;

    // Score keeper.
    virtual void AddScore(int delta) = 0;
    virtual void LoseLife() = 0;
    virtual void RestoreLevelStart() = 0;

    // Goal meter.
    virtual void GoalMeterAdd(int delta) = 0;
    virtual int GoalMeterValue() const = 0;
    virtual int GoalMeterMaximum() const = 0;

    // Time meter and lives meter.
    virtual bool TimeMeterVisible() const = 0;
    virtual int TimeMeterValue() const = 0;
    virtual void TimeMeterStopAlertSound() = 0;
    virtual void TimeMeterPause() = 0;
    virtual int LivesMeterValue() const = 0;

    // Level timer.
    virtual void StopLevelTimer() = 0;
    virtual void StartLevelTimer() = 0;

    // Rising texts.
    virtual void AddText(const std::string& text, int x, int y) = 0;
    virtual void AddSmallText(const std::string& text, int x, int y) = 0;

    // Shared data.
    virtual LevelDef& GetLevelDef() = 0;
    virtual const MotionTable& GetMotion() const = 0;
    virtual Image* GetOverlayImage() const = 0;
    virtual Font* GetTextFont() const = 0;
    virtual int TextFontHeight() const = 0;

    // The current player's hint-panel-seen flag.
    virtual bool GetTipFlag() const = 0;
    virtual void SetTipFlag(bool seen) = 0;
    // The widget manager's last mouse position.
    virtual void LastMousePosition(int& x, int& y) const = 0;

    // Plays a sound by its resource id.
    virtual void PlaySample(const std::string& id) = 0;
    // The program's random generator (non-negative 31-bit values).
    virtual uint32_t NextRand() = 0;
    // Milliseconds of the process clock; the platform's by default.
    virtual uint32_t NowMs() const;
};

}  // namespace Zest
