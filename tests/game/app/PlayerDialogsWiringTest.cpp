/*
 * Tests which dialogs the game choice and the resume question open, depending on the players on
 * disk and the current player. Each case reads the ids of the open dialogs from the registry's
 * list, bottom to top, and compares them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include "game/app/GameApp.h"
#include "game/frontend/ChoosePlayerDialog.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/frontend/StartGameDialog.h"
#include "game/players/ProfileManager.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {
namespace {

// The ids of the open dialogs, bottom to top.
std::vector<int> OpenDialogs(GameApp& app) {
    std::vector<int> ids;
    for (Dialog* d : app.dialogRegistry.dialogList) ids.push_back(d->id);
    return ids;
}

TEST(PlayerDialogsWiring, PlayWithNobodyCurrentAsksForThePlayerOverTheGameChoice) {
    struct Case {
        const char* what;
        std::vector<const char*> players;
        bool current;
        std::vector<int> open;
    };
    const Case cases[] = {
        {"no player yet", {}, false, {StartGameDialog::kDialogId, NewPlayerDialog::kDialogId}},
        {"players, nobody current", {"Ann", "Bo"}, false, {StartGameDialog::kDialogId, ChoosePlayerDialog::kDialogId}},
        {"a current player", {"Ann"}, true, {StartGameDialog::kDialogId}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::NullEnvironment env;
        {
            // A separate manager writes the players to disk and is gone before the app's own
            // manager reads them.
            ProfileManager maker;
            for (const char* n : c.players) maker.CreatePlayer(n);
        }
        GameApp app;
        app.profiles = std::make_unique<ProfileManager>();
        // SelectLastPlayer makes the last player current; without it nobody plays.
        if (c.current) app.profiles->SelectLastPlayer();
        app.ShowStartGameDialog();
        EXPECT_EQ(OpenDialogs(app), c.open);
        // The welcome stays on unless the choose-player dialog is on top.
        EXPECT_EQ(app.GetShowWelcome(), c.open.back() != ChoosePlayerDialog::kDialogId);
        // Closes the case's dialogs before the app is destroyed.
        app.dialogRegistry.DeleteAll();
    }
}

TEST(PlayerDialogsWiring, TheResumeQuestionOpensOnlyOverTheGameChoice) {
    TestSupport::NullEnvironment env;
    GameApp app;
    // Without profiles the resume question opens nothing.
    app.ShowResumeSavedGameDialog(kModeClassic);
    EXPECT_THAT(OpenDialogs(app), ::testing::IsEmpty());
    app.profiles = std::make_unique<ProfileManager>();
    app.profiles->CreatePlayer("Ann");
    app.ShowStartGameDialog();
    // With the game choice open, the resume question opens on top of it.
    app.ShowResumeSavedGameDialog(kModeRelaxed);
    EXPECT_THAT(OpenDialogs(app), ::testing::ElementsAre(StartGameDialog::kDialogId, ResumeSavedGameDialog::kDialogId));
    app.dialogRegistry.DeleteAll();
}

}  // namespace
}  // namespace Zest::test
