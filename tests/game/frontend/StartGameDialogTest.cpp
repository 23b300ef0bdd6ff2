/*
 * Tests the game-mode choice and the resume question it opens when the current player has a stored
 * game for the chosen mode. Player makes "Ann" the current player with chosen Classic and Relaxed
 * levels, Open centres and opens the choice, and Key and Click send input through the scripted
 * mouse and keyboard. Started filters the mode and start calls, Cues the button sounds, and
 * pauseCount shows whether every dialog gave back its pause. Tests clear services.calls before the
 * action under test and delete all dialogs between cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "framework/platform/Keys.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/frontend/StartGameDialog.h"
#include "tests/game/frontend/ChoiceDialogsTestUtil.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StartGame : public ::testing::Test {
protected:
    // Deletes dialogs while the services and profiles they use still exist.
    ~StartGame() override {
        app.dialogRegistry.DeleteAll();
        app.ProcessSafeDeleteList();
    }

    // A current player, "Ann", with a stored game at these levels (0: none)
    // for Classic and Relaxed.
    void Player(int classicLevel, int relaxedLevel) {
        // Made before the manager so it loads Ann; SelectLastPlayer makes her current.
        MakePlayers({"Ann"});
        profiles = std::make_unique<ProfileManager>();
        profiles->SelectLastPlayer();
        profiles->GetSavedGame(kModeClassic)->level = classicLevel;
        // Only the Classic score is set, so resuming can be shown to keep it and a new game to
        // zero it.
        profiles->GetSavedGame(kModeClassic)->score = 7000;
        profiles->GetSavedGame(kModeRelaxed)->level = relaxedLevel;
        services.profiles = profiles.get();
    }
    // Opens the game choice as the application does, centred.
    StartGameDialog* Open() {
        start = new StartGameDialog(services);
        // Centred on an 800 by 600 screen: a width of 400 gives x 200.
        start->Move((800 - start->width) / 2, (600 - start->height) / 2);
        app.Input([&] { OpenDialogWithFocus(services, StartGameDialog::kDialogId, start); });
        // Thirty steps let the dialog open before any input.
        app.Steps(30);
        return start;
    }
    void Key(int key) {
        app.Input([&] { input.Key(key); });
    }
    // A click on a button of a dialog, through the mouse.
    void Click(Dialog* d, FadeButtonWidget* b) {
        // A click at the button's centre: dialog position plus button offset plus half its size.
        app.Input([&] { input.Click(d->x + b->x + b->width / 2, d->y + b->y + b->height / 2); });
    }
    ResumeSavedGameDialog* Resume() {
        // Null when no resume question is open.
        return dynamic_cast<ResumeSavedGameDialog*>(app.GetDialog(ResumeSavedGameDialog::kDialogId));
    }
    int Cues() const { return int(services.Only({"PlayButtonSound"}).size()); }
    std::vector<std::string> Started() const { return services.Only({"SetGameMode", "StartGame"}); }

    TestSupport::NullEnvironment env;
    std::unique_ptr<ProfileManager> profiles;
    DialogTestApp app;
    LiveServices services{app, DataFolder()};
    ScriptedInput input{app.wm()};
    // The dialog most recently opened; each Open replaces it.
    StartGameDialog* start = nullptr;
};

TEST_F(StartGame, OnlyCAndRChooseAModeAndTheAnswersOfOtherQuestionsGoBack) {
    struct Case {
        int key;
        std::vector<std::string> started;
        bool closes;
    };
    // With no stored games C and R start at once; the other questions' answers and Escape only
    // close, and X does nothing, not even a cue.
    const Case cases[] = {
        {Key::Enter, {}, true},
        {Key::Escape, {}, true},
        {'B', {}, true},
        {'N', {}, true},
        {'Y', {}, true},
        {'X', {}, false},
        {'C', {"SetGameMode(1)", "StartGame(1)"}, true},
        {'R', {"SetGameMode(2)", "StartGame(2)"}, true},
    };
    // No stored game in either mode, so no case opens the resume question.
    Player(0, 0);
    for (const Case& c : cases) {
        Open();
        services.calls.clear();
        Key(c.key);
        EXPECT_EQ(Started(), c.started) << "key " << c.key;
        EXPECT_EQ(start->outroRunning, c.closes) << "key " << c.key;
        EXPECT_EQ(Cues(), c.closes ? 1 : 0) << "key " << c.key;
        // Every dialog is cleared so the next case opens a fresh choice.
        app.dialogRegistry.DeleteAll();
        app.ProcessSafeDeleteList();
    }
}

TEST_F(StartGame, AStoredGameAsksFirstAndResumeKeepsIt) {
    Player(7, 0);
    Open();
    // Classic has a stored game, so the question opens instead of a start.
    Click(start, start->classicButton);
    ResumeSavedGameDialog* resume = Resume();
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->x, (800 - resume->width) / 2);
    EXPECT_EQ(resume->y, (600 - resume->height) / 2);
    EXPECT_EQ(app.wm().focusWidget, resume);
    EXPECT_THAT(Started(), IsEmpty());
    // The question is let open before it is clicked.
    app.Steps(30);
    Click(resume, resume->resumeButton);
    EXPECT_THAT(Started(), ElementsAre("SetGameMode(1)", "StartGame(1)"));
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->level, 7);
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->score, 7000);
    EXPECT_TRUE(resume->outroRunning);
    // Answering closes the question and the choice together.
    EXPECT_TRUE(start->outroRunning);
}

TEST_F(StartGame, NewGameConfirmedStartsAfreshWithThePausesGivenBack) {
    Player(7, 0);
    Open();
    Key('C');
    app.Steps(30);
    // N asks for confirmation first, in a YesNo box recorded as id 1234.
    Key('N');
    EXPECT_THAT(services.Only({"OpenMessageBox"}), ElementsAre("OpenMessageBox(1234, YesNo, \"Start New Game?\")"));
    EXPECT_EQ(services.lastMessageBox.titleImage, "images/mdw/MDW_pop-up_title_start-new-game");
    EXPECT_EQ(services.lastMessageBox.titleX, 252);
    EXPECT_EQ(services.lastMessageBox.titleY, 124);
    // Yes clears the stored level and score, then starts Classic.
    services.AnswerBox(true);
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->level, 0);
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->score, 0);
    EXPECT_THAT(Started(), ElementsAre("SetGameMode(1)", "StartGame(1)"));
    EXPECT_EQ(app.GetDialog(1234), nullptr);
    // After 100 steps both dialogs have faded out.
    app.Steps(100);
    EXPECT_EQ(app.GetDialog(StartGameDialog::kDialogId), nullptr);
    EXPECT_EQ(app.GetDialog(ResumeSavedGameDialog::kDialogId), nullptr);
    // The game choice, the resume question and the box each gave back their pause once.
    EXPECT_THAT(services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(true)", "PauseGame(true)",
                                                          "PauseGame(false)", "PauseGame(false)", "PauseGame(false)"));
    EXPECT_EQ(app.pauseCount, 0);
}

TEST_F(StartGame, NewGameDeclinedKeepsTheStoredGameAndTheQuestion) {
    Player(7, 0);
    Open();
    Key('C');
    ResumeSavedGameDialog* resume = Resume();
    ASSERT_NE(resume, nullptr);
    // New Game asks first; declining leaves everything as it was.
    Click(resume, resume->newGameButton);
    services.AnswerBox(false);
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->level, 7);
    EXPECT_THAT(Started(), IsEmpty());
    EXPECT_FALSE(resume->outroRunning);
    EXPECT_EQ(app.GetDialog(ResumeSavedGameDialog::kDialogId), resume);
    // The choice and the question each still hold their pause.
    EXPECT_EQ(app.pauseCount, 2);
    // The keys are the question's again.
    Key('R');
    // On the question R means Resume, so the stored Classic game starts, mode 1, not Relaxed.
    EXPECT_THAT(Started(), ElementsAre("SetGameMode(1)", "StartGame(1)"));
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->level, 7);
}

TEST_F(StartGame, AModeWithoutAStoredGameStartsAtOnce) {
    Player(7, 0);
    Open();
    // Relaxed has level 0, so it starts at once with no question.
    Key('R');
    EXPECT_EQ(Resume(), nullptr);
    EXPECT_THAT(Started(), ElementsAre("SetGameMode(2)", "StartGame(2)"));
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->level, 7);
}

TEST_F(StartGame, MainMenuClosesBothWithACueEach) {
    Player(7, 0);
    Open();
    Key('C');
    services.calls.clear();
    // M on the question closes it and the choice, each with its own cue.
    Key('M');
    EXPECT_EQ(Cues(), 2);
    EXPECT_TRUE(Resume()->outroRunning);
    EXPECT_TRUE(start->outroRunning);
    EXPECT_THAT(Started(), IsEmpty());
    app.Steps(100);
    EXPECT_EQ(app.dialogRegistry.GetDialogCount(), 0);
    EXPECT_EQ(app.pauseCount, 0);
}

TEST_F(StartGame, AnyOtherAnswerResumes) {
    Player(7, 0);
    Open();
    Key('C');
    // An unknown button id is taken as Resume.
    app.Input([&] { Resume()->ButtonDepress(4242); });
    EXPECT_THAT(Started(), ElementsAre("SetGameMode(1)", "StartGame(1)"));
    EXPECT_EQ(profiles->GetSavedGame(kModeClassic)->level, 7);
}

TEST_F(StartGame, HoverShowsThePreviewOfTheModeUnderTheMouse) {
    Player(0, 0);
    Open();
    auto centre = [&](FadeButtonWidget* b) {
        return std::pair{start->x + b->x + b->width / 2, start->y + b->y + b->height / 2};
    };
    auto [cx, cy] = centre(start->classicButton);
    auto [rx, ry] = centre(start->relaxedButton);
    app.Input([&] { input.Move(cx, cy); });
    // Hover mode 1 is Classic and 2 is Relaxed, the same numbers SetGameMode records.
    EXPECT_EQ(start->hoverMode, 1);
    app.Input([&] { input.Move(rx, ry); });  // straight across: a leave, then an enter
    EXPECT_EQ(start->hoverMode, 2);
    app.Input([&] { input.Move(5, 5); });
    // Leaving both buttons sets -1.
    EXPECT_EQ(start->hoverMode, -1);
}

TEST_F(StartGame, ASecondClickDuringTheFadeOutStartsNothing) {
    Player(0, 0);
    Open();
    Click(start, start->classicButton);
    // A few steps into the fade-out, more clicks, direct presses and keys are all ignored.
    app.Steps(3);
    Click(start, start->classicButton);
    app.Input([&] {
        start->ButtonDepress(StartGameDialog::kClassicId);
        start->KeyDown('R');
    });
    EXPECT_THAT(Started(), ElementsAre("SetGameMode(1)", "StartGame(1)"));
    EXPECT_EQ(Cues(), 1);
}

TEST_F(StartGame, WithNobodyCurrentThePlayerIsChosenFirst) {
    struct Case {
        bool playersExist;
        const char* asked;
    };
    for (const Case& c : {Case{false, "ShowNewPlayerDialog()"}, Case{true, "ShowChoosePlayerDialog()"}}) {
        SCOPED_TRACE(c.asked);
        if (c.playersExist) MakePlayers({"Ann"});
        // A fresh manager with no SelectLastPlayer leaves nobody current.
        profiles = std::make_unique<ProfileManager>();
        services.profiles = profiles.get();
        Open();
        services.calls.clear();
        Key('C');
        EXPECT_THAT(services.Only({"ShowNewPlayerDialog", "ShowChoosePlayerDialog", "StartGame"}),
                    ElementsAre(c.asked));
        // The choice stays open while the player is chosen.
        EXPECT_FALSE(start->outroRunning);
        app.dialogRegistry.DeleteAll();
        app.ProcessSafeDeleteList();
    }
}

// ZEST_START_GAME_PNG and ZEST_RESUME_GAME_PNG name files to write the frames to.
TEST_F(StartGame, TheChoiceWithAPreviewAndTheResumeQuestionDrawThePinnedFrames) {
    Player(7, 0);
    Open();
    // Hovered 20 pixels into the Classic button, so its preview is drawn.
    app.Input([&] { input.Move(start->x + start->classicButton->x + 20, start->y + start->classicButton->y + 20); });
    app.Steps(5);
    EXPECT_EQ(FrameCrc(app, "ZEST_START_GAME_PNG"), 0x921C3C78u);
    app.Input([&] { input.Move(5, 5); });
    Key('C');
    app.Steps(30);
    // After moving away and pressing C, the question's frame is pinned too.
    EXPECT_EQ(FrameCrc(app, "ZEST_RESUME_GAME_PNG"), 0x605C5A51u);
}

}  // namespace
}  // namespace Zest::test
