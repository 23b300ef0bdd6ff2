#include "framework/widgets/DialogHost.h"
#include "framework/app/ZestAppBase.h"

namespace Zest {

DialogHost* GetDialogHost(ZestAppBase* app) { return dynamic_cast<DialogHost*>(app ? app : gZestApp); }

}  // namespace Zest
