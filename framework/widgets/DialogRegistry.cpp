#include "framework/widgets/DialogRegistry.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetHost.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

Dialog* DialogRegistry::GetDialog(int id) const {
    auto it = dialogs.find(id);
    return it == dialogs.end() ? nullptr : it->second;
}

void DialogRegistry::AddDialog(int id, Dialog* dialog) {
    // Already there: killing it to add it again would free it while it stays.
    if (GetDialog(id) == dialog) return;
    if (Dialog* old = GetDialog(id); old && old != dialog) {
        // Nobody else will give back what the replaced dialog holds.
        old->OnReplaced();
    }
    host.KillDialog(id);
    if (dialog->width == 0) {
        int w = manager.width / 2;
        int h = dialog->GetPreferredHeight(w);
        dialog->Resize((manager.width - w) / 2, manager.height / 5, w, h);
    }
    dialogs[id] = dialog;
    dialogList.push_back(dialog);
    manager.AddWidget(dialog);
    if (dialog->IsModal()) {
        manager.AddBaseModal(dialog);
        host.OnModalDialogOpened();
    }
}

bool DialogRegistry::KillDialog(int id) {
    auto it = dialogs.find(id);
    if (it == dialogs.end()) return false;
    Dialog* dialog = it->second;
    dialogs.erase(it);
    dialogList.remove(dialog);
    // Off the screen first, then out of its modal layer.
    manager.RemoveWidget(dialog);
    if (dialog->IsModal()) {
        host.OnModalDialogClosed();
        manager.RemoveBaseModal(dialog);
    }
    host.SafeDeleteWidget(dialog);
    return true;
}

void DialogRegistry::DeleteAll() {
    for (Dialog* d : dialogList) {
        manager.RemoveWidget(d);
        delete d;
    }
    dialogs.clear();
    dialogList.clear();
}

}  // namespace Zest
