#pragma once

namespace Zest {

// What dialogs and animated buttons need from the game application: its
// pause count (the game screen stands still while it is above zero) and the
// switch to the menu music. The game application implements it beside the
// widget host.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // true raises the pause count by one, false lowers it by one.
    virtual void PauseGame(bool pause) = 0;
    virtual int GetPauseCount() const = 0;
    // Fades to the menu song when a game screen exists.
    virtual void FadeToMenuMusic() {}
};

// The running application's, or null when it keeps no pause count.
DialogHost* GetDialogHost();

}  // namespace Zest
