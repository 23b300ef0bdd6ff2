#pragma once
#include "framework/widgets/Trigger.h"

namespace Zest {

class Dialog;

// Jiggles a dialog sideways by up to 2 px for `duration` updates, then puts
// it back where it was. It keeps its length but stands still when the host
// reduces motion, so whatever waits for it waits as long.
class DialogShakeTrigger : public Trigger {
public:
    DialogShakeTrigger(Dialog* dialog, int duration);
    void TickF(float f) override;
    void End() override;
    int TypeId() const override { return 1; }

    Dialog* dialog;
    float homeX, homeY;
};

}  // namespace Zest
