#pragma once
#include <memory>
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Zest {

class ButtonWidget;
class GameServices;
class MemoryImage;

// The loading picture with its "click here" button, offered once loading is
// complete; a click, Enter, Escape, space or P goes on to the main menu.
class TitleScreen : public Widget, public ButtonListener {
public:
    static constexpr const char* kClickImage = "images/mdw/MDW_screen_Loading_click-here-anim";
    static constexpr int kClickButtonId = 1;

    explicit TitleScreen(GameServices& services);
    ~TitleScreen() override;

    void SetBackground(std::unique_ptr<MemoryImage> image);
    void CreateClickButton();
    // Loading is complete: the button appears and the keys work.
    void ShowClickButton();

    void OnAddedToManager(WidgetManager* mgr) override;
    void OnRemovedFromManager(WidgetManager* mgr) override;
    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;

    std::unique_ptr<MemoryImage> background;
    // A sibling of the screen in the manager, not its child.
    std::unique_ptr<ButtonWidget> clickButton;
    bool ready = false;
    std::unique_ptr<MemoryImage> clickImage;

private:
    GameServices& services;
    bool left = false;
    // The first draw is a start-up moment (ZEST_TIMING).
    bool drawnOnce = false;
};

}  // namespace Zest
