#include "framework/widgets/DynamicDialog.h"
#include <memory>
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogHost.h"
#include "framework/widgets/DialogIntroTrigger.h"
#include "framework/widgets/DialogOutroTrigger.h"
#include "framework/widgets/TriggerManager.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

DynamicDialog::DynamicDialog(int dialogKind, int dialogId, bool fadeToMenuMusic)
    : Dialog(nullptr, nullptr, dialogId, true, "", "", "", 0), kind(dialogKind) {
    DialogHost* host = GetDialogHost();
    if (host) {
        host->PauseGame(true);
        holdsPause = true;
    }
    priority = 2;
    if (host && fadeToMenuMusic) host->FadeToMenuMusic();
}

void DynamicDialog::ReleasePause() {
    if (!holdsPause) return;
    holdsPause = false;
    if (DialogHost* host = GetDialogHost()) host->PauseGame(false);
}

void DynamicDialog::StartIntro() {
    if (introRunning) return;
    triggerManager.Add(std::make_unique<DialogIntroTrigger>(this));
    introRunning = true;
}

void DynamicDialog::StartOutro(int closeResult) {
    if (outroRunning) return;
    triggerManager.Add(std::make_unique<DialogOutroTrigger>(this, closeResult));
    outroRunning = true;
    // A closing dialog must not answer a second time: its controls stop
    // taking the mouse (a held one is let go without a click) and it gives
    // up the keyboard, which goes back below when the dialog is killed.
    flagsRemove |= FlagAllowMouse;
    WidgetManager* mgr = manager;
    if (!mgr) return;
    auto inside = [this](const WidgetContainer* w) {
        for (; w; w = w->parent)
            if (w == this) return true;
        return false;
    };
    mgr->RecheckMouse();
    if (inside(mgr->lastDownWidget)) mgr->ReleaseAllButtons();
    if (inside(mgr->focusWidget)) mgr->SetFocus(nullptr);
}

void DynamicDialog::ApplyAlpha() {
    for (FadeButtonWidget* b : fadeButtons) b->alpha = alpha;
    for (FadeSlider* s : fadeSliders) s->alpha = alpha;
    for (FadeCheckbox* c : fadeCheckboxes) c->alpha = alpha;
}

void DynamicDialog::Update() {
    WidgetContainer::Update();
    // Fades and other effects run as triggers; a dialog at rest is not drawn
    // again (its controls mark their own changes).
    const bool moving = triggerManager.PrimaryCount() > 0 || triggerManager.HasSecondary();
    triggerManager.Update();
    if (moving) MarkDirty();
}

void DynamicDialog::UpdateFraction(float f) { triggerManager.UpdateF(f); }

void DynamicDialog::CollectControls() {
    keyFocus.items.clear();
    for (auto* w : fadeButtons) keyFocus.items.push_back(w);
    for (auto* w : fadeCheckboxes) keyFocus.items.push_back(w);
    for (auto* w : fadeSliders) keyFocus.items.push_back(w);
}

bool DynamicDialog::NavigateKey(int key, bool shift) {
    if (outroRunning) return false;
    CollectControls();
    return keyFocus.HandleKey(key, shift);
}

void DynamicDialog::DropKeyFocus() {
    CollectControls();
    keyFocus.Clear();
}

}  // namespace Zest
