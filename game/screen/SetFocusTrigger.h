#pragma once
#include "framework/widgets/Trigger.h"

namespace Zest {

class Widget;

// Hands the keyboard focus to a widget (the game screen) after a delay.
class SetFocusTrigger : public Trigger {
public:
    explicit SetFocusTrigger(Widget* target, int delay = 50) : Trigger(delay, -1, 22), target(target) {}
    void Begin() override { duration = 0; }
    void End() override;
    int TypeId() const override { return 1; }
    Widget* target;
};

}  // namespace Zest
