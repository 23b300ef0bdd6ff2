/*
 * Exercises dialogs through DialogTestApp: the registry that adds, replaces and kills dialogs by
 * id, the pause count a dialog holds until its fade-out begins, the fade, slide and shake triggers
 * advanced one update per Step1 call, and the plain Dialog's layout, colours, dragging and
 * WaitForResult loop. app.Input runs a lambda as one input step, and a dialog killed inside it is
 * only deleted once the lambda returns. OkDialog reports its destruction and callbacks through
 * caller-owned pointers, either of which may be null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogOutroTrigger.h"
#include "framework/widgets/DialogShakeTrigger.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/TriggerManager.h"
#include "tests/framework/widgets/LogWidget.h"
#include "tests/support/DialogTestApp.h"
#include "tests/support/ScriptedInput.h"

using namespace Zest;
using ::testing::ElementsAre;

namespace {

// A game-style dialog: one fading OK button that closes it with result 7.
class OkDialog : public DynamicDialog {
public:
    // Both pointers belong to the test and must outlive the dialog; the button is registered as a
    // child and in the fade list, so the intro and outro fade it along with the dialog.
    OkDialog(int id, std::vector<std::string>* log = nullptr, bool* destroyed = nullptr)
        : DynamicDialog(0, id, false), log(log), destroyed(destroyed) {
        Resize(200, 120, 400, 300);
        ok = new FadeButtonWidget(1, this);
        ok->Resize(10, 10, 100, 30);
        AddWidget(ok);
        fadeButtons.push_back(ok);
    }
    // The dialog deletes the button itself, so a test can learn of the deletion only through the
    // flag.
    ~OkDialog() override {
        if (destroyed) *destroyed = true;
        delete ok;
    }
    void ButtonDepress(int buttonId) override {
        if (log) log->push_back("Depress " + std::to_string(buttonId));
        // Only the OK button closes the dialog, with result 7.
        if (buttonId == 1) StartOutro(7);
    }
    void KeyDown(int key) override {
        if (log) log->push_back("Key " + std::to_string(key));
    }
    // Logs whether the host still lists the dialog and whether the fade-out is still running at
    // the moment it closes, which is how the pause test tells when the callback fires.
    void OnDialogClosed(int closed) override {
        if (log)
            log->push_back("Closed " + std::to_string(closed) + (GetWidgetHost()->GetDialog(id) ? " open" : " gone") +
                           (outroRunning ? " running" : ""));
    }
    FadeButtonWidget* ok;
    std::vector<std::string>* log;
    bool* destroyed;
};

// Each test starts from the default colour table because dialogs change it as they are built; text
// must be declared before textInstalled, which takes its address.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() { Dialog::ResetDefaultColors(); }
    TestSupport::NullEnvironment env;
    TestText text;
    ScopedWidgetText textInstalled{&text};
    DialogTestApp app;
};

// --- registry ---

TEST_F(DialogTest, AWidthlessDialogIsCentredAtHalfTheScreenWidth) {
    auto* d = new Dialog(nullptr, nullptr, 5, false, "Title", "", "", 0);
    d->SetHeaderFont(text.MakeFont(16, 2, 20, 22));
    app.AddDialog(5, d);
    // With a screen 800 wide, a 400-wide dialog is centred at (800 - 400) / 2 = 200.
    EXPECT_EQ(d->GetRect(), Rect(200, 120, 400, d->GetPreferredHeight(400)));
    // 48 for a dialog with no text plus 18 for the header line in this font.
    EXPECT_EQ(d->height, 48 + 18);
    // The fourth argument is false, so no modal layer is opened.
    EXPECT_EQ(app.modalOpened, 0);
    EXPECT_EQ(app.wm().baseModal, nullptr);
    // A kill reports true only once; a second kill or an unknown id gives false.
    EXPECT_TRUE(app.KillDialog(5));
    EXPECT_FALSE(app.KillDialog(5));
    EXPECT_FALSE(app.KillDialog(99));
}

TEST_F(DialogTest, AModalDialogOpensALayerAndIsDeletedOnlyAfterTheStepUnwinds) {
    LogWidget below("Below", nullptr, 0, 0, 800, 600);
    app.wm().AddWidget(&below);
    app.wm().SetFocus(&below);
    bool destroyed = false;
    auto* d = new OkDialog(40015, nullptr, &destroyed);
    app.AddDialog(40015, d);
    EXPECT_EQ(app.modalOpened, 1);
    EXPECT_EQ(app.wm().baseModal, d);
    // The modal layer hides the widget below even at a point outside the dialog.
    EXPECT_EQ(app.wm().GetWidgetAt(5, 5), nullptr);

    app.Input([&] {
        app.KillDialog(40015);
        EXPECT_FALSE(destroyed);
        EXPECT_FALSE(app.wm().HasWidget(d));
    });
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app.modalClosed, 1);
    EXPECT_EQ(app.wm().baseModal, nullptr);
    // Killing the base modal hands the focus back to the widget that had it before.
    EXPECT_EQ(app.wm().focusWidget, &below);
    EXPECT_EQ(app.wm().GetWidgetAt(5, 5), &below);
    app.wm().RemoveWidget(&below);
}

// --- pause accounting ---

TEST_F(DialogTest, TheFadeOutGivesThePauseBackWhenItBeginsAndADirectKillDoesNot) {
    // Constructing the dialog already takes the pause, before it is registered.
    auto* d = new OkDialog(1);
    EXPECT_EQ(app.pauseCount, 1);
    app.AddDialog(1, d);
    d->StartIntro();
    // The second StartIntro is ignored, leaving a single primary trigger.
    d->StartIntro();
    EXPECT_EQ(d->triggerManager.PrimaryCount(), 1);
    app.Step1();
    d->StartOutro(3);
    // Only the first result counts, so the dialog closes with 3, not 4.
    d->StartOutro(4);
    EXPECT_EQ(app.pauseCount, 1);  // queued, not begun
    app.Step1();
    EXPECT_EQ(app.pauseCount, 0);
    // After one update the intro is still running next to the outro, hence two triggers.
    EXPECT_EQ(d->triggerManager.PrimaryCount(), 2);

    std::vector<std::string> log;
    d->log = &log;
    app.Steps(40);
    // The callback fires after the dialog has left the registry but while the outro is still
    // marked as running.
    EXPECT_THAT(log, ElementsAre("Closed 3 gone running"));
    EXPECT_EQ(app.dialogRegistry.GetDialogCount(), 0);
    EXPECT_EQ(app.pauseCount, 0);

    auto* e = new OkDialog(2);
    app.AddDialog(2, e);
    app.Input([&] { app.KillDialog(2); });
    // A direct kill never starts the fade-out, so the pause stays taken.
    EXPECT_EQ(app.pauseCount, 1);  // the caller gives it back in that case
}

TEST_F(DialogTest, ReplacingAnOpenDialogGivesBackItsPause) {
    bool firstGone = false;
    app.AddDialog(3000, new OkDialog(3000, nullptr, &firstGone));
    // Adding under an id already in use destroys the old dialog once the step unwinds.
    app.Input([&] { app.AddDialog(3000, new OkDialog(3000)); });
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(app.dialogRegistry.GetDialogCount(), 1);
    // The old dialog gave its pause back and the new one took one, so the count is still 1.
    EXPECT_EQ(app.pauseCount, 1);

    // One whose fade-out has already begun has given it back already.
    auto* closing = static_cast<OkDialog*>(app.GetDialog(3000));
    closing->StartOutro(0);
    app.Step1();
    EXPECT_EQ(app.pauseCount, 0);
    // The closing dialog gave its pause back when its fade-out began, so replacing it must not
    // give it back a second time.
    app.Input([&] { app.AddDialog(3000, new OkDialog(3000)); });
    EXPECT_EQ(app.pauseCount, 1);
}

TEST_F(DialogTest, AddingTheSameDialogTwiceKeepsItAliveAndRegisteredOnce) {
    bool gone = false;
    auto* d = new OkDialog(1, nullptr, &gone);
    app.AddDialog(1, d);
    // Re-adding the registered object must not delete it or list it twice among the manager's
    // children.
    app.Input([&] { app.AddDialog(1, d); });
    app.Step1();
    EXPECT_FALSE(gone);
    EXPECT_EQ(app.GetDialog(1), d);
    EXPECT_EQ(app.dialogRegistry.GetDialogCount(), 1);
    EXPECT_EQ(std::count(app.wm().children.begin(), app.wm().children.end(), d), 1);
    EXPECT_EQ(app.pauseCount, 1);  // held once, by the one dialog
}

// --- fades ---

TEST_F(DialogTest, TheFadeInTakesTwentySixFractionsAndDrivesTheFadeList) {
    auto* d = new OkDialog(1);
    app.AddDialog(1, d);
    d->StartIntro();
    EXPECT_EQ(d->alpha, 0);
    std::vector<int> seen;
    for (int i = 0; i < 26; ++i) {
        app.Step1();
        seen.push_back(d->ok->alpha);
    }
    // The alpha rises 10 a step: 10 after the first, 250 after the twenty-fifth, and the
    // twenty-sixth clamps at 255.
    EXPECT_EQ(seen[0], 10);
    EXPECT_EQ(seen[24], 250);
    EXPECT_EQ(seen[25], 255);
    EXPECT_TRUE(d->introRunning);  // ends on the next update
    app.Step1();
    EXPECT_FALSE(d->introRunning);
    EXPECT_EQ(d->triggerManager.PrimaryCount(), 0);
}

TEST_F(DialogTest, TheFadeOutEndsWhenTransparentOrOffTheTop) {
    struct Case {
        bool slide;
        float f;
        int updatesToGo;
    };
    // Unsliding and sliding dialogs both take 27 updates at fraction 1; sliding at fraction 1.6667
    // ends sooner, after 19, because it leaves the top first.
    for (Case c : {Case{false, 1.0f, 27}, Case{true, 1.0f, 27}, Case{true, 1.6667f, 19}}) {
        auto* d = new OkDialog(1);
        d->slideOut = c.slide;
        app.AddDialog(1, d);
        d->StartOutro(0);
        int steps = 0;
        while (app.GetDialog(1) && steps < 100) {
            app.Step1(c.f);
            ++steps;
            if (steps == 1 && c.slide && c.f == 1.0f) {
                // The first sliding update lifts the dialog by 8.2, truncated: int(111.8) is 111.
                EXPECT_EQ(d->y, int(120 - 8.2f));
            }
        }
        EXPECT_EQ(steps, c.updatesToGo) << c.slide << " " << c.f;
    }
    EXPECT_EQ(app.pauseCount, 0);
}

TEST_F(DialogTest, AClosingDialogTakesNoMoreClicksOrKeys) {
    std::vector<std::string> log;
    auto* d = new OkDialog(1, &log);
    app.AddDialog(1, d);
    app.wm().SetFocus(d);
    ScriptedInput input(app.wm());
    // The button spans 210 to 310 and 130 to 160 on screen, since it sits at 10,10 inside a dialog
    // at 200,120, so this click depresses it and starts the outro.
    app.Input([&] { input.Move(215, 135).Click(215, 135); });
    // These arrive before the next update begins the outro, and they must still be ignored.
    app.Input([&] { input.Click(215, 135).Key(27); });
    app.Step1();
    app.Input([&] { input.Press(215, 135).Release(215, 135); });
    EXPECT_THAT(log, ElementsAre("Depress 1"));
    // The outro began on the Step1 above and gave the pause back.
    EXPECT_EQ(app.pauseCount, 0);
}

TEST_F(DialogTest, ADynamicDialogRepaintsOnlyWhileAnEffectRunsAndCannotBeDragged) {
    auto* d = new OkDialog(1);
    app.AddDialog(1, d);
    EXPECT_EQ(d->priority, 2);
    EXPECT_TRUE(d->isModal);
    app.Step1();
    // Cleared after the first update so the next one shows whether an idle dialog marks itself
    // dirty.
    d->dirty = false;
    app.Step1();
    EXPECT_FALSE(d->dirty);  // at rest
    d->triggerManager.Add(std::make_unique<DialogShakeTrigger>(d, 3));
    app.Step1();
    EXPECT_TRUE(d->dirty);
    // A shake of 3 has ended within these five updates, leaving the dialog at its start.
    for (int i = 0; i < 5; ++i) app.Step1();  // the shake ends where it began
    // The drag starts inside the dialog, yet the position checks show it did not move.
    ScriptedInput(app.wm()).Drag(500, 300, 100, 100);
    EXPECT_EQ(d->x, 200);
    EXPECT_EQ(d->y, 120);
}

TEST_F(DialogTest, AShakeJigglesSidewaysAndComesHome) {
    auto* d = new OkDialog(1);
    app.AddDialog(1, d);
    d->triggerManager.Add(std::make_unique<DialogShakeTrigger>(d, 100));
    for (int i = 0; i < 100; ++i) {
        app.Step1();
        // The dialog never strays more than 2 pixels sideways or at all vertically.
        EXPECT_LE(std::abs(d->x - 200), 2);
        EXPECT_EQ(d->y, 120);
    }
    // The trigger is removed on the update after its last one, and the dialog ends where it
    // started.
    app.Step1();
    EXPECT_EQ(d->x, 200);
    EXPECT_EQ(d->triggerManager.PrimaryCount(), 0);
}

TEST_F(DialogTest, ReducedMotionFadesThreeTimesAsFastWithoutSlideOrShake) {
    app.reduceMotion = true;
    auto* d = new OkDialog(1);
    app.AddDialog(1, d);
    d->StartIntro();
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        app.Step1();
        seen.push_back(d->ok->alpha);
    }
    // Three times the normal speed is 30 a step, so nine updates reach 255 with the last clamped.
    EXPECT_THAT(seen, ElementsAre(30, 60, 90, 120, 150, 180, 210, 240, 255));
    app.Step1();
    EXPECT_FALSE(d->introRunning);

    // The shake keeps its length but the dialog stays put.
    d->triggerManager.Add(std::make_unique<DialogShakeTrigger>(d, 30));
    for (int i = 0; i < 30; ++i) {
        app.Step1();
        EXPECT_EQ(d->x, 200);
    }
    app.Step1();
    EXPECT_EQ(d->triggerManager.PrimaryCount(), 0);

    // A sliding dialog fades where it stands.
    ASSERT_TRUE(d->slideOut);
    d->StartOutro(0);
    int steps = 0;
    while (app.GetDialog(1) && steps < 100) {
        app.Step1();
        ++steps;
        if (app.GetDialog(1)) {
            EXPECT_EQ(d->y, 120);
        }
    }
    // The reduced fade-out ends after 10 updates instead of 27.
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(app.pauseCount, 0);
}

// --- the plain dialog ---

TEST_F(DialogTest, PreferredHeightAddsTheTextsAndTheButtons) {
    Font* f = text.MakeFont(16, 2, 20, 22);
    struct Case {
        std::string header, footer;
        int mode, expected;
    };
    // An empty dialog is 48 high; a header adds 18, a footer 30 more, and mode 3 adds 10 more.
    for (Case c : {Case{"", "", 0, 48}, Case{"H", "", 0, 66}, Case{"H", "F", 0, 96}, Case{"H", "F", 3, 106}}) {
        Dialog d(nullptr, nullptr, 1, false, c.header, "", c.footer, c.mode);
        d.SetHeaderFont(f);
        d.SetLinesFont(f);
        EXPECT_EQ(d.GetPreferredHeight(400), c.expected) << c.header << c.footer << c.mode;
    }
    Dialog body(nullptr, nullptr, 1, false, "", "aaaa bbbb cccc", "", 0);
    body.SetLinesFont(f);  // 10 px a character, 44 px a line at width 100
    // Fourteen characters are 140 px, too wide for one line at width 100, so the words wrap onto
    // three lines of 22.
    EXPECT_EQ(body.GetPreferredHeight(100), 48 + 3 * 22);
}

TEST_F(DialogTest, StandardButtonsAreLaidOutBelowTheTextAsSiblings) {
    auto* d = new Dialog(nullptr, nullptr, 9, true, "", "", "", 1);
    d->Resize(200, 120, 400, 200);
    // In a 400 by 200 dialog at 200,120 the buttons sit 48 above the bottom (120 + 200 - 48 =
    // 272), start 24 in from the left edge, and each is 172 wide with 8 between them (224 + 172 +
    // 8 = 404).
    EXPECT_EQ(d->yesButton->GetRect(), Rect(224, 272, 172, 24));
    EXPECT_EQ(d->noButton->GetRect(), Rect(404, 272, 172, 24));
    EXPECT_EQ(d->yesButton->label, "YES");
    EXPECT_EQ(d->noButton->label, "NO");
    app.AddDialog(9, d);
    auto& kids = app.wm().children;
    // The buttons are separate widgets added after the dialog rather than its children.
    EXPECT_THAT(std::vector<Widget*>(kids.begin(), kids.end()), ElementsAre(d, d->yesButton.get(), d->noButton.get()));

    Dialog ok(nullptr, nullptr, 1, false, "", "", "", 2);
    EXPECT_EQ(ok.noButton->label, "CANCEL");
    Dialog one(nullptr, nullptr, 1, false, "", "", "Close", 3);
    one.Resize(200, 120, 400, 200);
    EXPECT_EQ(one.noButton, nullptr);
    // Mode 3 has a single button that takes its label from the footer text.
    EXPECT_EQ(one.yesButton->label, "Close");
    // The single button spans both slots: 172 + 8 + 172 = 352.
    EXPECT_EQ(one.yesButton->width, 352);

    // A click on the second button is the result and reaches the application.
    ScriptedInput(app.wm()).Move(410, 280).Click(410, 280);
    EXPECT_EQ(d->result, 1001);
    // The application sees the dialog id plus 3000, here 3009.
    EXPECT_THAT(app.buttons, ElementsAre(9 + 3000));
    app.Input([&] { app.KillDialog(9); });
    EXPECT_TRUE(app.wm().children.empty());
}

TEST_F(DialogTest, DraggingStopsEightPixelsPastTheScreenEdges) {
    auto* d = new Dialog(nullptr, nullptr, 1, false, "", "", "", 0);
    d->Resize(100, 100, 400, 300);
    app.AddDialog(1, d);
    ScriptedInput input(app.wm());
    input.Press(110, 110).Move(-500, 110);
    // Dragging left stops with the dialog 8 pixels off the left edge.
    EXPECT_EQ(d->x, -8);
    EXPECT_EQ(d->dragX, 8);
    input.Release(-500, 110).Press(110, 110);
    d->Move(100, 100);
    d->dragX = 10;
    input.Move(700, 110);
    // Dragging right stops at 800 - 400 + 8 = 408.
    EXPECT_EQ(d->x, 408);
    EXPECT_EQ(d->dragX, 292);
    input.Release(700, 110);
}

TEST_F(DialogTest, TheDefaultColourTableTurnsButtonLabelsBlackForGood) {
    RecordingImage buttonPicture(60, 24);
    Dialog first(nullptr, &buttonPicture, 1, false, "", "", "", 1);
    // The first dialog built with a button picture still finds colour 3 white.
    EXPECT_EQ(first.GetColor(3), Color(255, 255, 255));
    EXPECT_EQ(first.buttonHeight, 24);
    Dialog plain(nullptr, nullptr, 2, false, "", "", "", 1);
    Dialog later(nullptr, &buttonPicture, 3, false, "", "", "", 1);
    // After that first construction, later dialogs with a picture find colours 3 and 4 black,
    // whatever dialog was built in between.
    EXPECT_EQ(later.GetColor(3), Color(0, 0, 0));
    EXPECT_EQ(later.GetColor(4), Color(0, 0, 0));
    later.SetColor(3, Color(1, 2, 3));
    // SetColor on index 3 reaches both buttons' colour 0.
    EXPECT_EQ(later.yesButton->GetColor(0), Color(1, 2, 3));
    EXPECT_EQ(later.noButton->GetColor(0), Color(1, 2, 3));
}

TEST_F(DialogTest, WaitForResultEndsWithTheClickOrWhenTheDialogGoes) {
    auto* d = new Dialog(nullptr, nullptr, 1, true, "", "", "", 1);
    d->Resize(200, 120, 400, 200);
    app.AddDialog(1, d);
    // A widget that clicks NO from inside the loop.
    LogWidget clicker("Clicker", nullptr);
    int updates = 0;
    // WaitForResult runs its own update loop, and this hook is the only way a test can act while
    // it runs.
    clicker.onUpdate = [&] {
        if (++updates == 3) d->ButtonDepress(1001);
    };
    app.wm().AddWidget(&clicker);
    // The button id comes back as the result and the dialog is gone once the loop returns.
    EXPECT_EQ(d->WaitForResult(true), 1001);
    EXPECT_EQ(app.GetDialog(1), nullptr);

    auto* e = new Dialog(nullptr, nullptr, 2, true, "", "", "", 1);
    app.AddDialog(2, e);
    updates = 0;
    clicker.onUpdate = [&] {
        if (++updates == 3) app.KillDialog(2);
    };
    // A dialog killed without a click ends the wait with NoResult.
    EXPECT_EQ(e->WaitForResult(false), Dialog::NoResult);
    app.wm().RemoveWidget(&clicker);
}

}  // namespace
