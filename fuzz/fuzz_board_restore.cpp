// Feeds arbitrary saved-game bytes to a board's restore, then plays a few
// updates of whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include "game/board/HiveBoardHost.h"
#include "game/board/HiveClassic.h"
#include "game/board/LevelDef.h"
#include "game/frontend/SavedGame.h"

using namespace Zest;

namespace {

struct Host : HiveBoardHost {
    LevelDef level;
    MotionTable motion{};
    uint32_t seed = 1, now = 0;
    Host() {
        level.path = "/nonexistent.ini";
        level.random = [this] { return NextRand(); };
    }
    bool SaveGameState() override { return true; }
    bool CheckLevelComplete() override { return true; }
    void ShowGameOver() override {}
    void ShowTryAgain() override {}
    void FadeToMenuMusic() override {}
    void AddScore(int) override {}
    void LoseLife() override {}
    void RestoreLevelStart() override {}
    void GoalMeterAdd(int) override {}
    int GoalMeterValue() const override { return 0; }
    int GoalMeterMaximum() const override { return 100; }
    bool TimeMeterVisible() const override { return true; }
    int TimeMeterValue() const override { return 60; }
    void TimeMeterStopAlertSound() override {}
    void TimeMeterPause() override {}
    int LivesMeterValue() const override { return 3; }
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
    void LastMousePosition(int& x, int& y) const override { x = y = 300; }
    void PlaySample(const std::string&) override {}
    uint32_t NextRand() override {
        seed = seed * 1103515245u + 12345u;
        return seed >> 1;
    }
    uint32_t NowMs() const override { return now; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Host host;
    HiveClassic board(&host);
    host.level.numCols = 6;
    host.level.numRows = 5;
    board.SetupLevel(host.level);
    const SavedGame rec = SavedGame::FromBytes(data, size);
    if (!board.RestoreState(rec))
        return 0;
    // A restored board must play: hover, a turn and some updates.
    for (int i = 0; i < 60; ++i) {
        host.now += 10;
        board.Update();
        if (board.state == kStateIdle && i % 20 == 5) {
            const int x = board.boardX + 30, y = board.boardY + 30;
            board.MouseMove(x, y);
            board.MouseDown(x, y, 1);
            for (int s = 1; s <= 12; ++s)
                board.MouseDrag(x + 4 * s, y);
            board.MouseUp(x + 48, y, 1);
        }
    }
    return 0;
}
