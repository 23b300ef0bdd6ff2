#include "framework/widgets/DialogShakeTrigger.h"
#include <cstdlib>
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetHost.h"

namespace Zest {

DialogShakeTrigger::DialogShakeTrigger(Dialog* d, int shakeDuration)
    : Trigger(0, shakeDuration, 70), dialog(d), homeX(float(d->x)), homeY(float(d->y)) {}

void DialogShakeTrigger::TickF(float) {
    if (count % 10 == 0) return;
    int r = std::rand() % 5 - 2;
    // Drawn all the same: the shared generator's sequence stays as it was.
    if (MotionReduced()) return;
    dialog->Move(int(homeX + float(r)), int(homeY));
}

void DialogShakeTrigger::End() { dialog->Move(int(homeX), int(homeY)); }

}  // namespace Zest
