/*
 * Drives buttons, fade buttons, hyperlinks, check boxes and sliders through a WidgetManager with
 * scripted mouse input, and checks both what they report and what they draw. The ControlsTest
 * fixture owns the manager, an 800 x 600 RecordingImage screen that records each draw as an op, a
 * ScriptedInput bound to the manager, and a Recorder that turns listener calls into log strings.
 * TestText, installed for the fixture's lifetime, records drawn text and created fonts and gives
 * fixed text widths. Each test adds stack widgets and removes them from the manager before they go
 * out of scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/ScriptedInput.h"

using namespace Zest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Logs every listener call as a string, so tests can compare whole call sequences.
struct Recorder : ButtonListener, CheckboxListener, SliderListener {
    std::vector<std::string> log;
    void ButtonPress(int id, int code) override {
        log.push_back("Press " + std::to_string(id) + " " + std::to_string(code));
        // In these tests the base call is followed by a "Press id" line, so each press logs two
        // entries.
        ButtonListener::ButtonPress(id, code);
    }
    void ButtonPress(int id) override { log.push_back("Press " + std::to_string(id)); }
    void ButtonDepress(int id) override { log.push_back("Depress " + std::to_string(id)); }
    void ButtonDownTick(int id) override { log.push_back("Tick " + std::to_string(id)); }
    void CheckboxChecked(int id, bool on) override {
        log.push_back("Checked " + std::to_string(id) + " " + (on ? "on" : "off"));
    }
    void SliderVal(int id, double v) override {
        char buf[64];
        // Two decimals make each reported value stable enough to compare as text.
        snprintf(buf, sizeof buf, "Val %d %.2f", id, v);
        log.push_back(buf);
    }
};

class ControlsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so mgr exists before input binds to it, and the text
    // recorder is installed before the manager is built.
    ControlsTest() : mgr(nullptr), screen(800, 600), input(mgr) {
        mgr.Resize(800, 600);
        mgr.SetScreenImage(&screen);
    }
    // Draws only the given widget, at its place, into a fresh record.
    void DrawOnly(Widget* w) {
        // Clearing every child's dirty flag and the damage rectangle leaves only w to repaint. The
        // screen and text records are then emptied, so they hold w's drawing alone.
        for (Widget* c : mgr.children) c->dirty = false;
        mgr.damage = Rect();
        w->MarkAllDirty();
        screen.Clear();
        text.drawn.clear();
        input.Draw();
    }
    // Source rectangles of the blit ops, in draw order.
    std::vector<Rect> BlitSources() const {
        std::vector<Rect> out;
        for (const auto& op : screen.ops)
            if (op.kind == "blit") out.push_back(op.source);
        return out;
    }

    TestText text;
    // Declared before mgr, so it is destroyed after the manager and its widgets.
    ScopedWidgetText textInstalled{&text};
    WidgetManager mgr;
    RecordingImage screen;
    ScriptedInput input;
    Recorder rec;
};

// --- buttons ---

TEST_F(ControlsTest, AClickIsAReleaseOverTheButtonWithTheApplicationFocused) {
    ButtonWidget b(7, &rec);
    b.Resize(100, 100, 50, 20);
    mgr.AddWidget(&b);

    input.Move(110, 110).Press(110, 110).Release(110, 110);
    // The code value passed through is 1 for a plain click.
    EXPECT_THAT(rec.log, ElementsAre("Press 7 1", "Press 7", "Depress 7"));

    rec.log.clear();
    input.Press(110, 110).Move(300, 300).Release(300, 300);
    // Releasing away from the button gives no Depress.
    EXPECT_THAT(rec.log, ElementsAre("Press 7 1", "Press 7"));

    rec.log.clear();
    input.Press(110, 110).Move(300, 300).Move(120, 110).Release(120, 110);
    // Coming back over the button before release still counts as a click.
    EXPECT_THAT(rec.log, ElementsAre("Press 7 1", "Press 7", "Depress 7"));

    rec.log.clear();
    input.Press(110, 110);
    mgr.appHasFocus = false;
    input.Release(110, 110);
    // With the application unfocused, the release gives no Depress.
    EXPECT_THAT(rec.log, ElementsAre("Press 7 1", "Press 7"));
    mgr.appHasFocus = true;

    rec.log.clear();
    input.DoubleClick(110, 110).Click(110, 110, -1).Click(110, 110, 3);
    std::vector<std::string> raw;
    // Keeps only the two-argument press lines: "Press 7 " plus a code. The single-argument line
    // "Press 7" is 7 characters long.
    for (const auto& s : rec.log)
        if (s.size() > 8 && s.rfind("Press 7 ", 0) == 0) raw.push_back(s);
    EXPECT_THAT(raw, ElementsAre("Press 7 1", "Press 7 2", "Press 7 -1", "Press 7 3"));
    mgr.RemoveWidget(&b);
}

TEST_F(ControlsTest, DownTicksArriveEveryUpdateWhileHeldOverTheButtonOnly) {
    ButtonWidget b(3, &rec);
    b.Resize(0, 0, 50, 20);
    mgr.AddWidget(&b);
    input.Press(5, 5).Updates(2).Move(200, 200).Updates(3).Move(5, 5).Updates(1);
    // Ticks arrive only while the mouse is held over the button: 2 updates over, 3 away and 1 back
    // give 3 ticks.
    EXPECT_THAT(rec.log, ElementsAre("Press 3 1", "Press 3", "Tick 3", "Tick 3", "Tick 3"));
    mgr.RemoveWidget(&b);
}

TEST_F(ControlsTest, PictureLooksFollowPressDisableAndHover) {
    RecordingImage sheet(200, 20);
    ButtonWidget b(1, &rec);
    b.Resize(0, 0, 50, 20);
    b.image = &sheet;
    b.normalRect = Rect(0, 0, 50, 20);
    b.overRect = Rect(50, 0, 50, 20);
    b.downRect = Rect(100, 0, 50, 20);
    b.disabledRect = Rect(150, 0, 50, 20);
    mgr.AddWidget(&b);

    DrawOnly(&b);
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(0, 0, 50, 20)));
    input.Move(5, 5);
    DrawOnly(&b);
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(50, 0, 50, 20)));
    input.Press(5, 5);
    DrawOnly(&b);
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(100, 0, 50, 20)));
    // With inverted set, the pressed state shows the hover cel.
    b.inverted = true;  // pressed and released looks swap
    DrawOnly(&b);
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(50, 0, 50, 20)));
    b.inverted = false;
    input.Release(5, 5);

    // Without a down look the hover cel is pushed in by a pixel.
    b.downRect = Rect();
    input.Press(5, 5);
    DrawOnly(&b);
    ASSERT_EQ(screen.ops.size(), 1u);
    // Drawn at (1, 1) and clipped to the button's own rectangle.
    EXPECT_EQ(screen.ops[0].rect, Rect(1, 1, 49, 19));
    EXPECT_EQ(screen.ops[0].source, Rect(50, 0, 49, 19));
    input.Release(5, 5).Move(300, 300);

    b.SetDisabled(true);
    DrawOnly(&b);
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(150, 0, 50, 20)));
    mgr.RemoveWidget(&b);
}

TEST_F(ControlsTest, AStandardFadeButtonIsOneOfThreeCelsSideBySide) {
    RecordingImage sheet(540, 90);
    // The 540 x 90 sheet splits into three cels 180 wide, and the button takes one cel's size at
    // (30, 40).
    std::unique_ptr<FadeButtonWidget> b = MakeFadeButton(5, &rec, &sheet, 30, 40);
    EXPECT_EQ(b->GetRect(), Rect(30, 40, 180, 90));
    EXPECT_TRUE(b->doFinger);
    mgr.AddWidget(b.get());

    DrawOnly(b.get());
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(0, 0, 180, 90)));
    input.Move(35, 45);
    DrawOnly(b.get());
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(180, 0, 180, 90)));
    input.Press(35, 45);
    DrawOnly(b.get());
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(360, 0, 180, 90)));
    input.Release(35, 45).Move(700, 500);
    EXPECT_THAT(rec.log, ElementsAre("Press 5 1", "Press 5", "Depress 5"));
    b->SetDisabled(true);
    DrawOnly(b.get());
    // A disabled fade button uses the third cel, the same as its pressed look.
    EXPECT_THAT(BlitSources(), ElementsAre(Rect(360, 0, 180, 90)));
    mgr.RemoveWidget(b.get());

    // A picture that failed to load leaves a button of no size.
    std::unique_ptr<FadeButtonWidget> bare = MakeFadeButton(6, &rec, nullptr, 30, 40);
    EXPECT_EQ(bare->GetRect(), Rect(30, 40, 0, 0));
    EXPECT_EQ(bare->image, nullptr);
}

TEST_F(ControlsTest, HoverRepaintsOnlyButtonsThatLookDifferentWhenHovered) {
    struct Case {
        // A button repaints on hover only when it has a hover cel or its hover colour (index 1)
        // differs.
        bool hoverLook, colorsDiffer, expectDirty;
    };
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        ButtonWidget b(1, &rec);
        b.Resize(0, 0, 50, 20);
        if (c.hoverLook) b.overRect = Rect(50, 0, 50, 20);
        if (c.colorsDiffer) b.SetColor(1, Color(255, 0, 0));
        mgr.AddWidget(&b);
        b.dirty = false;
        input.Move(5, 5);
        EXPECT_EQ(b.dirty, c.expectDirty) << c.hoverLook << c.colorsDiffer;
        b.dirty = false;
        input.Move(300, 300);
        EXPECT_EQ(b.dirty, c.expectDirty) << c.hoverLook << c.colorsDiffer;
        mgr.RemoveWidget(&b);
    }
}

TEST_F(ControlsTest, ThePlainLookIsABevelOfFills) {
    ButtonWidget b(1, &rec);
    b.Resize(0, 0, 50, 20);
    mgr.AddWidget(&b);
    DrawOnly(&b);
    EXPECT_THAT(screen.Fills(),
                ElementsAre("0,0,50,20", "0,0,49,1", "0,0,1,19", "0,19,50,1", "49,0,1,20", "1,18,48,1", "48,1,1,18"));
    input.Move(5, 5).Press(5, 5);
    DrawOnly(&b);
    // When pressed, the last two fills move to the inner top and left edges.
    EXPECT_THAT(screen.Fills(),
                ElementsAre("0,0,50,20", "0,0,49,1", "0,0,1,19", "0,19,50,1", "49,0,1,20", "1,1,47,1", "1,1,1,17"));
    b.noFrame = true;
    DrawOnly(&b);
    // With noFrame set, not even the face is filled.
    EXPECT_THAT(screen.Fills(), IsEmpty());
    input.Release(5, 5);
    mgr.RemoveWidget(&b);
}

TEST_F(ControlsTest, TheLabelIsPlacedByTheFontAndColouredByHover) {
    ButtonWidget b(1, &rec);
    b.Resize(0, 0, 100, 30);
    b.label = "abcd";  // 40 px with the test font
    b.SetFont(text.MakeFont(12, 0, 16, 16));
    b.SetColor(0, Color(1, 2, 3));
    b.SetColor(1, Color(4, 5, 6));
    mgr.AddWidget(&b);
    struct Case {
        int justify, x;
    };
    // The label is 40 px in a 100 px button. Justify 0 centres it, giving (100 - 40) / 2 = 30; 1
    // right-aligns it, giving 100 - 40 = 60; 2 and -1 place it at 0.
    for (Case c : {Case{0, 30}, Case{1, 60}, Case{2, 0}, Case{-1, 0}}) {
        b.labelJustify = c.justify;
        DrawOnly(&b);
        ASSERT_EQ(text.drawn.size(), 1u);
        EXPECT_EQ(text.drawn[0].x, c.x) << c.justify;
        EXPECT_EQ(text.drawn[0].y, 19);
        EXPECT_EQ(text.drawn[0].color, Color(1, 2, 3));
    }
    input.Move(5, 5);
    DrawOnly(&b);
    // While hovered, the label takes colour index 1.
    EXPECT_EQ(text.drawn[0].color, Color(4, 5, 6));
    mgr.RemoveWidget(&b);
}

TEST_F(ControlsTest, ADefaultFontIsMadeOnlyForANonEmptyLabelAndSetFontMayTakeItsOwnFont) {
    ButtonWidget b(1, &rec);
    b.Resize(0, 0, 100, 30);
    mgr.AddWidget(&b);
    DrawOnly(&b);
    // No label means no default font is made.
    EXPECT_TRUE(text.sysFontsMade.empty());
    b.label = "Go";
    DrawOnly(&b);
    ASSERT_EQ(text.sysFontsMade.size(), 1u);
    EXPECT_EQ(text.sysFontsMade[0].face, "SansSerif");
    EXPECT_EQ(text.sysFontsMade[0].pointSize, 10);
    b.SetFont(b.font);  // must not read the font it just freed
    // Passing the button its own font keeps exactly one font alive.
    EXPECT_EQ(text.liveFonts, 1);
    mgr.RemoveWidget(&b);
}

TEST_F(ControlsTest, FadingTintsPicturesButNotTheLabel) {
    RecordingImage sheet(50, 20);
    FadeButtonWidget b(1, &rec);
    b.Resize(0, 0, 50, 20);
    b.image = &sheet;
    b.label = "x";
    b.SetFont(text.MakeFont(12, 0, 16, 16));
    b.SetColor(0, Color(9, 9, 9));
    b.alpha = 0;
    mgr.AddWidget(&b);
    DrawOnly(&b);
    ASSERT_EQ(screen.ops.size(), 1u);
    // alpha 0 reaches the picture as a white tint with zero alpha, but the label keeps its own
    // colour.
    EXPECT_EQ(screen.ops[0].color, Color(255, 255, 255, 0));
    ASSERT_EQ(text.drawn.size(), 1u);
    EXPECT_EQ(text.drawn[0].color, Color(9, 9, 9));
    mgr.RemoveWidget(&b);
}

TEST_F(ControlsTest, AHyperlinkIsCentredTextWithAnUnderline) {
    HyperlinkWidget link(105, &rec);
    link.Resize(0, 0, 100, 20);
    link.label = "click";  // 50 px
    link.SetFont(text.MakeFont(12, 0, 16, 16));
    link.color = Color(10, 10, 10);
    link.overColor = Color(20, 20, 20);
    mgr.AddWidget(&link);
    DrawOnly(&link);
    ASSERT_EQ(text.drawn.size(), 1u);
    // The 50 px label is centred in 100 px, giving x = 25, and the underline spans the same 50 px
    // one row below.
    EXPECT_EQ(text.drawn[0].x, 25);
    EXPECT_EQ(text.drawn[0].y, 15);
    EXPECT_THAT(screen.Fills(), ElementsAre("25,18,50,1"));
    EXPECT_EQ(screen.ops[0].color, Color(10, 10, 10));
    input.Move(50, 10);
    // Hovering marks the link for repaint so that overColor shows.
    EXPECT_TRUE(link.dirty);
    DrawOnly(&link);
    EXPECT_EQ(screen.ops[0].color, Color(20, 20, 20));
    EXPECT_TRUE(link.doFinger);
    mgr.RemoveWidget(&link);
}

// --- check boxes ---

TEST_F(ControlsTest, ACheckboxFlipsOnAnyButtonWithOrWithoutAListener) {
    Checkbox box(nullptr, nullptr, 4, &rec);
    box.Resize(0, 0, 20, 20);
    Checkbox quiet(nullptr, nullptr, 5, nullptr);
    quiet.Resize(30, 0, 20, 20);
    mgr.AddWidget(&box);
    mgr.AddWidget(&quiet);
    // Click codes 1, -1 and 3 each flip the box. The box with no listener flips once and reports
    // nothing.
    input.Click(5, 5).Click(5, 5, -1).Click(5, 5, 3).Click(35, 5);
    EXPECT_THAT(rec.log, ElementsAre("Checked 4 on", "Checked 4 off", "Checked 4 on"));
    EXPECT_TRUE(quiet.IsChecked());
    box.SetChecked(false, false);
    // Passing false as the second argument changes the state without notifying the listener.
    EXPECT_EQ(rec.log.size(), 3u);
    mgr.RemoveWidget(&box);
    mgr.RemoveWidget(&quiet);
}

TEST_F(ControlsTest, CheckboxLooks) {
    RecordingImage off(20, 20), on(20, 20);
    Checkbox box(&off, &on, 1, nullptr);
    box.Resize(0, 0, 20, 20);
    mgr.AddWidget(&box);
    box.SetChecked(true);
    DrawOnly(&box);
    ASSERT_EQ(screen.ops.size(), 1u);
    // Checked with two pictures, the box draws the checked picture whole.
    EXPECT_EQ(screen.ops[0].image, &on);

    // Cels: both looks come from the unchecked picture.
    box.checkedRect = Rect(0, 0, 10, 10);
    box.uncheckedRect = Rect(10, 0, 10, 10);
    DrawOnly(&box);
    EXPECT_EQ(screen.ops[0].image, &off);
    EXPECT_EQ(screen.ops[0].source, Rect(0, 0, 10, 10));

    // One picture alone draws nothing.
    box.checkedRect = Rect();
    box.checkedImage = nullptr;
    DrawOnly(&box);
    // With neither cels nor both pictures, nothing is drawn.
    EXPECT_TRUE(screen.ops.empty());

    box.uncheckedImage = nullptr;
    DrawOnly(&box);
    ASSERT_EQ(screen.ops.size(), 4u);
    // With no pictures, the box draws two fills and, as its third op, a yellow line.
    EXPECT_THAT(screen.Fills(), ElementsAre("0,0,20,20", "1,1,18,18"));
    EXPECT_EQ(screen.ops[2].kind, "line");
    EXPECT_EQ(screen.ops[2].color, Color(255, 255, 0));
    mgr.RemoveWidget(&box);
}

// --- sliders ---

TEST_F(ControlsTest, TheSliderIsDraggedByItsThumbAndReportsEveryRelease) {
    RecordingImage thumb(20, 10);
    Slider s(nullptr, &thumb, 0, &rec);
    s.Resize(0, 0, 200, 20);
    s.SetValue(0.5);
    mgr.AddWidget(&s);
    // ThumbX is value times (track width - thumb width): 0.5 * (200 - 20) = 90.
    EXPECT_EQ(s.ThumbX(), 90);

    input.Press(95, 5);
    // The grab offset is press x minus thumb x: 95 - 90 = 5.
    EXPECT_EQ(s.grabOffset, 5);
    EXPECT_TRUE(s.dragging);
    input.Move(185, 5);
    // Moving to 185 puts the thumb at 185 - 5 = 180, which is value 180 / 180 = 1.
    EXPECT_THAT(rec.log, ElementsAre("Val 0 1.00"));
    input.Move(300, 5);
    // Past the end the value stays clamped at 1, and an unchanged value is not reported again.
    EXPECT_EQ(rec.log.size(), 1u);
    input.Move(5, 5);
    EXPECT_THAT(rec.log, ElementsAre("Val 0 1.00", "Val 0 0.00"));
    input.Release(5, 5);
    // Release reports the current value again even though it did not change.
    EXPECT_THAT(rec.log, ElementsAre("Val 0 1.00", "Val 0 0.00", "Val 0 0.00"));

    rec.log.clear();
    input.Press(50, 5).Move(150, 5).Release(150, 5);  // off the thumb: no drag
    // The thumb now sits at 0 to 20, so a press at 50 starts no drag, yet the release still
    // reports a value.
    EXPECT_THAT(rec.log, ElementsAre("Val 0 0.00"));
    mgr.RemoveWidget(&s);
}

TEST_F(ControlsTest, TheTrackIsDrawnFromThreePartsWithClippedMiddleCopies) {
    RecordingImage track(90, 10);
    Slider s(&track, nullptr, 0, nullptr);
    s.Resize(0, 0, 300, 10);
    mgr.AddWidget(&s);
    DrawOnly(&s);
    // The 90 px track splits into three 30 px parts: the left end at 0, eight middle copies
    // filling 30 to 270, and the right end at 270.
    ASSERT_EQ(screen.ops.size(), 10u);
    EXPECT_EQ(screen.ops[0].rect, Rect(0, 0, 30, 10));
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(screen.ops[size_t(i)].source, Rect(30, 0, 30, 10));
        EXPECT_EQ(screen.ops[size_t(i)].rect.x, 30 * i);
    }
    EXPECT_EQ(screen.ops[9].rect, Rect(270, 0, 30, 10));
    EXPECT_EQ(screen.ops[9].source, Rect(60, 0, 30, 10));
    mgr.RemoveWidget(&s);
}

TEST_F(ControlsTest, DegenerateSliderPicturesNeitherCrashNorReportNaN) {
    RecordingImage narrow(2, 10), thumb(200, 10);
    Slider s(&narrow, &thumb, 0, &rec);
    s.Resize(0, 0, 200, 20);
    s.SetValue(0.5);
    mgr.AddWidget(&s);
    DrawOnly(&s);  // a track under 3 px wide: no division by zero
    // Only one op is drawn.
    EXPECT_EQ(screen.ops.size(), 1u);
    input.Press(10, 5).Move(100, 5).Release(100, 5);
    // The thumb is as wide as the slider, so its travel is zero; the value stays at 0.50 rather
    // than becoming NaN.
    ASSERT_THAT(rec.log, ElementsAre("Val 0 0.50"));
    EXPECT_FALSE(std::isnan(s.value));
    mgr.RemoveWidget(&s);
}

}  // namespace
