#pragma once
#include <memory>
#include "framework/widgets/ButtonWidget.h"

namespace Zest {

class Image;

// The frame animation an AnimButtonWidget plays. The game's frame animator
// stands behind it (installed through SetButtonAnimationFactory), so the
// framework does not depend on the game.
class ButtonAnimation {
public:
    virtual ~ButtonAnimation() = default;
    virtual void SetImage(Image* picture) = 0;
    virtual void SetAllFrameDelays(int frameDelay) = 0;
    // Plays once instead of looping.
    virtual void SetOnce(bool once) = 0;
    virtual void SetStopped(bool stopped) = 0;
    virtual bool IsStopped() const = 0;
    virtual void Tick() = 0;
    // The current frame with its top-left corner at (x, y).
    virtual void Draw(Graphics& g, int x, int y) = 0;
};

using ButtonAnimationFactory = std::unique_ptr<ButtonAnimation> (*)();
// Null leaves animated buttons still.
void SetButtonAnimationFactory(ButtonAnimationFactory factory);

// A button that plays an animation while idle, and only while the game is
// not paused.
class AnimButtonWidget : public ButtonWidget {
public:
    using ButtonWidget::ButtonWidget;

    std::unique_ptr<ButtonAnimation> animator;

    // Leaves the animation standing still until SetAnimating(true).
    void SetAnimation(Image* picture, int frameDelay, bool once);
    void SetAnimating(bool on);

    void Update() override;
    void Draw(Graphics& g) override;
    void SetDisabled(bool d) override;
};

}  // namespace Zest
