#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"

namespace Zest {

class Dialog;
class DynamicDialog;
class GameServices;
class Graphics;

// What the player and game-choice dialogs own besides their state: the
// pictures they load by path and their fading buttons. Kept as the dialog's
// last member, it takes the buttons off the dialog before either goes.
class ChoiceDialogParts {
public:
    ChoiceDialogParts(DynamicDialog& dialog, GameServices& services);
    ~ChoiceDialogParts();
    ChoiceDialogParts(const ChoiceDialogParts&) = delete;
    ChoiceDialogParts& operator=(const ChoiceDialogParts&) = delete;

    // A picture by path, split into columns cels side by side; null when it
    // is missing (the loader has told the player).
    MemoryImage* Picture(const std::string& path, int columns = 1);
    // The background: the dialog takes its size, at (0, 0).
    MemoryImage* Background(const std::string& path);
    // A button one cel big at (x, y) with the dialog as listener, a child of
    // the dialog fading with it. Its picture has columns cels: normal,
    // highlighted, then the pressed and disabled ones given.
    FadeButtonWidget* Button(int id, const std::string& path, int x, int y, int columns = 3, int pressedCel = 2,
                             int disabledCel = 2);

    // Draws the background at (0, 0), tinted with the dialog's fade, and
    // leaves the tint on for the dialog's own pictures.
    void BeginDraw(Graphics& g);

private:
    DynamicDialog& dialog;
    GameServices& services;
    MemoryImage* background = nullptr;
    std::vector<std::unique_ptr<MemoryImage>> pictures;
    std::vector<std::unique_ptr<FadeButtonWidget>> buttons;
};

// Adds a dialog under id and gives it the focus.
void OpenDialogWithFocus(GameServices& services, int id, Dialog* dialog);

}  // namespace Zest
