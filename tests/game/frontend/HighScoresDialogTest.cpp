/*
 * Tests the high scores dialog over a real HighScoreTable that never writes its file. The fixture
 * opens the dialog through the services, focuses it and fades it in. The tests then drive keys,
 * clicks and the Yes/No confirmation box under kConfirmId. Each test checks which table is shown,
 * what was cleared, and the sounds, boxes and pause calls written down. The last test draws the
 * dialog alone and reads the rows back from the font log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "game/frontend/HighScoresDialog.h"
#include "game/players/HighScoreTable.h"
#include "tests/game/frontend/DialogKit.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the dialog is placed, added to every press position.
constexpr int kX = 54, kY = 40;

class HighScoresTest : public ::testing::Test {
protected:
    // kit is declared before table, so its environment folder exists when the table is built.
    HighScoresTest() : table(kit.env.dir.File("highscores.dat")) {
        table.writeEnabled = false;
        kit.services.highScores = &table;
        // Keeps modes 1 and 2 as they were at the start, to show later that nothing was cleared.
        for (int mode = 1; mode <= 2; ++mode) defaults[mode - 1] = Scores(mode);
    }
    HighScoresDialog* Open() {
        auto* dialog = new HighScoresDialog(kit.services);
        dialog->Move(kX, kY);
        kit.services.AddDialog(HighScoresDialog::kId, dialog);
        kit.app.wm().SetFocus(dialog);
        kit.FadeIn();
        return dialog;
    }
    // The first ten scores of the mode, copied.
    std::vector<int> Scores(int mode) const { return std::vector<int>(table.scores[mode], table.scores[mode] + 10); }
    // The confirmation box, or null once it has gone.
    Dialog* Confirm() { return kit.app.GetDialog(HighScoresDialog::kConfirmId); }

    DialogKit kit;
    HighScoreTable table;
    std::vector<int> defaults[2];
};

TEST_F(HighScoresTest, TheArrowKeyTheArrowButtonAndAPressOnTheTabsEachSwitchTheTable) {
    HighScoresDialog* dialog = Open();
    auto press = [&](int x, int y) { kit.Click(kX + x, kY + y); };
    std::vector<int> shown;
    // 39, the right arrow key.
    kit.Key(39);
    shown.push_back(dialog->ShownTable());
    press(265 + 5, 122 + 5);  // the arrow button
    shown.push_back(dialog->ShownTable());
    // Presses on and just beside the two tabs, and one elsewhere. Only two of them switch the
    // table.
    for (auto [x, y] : {std::pair{60, 122}, {332, 168}, {59, 122}, {333, 168}, {200, 169}}) {
        press(x, y);
        shown.push_back(dialog->ShownTable());
    }
    // Starting from table 1, the key, the arrow button and two tab presses each switch the table.
    // The other three presses leave it as it is.
    EXPECT_THAT(shown, ElementsAre(2, 1, 2, 1, 1, 1, 1));
    // Four sounds, one for each switch. Presses that change nothing are silent.
    EXPECT_EQ(kit.services.Only({"PlayButtonSound"}).size(), 4u);
}

TEST_F(HighScoresTest, EnterEscapeDAndYClose) {
    for (int key : {13, 27, int('D'), int('Y')}) {
        SCOPED_TRACE(key);
        Open();
        kit.Key(key);
        kit.FadeOut();
        EXPECT_EQ(kit.app.GetDialog(HighScoresDialog::kId), nullptr);
        EXPECT_EQ(kit.services.pauseCount, 0);
    }
    // One sound for each close.
    EXPECT_EQ(kit.services.Only({"PlayButtonSound"}).size(), 4u);
}

TEST_F(HighScoresTest, NoKeepsTheTableAndYesClearsOnlyTheShownOneWithThePauseBalancedEitherWay) {
    Open();
    // 'C' asks first, naming the table that is shown.
    kit.Key('C');
    EXPECT_THAT(kit.services.Only({"OpenMessageBox"}),
                ElementsAre("OpenMessageBox(1235, YesNo, \"Clear Classic Scores\")"));
    kit.FadeIn();
    kit.Key('N');
    // After No, the box is still registered while it fades out.
    EXPECT_NE(Confirm(), nullptr);  // fading out
    kit.FadeOut();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Scores(1), defaults[0]);
    EXPECT_THAT(kit.services.Only({"PauseGame"}),
                ElementsAre("PauseGame(true)", "PauseGame(true)", "PauseGame(false)"));

    // Switches to the second table and clears the log, so only the new box's calls are counted.
    kit.Key(39);
    kit.services.calls.clear();
    kit.Key('C');
    EXPECT_THAT(kit.services.Only({"OpenMessageBox"}),
                ElementsAre("OpenMessageBox(1235, YesNo, \"Clear Relaxed Scores\")"));
    kit.FadeIn();
    kit.Key('Y');
    // Yes removes the box at once, not after a fade.
    EXPECT_EQ(Confirm(), nullptr);  // at once
    // Only the shown table becomes ten zeros.
    EXPECT_EQ(Scores(2), std::vector<int>(10, 0));
    EXPECT_EQ(Scores(1), defaults[0]);
    kit.FadeOut();
    EXPECT_THAT(kit.services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
    // The dialog is still open, so its own pause remains.
    EXPECT_EQ(kit.services.pauseCount, 1);
}

TEST_F(HighScoresTest, AYesAfterNoWhileTheBoxFadesClearsNothing) {
    Open();
    kit.Key('C');
    kit.FadeIn();
    kit.Key('N');
    // One step into the box's fade-out.
    kit.app.Step1();
    kit.Key('Y');
    auto* box = dynamic_cast<TAMessageBox*>(Confirm());
    ASSERT_NE(box, nullptr);
    // Direct calls that bypass the input path are ignored as well, once No has been given.
    box->KeyDown('Y');
    box->ButtonDepress(box->FirstId());
    kit.FadeOut();
    EXPECT_EQ(Scores(1), defaults[0]);
    EXPECT_THAT(kit.services.Only({"PauseGame"}),
                ElementsAre("PauseGame(true)", "PauseGame(true)", "PauseGame(false)"));
}

TEST_F(HighScoresTest, AfterClosingNoKeyOrPressActs) {
    HighScoresDialog* dialog = Open();
    kit.Key(27);
    // Keys sent straight to the dialog after Escape, while it fades out.
    for (int key : {int('C'), 39, 13}) dialog->KeyDown(key);
    dialog->MouseDown(100, 130, 1);
    dialog->ButtonDepress(HighScoresDialog::kClearId);
    // The arrow key had no effect, so the first table is still shown.
    EXPECT_EQ(dialog->ShownTable(), 1);
    kit.FadeOut();
    EXPECT_THAT(kit.services.Only({"OpenMessageBox"}), IsEmpty());
    // Only the dialog's own pause and release: no confirmation was asked.
    EXPECT_THAT(kit.services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
}

TEST_F(HighScoresTest, AConfirmationOutlivingItsDialogClosesItselfWhenAnswered) {
    // Never registered, so destroying it here leaves the box on its own.
    auto dialog = std::make_unique<HighScoresDialog>(kit.services);
    dialog->KeyDown('C');
    kit.FadeIn();
    ASSERT_NE(Confirm(), nullptr);
    dialog.reset();
    // The box takes the answer and closes itself, but the scores stay.
    kit.Key('Y');
    kit.FadeOut();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Scores(1), defaults[0]);
}

TEST_F(HighScoresTest, TheTableIsDrawnRowByRowWithScoresInTheirColumn) {
    // Names A to J. The top score is large and the last is zero.
    for (int i = 0; i < 10; ++i) table.names[1][i] = std::string(1, char('A' + i));
    table.scores[1][0] = 1234567;
    table.scores[1][9] = 0;
    // With font 2 removed, the scores are drawn in the line font.
    kit.services.fonts.erase(2);  // falls back to the line font
    HighScoresDialog dialog(kit.services);
    dialog.alpha = 200;
    kit.Draw(dialog);
    auto drawn = kit.TakeDrawn();
    // 19 strings are ten names and nine scores. The tenth row's zero score is not drawn.
    ASSERT_EQ(drawn.size(), 19u);
    const int nameX[] = {384, 373, 369, 369, 369, 369, 369, 373, 381, 400};
    const int rowY[] = {136, 164, 190, 217, 245, 272, 299, 326, 353, 381};
    for (size_t i = 0, row = 0; i < drawn.size(); ++row) {
        EXPECT_EQ(drawn[i].text, std::string(1, char('A' + row)));
        EXPECT_EQ(drawn[i].x, nameX[row]);
        EXPECT_EQ(drawn[i].y, rowY[row]);
        EXPECT_EQ(drawn[i].color, Color(0, 0, 0, 200));
        ++i;
        if (row == 9) break;
        // Every score is drawn at the same x, 517.
        EXPECT_EQ(drawn[i].x, 517);
        EXPECT_EQ(drawn[i].y, rowY[row]);
        ++i;
    }
    EXPECT_EQ(drawn[1].text, "1,234,567");
    // The second row keeps its default, grouped with a comma.
    EXPECT_EQ(drawn[3].text, "55,000");
    EXPECT_THAT(kit.services.Only({"GetFont"}), ElementsAre("GetFont(5)", "GetFont(4)", "GetFont(2)", "GetFont(4)"));

    // A cleared table draws nothing at all.
    table.ClearTable(1);
    kit.Draw(dialog);
    EXPECT_THAT(kit.TakeDrawn(), IsEmpty());
}

}  // namespace
}  // namespace Zest::test
