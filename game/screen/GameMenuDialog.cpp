/*
 * Builds the pause menu over a running game: a pop-up with a title picture and four fade buttons
 * laid out from a fixed table, opened with its intro fade. Keys are mapped onto the same button
 * ids, so every path ends in ButtonDepress, which acts only when no fade is running. The static
 * pauseMenuOpen flag is raised by the constructor and lowered by the destructor, so it holds for
 * exactly the lifetime of an instance.
 */
#include "game/screen/GameMenuDialog.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "game/screen/GameServices.h"

namespace Zest {

GameMenuDialog::GameMenuDialog(GameServices& s) : DynamicDialog(0, kId, true), services(s) {
    pauseMenuOpen = true;
    backgroundImage = services.LoadImage("images/mdw/MDW_pop-up_large");
    // A missing background gives a zero-size dialog; Draw checks the same null before drawing it.
    Resize(0, 0, backgroundImage ? backgroundImage->GetWidth() : 0, backgroundImage ? backgroundImage->GetHeight() : 0);
    titleImage = services.LoadImage("images/mdw/MDW_pop-up_title_game-paused");
    if (Font* f = services.GetFont(5)) SetHeaderFont(f);
    if (Font* f = services.GetFont(4)) SetLinesFont(f);
    struct Spec {
        int id;
        const char* image;
        int x, y;
    };
    // Positions are relative to the dialog. The loop below runs over buttons.size() (4) and
    // indexes this table, so the two must stay the same length.
    static const Spec kButtons[] = {{kResume, "KORARES_IMAGE_BUTTON_RESUME", 252, 181},
                                    {kMainMenu, "KORARES_IMAGE_BUTTON_MAINMENU", 252, 300},
                                    {kOptions, "KORARES_IMAGE_BUTTON_OPTIONS", 43, 300},
                                    {kHelp, "KORARES_IMAGE_BUTTON_HELP", 463, 300}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Spec& b = kButtons[i];
        // Each button is both a child widget and an entry of fadeButtons, so it fades in and out
        // with the dialog.
        buttons[i] = MakeFadeButton(b.id, this, services.GetResourceImage(b.image), b.x, b.y);
        AddWidget(buttons[i].get());
        fadeButtons.push_back(buttons[i].get());
    }
    StartIntro();
}

GameMenuDialog::~GameMenuDialog() {
    // Only buttons still in the widget tree are detached; the unique_ptrs delete them afterwards.
    for (auto& b : buttons)
        if (b && HasWidget(b.get())) RemoveWidget(b.get());
    pauseMenuOpen = false;
}

void GameMenuDialog::Draw(Graphics& g) {
    g.SetTintImages(true);
    // The fade's alpha tints both pictures, so background and title fade together.
    g.SetColor(Color(255, 255, 255, alpha));
    if (backgroundImage) g.DrawImage(backgroundImage.get(), 0, 0);
    if (titleImage) g.DrawImage(titleImage.get(), 127, 99);
    g.SetTintImages(false);
}

void GameMenuDialog::KeyDown(int key) {
    switch (key) {
        case Key::Enter:
        case Key::Escape:
        case Key::C:
        // Four keys all lead to Resume.
        case Key::Y: ButtonDepress(kResume); break;
        case Key::H: ButtonDepress(kHelp); break;
        case Key::M: ButtonDepress(kMainMenu); break;
        case Key::O: ButtonDepress(kOptions); break;
        default: break;
    }
}

void GameMenuDialog::ButtonDepress(int id) {
    // Ids outside kResume..kHelp get no sound and no action.
    if (id < kResume || id > kHelp) return;
    services.PlayButtonSound();
    // The click sounds even mid-fade, but nothing happens until the intro or outro is over, so a
    // second press during the outro is dropped.
    if (introRunning || outroRunning) return;
    switch (id) {
        case kResume:
            StartOutro(0);
            services.FadeToGameMusic();
            break;
        case kMainMenu:
            StartOutro(0);
            services.RequestMainMenu();
            break;
        // Options and Help open over the menu and leave it open.
        case kOptions: services.ShowOptionsDialog(); break;
        case kHelp: services.ShowHelpDialog(); break;
        default: break;
    }
}

}  // namespace Zest
