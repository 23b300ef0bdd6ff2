/*
 * Fades a dynamic dialog in by raising its alpha on each fractional update and clears its intro
 * flag when the trigger ends.
 */
#include "framework/widgets/DialogIntroTrigger.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/WidgetHost.h"

namespace Zest {

DialogIntroTrigger::DialogIntroTrigger(DynamicDialog* d) : Trigger(0, -1, 50), dialog(d) { dialog->alpha = 0; }

void DialogIntroTrigger::TickF(float) {
    dialog->alpha += MotionReduced() ? kReducedStep : kStep;
    if (dialog->alpha >= 255) {
        dialog->alpha = 255;
        // A duration of 0 makes the manager end and drop the trigger on its next whole update.
        duration = 0;
    }
    dialog->ApplyAlpha();
}

void DialogIntroTrigger::End() { dialog->introRunning = false; }

}  // namespace Zest
