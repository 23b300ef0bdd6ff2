#pragma once
#include "framework/widgets/Trigger.h"

namespace Zest {

class DynamicDialog;

// Fades a dialog in: alpha from 0 up by 10 per fractional update, three
// times that when the host reduces motion.
class DialogIntroTrigger : public Trigger {
public:
    static constexpr int kStep = 10, kReducedStep = 30;
    explicit DialogIntroTrigger(DynamicDialog* dialog);
    void TickF(float f) override;
    void End() override;
    int TypeId() const override { return 1; }
    DynamicDialog* dialog;
};

}  // namespace Zest
