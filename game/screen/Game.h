#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/TriggerManager.h"
#include "framework/widgets/Widget.h"
#include "game/screen/EventManager.h"
#include "game/screen/LevelTimer.h"

namespace Zest {

class ButtonWidget;
class GameServices;
class MemoryImage;
class SceneManager;

// The generic game screen: the level timer, the game's triggers, the menu
// button (a sibling in the widget manager), the background, the level range,
// and the dimming while the application's pause count is above 0.
class Game : public Widget, public ButtonListener {
public:
    static constexpr int kMenuButtonId = 10000;

    Game(GameServices& services, std::function<uint32_t()> clock = {});
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sets level to n kept within [minLevel, maxLevel].
    virtual void StartLevel(int n);
    virtual void NextLevel();
    // Called by the application when its pause count rises from 0, and
    // when it falls back to 0.
    virtual void Pause();
    virtual void Resume();
    virtual bool SaveGameState() { return false; }

    void OnAddedToManager(WidgetManager* mgr) override;
    void OnRemovedFromManager(WidgetManager* mgr) override;
    void Update() override;
    void UpdateFraction(float f) override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;

    // The menu song out, the game song in from its start (looping).
    void FadeToGameMusic();
    void FadeToMenuMusic();
    bool Paused() const;
    int ClampLevel(int n) const;

    GameServices& services;
    std::unique_ptr<MemoryImage> background;
    TriggerManager triggers;
    EventManager events;
    // A child widget over the screen; owned here.
    std::unique_ptr<SceneManager> scene;
    LevelTimer levelTimer;
    std::unique_ptr<ButtonWidget> menuButton;
    Image* menuButtonImage = nullptr;
    int mode = 0;
    int level = 0;
    int minLevel = 1;
    int maxLevel = 1;
    int backgroundNumber = 0;
    int musicNumber = 0;
    int gameId = 0;
    // False until the help has been offered at the start of this game.
    bool helpShown = true;
    // The last pause stopped a running level timer, so the resume restarts
    // it; a timer the level's end or a falling board stopped stays stopped.
    bool timerHeldByPause = false;
};

}  // namespace Zest
