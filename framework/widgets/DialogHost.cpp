/*
 * Gets the dialog host by cross-casting the widget host, or null.
 */
#include "framework/widgets/DialogHost.h"
#include "framework/widgets/WidgetHost.h"

namespace Zest {

DialogHost* GetDialogHost() { return dynamic_cast<DialogHost*>(GetWidgetHost()); }

}  // namespace Zest
