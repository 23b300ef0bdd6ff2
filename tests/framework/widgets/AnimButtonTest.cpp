/*
 * Checks that an AnimButtonWidget plays its animation only when told to, and only while the
 * application is not paused. SetButtonAnimationFactory installs a global factory, so the test
 * swaps in FakeAnimation and removes the factory at the end. SetAnimation makes the animator and
 * hands it the picture, frame delay and play-once flag, leaving it stopped. The fake counts ticks
 * and draws in static counters, so those counters are reset before use. Ticks come from app.Steps,
 * and draws from ScriptedInput::Draw.
 */
#include <gtest/gtest.h>
#include <memory>
#include "framework/widgets/AnimButtonWidget.h"
#include "tests/support/DialogTestApp.h"
#include "tests/support/ScriptedInput.h"

using namespace Zest;

namespace {

struct FakeAnimation : ButtonAnimation {
    // Shared by every FakeAnimation instance, so counts from earlier uses must be cleared.
    static inline int ticks = 0, draws = 0;
    Image* picture = nullptr;
    int delay = 0;
    bool once = false, stopped = false;
    void SetImage(Image* p) override { picture = p; }
    void SetAllFrameDelays(int d) override { delay = d; }
    void SetOnce(bool o) override { once = o; }
    void SetStopped(bool s) override { stopped = s; }
    bool IsStopped() const override { return stopped; }
    void Tick() override { ++ticks; }
    void Draw(Graphics&, int, int) override { ++draws; }
};

// The only factory used here, so every animator the button makes is a FakeAnimation.
std::unique_ptr<ButtonAnimation> MakeFake() { return std::make_unique<FakeAnimation>(); }

TEST(AnimButton, PlaysOnlyWhenAskedAndOnlyWhileTheGameRuns) {
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    Image screen;
    screen.width = 800;
    screen.height = 600;
    app.wm().SetScreenImage(&screen);
    SetButtonAnimationFactory(&MakeFake);
    FakeAnimation::ticks = FakeAnimation::draws = 0;

    AnimButtonWidget b(1, nullptr);
    b.Resize(0, 0, 50, 20);
    app.wm().AddWidget(&b);
    Image strip;
    b.SetAnimation(&strip, 4, true);
    // The static_cast relies on the factory above having made the animator.
    auto* anim = static_cast<FakeAnimation*>(b.animator.get());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->picture, &strip);
    EXPECT_EQ(anim->delay, 4);
    EXPECT_TRUE(anim->once);
    EXPECT_TRUE(anim->IsStopped());

    ScriptedInput input(app.wm());
    input.Draw();
    // A stopped animation is not drawn; the button draws its normal look.
    EXPECT_EQ(FakeAnimation::draws, 0);  // stopped: the button's own look

    b.SetAnimating(true);
    app.Steps(3);
    // One tick per step while animating: 3 steps give 3 ticks.
    EXPECT_EQ(FakeAnimation::ticks, 3);
    // Without marking the button dirty, the next draw would not repaint it.
    b.MarkDirty();
    input.Draw();
    EXPECT_EQ(FakeAnimation::draws, 1);

    app.pauseCount = 1;
    app.Steps(3);
    // While pauseCount is non-zero the animation gets no ticks, so the count stays at 3.
    EXPECT_EQ(FakeAnimation::ticks, 3);
    app.pauseCount = 0;

    b.SetDisabled(true);
    // Disabling the button also stops its animation.
    EXPECT_TRUE(anim->IsStopped());
    app.wm().RemoveWidget(&b);
    SetButtonAnimationFactory(nullptr);
}

}  // namespace
