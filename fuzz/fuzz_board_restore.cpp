// Feeds arbitrary saved-game bytes to a board's restore, then plays a few
// updates of whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <string>
#include "game/board/HiveClassic.h"
#include "game/board/QuietBoardHost.h"
#include "game/players/SavedGame.h"

using namespace Zest;

namespace {

struct Host : QuietBoardHost {
    Host() {
        levelComplete = true;
        mouseX = mouseY = 300;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Host host;
    HiveClassic board(&host);
    host.level.numCols = 6;
    host.level.numRows = 5;
    board.SetupLevel(host.level);
    const SavedGame rec = SavedGame::FromBytes(data, size);
    if (!board.RestoreState(rec)) return 0;
    // A restored board must play: hover, a turn and some updates.
    for (int i = 0; i < 60; ++i) {
        host.now += 10;
        board.Update();
        if (board.state == kStateIdle && i % 20 == 5) {
            const int x = board.boardX + 30, y = board.boardY + 30;
            board.MouseMove(x, y);
            board.MouseDown(x, y, 1);
            for (int s = 1; s <= 12; ++s) board.MouseDrag(x + 4 * s, y);
            board.MouseUp(x + 48, y, 1);
        }
    }
    return 0;
}
