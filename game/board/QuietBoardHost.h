#pragma once
#include <cstdint>
#include <string>
#include "game/board/HiveBoardHost.h"
#include "game/board/LevelDef.h"

namespace Zest {

// A host that takes every call from the board and does nothing with it:
// for benchmarks, fuzzers and tools that drive a board without a screen.
// The few values a board reads back are plain members.
class QuietBoardHost : public HiveBoardHost {
public:
    LevelDef level;
    MotionTable motion{};
    uint32_t seed = 1, now = 0;
    bool levelComplete = false;
    int goalMaximum = 100, timeValue = 60, lives = 3, mouseX = 0, mouseY = 0;
    bool timeVisible = true;

    QuietBoardHost() {
        level.path = "/nonexistent.ini";
        level.random = [this] { return NextRand(); };
    }
    bool SaveGameState() override { return true; }
    bool CheckLevelComplete() override { return levelComplete; }
    void ShowGameOver() override {}
    void ShowTryAgain() override {}
    void FadeToMenuMusic() override {}
    void AddScore(int) override {}
    void LoseLife() override {}
    void RestoreLevelStart() override {}
    void GoalMeterAdd(int) override {}
    int GoalMeterValue() const override { return 0; }
    int GoalMeterMaximum() const override { return goalMaximum; }
    bool TimeMeterVisible() const override { return timeVisible; }
    int TimeMeterValue() const override { return timeValue; }
    void TimeMeterStopAlertSound() override {}
    void TimeMeterPause() override {}
    int LivesMeterValue() const override { return lives; }
    void StopLevelTimer() override {}
    void StartLevelTimer() override {}
    void AddText(const std::string&, int, int) override {}
    void AddSmallText(const std::string&, int, int) override {}
    LevelDef& GetLevelDef() override { return level; }
    const MotionTable& GetMotion() const override { return motion; }
    Image* GetOverlayImage() const override { return nullptr; }
    Font* GetTextFont() const override { return nullptr; }
    int TextFontHeight() const override { return 16; }
    bool GetTipFlag() const override { return false; }
    void SetTipFlag(bool) override {}
    void LastMousePosition(int& x, int& y) const override {
        x = mouseX;
        y = mouseY;
    }
    void PlaySample(const std::string&) override {}
    // A small linear congruential generator (31-bit values).
    uint32_t NextRand() override {
        seed = seed * 1103515245u + 12345u;
        return seed >> 1;
    }
    uint32_t NowMs() const override { return now; }
};

}  // namespace Zest
