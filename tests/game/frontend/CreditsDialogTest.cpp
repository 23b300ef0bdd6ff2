/*
 * Checks the credits dialog with the DialogKit fakes. The first test draws the dialog on its own
 * and reads the version line back from the shared font log. The second opens a real dialog through
 * the services for each way of closing it. It then checks three things: the button sound came only
 * after the fade-out had begun, a late Enter did nothing more, and the pause calls stayed
 * balanced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "game/frontend/CreditsDialog.h"
#include "tests/game/frontend/DialogKit.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;

// Notes whether the credits were already closing when the click was heard.
class CueWatch : public KitServices {
public:
    using KitServices::KitServices;
    // The base call is made first so the sound is still written down in calls. After that, one
    // flag is recorded for each cue.
    void PlayButtonSound() override {
        KitServices::PlayButtonSound();
        // The cast gives null when no dialog sits under kId or it is not a DynamicDialog, and
        // false is recorded then.
        auto* credits = dynamic_cast<DynamicDialog*>(app.GetDialog(CreditsDialog::kId));
        closingAtCue.push_back(credits && credits->outroRunning);
    }
    std::vector<bool> closingAtCue;
};

TEST(CreditsDialog, DrawsTheVersionLineWithTwoSpacesAfterTheComma) {
    DialogKit kit;
    kit.services.version = "1.2";
    kit.services.buildNumber = "345";
    kit.services.buildDate = "Dec 17 2026";
    CreditsDialog dialog(kit.services);
    // The text colour takes this alpha, so 120 comes back as the fourth channel below.
    dialog.alpha = 120;
    kit.Draw(dialog);
    auto drawn = kit.TakeDrawn();
    ASSERT_EQ(drawn.size(), 1u);
    // There are two spaces after the comma, and the build date follows as given.
    EXPECT_EQ(drawn[0].text, "Version: 1.2 Build: 345,  Dec 17 2026");
    EXPECT_EQ(drawn[0].x, 363);
    EXPECT_EQ(drawn[0].y, 508);
    EXPECT_EQ(drawn[0].color, Color(34, 54, 0, 120));
    // The dialog keeps its own list of what it drew, and it matches the font log.
    EXPECT_THAT(dialog.DrawnText(), ElementsAre("Version: 1.2 Build: 345,  Dec 17 2026"));
}

TEST(CreditsDialog, DoneAndItsKeysCloseWithTheCueAfterTheFadeOutStartsAndOnlyOnce) {
    DialogKit kit;
    // These are separate services on the kit's application. They copy the kit's pictures and sizes
    // so the dialog finds its buttons, and the application is pointed at them.
    CueWatch services(kit.app);
    services.images = kit.services.images;
    services.pictureSizes = kit.services.pictureSizes;
    kit.app.alsoTell = &services;
    // Key 0 stands for clicking the Done button. The others are Enter, Escape, 'D' and 'Y'.
    for (int key : {0, 13, 27, int('D'), int('Y')}) {
        SCOPED_TRACE(key);
        auto* dialog = new CreditsDialog(services);
        // Centred on the 800 x 600 screen.
        dialog->Move((800 - dialog->width) / 2, (600 - dialog->height) / 2);
        services.AddDialog(CreditsDialog::kId, dialog);
        kit.app.wm().SetFocus(dialog);
        kit.FadeIn();
        if (key)
            kit.Key(key);
        else
            kit.Click(7 + 5, 486 + 5);  // Done
        // Once closing has begun, a second Enter must not play another cue.
        kit.Key(13);                    // too late
        kit.FadeOut();
        EXPECT_EQ(kit.app.GetDialog(CreditsDialog::kId), nullptr);
    }
    // There is one entry per round, so each way of closing played exactly one cue, and every cue
    // came after the fade-out started.
    EXPECT_THAT(services.closingAtCue, ElementsAre(true, true, true, true, true));
    EXPECT_EQ(services.pauseCount, 0);
    // Ten PauseGame calls over five rounds is two per dialog, and the zero count shows they
    // balanced.
    EXPECT_EQ(services.Only({"PauseGame"}).size(), 10u);
}

}  // namespace
}  // namespace Zest::test
