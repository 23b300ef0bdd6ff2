#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include "game/frontend/SplashScreenWidget.h"

namespace Zest {

class GameApp;
class GameScreenView;
class MainMenuScreen;
class TitleScreen;
class Widget;

// The screens the player moves between.
enum class ScreenState { None, Splash, Title, Menu, Game };
// "none", "splash", "title", "menu", "game": the state file's names.
const char* ScreenName(ScreenState state);

// Owns the splash, the title screen, the main menu and the game screen, and
// moves between them. A change asked for from inside a screen's own handler
// waits in a queue and is made at the top of the next update, where nothing
// of the screen that goes is running: that screen is stored, taken out of
// the widget tree and destroyed there, and the next one made, added and
// given the focus. It also runs the demo game the menu starts when left
// alone.
class ScreenManager {
public:
    enum class Action { Title, Menu, Game, Demo, MenuFromGame };

    explicit ScreenManager(GameApp& app);
    ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // The first screen: the splash (the title follows when it has finished).
    void ShowSplash(const SplashSettings& settings);
    void Request(Action action) { actions.push_back(action); }
    // Makes the queued changes; only at the top of an update.
    void Apply();

    ScreenState State() const { return state; }
    SplashScreenWidget* Splash() const { return splash.get(); }
    TitleScreen* Title() const { return title.get(); }
    MainMenuScreen* Menu() const { return menu.get(); }
    Widget* GameWidget() const { return gameWidget.get(); }
    GameScreenView* Game() const { return gameView; }

    // The game screen hears of each change between paused and running once,
    // however often the pause count moves in between.
    void SetGamePaused(bool paused);
    // Writes the game in progress into the player's files (the window
    // closes); true with no game or nothing to write.
    bool StoreGame();
    // Takes every screen away, storing the game first (at exit).
    void Clear();

    // Makes the game screen (a demo's when demo is set) and says where its
    // view is; the game's own by default, a test's in tests.
    using GameMaker = std::function<std::unique_ptr<Widget>(bool demo, GameScreenView*& view)>;
    GameMaker makeGame;
    // Puts a game screen in place as Action::Game would (tests).
    void AdoptGame(std::unique_ptr<Widget> widget, GameScreenView* view);

    // --- the demo game ---
    // A demo plays for at most three minutes.
    static constexpr int32_t kDemoMaxSteps = 18000;
    bool DemoPlaying() const { return demo.playing; }
    // The main menu left alone: a demo game of the next mode plays itself.
    void StartDemo();
    // Each update: the built-in player on, and the time limit.
    void DemoStep();
    // The menu is asked for (a key, a click, the demo's game over or its
    // time limit); once however often it is asked in one step.
    void EndDemo();
    // Back to the menu from a game or a demo; false when a demo's end is
    // already on its way.
    bool RequestMenuFromGame();

private:
    void Add(Widget* screen);
    void Remove(Widget* screen);
    void ShowTitle();
    void ShowMenu(bool askForPlayer);
    void ShowGame(bool demoGame);
    void DropGame();

    GameApp& app;
    ScreenState state = ScreenState::None;
    std::deque<Action> actions;
    std::unique_ptr<SplashScreenWidget> splash;
    std::unique_ptr<TitleScreen> title;
    std::unique_ptr<MainMenuScreen> menu;
    std::unique_ptr<Widget> gameWidget;
    GameScreenView* gameView = nullptr;
    bool gamePaused = false;

    struct Demo {
        bool playing = false;
        // The menu has been asked for to end it.
        bool ending = false;
        int32_t steps = 0;
        // Demos alternate Classic and Relaxed, Classic first.
        int32_t count = 0;
        // The mode the player had chosen, given back when the demo ends.
        int32_t modeBefore = 1;
        // The demo took the place of the first start's name question, which
        // comes back with the menu.
        bool replacedNewPlayer = false;
    } demo;
};

}  // namespace Zest
