#pragma once
#include <string>
#include <vector>
#include "framework/widgets/Dialog.h"
#include "framework/widgets/KeyFocusRing.h"
#include "framework/widgets/TriggerManager.h"

namespace Zest {

class FadeButtonWidget;
class FadeSlider;
class FadeCheckbox;

// The base of every game dialog: modal, fading in and out through its own
// trigger manager, holding the game's pause count from construction until
// its fade-out begins. It draws nothing itself and cannot be dragged.
class DynamicDialog : public Dialog {
public:
    DynamicDialog(int kind, int dialogId, bool fadeToMenuMusic);

    TriggerManager triggerManager;
    int32_t alpha = 255;
    int32_t kind;
    bool slideOut = true;
    // Controls (children of the dialog) whose alpha follows the dialog's.
    std::vector<FadeButtonWidget*> fadeButtons;
    std::vector<FadeSlider*> fadeSliders;
    std::vector<FadeCheckbox*> fadeCheckboxes;
    bool outroRunning = false;
    bool introRunning = false;
    // Tab (and the arrows, unless a dialog turns them off for its own use)
    // moves a keyboard focus over the fade lists' controls.
    KeyFocusRing keyFocus;

    // Called once the fade-out has removed the dialog.
    virtual void OnDialogClosed(int /*closedResult*/) {}
    // The lines of text the dialog draws, top to bottom, so that a scripted
    // run can read what the player would; none unless the dialog tells.
    virtual std::vector<std::string> DrawnText() const { return {}; }

    void StartIntro();
    // Fades out and closes with this result; a second call is ignored. From
    // here on the dialog and its controls take no more input.
    void StartOutro(int closeResult);
    // Copies alpha into the three fade lists.
    void ApplyAlpha();
    // Gives the constructor's pause back, once.
    void ReleasePause();
    bool HoldsPause() const { return holdsPause; }

    void Update() override;
    void UpdateFraction(float f) override;
    void Draw(Graphics&) override {}
    using Dialog::MouseDown;
    void MouseDown(int, int, int) override {}
    void ButtonDepress(int buttonId) override { Dialog::ButtonDepress(buttonId); }
    void OnReplaced() override { ReleasePause(); }
    bool NavigateKey(int key, bool shift) override;
    void DropKeyFocus() override;

private:
    // The fade lists name every control the player can use.
    void CollectControls();
    bool holdsPause = false;
};

}  // namespace Zest
