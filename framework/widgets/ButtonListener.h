#pragma once

namespace Zest {

// Receives the presses of buttons and other controls, identified by id.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    virtual void ButtonPress(int /*id*/) {}
    virtual void ButtonPress(int id, int /*clickCount*/) { ButtonPress(id); }
    virtual void ButtonDepress(int /*id*/) {}
    virtual void ButtonDownTick(int /*id*/) {}
    virtual void ButtonMouseEnter(int /*id*/) {}
    virtual void ButtonMouseLeave(int /*id*/) {}
    virtual void ButtonMouseMove(int /*id*/, int /*x*/, int /*y*/) {}
};

// Receives the button presses of dialogs.
class DialogListener {
public:
    virtual ~DialogListener() = default;
    virtual void DialogButtonPress(int /*dialogId*/, int /*buttonId*/) {}
    virtual void DialogButtonDepress(int /*dialogId*/, int /*buttonId*/) {}
};

}  // namespace Zest
