// Speed of the board: the move search, filling, busy updates and drawing.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "framework/core/Rand.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/board/HiveClassic.h"
#include "game/board/QuietBoardHost.h"

using namespace Zest;

namespace {

// Host with fixed settings: the clock starts at 1000, the level is 10 columns by 9 rows, and every
// motion entry gets the same MotionDef. Random numbers come from a Rand seeded with 5, so each run
// sees the same boards.
struct BenchHost : QuietBoardHost {
    Rand rng{5};
    BenchHost() {
        now = 1000;
        goalMaximum = 1 << 30;
        timeVisible = false;
        timeValue = 100;
        lives = 5;
        level.numCols = 10;
        level.numRows = 9;
        motion.fill(MotionDef{0, 30, 8, 2, 15});
    }
    // Sends all of the board's random draws to the seeded generator.
    uint32_t NextRand() override { return rng.Next(); }
};

// A clockwise drag of the first block in the move list, or its other turn.
void Turn(HiveClassic& b) {
    // At most two tries while the board stays idle: first a 48-pixel drag right, then, if that
    // turned back, the same drag left. An accepted turn leaves the board busy, and that ends the
    // loop.
    for (int attempt = 0; attempt < 2 && b.state == kStateIdle; ++attempt) {
        const auto [c, r] = b.moveList.front();
        // Centre of the cell in screen pixels, with cells 60 wide: column 2 sits at boardX + 150.
        const int px = b.boardX + 60 * c + 30, py = b.boardY + 60 * r + 30;
        const int sign = attempt == 0 ? 1 : -1;
        b.MouseMove(px, py);
        b.MouseDown(px, py, 1);
        // Twelve drag steps of 4 pixels reach the 48-pixel release point.
        for (int i = 1; i <= 12; ++i) b.MouseDrag(px + sign * 4 * i, py);
        b.MouseUp(px + sign * 48, py, 1);
        // A rejected turn animates back. The host clock (the owner is the BenchHost the board was
        // built with) advances 10 per update until the board is idle, so the second try starts
        // from rest.
        if (b.state == kStateTurningBack) {
            BenchHost* h = static_cast<BenchHost*>(b.owner);
            while (b.state != kStateIdle) {
                h->now += 10;
                b.Update();
            }
        }
    }
}

// FindMoves and FindMovesScan both search the same board, set up from host.level, so their timings
// compare directly.
void BM_FindMoves_10x9(benchmark::State& state) {
    BenchHost host;
    HiveClassic b(&host);
    b.SetupLevel(host.level);
    for (auto _ : state) {
        b.FindMoves();
        benchmark::DoNotOptimize(b.moveList.data());
    }
}
BENCHMARK(BM_FindMoves_10x9);

void BM_FindMovesScan_10x9(benchmark::State& state) {
    BenchHost host;
    HiveClassic b(&host);
    b.SetupLevel(host.level);
    for (auto _ : state) {
        b.FindMovesScan();
        benchmark::DoNotOptimize(b.moveList.data());
    }
}
BENCHMARK(BM_FindMovesScan_10x9);

void BM_FillBoard_10x9(benchmark::State& state) {
    BenchHost host;
    auto b = std::make_unique<HiveClassic>(&host);
    b->SetSize(10, 9);
    int n = 0;
    for (auto _ : state) {
        // Marks every tile and back tile dead and clears their cells, so SweepDead empties the
        // board and FillBoard starts from nothing on each pass.
        for (int i = 0; i < b->count; ++i) {
            if (b->tileLayer[i]) b->tileLayer[i]->dead = true;
            if (b->backLayer[i]) b->backLayer[i]->dead = true;
            b->tileLayer[i] = b->backLayer[i] = nullptr;
        }
        b->SweepDead();
        b->FillBoard(host.level);
        if (++n % 1000 == 0) {
            // Failed fills stay with the board; start afresh now and then.
            state.PauseTiming();
            b = std::make_unique<HiveClassic>(&host);
            b->SetSize(10, 9);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FillBoard_10x9);

void BM_UpdateBusy(benchmark::State& state) {
    BenchHost host;
    auto b = std::make_unique<HiveClassic>(&host);
    b->Init();
    b->SetupLevel(host.level);
    int64_t updates = 0;
    for (auto _ : state) {
        // Only board updates are timed. When the board falls idle, timing pauses while a new turn
        // starts; if more than 5000 tiles have piled up, the board is first rebuilt and given two
        // updates.
        if (b->state == kStateIdle) {
            state.PauseTiming();
            if (b->allTiles.size() > 5000) {
                b = std::make_unique<HiveClassic>(&host);
                b->Init();
                b->SetupLevel(host.level);
                host.now += 10;
                b->Update();
                host.now += 10;
                b->Update();
            }
            Turn(*b);
            state.ResumeTiming();
        }
        host.now += 10;
        b->Update();
        ++updates;
    }
    // Timed updates per second, counting busy steps only.
    state.counters["updates_per_second"] = benchmark::Counter(double(updates), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateBusy);

// A strip of cels square frames side by side, cels*size by size pixels, all argb except every
// seventh pixel, which is zeroed.
std::unique_ptr<MemoryImage> Strip(int cels, int size, uint32_t argb) {
    auto img = std::make_unique<MemoryImage>();
    std::vector<uint32_t> px(size_t(cels) * size * size, argb);
    for (size_t i = 0; i < px.size(); i += 7) px[i] = 0;  // some transparency, as insects have
    img->SetBits(px.data(), cels * size, size);
    img->numCols = cels;
    return img;
}

void BM_DrawBoard(benchmark::State& state) {
    BenchHost host;
    std::vector<std::unique_ptr<MemoryImage>> owned;
    std::array<Image*, 10> tiles{}, backs{}, bursts{};
    for (int k = 0; k < 10; ++k) {
        // Each of the ten kinds gets its own opaque colour. For k of 8 and 9 the product carries
        // past 24 bits, into the byte that the OR sets to FF anyway.
        owned.push_back(Strip(8, 60, 0xFF000000u | (0x1F3F5Fu * uint32_t(k + 1))));
        tiles[k] = owned.back().get();
        owned.push_back(Strip(2, 60, 0x80406080u));
        backs[k] = owned.back().get();
        owned.push_back(Strip(20, 150, 0x60FFFFFFu));
        bursts[k] = owned.back().get();
    }
    auto cursor = Strip(4, 130, 0x80FFFF00u);
    HiveClassic b(&host);
    b.SetTileImages(tiles);
    b.SetBackImages(backs);
    b.SetBurstImages(bursts);
    b.SetCursorImage(cursor.get());
    b.Init();
    b.SetupLevel(host.level);
    for (int i = 0; i < 200; ++i) {  // faded in
        host.now += 10;
        b.Update();
    }
    // Places the pointer mid-board before timing; the loop only draws, with no updates between
    // passes.
    b.MouseMove(400, 300);
    MemoryImage screen;
    screen.Create(800, 600);
    Graphics g(&screen);
    for (auto _ : state) {
        b.Draw(g);
        // Makes the drawn pixels count as written memory, so the draw is not optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBoard);

}  // namespace

BENCHMARK_MAIN();
