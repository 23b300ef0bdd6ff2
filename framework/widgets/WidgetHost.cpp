/*
 * Holds the installed host in one file-level pointer, and MotionReduced answers false while it is
 * null.
 */
#include "framework/widgets/WidgetHost.h"

namespace Zest {

namespace {
WidgetHost* gHost = nullptr;
}  // namespace

WidgetHost* GetWidgetHost() { return gHost; }
bool MotionReduced() { return gHost && gHost->ReduceMotion(); }

void SetWidgetHost(WidgetHost* host) { gHost = host; }

}  // namespace Zest
