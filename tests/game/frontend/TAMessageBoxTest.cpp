/*
 * Tests the message box dialog through DialogKit's fake services and app. Each test opens a box
 * with a MessageBoxRequest, fades it in, and drives it with keys, clicks or direct calls. It then
 * checks which button ids reach the listener, how often the game pause is taken and handed back,
 * and what gets drawn. Button rectangles are relative to the box, so every click adds the box
 * origin 178,98 to the button offset. The answers arrive as 1235 for the first button and 1236 for
 * the second, one and two above the box id 1234.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "game/frontend/TAMessageBox.h"
#include "tests/game/frontend/DialogKit.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class MessageBoxTest : public ::testing::Test {
protected:
    // Opens a box with the fixture's AnswerLog as listener and fades it in. Returns the dialog
    // found under the id, or null when that dialog is not a TAMessageBox. The default id 1234 is
    // the id the tests later pass to GetDialog and Dismiss.
    TAMessageBox* Open(MessageBoxKind kind, int id = 1234) {
        MessageBoxRequest request;
        request.id = id;
        request.kind = kind;
        request.header = "QUIT?";
        request.listener = &answers;
        kit.services.OpenMessageBox(request);
        kit.FadeIn();
        return dynamic_cast<TAMessageBox*>(kit.app.GetDialog(id));
    }
    DialogKit kit;
    AnswerLog answers;
};

// One row per kind: the resource names of the pictures its buttons must load, in load order.
struct KindCase {
    MessageBoxKind kind;
    const char* first;
    const char* second;  // null: no second button
};

TEST_F(MessageBoxTest, EachKindHasItsButtonsAndAnswersEnterYEscapeNAndClicks) {
    for (KindCase c : {KindCase{MessageBoxKind::YesNo, "KORARES_IMAGE_BUTTON_YES", "KORARES_IMAGE_BUTTON_NO"},
                       KindCase{MessageBoxKind::OkayCancel, "KORARES_IMAGE_BUTTON_OKAY", "KORARES_IMAGE_BUTTON_CANCEL"},
                       KindCase{MessageBoxKind::Okay, "KORARES_IMAGE_BUTTON_OKAY", nullptr}}) {
        // Tags any failure with the kind's number, so a failing round of the loop names its kind.
        SCOPED_TRACE(int(c.kind));
        // Calls and answers are cleared at the start of each round so the checks below see only
        // this round's.
        kit.services.calls.clear();
        answers.ids.clear();
        TAMessageBox* box = Open(c.kind);
        ASSERT_NE(box, nullptr);
        // The same box origin, 178,98, is added to the button offsets when clicking below.
        EXPECT_EQ(box->GetRect(), Rect(178, 98, 444, 404));
        std::vector<std::string> pictures = {std::string("GetResourceImage(\"") + c.first + "\")"};
        if (c.second) pictures.push_back(std::string("GetResourceImage(\"") + c.second + "\")");
        // Only keeps just the GetResourceImage calls, so the pictures must load first button then
        // second and nothing else.
        EXPECT_THAT(kit.services.Only({"GetResourceImage"}), ElementsAreArray(pictures));
        // A lone Okay stands centred below the message.
        EXPECT_EQ(box->FirstButton()->GetRect(), c.second ? Rect(82, 142, 30, 20) : Rect(207, 282, 30, 20));
        ASSERT_EQ(box->SecondButton() != nullptr, c.second != nullptr);
        if (c.second) {
            EXPECT_EQ(box->SecondButton()->GetRect(), Rect(155, 249, 30, 20));
        }

        // Keys 13, 89, 27, 78 and 65 are pressed in that order. With two buttons, 13 and 89 answer
        // 1235, 27 and 78 answer 1236, and 65 answers nothing, which gives the first four ids
        // checked below.
        for (int key : {13, 89, 27, 78, 65}) kit.Key(key);
        // Each click lands 5 pixels inside a button, e.g. 178 + 82 + 5 = 265 and 98 + 142 + 5 =
        // 245 for the first button.
        kit.Click(178 + 82 + 5, 98 + 142 + 5);
        kit.Click(178 + 155 + 5, 98 + 249 + 5);
        // For Okay, the two clicks above hit no button because the lone button sits at 207,282, so
        // only this third click answers.
        if (!c.second) kit.Click(178 + 207 + 5, 98 + 282 + 5);  // the lone Okay
        if (c.second) {
            EXPECT_THAT(answers.ids, ElementsAre(1235, 1235, 1236, 1236, 1235, 1236));
        } else {
            EXPECT_THAT(answers.ids, ElementsAre(1235, 1235, 1235));  // Escape and N: nothing
        }
        // The box never closes itself: its listener decides.
        kit.FadeOut();
        // After the fade-out the box is still registered and still holds the one pause.
        EXPECT_EQ(kit.app.GetDialog(1234), box);
        EXPECT_EQ(kit.services.pauseCount, 1);
        // Dismiss reports true for an open box. Step1 lets the app carry out the removal, so the
        // next round opens under 1234 again.
        EXPECT_TRUE(TAMessageBox::Dismiss(kit.services, 1234));
        kit.app.Step1();
    }
    // All three rounds handed their pause back.
    EXPECT_EQ(kit.services.pauseCount, 0);
}

// The listener of a real box: No fades the box out, Yes dismisses it.
class FadeOrDismiss : public ButtonListener {
public:
    explicit FadeOrDismiss(DialogKit& k) : kit(k) {}
    // Records every id before acting, so the test sees exactly which answers got through. 1236
    // starts the box's own fade-out and 1235 dismisses it.
    void ButtonDepress(int id) override {
        ids.push_back(id);
        if (id == 1236) dynamic_cast<TAMessageBox*>(kit.app.GetDialog(1234))->StartOutro(0);
        if (id == 1235) TAMessageBox::Dismiss(kit.services, 1234);
    }
    DialogKit& kit;
    std::vector<int> ids;
};

TEST_F(MessageBoxTest, OnceItsFadeOutHasBegunTheBoxAnswersNothingAndHandsThePauseBackOnce) {
    FadeOrDismiss listener(kit);
    MessageBoxRequest request;
    request.id = 1234;
    request.listener = &listener;
    kit.services.OpenMessageBox(request);
    kit.FadeIn();
    auto* box = dynamic_cast<TAMessageBox*>(kit.app.GetDialog(1234));
    // 'N' answers 1236, so the listener starts the fade-out. 'Y' right after must then be ignored.
    kit.Key('N');
    kit.Key('Y');
    // One step lets the fade-out begin before the click below.
    kit.app.Step1();
    kit.Click(178 + 82 + 5, 98 + 142 + 5);
    // Even when told directly, as a scripted or queued input would.
    box->KeyDown(13);
    box->KeyDown('Y');
    box->ButtonDepress(box->FirstId());
    // Only the first 'N' reached the listener; the key, the click and the three direct calls after
    // it were all ignored.
    EXPECT_THAT(listener.ids, ElementsAre(1236));
    kit.FadeOut();
    EXPECT_EQ(kit.app.GetDialog(1234), nullptr);
    // The pause was taken once and handed back once, not again when the box went.
    EXPECT_THAT(kit.services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
}

TEST_F(MessageBoxTest, DismissingGivesThePauseBackExactlyOnceEvenAfterTheFadeOutBegan) {
    TAMessageBox* box = Open(MessageBoxKind::YesNo);
    box->StartOutro(0);
    // Dismissing below must not hand the pause back a second time.
    kit.app.Step1();  // the fade-out has begun: the pause is back
    EXPECT_TRUE(TAMessageBox::Dismiss(kit.services, 1234));
    kit.FadeOut();
    // One pause taken, one returned, then the dialog killed, in that order.
    EXPECT_THAT(kit.services.Only({"PauseGame", "KillDialog"}),
                ElementsAre("PauseGame(true)", "PauseGame(false)", "KillDialog(1234)"));

    // Reopens under 1234, which is free again after the first box was killed.
    Open(MessageBoxKind::Okay);
    EXPECT_TRUE(TAMessageBox::Dismiss(kit.services, 1234));
    // The second Dismiss finds nothing left to dismiss and returns false, and the pause is handed
    // back only once.
    EXPECT_FALSE(TAMessageBox::Dismiss(kit.services, 1234));
    kit.app.Step1();
    EXPECT_THAT(kit.services.Only({"PauseGame"}),
                ElementsAre("PauseGame(true)", "PauseGame(false)", "PauseGame(true)", "PauseGame(false)"));
    EXPECT_EQ(kit.app.pauseCount, 0);
}

TEST_F(MessageBoxTest, ABoxWhoseOpenerWentClosesItselfWhenAnswered) {
    OpenedBox opened;
    MessageBoxRequest request;
    request.id = 8765;
    request.kind = MessageBoxKind::Okay;
    request.listener = &answers;
    opened.Open(kit.services, request);
    ASSERT_NE(opened.Get(), nullptr);
    kit.FadeIn();
    // After Orphan, the answer from Enter is not delivered to the listener. The box closes itself,
    // and the holder's Get returns null.
    opened.Orphan(&answers);
    kit.Key(13);
    kit.FadeOut();
    EXPECT_TRUE(answers.ids.empty());
    EXPECT_EQ(kit.app.GetDialog(8765), nullptr);
    EXPECT_EQ(opened.Get(), nullptr);
    EXPECT_THAT(kit.services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
}

TEST_F(MessageBoxTest, DrawsItsTitlePictureAtTheWindowPositionOrElseTheHeaderAndTheWrappedBody) {
    MessageBoxRequest request;
    request.id = 8765;
    request.kind = MessageBoxKind::Okay;
    request.header = "Warning";
    request.body = "Your video card may not fully support this feature.";
    request.listener = &answers;
    kit.services.OpenMessageBox(request);
    auto* box = dynamic_cast<TAMessageBox*>(kit.app.GetDialog(8765));
    kit.Draw(*box);
    auto drawn = kit.TakeDrawn();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "Warning");
    // The header is centred across the box's 444-pixel width: (444 - 49) / 2 = 197.
    EXPECT_EQ(drawn[0].x, (444 - 7 * 7) / 2);
    EXPECT_EQ(drawn[0].y, 12 - 2 + 80);
    EXPECT_EQ(drawn[1].x, 100);
    EXPECT_EQ(drawn[1].y, 115 + 12 - 2);
    // DrawnText keeps the header and the body in drawing order.
    EXPECT_THAT(box->DrawnText(), ElementsAre("Warning", "Your video card may not fully support this feature."));

    // Makes the fake report a 200 by 40 picture, so BlitsOfSize can pick out the title blit by its
    // size.
    kit.services.pictureSizes["images/mdw/MDW_pop-up_title_quit"] = {200, 40};
    // The request is reset to defaults, so the new box is looked up under 1234.
    request = {};
    request.listener = &answers;
    request.header = "QUIT?";
    request.titleImage = "images/mdw/MDW_pop-up_title_quit";
    request.titleX = 274;
    request.titleY = 132;
    kit.services.OpenMessageBox(request);
    auto* quit = dynamic_cast<TAMessageBox*>(kit.app.GetDialog(1234));
    // The title is drawn at the window position minus the box origin: 274 - 178 = 96 and 132 - 98
    // = 34.
    EXPECT_THAT(DialogKit::BlitsOfSize(kit.Draw(*quit), 200, 40), ElementsAre("96,34"));
    // With a title picture, the header text set above is not drawn.
    EXPECT_TRUE(kit.TakeDrawn().empty());  // the picture says it
    EXPECT_TRUE(quit->DrawnText().empty());
}

}  // namespace
}  // namespace Zest::test
