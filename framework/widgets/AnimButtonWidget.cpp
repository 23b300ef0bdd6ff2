/*
 * Puts a frame animation on a button through a factory shared by the whole process. SetAnimation
 * makes the animator on first use and leaves it stopped, and SetAnimating starts or stops it.
 * Update ticks it unless the dialog host's pause count is positive, and Draw shows its frame in
 * place of the button look while it runs.
 */
#include "framework/widgets/AnimButtonWidget.h"
#include "framework/widgets/DialogHost.h"

namespace Zest {

namespace {
ButtonAnimationFactory gFactory = nullptr;
}

void SetButtonAnimationFactory(ButtonAnimationFactory factory) { gFactory = factory; }

void AnimButtonWidget::SetAnimation(Image* picture, int frameDelay, bool once) {
    // The factory is asked only while the button has no animator, and a null factory makes this
    // call do nothing.
    if (!animator && gFactory) animator = gFactory();
    if (!animator) return;
    animator->SetImage(picture);
    animator->SetAllFrameDelays(frameDelay);
    animator->SetOnce(once);
    animator->SetStopped(true);
}

void AnimButtonWidget::SetAnimating(bool on) {
    if (animator) animator->SetStopped(!on);
}

void AnimButtonWidget::Update() {
    ButtonWidget::Update();
    if (!animator) return;
    DialogHost* host = GetDialogHost();
    if (!host || host->GetPauseCount() <= 0) animator->Tick();
}

void AnimButtonWidget::Draw(Graphics& g) {
    if (!animator || animator->IsStopped()) {
        ButtonWidget::Draw(g);
        return;
    }
    animator->Draw(g, 0, 0);
}

void AnimButtonWidget::SetDisabled(bool d) {
    ButtonWidget::SetDisabled(d);
    // Disabling stops the animation so Draw falls back to the button look, and enabling does not
    // restart it.
    if (d && animator) animator->SetStopped(true);
}

}  // namespace Zest
