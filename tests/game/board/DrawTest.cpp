#include <gtest/gtest.h>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "tests/game/board/BoardFixture.h"

namespace Zest::test {
namespace {

std::unique_ptr<MemoryImage> Solid(int cels, int w, int h, uint32_t argb) {
    auto img = std::make_unique<MemoryImage>();
    std::vector<uint32_t> px(size_t(cels) * w * h, argb);
    img->SetBits(px.data(), cels * w, h);
    img->numCols = cels;
    return img;
}

// A board with opaque pictures showing a hint, drawn into a screen.
struct DrawRig : BoardRig {
    std::vector<std::unique_ptr<MemoryImage>> owned;
    MemoryImage screen;
    DrawRig() {
        std::array<Image*, 10> tiles{}, backs{}, bursts{};
        for (int k = 0; k < 10; ++k) {
            owned.push_back(Solid(8, 60, 60, 0xFF000010u + uint32_t(k)));
            tiles[k] = owned.back().get();
            owned.push_back(Solid(2, 60, 60, 0xFF00FF00u));
            backs[k] = owned.back().get();
            owned.push_back(Solid(20, 90, 90, 0xFFFFFFFFu));
            bursts[k] = owned.back().get();
        }
        board->SetTileImages(tiles);
        board->SetBackImages(backs);
        board->SetBurstImages(bursts);
        owned.push_back(Solid(8, 70, 70, 0xFF0000FFu));
        board->SetHintImage(owned.back().get());
        owned.push_back(Solid(1, 300, 200, 0xFFFF0000u));
        board->SetPanelImage(owned.back().get());
        screen.Create(800, 600);
    }
    uint32_t At(int x, int y) { return screen.GetBits()[y * 800 + x]; }
    void Draw() {
        Graphics g(&screen);
        board->Draw(g);
    }
};

TEST(BoardDraw, HintMarkerAndPanelUntilThePlayerHasSeenIt) {
    DrawRig rig;
    rig.Layout({"32331", "04124", "12412"});
    HiveClassic& b = *rig.board;
    b.FindMoves();
    while (!b.hintShown) rig.Tick(250);
    // The pulse starts transparent; let it come up.
    for (int i = 0; i < 4; ++i) rig.Tick(250);
    rig.Draw();
    const int tx = b.boardX + 60 * b.hintCol, ty = b.boardY + 60 * b.hintRow;
    const auto [px, py] = b.PanelPosition(tx, ty, 300, 200);
    EXPECT_EQ(rig.At(px + 150, py + 100), 0xFFFF0000u);
    // The marker sits 5 pixels up and left of each hint tile.
    EXPECT_NE(rig.At(tx - 3, ty - 3) & 0xFF, 0u);

    rig.host.tip = true;
    rig.screen.Create(800, 600);
    rig.Draw();
    EXPECT_NE(rig.At(px + 150, py + 100), 0xFFFF0000u);
}

TEST(BoardDraw, TilesSitOnTheirCellsAndFadeIn) {
    DrawRig rig;
    rig.Layout({"012", "345"});
    HiveClassic& b = *rig.board;
    rig.Draw();
    // Untinted tiles draw opaque at once: cel 0 of kind 4 at cell (1, 1).
    EXPECT_EQ(rig.At(b.boardX + 60 + 30, b.boardY + 60 + 30), 0xFF000014u);
    b.TileAt(0, 0)->tinted = true;
    rig.screen.Create(800, 600);
    rig.Draw();
    // A tinted tile fades in from transparent: its fader has not moved yet,
    // so the back tile shows through.
    EXPECT_EQ(rig.At(b.boardX + 30, b.boardY + 30), 0xFF00FF00u);
}

TEST(BoardDraw, ReducedMotionHidesTheEndOfLevelFlights) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        DrawRig rig;
        rig.board->SetReduceMotion(reduce);
        rig.Layout({"32331", "04124", "12412"});
        rig.host.goalMax = 3;
        rig.Turn(0, 0, 48);
        rig.Tick();
        HiveClassic& b = *rig.board;
        ASSERT_EQ(b.state, kStateLevelDone);
        ASSERT_FALSE(b.endFx.waiting.empty());
        // The bottom-right tile (kind 2) waits for its flight on its cell.
        rig.Draw();
        const uint32_t cell = rig.At(b.boardX + 60 * 4 + 30, b.boardY + 60 * 2 + 30);
        if (reduce)
            EXPECT_NE(cell, 0xFF000012u);
        else
            EXPECT_EQ(cell, 0xFF000012u);
    }
}

}  // namespace
}  // namespace Zest::test
