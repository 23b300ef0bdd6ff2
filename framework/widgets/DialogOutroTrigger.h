#pragma once
#include "framework/widgets/Trigger.h"

namespace Zest {

class DynamicDialog;

// Fades a dialog out (sliding it up and off the window when its slideOut is
// set), gives the game's pause back as it begins, and closes the dialog with
// the result at the end. When the host reduces motion it fades three times
// as fast and never slides.
class DialogOutroTrigger : public Trigger {
public:
    static constexpr int kStep = 10, kReducedStep = 30;
    DialogOutroTrigger(DynamicDialog* dialog, int result);
    void Begin() override;
    void TickF(float f) override;
    void End() override;
    int TypeId() const override { return 1; }

    DynamicDialog* dialog;
    float x, y;
    float step = 0;
    float bottom;
    int result;
};

}  // namespace Zest
