#pragma once

namespace Zest {

// Receives the presses and clicks of buttons, identified by id.
// ButtonDepress is the click: released while the mouse was over the button.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    // clickCode: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
    virtual void ButtonPress(int id, int /*clickCode*/) { ButtonPress(id); }
    virtual void ButtonPress(int /*id*/) {}
    virtual void ButtonDepress(int /*id*/) {}
    // Every update while the button is held with the mouse over it.
    virtual void ButtonDownTick(int /*id*/) {}
    virtual void ButtonMouseEnter(int /*id*/) {}
    virtual void ButtonMouseLeave(int /*id*/) {}
    virtual void ButtonMouseMove(int /*id*/, int /*x*/, int /*y*/) {}
};

class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;
    virtual void CheckboxChecked(int /*id*/, bool /*checked*/) {}
};

class SliderListener {
public:
    virtual ~SliderListener() = default;
    virtual void SliderVal(int /*id*/, double /*value*/) {}
};

// Receives the standard buttons of dialogs (1000 and 1001).
class DialogListener {
public:
    virtual ~DialogListener() = default;
    virtual void DialogButtonPress(int /*dialogId*/, int /*buttonId*/) {}
    virtual void DialogButtonDepress(int /*dialogId*/, int /*buttonId*/) {}
};

}  // namespace Zest
