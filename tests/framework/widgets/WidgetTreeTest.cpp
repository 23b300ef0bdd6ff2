/*
 * Tests WidgetManager's widget tree: damage-based redraw after dirty marks, an update walk that
 * survives changes to the tree, flag masks, clipped drawing and overlays, hit testing, mouse
 * capture and hover, keyboard focus and tab links, modal layers, layout bits and digit drawing.
 * The TreeTest fixture owns the LogWidgets it makes, adds them to the manager or to a parent, and
 * reads their shared log. CleanAll clears every dirty flag and the damage, so a test can mark
 * exactly what it wants. Drawn runs one draw through ScriptedInput and returns only that frame's
 * log. A last test uses WalkCounter to run a nested UpdateFrame inside an update.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/LogWidget.h"
#include "tests/support/ScriptedInput.h"

using namespace Zest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TreeTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so mgr exists before input takes a reference to it.
    TreeTest() : mgr(nullptr), screen(800, 600), input(mgr) {
        mgr.Resize(800, 600);
        mgr.SetScreenImage(&screen);
    }
    // The fixture keeps ownership in owned; the widget goes under the manager unless a parent is
    // given.
    LogWidget* Make(const std::string& name, int x, int y, int w, int h, WidgetContainer* parent = nullptr) {
        owned.push_back(std::make_unique<LogWidget>(name, &log, x, y, w, h));
        (parent ? parent : &mgr)->AddWidget(owned.back().get());
        return owned.back().get();
    }
    // Walks the whole subtree and clears each dirty flag, not just the top level.
    static void Clean(WidgetContainer* c) {
        for (Widget* child : c->children) {
            child->dirty = false;
            Clean(child);
        }
    }
    void CleanAll() {
        Clean(&mgr);
        // Resetting the damage rectangle as well means the next draw sees only what the test
        // marks.
        mgr.damage = Rect();
        log.clear();
    }
    std::vector<std::string> Drawn() {
        log.clear();
        input.Draw();
        std::vector<std::string> out = log;
        log.clear();
        return out;
    }

    std::vector<std::string> log;
    WidgetManager mgr;
    RecordingImage screen;
    ScriptedInput input;
    std::vector<std::unique_ptr<LogWidget>> owned;
};

// --- dirty marking ---

TEST_F(TreeTest, MarkingTheLowerOfTwoOverlappingWidgetsRedrawsBoth) {
    // B overlaps A's corner (50..99), so marking A redraws A and then B over it, bottom to top.
    LogWidget* a = Make("A", 0, 0, 100, 100);
    Make("B", 50, 50, 100, 100);
    CleanAll();
    a->MarkDirty();
    EXPECT_THAT(Drawn(), ElementsAre("A:Draw", "B:Draw"));
}

// An opaque upper widget covers its own area, so only it is redrawn; once hasAlpha is set, A
// beneath it shows through and must be drawn first.
TEST_F(TreeTest, MarkingTheUpperRedrawsOnlyItUnlessItIsSeeThrough) {
    Make("A", 0, 0, 100, 100);
    LogWidget* b = Make("B", 50, 50, 100, 100);
    CleanAll();
    b->MarkDirty();
    EXPECT_THAT(Drawn(), ElementsAre("B:Draw"));
    b->hasAlpha = true;
    b->MarkDirty();
    EXPECT_THAT(Drawn(), ElementsAre("A:Draw", "B:Draw"));
}

// Hiding B damages the area it covered, so A is redrawn there and B is not drawn.
TEST_F(TreeTest, HidingTheUpperRedrawsWhatWasBelowIt) {
    Make("A", 0, 0, 100, 100);
    LogWidget* b = Make("B", 50, 50, 100, 100);
    CleanAll();
    b->SetVisible(false);
    EXPECT_THAT(Drawn(), ElementsAre("A:Draw"));
}

// A spans x 0..99 and B starts at 100; rectangles are half-open, so marking A leaves B alone.
TEST_F(TreeTest, TouchingEdgesDoNotOverlap) {
    LogWidget* a = Make("A", 0, 0, 100, 100);
    Make("B", 100, 0, 100, 100);
    CleanAll();
    a->MarkDirty();
    EXPECT_THAT(Drawn(), ElementsAre("A:Draw"));
}

// Cover (0,0,400,400) fully contains Top's 10,10,100,100 and is opaque, so the redraw under Top
// stops at Cover and the full-screen Under is skipped; owned[1] is Cover.
TEST_F(TreeTest, AnOpaqueCoverStopsTheWalkDownwards) {
    Make("Under", 0, 0, 800, 600);
    Make("Cover", 0, 0, 400, 400);
    LogWidget* top = Make("Top", 10, 10, 100, 100);
    top->hasAlpha = true;
    CleanAll();
    top->MarkDirty();
    EXPECT_THAT(Drawn(), ElementsAre("Cover:Draw", "Top:Draw"));

    // A see-through cover does not hide what is under it.
    owned[1]->hasTransparencies = true;
    top->MarkDirty();
    EXPECT_THAT(Drawn(), ElementsAre("Under:Draw", "Cover:Draw", "Top:Draw"));
}

// Marking A1 marks its top-level ancestor A, and the draw repaints A with both children, A2
// included; Other is untouched and A1's flag is cleared by the draw.
TEST_F(TreeTest, NestedMarkingRedrawsTheTopLevelAncestorWithItsWholeSubtree) {
    LogWidget* a = Make("A", 0, 0, 100, 100);
    LogWidget* child = Make("A1", 5, 5, 10, 10, a);
    Make("A2", 20, 5, 10, 10, a);
    Make("Other", 300, 300, 10, 10);
    CleanAll();
    child->MarkDirty();
    EXPECT_TRUE(a->dirty);
    EXPECT_THAT(Drawn(), ElementsAre("A:Draw", "A1:Draw", "A2:Draw"));
    EXPECT_FALSE(child->dirty);
}

// Only the clock's 700,20,40,16 is damaged. A is drawn as the parent, and Over at 690,10,20,20 is
// drawn because it reaches into 700..709, 20..29. Far is skipped.
TEST_F(TreeTest, ANestedMarkRedrawsOnlyItsOwnAreaWithWhateverLiesOverIt) {
    LogWidget* a = Make("A", 0, 0, 800, 600);
    LogWidget* clock = Make("Clock", 700, 20, 40, 16, a);
    Make("Over", 690, 10, 20, 20);  // over the clock's corner
    Make("Far", 100, 400, 50, 50);  // nowhere near it
    CleanAll();
    clock->MarkDirty();
    EXPECT_FALSE(mgr.damage.IsEmpty());
    EXPECT_THAT(Drawn(), ElementsAre("A:Draw", "Clock:Draw", "Over:Draw"));
    EXPECT_EQ(mgr.drawnArea, Rect(700, 20, 40, 16));

    // A part of a widget's own drawing; a child that does not clip can reach
    // all of its parent.
    a->MarkDirtyRect(Rect(10, 500, 30, 20));
    Drawn();
    EXPECT_EQ(mgr.drawnArea, Rect(10, 500, 30, 20));
    LogWidget* inner = Make("Inner", 10, 10, 100, 100, Make("Panel", 200, 200, 300, 200));
    inner->clip = false;
    CleanAll();
    inner->MarkDirty();
    Drawn();
    EXPECT_EQ(mgr.drawnArea, Rect(200, 200, 300, 200));

    // Nothing marked: nothing drawn, and no area.
    EXPECT_THAT(Drawn(), IsEmpty());
    EXPECT_FALSE(input.drewLast);
    EXPECT_TRUE(mgr.drawnArea.IsEmpty());
}

// --- update traversal ---

TEST_F(TreeTest, AWidgetRemovingItselfDoesNotMakeTheWalkSkipItsSibling) {
    // A removes itself during its own update, yet B and C are still updated in that pass; from the
    // next pass on, A is gone.
    LogWidget* a = Make("A", 0, 0, 10, 10);
    Make("B", 0, 0, 10, 10);
    Make("C", 0, 0, 10, 10);
    a->onUpdate = [&] { mgr.RemoveWidget(a); };
    input.Updates(1);
    EXPECT_THAT(log, ElementsAre("A:Update", "B:Update", "C:Update"));
    log.clear();
    input.Updates(1);
    EXPECT_THAT(log, ElementsAre("B:Update", "C:Update"));
}

// B removes C, which has not been visited yet, so C is skipped; D, added at the end, is updated in
// the same pass. D is removed before its unique_ptr frees it.
TEST_F(TreeTest, RemovingALaterSiblingSkipsItAndAddingOneUpdatesItInTheSamePass) {
    Make("A", 0, 0, 10, 10);
    LogWidget* b = Make("B", 0, 0, 10, 10);
    LogWidget* c = Make("C", 0, 0, 10, 10);
    auto d = std::make_unique<LogWidget>("D", &log);
    b->onUpdate = [&] {
        mgr.RemoveWidget(c);
        mgr.AddWidget(d.get());
    };
    input.Updates(1);
    EXPECT_THAT(log, ElementsAre("A:Update", "B:Update", "D:Update"));
    mgr.RemoveWidget(d.get());
}

// Each widget is updated at most once per step, even when a move puts it back ahead of the walk.
TEST_F(TreeTest, AWidgetReachedTwiceInOneStepUpdatesOnce) {
    LogWidget* a = Make("A", 0, 0, 10, 10);
    LogWidget* b = Make("B", 0, 0, 10, 10);
    // Moving A to the top while B is being visited makes the walk reach A again.
    b->onUpdate = [&] { mgr.PutInFront(a, nullptr); };
    input.Updates(1);
    EXPECT_THAT(log, ElementsAre("A:Update", "B:Update"));
}

// Removing FlagUpdate on A also stops updates for its child A1, so nothing is logged. Adding
// FlagMarkDirty on A1 makes the update walk mark it, and that mark reaches top-level A.
TEST_F(TreeTest, FlagMasksSwitchUpdatesAndDirtyMarkingPerSubtree) {
    LogWidget* a = Make("A", 0, 0, 10, 10);
    LogWidget* child = Make("A1", 0, 0, 5, 5, a);
    a->flagsRemove = FlagUpdate;
    input.Updates(1, 1.0f);
    EXPECT_THAT(log, IsEmpty());

    a->flagsRemove = 0;
    child->flagsAdd = FlagMarkDirty;
    CleanAll();
    input.Updates(1);
    EXPECT_TRUE(a->dirty);
    EXPECT_THAT(log, ElementsAre("A:Update", "A1:Update"));
}

// The flags passed to AddBaseModal are taken away only from siblings placed before M, so A loses
// its update while C, after M, keeps it.
TEST_F(TreeTest, BelowModalFlagsApplyToSiblingsBeforeTheModalWidgetOnly) {
    LogWidget* a = Make("A", 0, 0, 10, 10);
    LogWidget* m = Make("M", 0, 0, 10, 10);
    Make("C", 0, 0, 10, 10);
    (void)a;
    mgr.AddBaseModal(m, 0, FlagUpdate);
    input.Updates(1);
    EXPECT_THAT(log, ElementsAre("M:Update", "C:Update"));
}

// --- drawing ---

TEST_F(TreeTest, DrawIsClippedAndBracketedByTheGraphicsState) {
    // A1 at local 25,0 lands at 35,20 with width 30, reaching x 64 while A ends at 39. Clipping to
    // A leaves 35,20,5,10; with clip off the full 30 is filled. A draw after CleanAll draws
    // nothing.
    LogWidget* a = Make("A", 10, 20, 30, 40);
    a->fill = true;
    LogWidget* inner = Make("A1", 25, 0, 30, 10, a);  // reaches past A's right edge
    inner->fill = true;
    CleanAll();
    a->MarkDirty();
    screen.Clear();
    input.Draw();
    EXPECT_TRUE(input.drewLast);
    EXPECT_THAT(screen.Fills(), ElementsAre("10,20,30,40", "35,20,5,10"));

    a->clip = false;
    a->MarkDirty();
    screen.Clear();
    input.Draw();
    EXPECT_THAT(screen.Fills(), ElementsAre("10,20,30,40", "35,20,30,10"));

    CleanAll();
    input.Draw();
    EXPECT_FALSE(input.drewLast);
}

// A LogWidget that asks for an overlay at the given priority while drawing; 0 asks for none.
class OverlayWidget : public LogWidget {
public:
    using LogWidget::LogWidget;
    int overlayPriority = 0;
    void Draw(Graphics& g) override {
        LogWidget::Draw(g);
        if (overlayPriority) RequestOverlay(overlayPriority);
    }
};

// Draw order is High, Low, then the container with priority 2. Low's overlay, priority 1, is drawn
// before the container, and High's overlay, priority 5, after everything.
TEST_F(TreeTest, OverlaysAreDrawnInAscendingPriorityAndLowerOnesBeneathHigherContainers) {
    auto low = std::make_unique<OverlayWidget>("Low", &log, 0, 0, 10, 10);
    auto high = std::make_unique<OverlayWidget>("High", &log, 0, 0, 10, 10);
    auto mid = std::make_unique<OverlayWidget>("Dialog", &log, 0, 0, 10, 10);
    low->overlayPriority = 1;
    high->overlayPriority = 5;
    mid->priority = 2;
    mgr.AddWidget(high.get());
    mgr.AddWidget(low.get());
    mgr.AddWidget(mid.get());
    log.clear();
    input.Draw();
    EXPECT_THAT(log, ElementsAre("High:Draw", "Low:Draw", "Low:Overlay", "Dialog:Draw", "High:Overlay"));
    for (Widget* w :
         {static_cast<Widget*>(high.get()), static_cast<Widget*>(low.get()), static_cast<Widget*>(mid.get())})
        mgr.RemoveWidget(w);
}

// --- hit testing ---

TEST_F(TreeTest, HitTestingFindsTheTopmostChildFirstWithinHalfOpenInsetRectangles) {
    // A covers x 100..149 and y 100..139, and A1 covers 110..119 on both axes. So 150,120 and
    // 120,140 miss, while 120,120 falls back to A. The local point for 115,112 is 115-110=5,
    // 112-110=2.
    LogWidget* a = Make("A", 100, 100, 50, 40);
    LogWidget* child = Make("A1", 10, 10, 10, 10, a);
    struct Case {
        int x, y;
        Widget* expected;
    };
    for (Case c : std::vector<Case>{{100, 100, a},
                                    {149, 139, a},
                                    {150, 120, nullptr},
                                    {120, 140, nullptr},
                                    {110, 110, child},
                                    {119, 119, child},
                                    {120, 120, a}}) {
        EXPECT_EQ(mgr.GetWidgetAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    int lx = 0, ly = 0;
    EXPECT_EQ(mgr.GetWidgetAt(115, 112, &lx, &ly), child);
    EXPECT_EQ(lx, 5);
    EXPECT_EQ(ly, 2);

    // The insets shrink A's hit area to x 105..149 and y 100..134, so 102,120 and 130,136 now
    // miss.
    a->insetLeft = 5;
    a->insetBottom = 5;
    EXPECT_EQ(mgr.GetWidgetAt(102, 120), nullptr);
    EXPECT_EQ(mgr.GetWidgetAt(130, 136), nullptr);
    EXPECT_EQ(mgr.GetWidgetAt(105, 130), a);

    // A stops catching the mouse itself, but its child is still hit; a child with opaque cleared
    // lets the hit pass through to A.
    a->mouseVisible = false;
    EXPECT_EQ(mgr.GetWidgetAt(130, 130), nullptr);
    EXPECT_EQ(mgr.GetWidgetAt(110, 110), child);

    a->mouseVisible = true;
    child->opaque = false;
    EXPECT_EQ(mgr.GetWidgetAt(110, 110), a);

    // A container's own AllowMouse removal hides its children, not itself.
    a->flagsRemove = FlagAllowMouse;
    child->opaque = true;
    EXPECT_EQ(mgr.GetWidgetAt(110, 110), a);
}

// --- mouse ---

TEST_F(TreeTest, PressDragOffAndReleaseKeepsTheMouseCapturedByThePressedWidget) {
    // B lies at 100..149, 100..119. After the press, B keeps the mouse: the move onto Other
    // arrives as a Drag in B's coordinates (320-100, 110-100 = 220,10), and Other is entered only
    // after the release.
    LogWidget* b = Make("B", 100, 100, 50, 20);
    Make("Other", 300, 100, 50, 20);
    b->logMoves = true;
    input.Move(110, 105).Press(110, 105).Move(320, 110).Release(320, 110);
    EXPECT_THAT(log, ElementsAre("B:Enter", "B:Move 10,5", "B:Down 10,5 1", "B:Button 0x1", "B:Drag 220,10", "B:Leave",
                                 "B:Up 220,10 1", "Other:Enter"));
    EXPECT_FALSE(b->isOver);
    EXPECT_FALSE(b->isDown);
    EXPECT_EQ(mgr.lastDownWidget, nullptr);

    log.clear();
    b->logMoves = false;
    // The mouse was left over Other, so the press first leaves it; while the button is held,
    // leaving and re-entering B are reported but B stays down.
    input.Press(110, 105).Move(320, 110).Move(120, 110);
    EXPECT_THAT(log, ElementsAre("Other:Leave", "B:Enter", "B:Down 10,5 1", "B:Button 0x1", "B:Leave", "B:Enter"));
    EXPECT_TRUE(b->isOver);
    EXPECT_TRUE(b->isDown);
}

// Each code splits into a button index and a click count: 1 gives 0x1, 2 gives 0x2, -1 gives 1x1,
// -2 gives 1x2 and 3 gives 2x1.
TEST_F(TreeTest, ClickCodesReachTheWidgetSplitIntoButtonAndClicks) {
    LogWidget* b = Make("B", 0, 0, 50, 20);
    input.DoubleClick(5, 5).DoubleClick(5, 5, true).Click(5, 5, 3);
    std::vector<std::string> presses;
    for (const std::string& s : log)
        if (s.rfind("B:Button", 0) == 0 || s.rfind("B:Down", 0) == 0) presses.push_back(s);
    EXPECT_THAT(presses, ElementsAre("B:Down 5,5 1", "B:Button 0x1", "B:Down 5,5 2", "B:Button 0x2", "B:Down 5,5 -1",
                                     "B:Button 1x1", "B:Down 5,5 -2", "B:Button 1x2", "B:Down 5,5 3", "B:Button 2x1"));
    (void)b;
}

// The second and third buttons are pressed over B but still go to A. downButtons 7 is one bit for
// each held button (1|2|4), and A keeps the mouse until the last one is released.
TEST_F(TreeTest, ASecondButtonGoesToTheWidgetHoldingTheFirst) {
    LogWidget* a = Make("A", 0, 0, 50, 20);
    Make("B", 100, 0, 50, 20);
    input.Press(5, 5);
    EXPECT_EQ(mgr.lastDownButtonId, 1);
    input.Move(110, 5).Press(110, 5, -1);
    EXPECT_EQ(mgr.lastDownButtonId, -1);
    EXPECT_EQ(mgr.lastDownWidget, a);
    EXPECT_EQ(log.back(), "A:Button 1x1");
    input.Press(110, 5, 3);
    EXPECT_EQ(mgr.lastDownButtonId, 2);
    EXPECT_EQ(mgr.downButtons, 7);
    input.Release(110, 5, 1).Release(110, 5, -1);
    EXPECT_EQ(mgr.lastDownWidget, a);
    input.Release(110, 5, 3);
    EXPECT_EQ(mgr.lastDownWidget, nullptr);
    EXPECT_EQ(mgr.downButtons, 0);
}

// The move to 6,5 stays within A, so it logs nothing. Disabling A drops the hover, and enabling it
// again rechecks the mouse, so A is hovered without another move.
TEST_F(TreeTest, HoverFollowsTheMouseAndLeavesWhenTheWindowIsLeft) {
    LogWidget* a = Make("A", 0, 0, 50, 20);
    Make("B", 100, 0, 50, 20);
    input.Move(5, 5).Move(6, 5).Move(105, 5).Move(200, 200).Move(110, 5).Exit();
    EXPECT_THAT(log, ElementsAre("A:Enter", "A:Leave", "B:Enter", "B:Leave", "B:Enter", "B:Leave"));
    EXPECT_EQ(mgr.overWidget, nullptr);
    a->SetDisabled(true);
    input.Move(5, 5);
    EXPECT_EQ(mgr.overWidget, nullptr);
    a->SetDisabled(false);
    EXPECT_EQ(mgr.overWidget, a);
}

// The mouse at 10,10 is over B, which lies on top of A. Each hide, show, move and add changes what
// lies under it and swaps the hover at once. Removing C only leaves C, and the following move
// finds B.
TEST_F(TreeTest, TheMouseIsRecheckedWhenTheTreeChangesUnderIt) {
    LogWidget* a = Make("A", 0, 0, 100, 100);
    LogWidget* b = Make("B", 0, 0, 50, 50);
    input.Move(10, 10);
    b->SetVisible(false);
    b->SetVisible(true);
    b->Move(200, 200);
    b->Move(0, 0);
    auto c = std::make_unique<LogWidget>("C", &log, 5, 5, 10, 10);
    mgr.AddWidget(c.get());
    mgr.RemoveWidget(c.get());  // leaves C; what lies below is found by the next move
    input.Move(11, 10);
    EXPECT_THAT(log, ElementsAre("B:Enter", "B:Leave", "A:Enter", "A:Leave", "B:Enter", "B:Leave", "A:Enter", "A:Leave",
                                 "B:Enter", "B:Leave", "C:Enter", "C:Leave", "B:Enter"));
    (void)a;
}

// A click inside the popup keeps it; a press outside removes it from the tree and clears
// popupWidget.
TEST_F(TreeTest, APressOutsideThePopupRemovesIt) {
    LogWidget* popup = Make("Popup", 0, 0, 50, 20);
    mgr.popupWidget = popup;
    input.Click(10, 10);
    EXPECT_TRUE(mgr.HasWidget(popup));
    input.Click(200, 200);
    EXPECT_FALSE(mgr.HasWidget(popup));
    EXPECT_EQ(mgr.popupWidget, nullptr);
}

TEST_F(TreeTest, RemovingAHoveredPressedFocusedWidgetReleasesEverything) {
    auto w = std::make_unique<LogWidget>("W", &log, 0, 0, 50, 20);
    mgr.AddWidget(w.get());
    mgr.SetFocus(w.get());
    mgr.AddBaseModal(w.get());
    // Three buttons are held, plus the hover, focus and base modal, so the removal must release
    // each one; Up comes once per button in the order pressed.
    input.Move(5, 5).Press(5, 5).Press(5, 5, -1).Press(5, 5, 3);
    log.clear();
    mgr.RemoveWidget(w.get());
    EXPECT_THAT(log, ElementsAre("W:Leave", "W:Up 5,5 1", "W:Up 5,5 -1", "W:Up 5,5 3", "W:LostFocus"));
    EXPECT_EQ(mgr.focusWidget, nullptr);
    EXPECT_EQ(mgr.overWidget, nullptr);
    EXPECT_EQ(mgr.lastDownWidget, nullptr);
    EXPECT_EQ(mgr.baseModal, nullptr);
    w.reset();
    // Nothing may reach the freed widget any more.
    input.Move(6, 6).Release(6, 6).Key(65).Wheel(1).Updates(1);
}

// --- keyboard and focus ---

TEST_F(TreeTest, TabMovesFocusAlongTheTabLinksAndShiftTabBack) {
    // 9 is Tab and 16 is Shift: Tab follows tabNext, and Shift-Tab follows tabPrev.
    LogWidget* a = Make("A", 0, 0, 10, 10);
    LogWidget* b = Make("B", 20, 0, 10, 10);
    a->tabNext = b;
    b->tabPrev = a;
    mgr.SetFocus(a);
    input.Key(9);
    EXPECT_EQ(mgr.focusWidget, b);
    input.KeyDown(16).Key(9).KeyUp(16);
    EXPECT_EQ(mgr.focusWidget, a);
    input.Key(9).Key(9);  // B has no tabNext: the focus stays
    EXPECT_EQ(mgr.focusWidget, b);
}

// 17 is Control. With it held, Tab's KeyDown still goes to A, but its Char goes to defaultTab D
// and its KeyUp is never delivered; the focus stays on A, as the later Char 65 shows.
TEST_F(TreeTest, ControlTabGoesToTheDefaultTabWidgetAndItsKeyUpIsSwallowed) {
    LogWidget* a = Make("A", 0, 0, 10, 10);
    LogWidget* d = Make("D", 20, 0, 10, 10);
    mgr.SetFocus(a);
    mgr.defaultTab = d;
    log.clear();
    input.KeyDown(17).KeyDown(9).Char(9).KeyUp(9).KeyUp(17).Char(65);
    EXPECT_THAT(log, ElementsAre("A:KeyDown 17", "A:KeyDown 9", "D:Char 9", "A:KeyUp 17", "A:Char 65"));
}

// All three codes reach the focused widget, but only 254 is stored in keyDown; 255 and -1 leave
// the table untouched, so exactly one entry is set.
TEST_F(TreeTest, KeyCodesOutsideTheTableAreDeliveredButNotRecorded) {
    LogWidget* a = Make("A", 0, 0, 10, 10);
    mgr.SetFocus(a);
    input.KeyDown(255).KeyDown(-1).KeyDown(254);
    EXPECT_TRUE(mgr.keyDown[254]);
    int held = 0;
    for (bool k : mgr.keyDown) held += k;
    EXPECT_EQ(held, 1);
    EXPECT_THAT(log, ElementsAre("A:GotFocus", "A:KeyDown 255", "A:KeyDown -1", "A:KeyDown 254"));
}

// On losing the application focus, the held keys get KeyUp sorted by code (17, 40, 65), down
// buttons are zeroed, and focusWidget is kept but told LostFocus; Tab (9) gets no KeyUp here.
TEST_F(TreeTest, LosingTheApplicationFocusReleasesHeldKeysInAscendingOrder) {
    LogWidget* a = Make("A", 0, 0, 10, 10);
    mgr.SetFocus(a);
    input.KeyDown(65).KeyDown(17).KeyDown(9).KeyDown(40);
    mgr.actualDownButtons = 1;
    log.clear();
    input.Focus(false);
    EXPECT_THAT(log, ElementsAre("A:KeyUp 17", "A:KeyUp 40", "A:KeyUp 65", "A:LostFocus"));
    EXPECT_EQ(mgr.actualDownButtons, 0);
    EXPECT_EQ(mgr.focusWidget, a);

    LogWidget* b = Make("B", 0, 0, 10, 10);
    log.clear();
    // While the application is unfocused, SetFocus only takes the focus from A; B gets GotFocus
    // when the application regains focus.
    mgr.SetFocus(b);  // while unfocused: no GotFocus yet
    EXPECT_THAT(log, ElementsAre("A:LostFocus"));
    log.clear();
    input.Focus(true);
    EXPECT_THAT(log, ElementsAre("B:GotFocus"));
}

// With no focus widget, the first wheel event goes nowhere; once A has the focus, it gets the
// second.
TEST_F(TreeTest, TheWheelGoesToTheFocusWidget) {
    LogWidget* a = Make("A", 0, 0, 10, 10);
    input.Wheel(2);
    mgr.SetFocus(a);
    input.Wheel(-1);
    EXPECT_THAT(log, ElementsAre("A:GotFocus", "A:Wheel -1"));
}

// --- modal layers ---

TEST_F(TreeTest, WidgetsBelowAModalWidgetGetNoMouseOrFocusButStillUpdateAndDraw) {
    // Adding the modal ends the hover, press and focus of Below. While it lasts, Below gets no
    // clicks but still updates and draws.
    LogWidget* below = Make("Below", 0, 0, 400, 400);
    below->wantsFocus = true;
    input.Move(10, 10).Press(10, 10);
    mgr.SetFocus(below);
    LogWidget* modal = Make("Modal", 500, 500, 50, 50);
    log.clear();
    mgr.AddBaseModal(modal);
    EXPECT_THAT(log, ElementsAre("Below:Leave", "Below:Up 10,10 1", "Below:LostFocus"));
    EXPECT_EQ(mgr.GetWidgetAt(10, 10), nullptr);
    CleanAll();
    input.Click(20, 20).Updates(1);
    below->MarkDirty();
    input.Draw();
    EXPECT_THAT(log, ElementsAre("Below:Update", "Modal:Update", "Below:Draw"));

    // The widget leaves the tree before its modal layer is popped; popping restores the focus
    // saved when the layer was added.
    mgr.RemoveWidget(modal);
    mgr.RemoveBaseModal(modal);
    EXPECT_EQ(mgr.baseModal, nullptr);
    EXPECT_EQ(mgr.focusWidget, below);  // given back
    EXPECT_EQ(mgr.GetWidgetAt(10, 10), below);
}

TEST_F(TreeTest, NestedModalLayersUnwindPastRemovedBases) {
    // Each AddBaseModal saves the state before it on preModalStack, so two layers give two
    // entries.
    LogWidget* f0 = Make("F0", 0, 0, 10, 10);
    mgr.SetFocus(f0);
    LogWidget* a = Make("A", 0, 0, 10, 10);
    mgr.AddBaseModal(a);
    mgr.SetFocus(a);
    LogWidget* b = Make("B", 0, 0, 10, 10);
    mgr.AddBaseModal(b);
    EXPECT_EQ(mgr.preModalStack.size(), 2u);

    // A is below B, so popping it does nothing. When B is popped, the walk back goes past the
    // already removed A to F0's layer, and the stack empties.
    mgr.RemoveWidget(a);
    mgr.RemoveBaseModal(a);  // not the top layer: nothing
    EXPECT_EQ(mgr.preModalStack.size(), 2u);
    EXPECT_EQ(mgr.baseModal, b);

    mgr.RemoveWidget(b);
    mgr.RemoveBaseModal(b);
    EXPECT_TRUE(mgr.preModalStack.empty());
    EXPECT_EQ(mgr.baseModal, nullptr);
    EXPECT_EQ(mgr.focusWidget, f0);
}

// --- layout and digits ---

TEST_F(TreeTest, LayoutAppliesTheBitsInIncreasingOrder) {
    // The reference is 10,20,100,30, so its right edge is 110 and its bottom 50. Same left plus 5
    // gives x 15, and below plus 2 gives y 52. Its centre is 60,35, so the 151-wide case gets x
    // 60-75=-15, and the 10-high case gets y 35-5=30. Above with -1 gives 20-10-1=9. Right with 3
    // gives x 113. SetLeft 50 is applied before GrowToRight 10, so the width is 110+10-50=70. The
    // raw bits 4|8 leave the rect as it started.
    LogWidget* ref = Make("Ref", 10, 20, 100, 30);
    struct Case {
        int32_t flags;
        int left, top, w, h;
        Rect start, expected;
    };
    std::vector<Case> cases = {
        {LaySameLeft | LayBelow, 5, 2, 0, 0, Rect(0, 0, 40, 10), Rect(15, 52, 40, 10)},
        {LaySetCenterX, 0, 0, 0, 0, Rect(0, 0, 151, 10), Rect(10 - 25, 0, 151, 10)},
        {LaySameWidth | LayAbove, 0, -1, 4, 0, Rect(0, 0, 1, 10), Rect(0, 9, 104, 10)},
        {LayRight | LaySameBottom, 3, 0, 0, 0, Rect(0, 0, 20, 10), Rect(113, 40, 20, 10)},
        {LaySetLeft | LayGrowToRight, 50, 0, 10, 0, Rect(0, 0, 1, 1), Rect(50, 0, 70, 1)},
        {4 | 8, 99, 99, 99, 99, Rect(1, 2, 3, 4), Rect(1, 2, 3, 4)},
        {LaySetCenterY | LaySetWidth, 0, 0, 7, 0, Rect(0, 0, 1, 10), Rect(0, 30, 7, 10)},
    };
    for (const Case& c : cases) {
        LogWidget w("W", nullptr);
        w.Resize(c.start);
        w.Layout(c.flags, ref, c.left, c.top, c.w, c.h);
        EXPECT_EQ(w.GetRect(), c.expected) << "flags " << c.flags;
    }
}

TEST_F(TreeTest, DigitsAreCountedAndDrawnFromTheStrip) {
    LogWidget w("W", nullptr);
    // Negative numbers count only their digits, so -5 counts as 1, and 0 still takes one digit.
    for (auto [n, digits] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {1000, 4}, {-5, 1}})
        EXPECT_EQ(w.CountDigits(n), digits) << n;

    RecordingImage strip(100, 12);
    Graphics g(&screen);
    screen.Clear();
    // The 100-wide strip gives digits 10 wide, so the digits of 305 come from source x 30, 0 and
    // 50. They are placed from x 40 in steps of 12: the width of 10 plus the last argument, 2.
    w.DrawNumberFromDigitStrip(g, 305, 40, 7, &strip, 2);
    ASSERT_EQ(screen.ops.size(), 3u);
    EXPECT_EQ(screen.ops[0].source, Rect(30, 0, 10, 12));
    EXPECT_EQ(screen.ops[1].source, Rect(0, 0, 10, 12));
    EXPECT_EQ(screen.ops[2].source, Rect(50, 0, 10, 12));
    EXPECT_EQ(screen.ops[0].rect.x, 40);
    EXPECT_EQ(screen.ops[1].rect.x, 52);
    EXPECT_EQ(screen.ops[2].rect.x, 64);
}

}  // namespace

namespace {

// Counts the walks that reach it; the first update can run a nested frame,
// as a modal wait inside an update does.
struct WalkCounter : Widget {
    // Counts calls to UpdateTree, that is, the number of walks that reached this widget.
    int walks = 0;
    std::function<void()> onFirstUpdate;
    void UpdateTree(FlagsMod& mod) override {
        ++walks;
        Widget::UpdateTree(mod);
    }
    // The callback is moved out before it runs, so the nested frame's second call to Update does
    // not run it again.
    void Update() override {
        Widget::Update();
        if (auto nested = std::move(onFirstUpdate)) nested();
    }
};

}  // namespace

// The order is a, b, removed, c. a's first update runs a whole nested frame and then removes
// `removed`, while the outer walk still stands on a. So the outer walk never reaches removed, and
// no walk position stays in mgr.cursors once both walks end.
TEST(WidgetWalk, ANestedFrameInsideAnUpdateLeavesTheOuterWalkWhereItWas) {
    WidgetManager mgr(nullptr);
    mgr.Resize(800, 600);
    WalkCounter a, b, c, removed;
    for (WalkCounter* w : {&a, &b, &removed, &c}) mgr.AddWidget(w);
    a.onFirstUpdate = [&] {
        mgr.UpdateFrame();
        mgr.RemoveWidget(&removed);  // and a child goes while the outer walk stands on a
    };
    mgr.UpdateFrame();
    // a: the outer walk and the nested one; b and c: both walks, once each.
    EXPECT_EQ(a.walks, 2);
    EXPECT_EQ(b.walks, 2);
    EXPECT_EQ(c.walks, 2);
    EXPECT_EQ(removed.walks, 1);
    EXPECT_TRUE(mgr.cursors.empty());
    for (WalkCounter* w : {&a, &b, &c}) mgr.RemoveWidget(w);
}
