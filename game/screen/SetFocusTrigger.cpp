/*
 * Ends the delay by handing keyboard focus to the target widget, but only when it has a manager.
 */
#include "game/screen/SetFocusTrigger.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

void SetFocusTrigger::End() {
    if (target->manager) target->manager->SetFocus(target);
}

}  // namespace Zest
