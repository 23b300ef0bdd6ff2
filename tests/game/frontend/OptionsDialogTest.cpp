/*
 * Tests the options dialog through DialogKit, whose fake services record each call as a string
 * that Only filters by name. Each test opens the dialog at kX, kY, gives it focus and fades it in,
 * then drives the detail, full-screen and reduce-motion boxes, the music slider and the Done and
 * Credits buttons by key or click. Box changes only reach the services when the dialog is
 * confirmed, while refusals and warnings open a message box recorded as id 8765 that must be
 * dismissed. Click points are the dialog's position plus a widget's offset plus a few pixels
 * inside it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include "game/frontend/OptionsDialog.h"
#include "game/screen/StringsTable.h"
#include "tests/game/frontend/DialogKit.h"

namespace Zest::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Where Open places the dialog; every click on its widgets adds a widget offset to these.
constexpr int kX = 55, kY = 20;

class OptionsTest : public ::testing::Test {
protected:
    OptionsDialog* Open() {
        auto* dialog = new OptionsDialog(kit.services);
        dialog->Move(kX, kY);
        // Registered under kId, so GetDialog(kId) finds it until its fade-out ends.
        kit.services.AddDialog(OptionsDialog::kId, dialog);
        // Focus is needed for kit.Key to reach the dialog.
        kit.app.wm().SetFocus(dialog);
        kit.FadeIn();
        return dialog;
    }
    // Null when no dialog is registered under kWarningId or it is not a TAMessageBox.
    TAMessageBox* Warning() { return dynamic_cast<TAMessageBox*>(kit.app.GetDialog(OptionsDialog::kWarningId)); }
    // Presses the warning's Okay, with the key or the button.
    void Okay(bool withKey) {
        if (withKey)
            kit.Key(13);
        else
            kit.Click(178 + 207 + 5, 98 + 282 + 5);
    }
    DialogKit kit;
};

TEST_F(OptionsTest, HighDetailWithoutHardwareSupportIsRefusedWithABoxThatOkayOrEnterDismisses) {
    kit.services.is3DPossible = false;
    // The same refusal is checked once dismissed by key and once by click.
    for (bool withKey : {true, false}) {
        SCOPED_TRACE(withKey);
        // Cleared each pass so Only sees only this pass's calls.
        kit.services.calls.clear();
        OptionsDialog* dialog = Open();
        kit.Key('H');
        // With no hardware support the box is left unchecked.
        EXPECT_FALSE(dialog->DetailCheckbox().checked);
        EXPECT_THAT(kit.services.Only({"OpenMessageBox"}),
                    ElementsAre("OpenMessageBox(8765, Okay, \"Not Supported\")"));
        ASSERT_NE(Warning(), nullptr);
        EXPECT_EQ(
            Warning()->BodyText(),
            "Hardware acceleration can not be enabled on this computer. Your video card does not meet the minimum "
            "requirements for this game.");
        // The box takes focus from the options, so the next key goes to it.
        EXPECT_TRUE(Warning()->hasFocus);
        // The box is faded in before it is answered.
        kit.FadeIn();
        Okay(withKey);
        EXPECT_EQ(Warning(), nullptr);
        // Both the options and the box paused the game; closing the box gives back its pause
        // before it is killed.
        EXPECT_THAT(kit.services.Only({"PauseGame", "KillDialog"}),
                    ElementsAre("PauseGame(true)", "PauseGame(true)", "PauseGame(false)", "KillDialog(8765)"));
        kit.app.Step1();
        EXPECT_EQ(kit.services.pauseCount, 1);  // the options' own
        // Closing the options ends the pass with no pause held, so the next pass starts from zero.
        dialog->StartOutro(0);
        kit.FadeOut();
        EXPECT_EQ(kit.services.pauseCount, 0);
    }
}

TEST_F(OptionsTest, HighDetailWithAWarningStaysCheckedAndWithAPassingTestOpensNothing) {
    kit.services.is3DRecommended = false;
    OptionsDialog* dialog = Open();
    kit.Key('H');
    // A mere warning leaves High Detail checked.
    EXPECT_TRUE(dialog->DetailCheckbox().checked);
    EXPECT_THAT(kit.services.Only({"OpenMessageBox"}), ElementsAre("OpenMessageBox(8765, Okay, \"Warning\")"));
    ASSERT_NE(Warning(), nullptr);
    EXPECT_EQ(Warning()->BodyText(),
              "Your video card may not fully support this feature. If you experience slower performance, please "
              "disable High Detail.");
    // The warning must be dismissed before the next keys reach the options.
    Okay(true);

    kit.services.is3DRecommended = true;
    // Unchecking High Detail never warns.
    kit.Key('H');  // off: nothing to say
    kit.Key('H');
    EXPECT_TRUE(dialog->DetailCheckbox().checked);
    // Calls were not cleared, so a count of 1 means checking it again with the test passing opened
    // no new box.
    EXPECT_EQ(kit.services.Only({"OpenMessageBox"}).size(), 1u);
}

TEST_F(OptionsTest, LeavingFullScreenWhenWindowedModeIsImpossibleIsRefusedAndDoneKeepsFullScreen) {
    kit.services.windowed = false;
    kit.services.windowedImpossible = true;
    kit.services.is3D = true;
    OptionsDialog* dialog = Open();
    ASSERT_TRUE(dialog->FullScreenCheckbox().checked);
    // F would leave full screen, which is impossible here.
    kit.Key('F');
    EXPECT_THAT(kit.services.Only({"OpenMessageBox"}), ElementsAre("OpenMessageBox(8765, Okay, \"No Windowed Mode\")"));
    ASSERT_NE(Warning(), nullptr);
    EXPECT_EQ(Warning()->BodyText(),
              "Windowed mode is only available if your desktop is running in either 16 bit or 32 bit color mode, "
              "which it is not.");
    // The refused box stays checked.
    EXPECT_TRUE(dialog->FullScreenCheckbox().checked);
    Okay(false);
    // Key 13 confirms the dialog, and the recorded mode call keeps full screen.
    kit.Key(13);
    EXPECT_THAT(kit.services.Only({"SwitchScreenMode"}), ElementsAre("SwitchScreenMode(false, true, false)"));
}

TEST_F(OptionsTest, TheCheckBoxesApplyOnlyOnDoneAndTheirLabelsCanBeClicked) {
    OptionsDialog* dialog = Open();  // windowed, no acceleration
    // The full-screen box is clicked on its label, 100 pixels right of the box.
    kit.Click(kX + 544 + 20 + 100, kY + 250 + 5);
    // A click on the detail box itself.
    kit.Click(kX + 298 + 5, kY + 250 + 5);
    EXPECT_TRUE(dialog->FullScreenCheckbox().checked);
    EXPECT_TRUE(dialog->DetailCheckbox().checked);
    // Checking boxes alone applies nothing.
    EXPECT_THAT(kit.services.Only({"SwitchScreenMode"}), IsEmpty());
    // A click on Done: the cue comes before the mode switch.
    kit.Click(kX + 484 + 5, kY + 358 + 5);
    EXPECT_THAT(kit.services.Only({"SwitchScreenMode", "PlayButtonSound"}),
                ElementsAre("PlayButtonSound()", "SwitchScreenMode(false, true, false)"));
    kit.FadeOut();
    EXPECT_EQ(kit.app.GetDialog(OptionsDialog::kId), nullptr);
}

TEST_F(OptionsTest, ReduceMotionShowsThePlayersWishAndDoneStoresAChange) {
    struct Case {
        bool stored;
        const char* input;  // M: the key; C: a click on the box; L: on its label
        std::vector<std::string> expected;
    };
    // Each case sets the stored wish, then toggles by key, box or label; "MM" toggles back, so
    // nothing changes and nothing is stored.
    const Case cases[] = {{false, "", {}},
                          {true, "", {}},
                          {false, "M", {"SetReduceMotion(true)"}},
                          {true, "C", {"SetReduceMotion(false)"}},
                          {false, "L", {"SetReduceMotion(true)"}},
                          {true, "MM", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.stored ? " stored" : ""));
        kit.services.reduceMotion = c.stored;
        kit.services.calls.clear();
        OptionsDialog* dialog = Open();
        EXPECT_EQ(dialog->MotionCheckbox().checked, c.stored);
        for (const char* p = c.input; *p; ++p) {
            if (*p == 'M') kit.Key('M');
            // C hits the box at 298, 303; L hits its label 20 plus 100 pixels to the right.
            if (*p == 'C') kit.Click(kX + 298 + 5, kY + 303 + 5);
            if (*p == 'L') kit.Click(kX + 298 + 20 + 100, kY + 303 + 5);
        }
        // Nothing is stored before the dialog is confirmed.
        EXPECT_THAT(kit.services.Only({"SetReduceMotion"}), IsEmpty());
        kit.Key(13);
        EXPECT_EQ(kit.services.Only({"SetReduceMotion"}), c.expected);
        // The screen mode is untouched by it.
        EXPECT_THAT(kit.services.Only({"SwitchScreenMode"}), ElementsAre("SwitchScreenMode(true, false, false)"));
        // The dialog is closed so the next case opens a fresh one under the same id.
        kit.FadeOut();
    }
}

TEST_F(OptionsTest, TheMusicSliderAppliesWhileDraggedAndDoneKeepsIt) {
    OptionsDialog* dialog = Open();
    FadeSlider& slider = dialog->MusicSlider();
    // The thumb's screen point: dialog position plus slider position plus thumb offset, 5 pixels
    // inside.
    const int thumbX = kX + slider.x + slider.ThumbX() + 5, thumbY = kY + slider.y + 5;
    // The thumb is dragged to the screen's left edge, driving the volume to 0 while dragging.
    kit.Input([&](ScriptedInput& in) { in.Move(thumbX, thumbY).Drag(thumbX, thumbY, 0, thumbY, 4); });
    auto volumes = kit.services.Only({"SetMusicVolume", "SetSfxVolume"});
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back(), "SetMusicVolume(0)");
    EXPECT_EQ(kit.services.musicVolume, 0.0);
    kit.Key('D');
    kit.FadeOut();
    // Done adds no volume call of its own, so the list is unchanged and the dragged value stays.
    EXPECT_EQ(kit.services.Only({"SetMusicVolume", "SetSfxVolume"}), volumes);
    EXPECT_EQ(kit.services.musicVolume, 0.0);
}

TEST_F(OptionsTest, AfterDoneNoKeyOrClickActs) {
    // Each of these settings would make H or F open a box if the keys were still taken.
    kit.services.is3DPossible = false;
    kit.services.windowedImpossible = true;
    kit.services.windowed = false;
    OptionsDialog* dialog = Open();
    // Key 27 closes the dialog; the rest is sent directly and must be ignored.
    kit.Key(27);
    for (int key : {int('H'), int('F'), int('M'), 13, int('D')}) dialog->KeyDown(key);
    dialog->ButtonDepress(OptionsDialog::kCreditsId);
    dialog->ButtonDepress(OptionsDialog::kDoneId);
    kit.FadeOut();
    EXPECT_THAT(kit.services.Only({"OpenMessageBox", "ShowCreditsDialog", "SwitchScreenMode", "SetReduceMotion"}),
                ElementsAre("SwitchScreenMode(false, false, false)"));
    EXPECT_THAT(kit.services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
}

TEST_F(OptionsTest, CreditsOpensTheCreditsOverTheOptions) {
    Open();
    kit.Click(kX + 240 + 5, kY + 358 + 5);
    EXPECT_THAT(kit.services.Only({"PlayButtonSound", "ShowCreditsDialog"}),
                ElementsAre("PlayButtonSound()", "ShowCreditsDialog()"));
    EXPECT_NE(kit.app.GetDialog(OptionsDialog::kId), nullptr);
}

TEST_F(OptionsTest, MissingLabelPicturesAreReplacedByTheirTexts) {
    TestSupport::TempDir dir;
    std::string table;
    // One line per string index, "text 0" to "text N-1", so each drawn text shows which entry it
    // came from.
    for (int i = 0; i < kStringCount; ++i) table += "text " + std::to_string(i) + "\n";
    dir.Write("stringsData.txt", table);
    ASSERT_TRUE(LoadStrings(dir.File("stringsData.txt")));
    OptionsDialog* dialog = Open();
    kit.Draw(*dialog);
    auto drawn = kit.TakeDrawn();
    // Freed right after drawing, before any assertion can end the test with the table still
    // loaded.
    FreeStrings();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].text, "text 22");
    EXPECT_EQ(drawn[0].x, 331);
    EXPECT_EQ(drawn[0].y, 147);
    EXPECT_EQ(drawn[1].text, "text 23");
    EXPECT_EQ(drawn[1].y, 203);
    EXPECT_EQ(drawn[2].text, "text 24");
    // A label sits 20 pixels right of its box plus one, and 7 pixels above the box's lower edge
    // offset.
    EXPECT_EQ(drawn[2].x, 298 + 20 + 1);
    EXPECT_EQ(drawn[2].y, 250 + 20 - 7);
    EXPECT_EQ(drawn[3].text, "text 20");
    EXPECT_EQ(drawn[3].x, 544 + 20 + 1);
    // Reduce Motion has no entry in the strings table: its own words.
    EXPECT_EQ(drawn[4].text, "Reduce Motion");
    EXPECT_EQ(drawn[4].x, 298 + 20 + 1);
    EXPECT_EQ(drawn[4].y, 303 + 20 - 7);

    for (const char* label : {"music-volume", "sound-effects", "high-detail", "full-screen", "reduce-motion"})
        kit.services.pictureSizes[std::string("images/mdw/MDW_pop-up_title_") + label] = {100, 30};
    // A second dialog, made after the sizes are set and drawn directly rather than opened.
    OptionsDialog withLabels(kit.services);
    auto ops = kit.Draw(withLabels);
    EXPECT_THAT(DialogKit::BlitsOfSize(ops, 100, 30),
                ElementsAre("120,140", "120,198", "120,274", "398,274", "120,327"));
    // With every picture present no text is drawn.
    EXPECT_THAT(kit.TakeDrawn(), IsEmpty());
}

}  // namespace
}  // namespace Zest::test
