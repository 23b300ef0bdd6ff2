/*
 * Moves the program between its splash, title, menu and game screens, and runs the menu's
 * self-playing demo. Requests wait in the actions queue and Apply carries them out in order. Each
 * Show method removes and destroys the screen before it, then adds the next one sized to the
 * window and focused. The game screen is made through makeGame and reached through gameView, whose
 * pause is switched only on a real change; the demo state keeps the mode to restore and whether
 * the name question must come back.
 */
#include "game/app/ScreenManager.h"
#include <utility>
#include "framework/audio/MusicInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/frontend/TitleScreen.h"
#include "game/players/ProfileManager.h"
#include "game/screen/HiveGame.h"

namespace Zest {

const char* ScreenName(ScreenState state) {
    switch (state) {
        case ScreenState::Splash: return "splash";
        case ScreenState::Title: return "title";
        case ScreenState::Menu: return "menu";
        case ScreenState::Game: return "game";
        case ScreenState::None: break;
    }
    return "none";
}

ScreenManager::ScreenManager(GameApp& app) : app(app) {
    makeGame = [&app](bool demoGame, GameScreenView*& view) -> std::unique_ptr<Widget> {
        // With stepClock set, game time is the update count times the frame time in milliseconds,
        // both as uint32_t. E.g. 600 updates of 16 ms read as 9600.
        HiveGameHooks hooks;
        // Recorded and replayed runs keep the game's time in update steps.
        if (app.stepClock)
            hooks.clock = [&app] { return uint32_t(app.pacer.updateCount) * uint32_t(app.pacer.frameTimeMs); };
        auto game = std::make_unique<HiveGame>(app, std::move(hooks), demoGame);
        view = game.get();
        return game;
    };
}

// Clear stores any game before the screens go.
ScreenManager::~ScreenManager() { Clear(); }

void ScreenManager::Add(Widget* screen) {
    screen->Resize(0, 0, app.window.width, app.window.height);
    app.widgetManager->AddWidget(screen);
    app.widgetManager->SetFocus(screen);
}

void ScreenManager::Remove(Widget* screen) {
    if (screen && app.widgetManager->HasWidget(screen)) app.widgetManager->RemoveWidget(screen);
}

void ScreenManager::ShowSplash(const SplashSettings& settings) {
    splash = std::make_unique<SplashScreenWidget>(app, settings);
    app.widgetManager->AddWidget(splash.get());
    state = ScreenState::Splash;
}

void ScreenManager::Apply() {
    // Each action is popped before it runs, so an action queued while handling one is carried out
    // in this same call.
    while (!actions.empty()) {
        const Action action = actions.front();
        actions.pop_front();
        switch (action) {
            case Action::Title: ShowTitle(); break;
            case Action::Menu: ShowMenu(true); break;
            case Action::Game:
            case Action::Demo: ShowGame(action == Action::Demo); break;
            case Action::MenuFromGame: {
                // Read first, because DropGame clears demo.playing.
                const bool wasDemo = demo.playing;
                DropGame();
                // The demo took the first start's name question with it.
                ShowMenu(!wasDemo || std::exchange(demo.replacedNewPlayer, false));
                break;
            }
        }
    }
}

void ScreenManager::ShowTitle() {
    Remove(splash.get());
    splash.reset();
    title = std::make_unique<TitleScreen>(app);
    // The loading image moves to the title screen, leaving app.loadingImage moved-from.
    title->SetBackground(std::move(app.loadingImage));
    title->Resize(0, 0, app.window.width, app.window.height);
    title->CreateClickButton();
    Add(title.get());
    if (app.IsLoadingComplete()) title->ShowClickButton();
    state = ScreenState::Title;
}

void ScreenManager::ShowMenu(bool askForPlayer) {
    if (title) {
        Remove(title.get());
        title.reset();
        // The title's pictures are not needed again.
        if (app.loader.resources) app.loader.resources->DeleteResources("TitleScreen");
    }
    menu = std::make_unique<MainMenuScreen>(app);
    menu->Resize(0, 0, app.window.width, app.window.height);
    menu->CreateContents();
    Add(menu.get());
    state = ScreenState::Menu;
    // The name question opens only when asked for, when profiles exist and when currentId is
    // negative.
    if (askForPlayer && app.profiles && app.profiles->currentId < 0) app.ShowNewPlayerDialog();
}

void ScreenManager::ShowGame(bool demoGame) {
    Remove(menu.get());
    menu.reset();
    DropGame();
    GameScreenView* view = nullptr;
    // An empty makeGame or a null widget leaves no game screen in place.
    std::unique_ptr<Widget> widget = makeGame ? makeGame(demoGame, view) : nullptr;
    if (!widget) return;
    AdoptGame(std::move(widget), view);
}

void ScreenManager::AdoptGame(std::unique_ptr<Widget> widget, GameScreenView* view) {
    gameWidget = std::move(widget);
    gameView = view;
    // Cleared first so that SetGamePaused below acts when the pause count is above zero.
    gamePaused = false;
    Add(gameWidget.get());
    state = ScreenState::Game;
    // A dialog still fading out over the menu may hold the count up.
    SetGamePaused(app.pauseCount > 0);
}

void ScreenManager::DropGame() {
    if (!gameWidget) return;
    // Stored at the moment it goes, never by its destructor.
    StoreGame();
    Remove(gameWidget.get());
    gameWidget.reset();
    gameView = nullptr;
    // Ending a demo restores the player's mode and swaps its music for the menu song.
    if (demo.playing) {
        demo.playing = demo.ending = false;
        app.gameMode = demo.modeBefore;
        if (MusicInterface* songs = app.GetMusic()) {
            songs->FadeOutAll(true, 0.004);
            songs->FadeIn(kSongMenu, 0, 0.002, false);
        }
    }
}

void ScreenManager::SetGamePaused(bool paused) {
    if (!gameView || paused == gamePaused) return;
    gamePaused = paused;
    if (paused)
        gameView->Pause();
    else
        gameView->Resume();
}

bool ScreenManager::StoreGame() { return gameView ? gameView->StoreGame() : true; }

void ScreenManager::Clear() {
    actions.clear();
    DropGame();
    // Remove skips null pointers and widgets the manager no longer holds.
    for (Widget* w : std::initializer_list<Widget*>{splash.get(), title.get(), menu.get()}) Remove(w);
    splash.reset();
    title.reset();
    menu.reset();
    state = ScreenState::None;
}

void ScreenManager::StartDemo() {
    // Only one demo runs at a time, and only from the menu.
    if (demo.playing || !menu) return;
    // The blank name question of a first start makes way; the menu asks again.
    if (auto* ask = dynamic_cast<DynamicDialog*>(app.GetDialog(NewPlayerDialog::kDialogId))) {
        ask->ReleasePause();
        app.KillDialog(NewPlayerDialog::kDialogId);
        demo.replacedNewPlayer = true;
    }
    demo.playing = true;
    demo.ending = false;
    demo.steps = 0;
    demo.modeBefore = app.gameMode;
    // count 0 plays Classic, 1 plays Relaxed and 2 plays Classic again; nothing here resets count.
    app.gameMode = demo.count++ % 2 == 0 ? kModeClassic : kModeRelaxed;
    Request(Action::Demo);
}

void ScreenManager::DemoStep() {
    if (!demo.playing || demo.ending || !gameView) return;
    gameView->Autoplay(1);
    // Counts DemoStep calls made while the game view exists and the demo is not ending; the
    // 18000th call ends the demo.
    if (++demo.steps >= kDemoMaxSteps) EndDemo();
}

void ScreenManager::EndDemo() {
    if (demo.playing) RequestMenuFromGame();
}

bool ScreenManager::RequestMenuFromGame() {
    // A demo's game over and its time limit may fall on one step: one menu.
    if (demo.playing && std::exchange(demo.ending, true)) return false;
    Request(Action::MenuFromGame);
    return true;
}

}  // namespace Zest
