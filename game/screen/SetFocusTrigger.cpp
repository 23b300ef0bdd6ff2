#include "game/screen/SetFocusTrigger.h"
#include "framework/app/ZestAppBase.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

void SetFocusTrigger::End() {
    WidgetManager* wm = gZestApp ? gZestApp->widgetManager.get() : target->manager;
    if (wm) wm->SetFocus(target);
}

}  // namespace Zest
