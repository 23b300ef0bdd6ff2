// Frames of the real game, headless: the game application on the Null
// back-end with the generated data, driven by a script to the screen each
// case draws. Two kinds of case per screen:
//   <Screen>Frame   one loop step as the game runs it (an update and the
//                   draw of what changed); "redrawn" is the share of the
//                   screen drawn again per frame
//   <Screen>Full    the whole screen drawn again, as after a mode switch
// "allocs" counts heap allocations per frame: the message pump, the update and
// the draw (a steady frame makes none).
//   build/bench/game/game_bench [--benchmark_filter=...]    (data: ZEST_BENCH_DATA or the build's)
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "framework/platform/null/NullPlatform.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/ScriptRunner.h"
#include "game/players/GameIdentity.h"
#include "tests/support/AllocationCounter.h"

namespace {

namespace fs = std::filesystem;
using namespace Zest;

// DrawScreen is the application's own; the bench calls it directly.
struct BenchApp : GameApp {
    using GameApp::DrawScreen;
};

const char* kToMenu =
    "wait-for screen title 2000\n"
    "wait-for loadingComplete true 2000\n"
    "key Enter\n"
    "wait-for screen menu 100\n"
    "wait 200\n";
const char* kToGame =
    "key P\n"
    "wait-for topDialog 5001 200\n"
    "key C\n"
    "wait-for screen game 400\n"
    "wait-for dialogs [] 400\n";

// One game application, brought by a script to the screen a case draws.
class Session {
public:
    explicit Session(const std::string& script) {
        const char* env = std::getenv("ZEST_BENCH_DATA");
        std::string data = env && *env ? env : ZEST_BENCH_DATA_DIR;
        user = fs::temp_directory_path() / ("game_bench_" + std::to_string(::getpid()));
        fs::remove_all(user);
        fs::create_directories(user);
        // One player, so the menu comes straight after the title; she turned
        // the help at the start of a game off.
        WriteFile(user / "users.bin", std::string("\x01\x00\x01\x00\x03\x00"
                                                  "Ann",
                                                  9));
        WriteFile(user / "userLast.bin", std::string("\x01\x00", 2));
        WriteFile(user / "user1.bin", std::string("\x00\x00\x00\x00\x01\x01\x01\x01\x01\x01\x01\x01\x01", 13));
        SetAppPaths(ComputeAppPaths(kGameFolder, {fs::absolute(data).string(), user.string()}));
        platform = &InstallNullPlatform();
        app = std::make_unique<BenchApp>();
        app->fixedSeed = true;
        app->fixedSeedValue = 11;
        app->headlessRun = true;
        std::vector<ScriptCommand> commands;
        std::string error;
        if (!ParseScript(script, commands, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        app->script = std::make_unique<ScriptRunner>(*app, std::move(commands), false);
        app->Init();
        app->StartLoadingThread();
        app->running = true;
        while (!app->script->Finished() && !app->shutdownRequested) app->UpdateApp();
        if (app->exitCode != 0 || app->shutdownRequested) {
            std::fprintf(stderr, "game_bench: the script did not reach its screen\n");
            std::abort();
        }
    }
    ~Session() {
        app->Shutdown();
        app.reset();
        InstallPlatform(nullptr);
        fs::remove_all(user);
    }

    // One loop step as the game runs it: the messages (the game's own input
    // among them), an update and the draw of what changed.
    void Frame(benchmark::State& state) {
        uint64_t pixels = 0;
        long allocs = 0;
        for (auto _ : state) {
            AllocationCounter::Start();
            app->ProcessMessages();
            while (!app->ProcessDeferredMessage()) {
            }
            app->Update();
            app->DrawScreen();
            allocs += AllocationCounter::Stop();
            pixels += uint64_t(app->widgetManager->drawnArea.width) * uint64_t(app->widgetManager->drawnArea.height);
            platform->fakeClock->Advance(10);
        }
        const double screen = double(app->widgetManager->width) * app->widgetManager->height;
        state.counters["redrawn"] = double(pixels) / (screen * double(state.iterations()));
        state.counters["allocs"] = double(allocs) / double(state.iterations());
    }

    // The whole screen drawn again, the game standing still.
    void Full(benchmark::State& state) {
        long allocs = 0;
        for (auto _ : state) {
            app->widgetManager->MarkAllDirty();
            AllocationCounter::Start();
            app->DrawScreen();
            allocs += AllocationCounter::Stop();
        }
        state.counters["allocs"] = double(allocs) / double(state.iterations());
    }

    std::unique_ptr<BenchApp> app;
    NullPlatform* platform = nullptr;

private:
    static void WriteFile(const fs::path& p, const std::string& bytes) {
        FILE* f = std::fopen(p.c_str(), "wb");
        if (!f) return;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fs::path user;
};

// The game mid-level: the built-in player turning blocks, with flights,
// bursts, rising texts and the HUD counting.
std::string MidGame() { return std::string(kToMenu) + kToGame + "autoplay 100000\nwait 120\n"; }
// The pause menu a few steps into its fade over a game in play.
std::string PauseFading() { return std::string(kToMenu) + kToGame + "autoplay 100000\nwait 120\nkey Escape\nwait 8\n"; }

void BM_GameFrame(benchmark::State& state) {
    Session s(MidGame());
    s.Frame(state);
}
void BM_GameFull(benchmark::State& state) {
    Session s(MidGame());
    s.Full(state);
}
void BM_MenuFrame(benchmark::State& state) {
    Session s(kToMenu);
    s.Frame(state);
}
void BM_MenuFull(benchmark::State& state) {
    Session s(kToMenu);
    s.Full(state);
}
void BM_PauseFadeFrame(benchmark::State& state) {
    Session s(PauseFading());
    s.Frame(state);
}
void BM_PauseFadeFull(benchmark::State& state) {
    Session s(PauseFading());
    s.Full(state);
}

// The game's steps are a level's worth at most, so that it stays mid-game;
// the pause menu's fade lasts about 30 steps.
BENCHMARK(BM_GameFrame)->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PauseFadeFrame)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PauseFadeFull)->Unit(benchmark::kMicrosecond);

}  // namespace

// The renderer's kernel level is the processor's best, or the lower one
// ZEST_PIXEL_LEVEL names; it is printed with the results.
int main(int argc, char** argv) {
    benchmark::AddCustomContext("zest_pixel_level", std::to_string(Zest::GetPixelKernelLevel()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
