/*
 * Fades a dynamic dialog out, sliding it upward unless motion is reduced, then kills it through
 * the widget host and reports the close result.
 */
#include "framework/widgets/DialogOutroTrigger.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/WidgetHost.h"

namespace Zest {

DialogOutroTrigger::DialogOutroTrigger(DynamicDialog* d, int closeResult)
    : Trigger(0, -1, 60),
      dialog(d),
      x(float(d->x)),
      y(float(d->y)),
      bottom(float(d->y + d->height - 20)),
      result(closeResult) {
    dialog->alpha = 255;
}

// The pause count drops as soon as the fade starts, not once the dialog is gone.
void DialogOutroTrigger::Begin() { dialog->ReleasePause(); }

void DialogOutroTrigger::TickF(float f) {
    const bool reduced = MotionReduced();
    if (dialog->slideOut && !reduced) {
        // The step grows with the fraction squared: f = 0.5 moves 0.25 * 8.2 = 2.05 px.
        step = f * f * 8.2f;
        y -= step;
        bottom -= step;
        if (bottom <= 0) duration = 0;
        dialog->Move(int(x), int(y));
    }
    dialog->alpha -= reduced ? kReducedStep : kStep;
    if (dialog->alpha <= 0) {
        dialog->alpha = 0;
        duration = 0;
    }
    dialog->ApplyAlpha();
}

void DialogOutroTrigger::End() {
    DynamicDialog* d = dialog;
    // Only this dialog: another may have taken its id meanwhile.
    if (WidgetHost* host = GetWidgetHost(); host && host->GetDialog(d->id) == d) host->KillDialog(d->id);
    // The result is reported after the kill attempt, whether or not the kill happened.
    d->OnDialogClosed(result);
    d->outroRunning = false;
}

}  // namespace Zest
