#pragma once
#include <array>
#include <memory>
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DynamicDialog.h"

namespace Zest {

class GameServices;
class MemoryImage;

// The pause menu over a game: Resume, Main Menu, Options and Help.
class GameMenuDialog : public DynamicDialog {
public:
    static constexpr int kId = 0;
    enum Button { kResume = 1, kMainMenu = 2, kOptions = 3, kHelp = 4 };
    // Set while a pause menu exists; the game screen opens no second one.
    static inline bool pauseMenuOpen = false;

    explicit GameMenuDialog(GameServices& services);
    ~GameMenuDialog() override;

    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;
    std::vector<std::string> DrawnText() const override { return {"Game Paused"}; }

    GameServices& services;
    std::unique_ptr<MemoryImage> backgroundImage, titleImage;
    std::array<std::unique_ptr<FadeButtonWidget>, 4> buttons;
};

}  // namespace Zest
