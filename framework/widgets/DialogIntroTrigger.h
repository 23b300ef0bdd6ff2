#pragma once
#include "framework/widgets/Trigger.h"

namespace Zest {

class DynamicDialog;

// Fades a dialog in: alpha from 0 up by 10 per fractional update.
class DialogIntroTrigger : public Trigger {
public:
    explicit DialogIntroTrigger(DynamicDialog* dialog);
    void TickF(float f) override;
    void End() override;
    int TypeId() const override { return 1; }
    DynamicDialog* dialog;
};

}  // namespace Zest
