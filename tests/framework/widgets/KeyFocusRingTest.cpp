/*
 * Checks KeyFocusRing, which moves keyboard focus over a list of widgets in reading order (top to
 * bottom, then left to right) whatever order they are listed in, and passes Enter, Space and
 * arrows to the focused control. Recorder logs each listener call so the tests can compare the
 * exact sequence. The last test routes keys through a WidgetManager, which offers them to a
 * screen's NavigateKey before KeyDown and drops the ring's focus on mouse movement.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/platform/Keys.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/KeyFocusRing.h"
#include "framework/widgets/WidgetManager.h"

using namespace Zest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct Recorder : ButtonListener, CheckboxListener, SliderListener {
    std::vector<std::string> log;
    void ButtonPress(int id, int code) override {
        log.push_back("Press " + std::to_string(id) + " " + std::to_string(code));
    }
    void ButtonDepress(int id) override { log.push_back("Depress " + std::to_string(id)); }
    void CheckboxChecked(int id, bool on) override {
        log.push_back("Checked " + std::to_string(id) + (on ? " on" : " off"));
    }
    void SliderVal(int id, double v) override {
        // Values are logged in rounded hundredths, so 0.6 appears as 60.
        log.push_back("Val " + std::to_string(id) + " " + std::to_string(int(v * 100 + 0.5)));
    }
};

// Three buttons, a check box and a slider, listed out of reading order.
struct Controls {
    Recorder rec;
    ButtonWidget okay{1, &rec}, cancel{2, &rec}, top{3, &rec};
    Checkbox box{nullptr, nullptr, 4, &rec};
    Slider slider{nullptr, nullptr, 5, &rec};
    KeyFocusRing ring;
    Controls() {
        okay.Resize(10, 200, 80, 30);
        cancel.Resize(100, 200, 80, 30);
        top.Resize(10, 10, 80, 30);
        box.Resize(10, 100, 20, 20);
        slider.Resize(10, 150, 100, 20);
        slider.SetValue(0.5);
        // By reading order the ids run 3 (y 10), 4 (y 100), 5 (y 150), 1 and 2 (both y 200, left
        // to right).
        ring.items = {&okay, &cancel, &box, &top, &slider};
    }
    // Returns 0 when nothing has the focus.
    int FocusedId() const {
        Widget* w = ring.Focused();
        if (w == &okay) return 1;
        if (w == &cancel) return 2;
        if (w == &top) return 3;
        if (w == &box) return 4;
        if (w == &slider) return 5;
        return 0;
    }
};

TEST(KeyFocusRing, TabStepsInReadingOrderAndShiftTabBack) {
    Controls c;
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(c.ring.HandleKey(Key::Tab, false));
        seen.push_back(c.FocusedId());
    }
    // The sixth Tab wraps from the last control back to the first.
    EXPECT_THAT(seen, ElementsAre(3, 4, 5, 1, 2, 3));
    EXPECT_TRUE(c.ring.HandleKey(Key::Tab, true));
    // Shift-Tab from the first wraps to the last.
    EXPECT_EQ(c.FocusedId(), 2);
    // Only one control shows the focus.
    int marked = 0;
    for (Widget* w : c.ring.items) marked += w->keyFocused;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(c.cancel.keyFocused);
}

TEST(KeyFocusRing, HiddenAndDisabledControlsAreSkipped) {
    Controls c;
    c.box.SetVisible(false);
    c.slider.SetDisabled(true);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        c.ring.HandleKey(Key::Tab, false);
        seen.push_back(c.FocusedId());
    }
    // The hidden check box and the disabled slider are both passed over.
    EXPECT_THAT(seen, ElementsAre(3, 1, 2, 3));
}

TEST(KeyFocusRing, EnterAndSpaceActOnTheFocusedControlOnly) {
    Controls c;
    // No focus yet: the keys are the screen's own.
    EXPECT_FALSE(c.ring.HandleKey(Key::Enter, false));
    EXPECT_FALSE(c.ring.HandleKey(Key::Space, false));
    EXPECT_FALSE(c.ring.HandleKey('Y', false));
    EXPECT_THAT(c.rec.log, IsEmpty());

    c.ring.HandleKey(Key::Tab, false);  // top
    EXPECT_TRUE(c.ring.HandleKey(Key::Enter, false));
    // Enter on a button gives a press with code 1 followed by a depress.
    EXPECT_THAT(c.rec.log, ElementsAre("Press 3 1", "Depress 3"));
    c.rec.log.clear();
    c.ring.HandleKey(Key::Tab, false);  // the check box
    EXPECT_TRUE(c.ring.HandleKey(Key::Space, false));
    EXPECT_TRUE(c.box.checked);
    c.ring.HandleKey(Key::Tab, false);  // the slider: Left and Right move it
    EXPECT_TRUE(c.ring.HandleKey(Key::Right, false));
    EXPECT_TRUE(c.ring.HandleKey(Key::Right, false));
    EXPECT_TRUE(c.ring.HandleKey(Key::Left, false));
    // Each arrow on the slider moves it by 0.1: 0.5, 0.6, 0.7, back to 0.6.
    EXPECT_THAT(c.rec.log, ElementsAre("Checked 4 on", "Val 5 60", "Val 5 70", "Val 5 60"));
    EXPECT_DOUBLE_EQ(c.slider.value, 0.6);
}

TEST(KeyFocusRing, ArrowsStepUnlessTheScreenKeepsThem) {
    Controls c;
    // With no focus Down starts at the first control in reading order.
    EXPECT_TRUE(c.ring.HandleKey(Key::Down, false));
    EXPECT_EQ(c.FocusedId(), 3);
    EXPECT_TRUE(c.ring.HandleKey(Key::Up, false));
    // Up from the first wraps to the last.
    EXPECT_EQ(c.FocusedId(), 2);
    c.ring.Clear();
    EXPECT_EQ(c.FocusedId(), 0);
    // Clear also removes the mark from the widget.
    EXPECT_FALSE(c.cancel.keyFocused);

    c.ring.arrows = false;
    // With arrows off, every arrow key is refused, while Tab still steps.
    for (int key : {Key::Left, Key::Up, Key::Right, Key::Down}) EXPECT_FALSE(c.ring.HandleKey(key, false)) << key;
    EXPECT_TRUE(c.ring.HandleKey(Key::Tab, false));
    EXPECT_EQ(c.FocusedId(), 3);
}

// A screen that lets its ring see the keys first, as dialogs and the menu do.
struct RingScreen : Widget {
    Controls controls;
    std::vector<int> keys;
    bool NavigateKey(int key, bool shift) override { return controls.ring.HandleKey(key, shift); }
    void DropKeyFocus() override { controls.ring.Clear(); }
    void KeyDown(int key) override { keys.push_back(key); }
};

TEST(KeyFocusRing, TheManagerOffersKeysToTheRingFirstAndTheMouseDropsTheFocus) {
    WidgetManager mgr(nullptr);
    mgr.Resize(800, 600);
    RingScreen screen;
    screen.Resize(0, 0, 800, 600);
    mgr.AddWidget(&screen);
    mgr.SetFocus(&screen);
    mgr.KeyDown('Y');
    mgr.KeyDown(Key::Tab);
    mgr.KeyDown(Key::Enter);
    // Tab and Enter were taken by the ring, so only 'Y' reached KeyDown.
    EXPECT_THAT(screen.keys, ElementsAre('Y'));
    EXPECT_THAT(screen.controls.rec.log, ElementsAre("Press 3 1", "Depress 3"));
    mgr.KeyDown(Key::Tab);
    ASSERT_NE(screen.controls.ring.Focused(), nullptr);
    mgr.MouseMove(400, 300);
    // Moving the mouse drops the keyboard focus through DropKeyFocus.
    EXPECT_EQ(screen.controls.ring.Focused(), nullptr);
    mgr.KeyDown(Key::Enter);
    // With no focus the ring refuses Enter, so it falls through to KeyDown.
    EXPECT_THAT(screen.keys, ElementsAre('Y', Key::Enter));
    mgr.RemoveWidget(&screen);
}

}  // namespace
