#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "framework/audio/MusicInterface.h"
#include "game/board/HiveClassic.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameMenuDialog.h"
#include "game/screen/HiveGame.h"
#include "game/screen/HiveTimeMeter.h"
#include "tests/game/support/FakeGameServices.h"
#include "tests/support/DialogTestApp.h"

namespace Zest {

// Game services whose dialogs really open: they go into the test
// application's registry, so they are stepped, faded and deleted there.
class DialogServices : public FakeGameServices {
public:
    explicit DialogServices(DialogTestApp& app) : app(app) {}
    void AddDialog(int id, Dialog* dialog) override {
        FakeGameServices::AddDialog(id, dialog);
        app.AddDialog(id, dialog);
    }
    bool KillDialog(int id) override {
        FakeGameServices::KillDialog(id);
        return app.KillDialog(id);
    }
    Dialog* GetDialog(int id) override {
        FakeGameServices::GetDialog(id);
        return app.GetDialog(id);
    }
    // The game's own input waits for the next step, as in the application.
    void PostInput(const MessageRecord& m, bool own) override {
        FakeGameServices::PostInput(m, own);
        queued.push_back(m);
    }
    bool InputPending() const override { return !queued.empty(); }
    // Hands the queued mouse input to the widget manager, as the
    // application's message handling does.
    void DeliverInput() {
        std::vector<MessageRecord> input;
        input.swap(queued);
        app.Input([&] {
            for (const MessageRecord& m : input) {
                app.wm().MouseMove(m.ptX, m.ptY);
                if (m.message == MSG_BUTTONDOWN) app.wm().MouseDown(m.ptX, m.ptY, int(m.wParam));
                if (m.message == MSG_BUTTONUP) app.wm().MouseUp(m.ptX, m.ptY, int(m.wParam));
            }
        });
    }
    DialogTestApp& app;
    std::vector<MessageRecord> queued;
};

// The low-time sound, as a log.
struct FakeLoop : LoopingSound {
    std::vector<std::string>* log;
    bool playing = false;
    explicit FakeLoop(std::vector<std::string>* log) : log(log) {}
    void Loop() override {
        playing = true;
        log->push_back("Loop");
    }
    void Stop() override {
        if (playing) log->push_back("Stop");
        playing = false;
    }
    bool IsPlaying() override { return playing; }
};

// Songs, as a log.
struct FakeMusic : MusicInterface {
    std::vector<std::string> log;
    bool LoadMusic(int id, const std::string& path) override {
        log.push_back("Load " + std::to_string(id) + " " + path);
        return true;
    }
    void StopMusic(int id) override { log.push_back("Stop " + std::to_string(id)); }
    void UnloadMusic(int id) override { log.push_back("Unload " + std::to_string(id)); }
    void FadeIn(int id, int, double, bool) override { log.push_back("FadeIn " + std::to_string(id)); }
    void FadeOut(int id, bool, double) override { log.push_back("FadeOut " + std::to_string(id)); }
    void FadeOutAll(bool, double) override { log.push_back("FadeOutAll"); }
};

// A game screen on the test application, on a hand-driven clock, with a
// scripted random generator and no data files (levels take their defaults).
class ScreenTest : public ::testing::Test {
protected:
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    DialogServices services{app};
    FakeMusic music;
    std::vector<std::string> soundLog;
    uint32_t now = 1000;
    uint32_t seed = 7;
    // Values the random generator gives first, before its own sequence.
    std::vector<uint32_t> scripted;
    HiveGame* game = nullptr;

    ScreenTest() {
        app.alsoTell = &services;
        services.music = &music;
        services.helpFlag = false;
    }
    ~ScreenTest() override {
        // Dialogs first: they may still hold the services.
        app.Input([this] {
            for (int id : {0, 6, 2000, 40013, 40014, 40015}) app.KillDialog(id);
        });
        DeleteGame();
        GameMenuDialog::pauseMenuOpen = false;
    }

    void DeleteGame() {
        if (!game) return;
        if (game->manager) app.wm().RemoveWidget(game);
        services.gameScreen = nullptr;
        delete game;
        game = nullptr;
    }

    HiveGameHooks Hooks() {
        HiveGameHooks h;
        h.clock = [this] { return now; };
        h.random = [this] {
            if (!scripted.empty()) {
                const uint32_t v = scripted.front();
                scripted.erase(scripted.begin());
                return v;
            }
            seed = seed * 1103515245u + 12345u;
            return seed >> 1;
        };
        h.alertSound = [this] { return std::make_unique<FakeLoop>(&soundLog); };
        return h;
    }

    HiveGame& Make(int mode = kModeClassic, bool demo = false) {
        services.gameMode = mode;
        game = new HiveGame(services, Hooks(), demo);
        game->Resize(0, 0, 800, 600);
        app.wm().AddWidget(game);
        services.gameScreen = game;
        return *game;
    }

    // One loop step, 10 ms later.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            services.DeliverInput();
            now += 10;
            app.Step1();
        }
    }

    // Runs until the board is idle (or the step budget is spent).
    bool StepUntilIdle(int budget = 20000) {
        for (int i = 0; i < budget; ++i) {
            if (game->board->state == kStateIdle && services.pauseCount == 0 && !services.InputPending()) return true;
            Step();
        }
        return false;
    }
};

}  // namespace Zest
