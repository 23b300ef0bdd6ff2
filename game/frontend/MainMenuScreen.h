#pragma once
#include <array>
#include <memory>
#include <string>
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/KeyFocusRing.h"
#include "framework/widgets/Widget.h"
#include "game/frontend/AttractCountdown.h"

namespace Zest {

class GameServices;
class HyperlinkWidget;
class MemoryImage;
class NoisyButtonWidget;

// The main menu: Play, Options, High Scores and Exit, the welcome line with
// its link for switching players, the portal logo and the quit box. Its
// buttons, link and logo are its siblings in the widget manager. Left alone
// for a minute it starts a demo game.
class MainMenuScreen : public Widget, public ButtonListener {
public:
    enum Id : int {
        kPlay = 100,
        kOptions = 101,
        kHighScores = 102,
        kExit = 103,
        kSwitchLink = 105,
        kPortal = 1000,
        kQuitBox = 1234,
        kQuitYes = 1235,
        kQuitNo = 1236,
    };
    struct MenuButton {
        int id;
        const char* image;
        int x, y;
    };
    static constexpr std::array<MenuButton, 4> kButtons = {{
        {kPlay, "images/mdw/MDW_button_Play_anim", 478, 71},
        {kOptions, "images/mdw/MDW_button_Options_anim", 490, 189},
        {kHighScores, "images/mdw/MDW_button_High-Scores_anim", 514, 305},
        {kExit, "images/mdw/MDW_button_Exit_anim", 530, 428},
    }};
    static constexpr int kWelcomeBaseline = 582;
    static constexpr int kLinkY = 560;
    // The link sits this far left of the welcome line's right end, in its
    // trailing spaces.
    static constexpr int kLinkInset = 127;

    explicit MainMenuScreen(GameServices& services);
    ~MainMenuScreen() override;

    void CreateContents();
    void OnAddedToManager(WidgetManager* mgr) override;
    void OnRemovedFromManager(WidgetManager* mgr) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void KeyDown(int key) override;
    // Tab and the arrows move a keyboard focus over the buttons and the link.
    bool NavigateKey(int key, bool shift) override;
    void DropKeyFocus() override;
    void ButtonDepress(int id) override;

    // Any input of the player's, wherever it goes: the idle count starts again.
    void NoteInput() { attract.Reset(); }
    // Whether nothing covers the menu (no dialog, no pause), or only the name
    // question that opens by itself while nobody plays, still blank: a demo
    // may take its place, since it touches no player's files.
    bool LeftAlone();

    // The welcome line for a player, as drawn.
    static std::string WelcomeText(const std::string& name);

    std::unique_ptr<MemoryImage> bgImage, panelImage, titleImage;
    std::array<std::unique_ptr<NoisyButtonWidget>, 4> menuButtons;
    std::array<std::unique_ptr<MemoryImage>, 4> menuButtonImages;
    std::unique_ptr<HyperlinkWidget> switchLink;
    std::unique_ptr<NoisyButtonWidget> portalButton;
    std::unique_ptr<MemoryImage> portalImage;
    std::string portalUrl;
    AttractCountdown attract;

private:
    void CollectControls();
    GameServices& services;
    KeyFocusRing keyFocus;
};

}  // namespace Zest
