#include "framework/widgets/DialogRegistry.h"
#include "framework/app/ZestAppBase.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

void DialogRegistryAdd(ZestAppBase& app, int id, Dialog* dialog) {
    if (Dialog* old = app.GetDialog(id); old && old != dialog) {
        // Nobody else will give back what the replaced dialog holds.
        old->OnReplaced();
    }
    app.KillDialog(id);
    WidgetManager& wm = *app.widgetManager;
    if (dialog->width == 0) {
        int w = wm.width / 2;
        int h = dialog->GetPreferredHeight(w);
        dialog->Resize((wm.width - w) / 2, wm.height / 5, w, h);
    }
    app.dialogs[id] = dialog;
    app.dialogList.push_back(dialog);
    wm.AddWidget(dialog);
    if (dialog->IsModal()) {
        wm.AddBaseModal(dialog);
        app.OnModalDialogOpened();
    }
}

bool DialogRegistryKill(ZestAppBase& app, int id) {
    auto it = app.dialogs.find(id);
    if (it == app.dialogs.end()) return false;
    Dialog* dialog = it->second;
    app.dialogs.erase(it);
    app.dialogList.remove(dialog);
    WidgetManager& wm = *app.widgetManager;
    // Off the screen first, then out of its modal layer.
    wm.RemoveWidget(dialog);
    if (dialog->IsModal()) {
        app.OnModalDialogClosed();
        wm.RemoveBaseModal(dialog);
    }
    app.SafeDeleteWidget(dialog);
    return true;
}

}  // namespace Zest
