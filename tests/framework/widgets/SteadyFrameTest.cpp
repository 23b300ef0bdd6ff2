/*
 * Checks two frame-loop guarantees. First, once a screen of top-level widgets and a fading dialog
 * has settled, 300 further steps draw without a single heap allocation. Second, a widget that
 * removes itself and is queued for deletion inside its own press handler is freed once the input
 * step ends, and gets no later events. Both tests remove their stack widgets from the manager
 * before the test ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DynamicDialog.h"
#include "tests/framework/widgets/LogWidget.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/DialogTestApp.h"
#include "tests/support/ScriptedInput.h"

using namespace Zest;

namespace {

// One fade button inside a dialog, so the steady frame also covers a fading widget. The 77 given
// to the base constructor is the same id the test registers and later kills the dialog under.
class PanelDialog : public DynamicDialog {
public:
    PanelDialog() : DynamicDialog(0, 77, false) {
        Resize(100, 100, 300, 200);
        button = new FadeButtonWidget(1, this);
        button->Resize(20, 20, 100, 30);
        AddWidget(button);
        fadeButtons.push_back(button);
    }
    // The dialog created the button and frees it here; the pointer is also kept in fadeButtons.
    ~PanelDialog() override { delete button; }
    void Draw(Graphics& g) override {
        g.SetColor(Color(10, 20, 30));
        g.FillRect(0, 0, width, height);
    }
    FadeButtonWidget* button;
};

TEST(SteadyFrame, AStillScreenOfWidgetsDrawsWithoutHeapAllocations) {
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    Image screen;
    screen.width = 800;
    screen.height = 600;
    app.wm().SetScreenImage(&screen);

    // The background passes no log vector, so its hooks record nothing; with fill set it paints
    // the whole 800x600 screen.
    LogWidget background("Background", nullptr, 0, 0, 800, 600);
    background.fill = true;
    ButtonWidget play(1, nullptr);
    play.Resize(300, 400, 200, 40);
    Checkbox box(nullptr, nullptr, 2, nullptr);
    box.Resize(50, 50, 20, 20);
    Slider slider(nullptr, nullptr, 3, nullptr);
    slider.Resize(50, 100, 200, 20);
    for (Widget* w : std::initializer_list<Widget*>{&background, &play, &box, &slider}) app.wm().AddWidget(w);
    auto* dialog = new PanelDialog();
    app.AddDialog(77, dialog);
    // The intro starts the fade that the warm-up loop below must let finish before counting
    // begins.
    dialog->StartIntro();
    ScriptedInput input(app.wm());
    input.Move(350, 410);
    // Let the fade finish and the first full frame happen.
    for (int i = 0; i < 40; ++i) {
        app.Step1();
        input.Draw();
    }

    // Counting starts only after the warm-up, so one-time costs of the first frames, such as the
    // intro fade, are not counted.
    AllocationCounter::Start();
    for (int i = 0; i < 300; ++i) {
        app.Step1();
        // Marking the full-screen background dirty every step forces a real redraw each frame, so
        // the zero count covers actual drawing and not skipped frames; drewLast below confirms the
        // last frame drew.
        background.MarkDirty();
        input.Draw();
    }
    EXPECT_EQ(AllocationCounter::Stop(), 0);
    EXPECT_TRUE(input.drewLast);

    // The dialog is killed inside an input step, and the widgets are removed before their stack
    // objects are destroyed at the end of the scope.
    app.Input([&] { app.KillDialog(77); });
    for (Widget* w : std::initializer_list<Widget*>{&background, &play, &box, &slider}) app.wm().RemoveWidget(w);
}

TEST(SteadyFrame, AWidgetRemovedInItsOwnClickHandlerIsDeletedAfterTheStep) {
    TestSupport::NullEnvironment env;
    DialogTestApp app;
    std::vector<std::string> log;
    auto* w = new LogWidget("W", &log, 0, 0, 100, 100);
    LogWidget next("Next", &log, 0, 0, 100, 100);
    app.wm().AddWidget(&next);
    app.wm().AddWidget(w);
    bool stillThere = false;
    // The handler takes W out of the tree and queues it for deletion; stillThere records that W is
    // still on the queue when the handler returns, so the delete is deferred until the step ends.
    w->onDown = [&] {
        app.wm().RemoveWidget(w);
        app.SafeDeleteWidget(w);
        stillThere = !app.safeDeleteList.empty();
    };
    ScriptedInput input(app.wm());
    app.Input([&] { input.Move(10, 10).Press(10, 10); });
    EXPECT_TRUE(stillThere);
    // Once the input step has finished, the queue has been emptied, which means W has been
    // deleted.
    EXPECT_TRUE(app.safeDeleteList.empty());
    log.clear();
    // Later events reach only what is still on the screen.
    app.Input([&] { input.Release(10, 10).Move(12, 12).Press(12, 12).Release(12, 12); });
    app.Steps(2);
    // Next lies under the spot where W was, so with W gone the press at 12,12 with button code 1
    // reaches Next.
    EXPECT_THAT(log, ::testing::Contains("Next:Down 12,12 1"));
    // No log entry may begin with "W:", so the freed widget received no event at all.
    for (const std::string& entry : log) EXPECT_NE(entry.rfind("W:", 0), 0u) << entry;
    app.wm().RemoveWidget(&next);
}

}  // namespace
