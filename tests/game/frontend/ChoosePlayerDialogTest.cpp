#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdio>
#include "framework/platform/Keys.h"
#include "game/frontend/ChoosePlayerDialog.h"
#include "game/frontend/DrawableName.h"
#include "game/frontend/NewPlayerDialog.h"
#include "tests/game/frontend/ChoiceDialogsTestUtil.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Where the dialog sits on the screen.
constexpr int kLeft = 55, kTop = 41;

class ChoosePlayer : public ::testing::Test {
protected:
    // The destructor body runs before any member is destroyed, so the dialogs are deleted while
    // profiles and services are still alive.
    ~ChoosePlayer() override {
        app.dialogRegistry.DeleteAll();
        app.ProcessSafeDeleteList();
    }

    // Opens the list over the players made so far; current names the current
    // player, or none.
    ChoosePlayerDialog* Open(const char* current = nullptr) {
        // A new manager each time reads the players that are saved on disk at this point.
        profiles = std::make_unique<ProfileManager>();
        if (current) {
            // The list must be read first so that the name given as current can be matched to its
            // id.
            profiles->ListPlayers();
            for (const auto& [id, name] : profiles->playerList)
                if (name == current) profiles->SelectPlayer(id);
        }
        services.profiles = profiles.get();
        dialog = new ChoosePlayerDialog(services);
        dialog->Move(kLeft, kTop);
        // Opening runs as an input event. Thirty steps let the dialog settle, and the recorded
        // calls are then cleared so that checks see only what the test itself causes.
        app.Input([&] { OpenDialogWithFocus(services, ChoosePlayerDialog::kDialogId, dialog); });
        app.Steps(30);
        services.calls.clear();
        return dialog;
    }
    void Key(int key) {
        app.Input([&] { input.Key(key); });
    }
    std::string SelectedName() const {
        auto rows = dialog->DrawnText();
        // The first drawn row is taken as the selected player's name.
        return rows.empty() ? "" : rows.front();
    }
    // A click on a button of the dialog, through the mouse.
    void Click(FadeButtonWidget* b) {
        // Clicks the middle of the button, in screen coordinates.
        app.Input([&] { input.Click(kLeft + b->x + b->width / 2, kTop + b->y + b->height / 2); });
    }
    // Each cue is one PlayButtonSound call.
    int Cues() const { return int(services.Only({"PlayButtonSound"}).size()); }

    TestSupport::NullEnvironment env;
    std::unique_ptr<ProfileManager> profiles;
    DialogTestApp app;
    // Given the data folder, the services load the real pictures and fonts, so the drawn frames
    // are meaningful.
    LiveServices services{app, DataFolder()};
    ScriptedInput input{app.wm()};
    ChoosePlayerDialog* dialog = nullptr;
};

TEST_F(ChoosePlayer, LetterHomeAndEndKeysMoveTheSelectionAndTheArrowsFollow) {
    MakePlayers({"cedar", "Birch", "apple"});
    Open("cedar");
    EXPECT_THAT(dialog->DrawnText(), ElementsAre("cedar"));
    EXPECT_TRUE(dialog->downButton->disabled);

    struct Case {
        int key;
        const char* selected;
        bool upDisabled, downDisabled;
    };
    // A letter jumps to a name starting with it, whatever its case. A letter no name starts with
    // leaves the selection alone. Up is disabled on the first name and down on the last.
    const Case cases[] = {
        {'B', "Birch", false, false},     {'D', "Birch", false, false}, {Key::Home, "apple", true, false},
        {Key::End, "cedar", false, true}, {'A', "apple", true, false},  {Key::Down, "Birch", false, false},
        {'Z', "Birch", false, false},
    };
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_EQ(SelectedName(), c.selected) << "key " << c.key;
        EXPECT_EQ(dialog->upButton->disabled, c.upDisabled) << "key " << c.key;
        EXPECT_EQ(dialog->downButton->disabled, c.downDisabled) << "key " << c.key;
    }
    Key(Key::Home);
    // The list sorts regardless of case, and rows are drawn from the selection onward.
    EXPECT_THAT(dialog->DrawnText(), ElementsAre("apple", "Birch", "cedar"));
}

TEST_F(ChoosePlayer, WithNobodyCurrentTheLastPlayerIsSelected) {
    MakePlayers({"apple", "cedar", "Birch"});
    Open();
    EXPECT_EQ(SelectedName(), "cedar");
}

// Each PageDown moves up to three players with one cue per step, and stops at the ends. For
// example, a4 moves only to a5, and PageUp from a5 reaches a2.
TEST_F(ChoosePlayer, PageDownMovesThreePlayersWithACueEach) {
    MakePlayers({"a1", "a2", "a3", "a4", "a5"});
    Open("a1");
    Key(Key::PageDown);
    EXPECT_EQ(SelectedName(), "a4");
    EXPECT_EQ(Cues(), 3);
    Key(Key::PageDown);
    EXPECT_EQ(SelectedName(), "a5");
    Key(Key::PageUp);
    EXPECT_EQ(SelectedName(), "a2");
    Key(Key::Up);
    EXPECT_EQ(SelectedName(), "a1");
    Key(Key::Up);
    EXPECT_EQ(SelectedName(), "a1");
}

TEST_F(ChoosePlayer, OkMakesTheSelectedPlayerCurrentAndBringsBackTheWelcome) {
    MakePlayers({"apple", "Birch"});
    Open("Birch");
    services.showWelcome = false;
    Key(Key::Home);
    Key(Key::Enter);
    // Enter makes the selected player current, turns the welcome back on and starts the outro.
    // After 100 steps the dialog is gone and the manager's list is empty.
    EXPECT_EQ(profiles->currentName, "apple");
    EXPECT_TRUE(services.showWelcome);
    EXPECT_TRUE(dialog->outroRunning);
    app.Steps(100);
    EXPECT_EQ(app.GetDialog(ChoosePlayerDialog::kDialogId), nullptr);
    EXPECT_THAT(profiles->playerList, IsEmpty());
}

TEST_F(ChoosePlayer, DeletedAtExitItAsksNothingOfTheApplication) {
    // At exit the application may already have let its players go.
    MakePlayers({"apple"});
    Open("apple");
    app.dialogRegistry.DeleteAll();
    app.ProcessSafeDeleteList();
    // Deleting the dialog must not call the services at all.
    EXPECT_THAT(services.calls, IsEmpty());
}

TEST_F(ChoosePlayer, DeletingAPlayerSelectsANeighbourAndGivesThePausesBack) {
    struct Case {
        const char* deleted;
        const char* selectedAfter;
    };
    // Each pass rewrites users.bin from scratch. Deleting selects the previous name, or the next
    // one when the first name is deleted.
    for (const Case& c : {Case{"A", "B"}, Case{"B", "A"}, Case{"C", "B"}}) {
        SCOPED_TRACE(c.deleted);
        std::remove(env.dir.File("users.bin").c_str());
        MakePlayers({"A", "B", "C"});
        Open(c.deleted);
        Click(dialog->deleteButton);
        EXPECT_THAT(services.Only({"OpenMessageBox"}), ElementsAre("OpenMessageBox(1234, YesNo, \"Are you sure?\")"));
        EXPECT_EQ(services.lastMessageBox.titleImage, "images/mdw/MDW_pop-up_title_delete-player");
        services.AnswerBox(true);
        EXPECT_EQ(SelectedName(), c.selectedAfter);
        EXPECT_EQ(profiles->PlayerCount(), 2);
        // After a deletion no player is current.
        EXPECT_EQ(profiles->currentId, -1);
        EXPECT_EQ(app.GetDialog(1234), nullptr);
        // The box takes the pause while it is open and gives it back once it is answered.
        EXPECT_THAT(services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
        EXPECT_EQ(app.GetDialog(NewPlayerDialog::kDialogId), nullptr);
        app.dialogRegistry.DeleteAll();
        app.ProcessSafeDeleteList();
        // services drops its pointer before the manager is freed, ready for the next pass.
        services.profiles = nullptr;
        profiles.reset();
    }
}

TEST_F(ChoosePlayer, NoToDeleteKeepsThePlayer) {
    MakePlayers({"A", "B"});
    Open("A");
    Click(dialog->deleteButton);
    services.AnswerBox(false);
    EXPECT_EQ(profiles->PlayerCount(), 2);
    EXPECT_EQ(SelectedName(), "A");
    Key(Key::Down);  // the keys are the list's again
    EXPECT_EQ(SelectedName(), "B");
    EXPECT_EQ(app.GetDialog(1234), nullptr);
    EXPECT_THAT(services.Only({"PauseGame"}), ElementsAre("PauseGame(true)", "PauseGame(false)"));
}

TEST_F(ChoosePlayer, DeletingTheOnlyPlayerAsksForANewOne) {
    MakePlayers({"Solo"});
    Open("Solo");
    Click(dialog->deleteButton);
    services.AnswerBox(true);
    EXPECT_EQ(profiles->PlayerCount(), 0);
    EXPECT_THAT(dialog->DrawnText(), IsEmpty());
    EXPECT_EQ(dialog->SelectedId(), -1);
    // With no players left, the new-player dialog opens, takes the focus and sits at x = 178.
    Dialog* asked = app.GetDialog(NewPlayerDialog::kDialogId);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(app.wm().focusWidget, asked);
    EXPECT_EQ(asked->x, 178);
    // The new player's name goes back to this list.
    app.Input([&] { input.Key('Z').Key(Key::Enter); });
    EXPECT_THAT(dialog->DrawnText(), ElementsAre("z"));
}

TEST_F(ChoosePlayer, ADoubleClickOnTheSelectedRowChoosesAndNothingElseDoes) {
    MakePlayers({"apple", "Birch"});
    Open("Birch");
    Key(Key::Home);
    struct Case {
        int x, y, clickCode;
    };
    // Outside the row, or a single click: nothing.
    for (const Case& c : {Case{88, 150, 2}, Case{441, 150, 2}, Case{200, 111, 2}, Case{200, 180, 2}, Case{200, 150, 1},
                          Case{200, 150, -2}}) {
        app.Input([&] { input.Press(kLeft + c.x, kTop + c.y, c.clickCode).Release(kLeft + c.x, kTop + c.y); });
        EXPECT_FALSE(dialog->outroRunning) << c.x << "," << c.y << " code " << c.clickCode;
    }
    EXPECT_EQ(profiles->currentName, "Birch");
    // A double-click at (89, 179) falls inside the row and chooses it.
    app.Input([&] { input.Press(kLeft + 89, kTop + 179, 2).Release(kLeft + 89, kTop + 179); });
    EXPECT_TRUE(dialog->outroRunning);
    EXPECT_EQ(profiles->currentName, "apple");
}

TEST_F(ChoosePlayer, OnceOkBeganClosingNoButtonOrKeyActs) {
    MakePlayers({"A", "B"});
    Open("A");
    Click(dialog->okButton);
    ASSERT_TRUE(dialog->outroRunning);
    Click(dialog->deleteButton);
    Click(dialog->newButton);
    app.Input([&] {
        dialog->ButtonDepress(ChoosePlayerDialog::kDeleteId);
        dialog->KeyDown(Key::Down);
        dialog->MouseDown(200, 150, 2);
    });
    // Only the OK press gets through: one SetShowWelcome call and one cue. Later presses, keys and
    // clicks are ignored.
    EXPECT_THAT(services.Only({"OpenMessageBox", "AddDialog", "SetShowWelcome"}), ElementsAre("SetShowWelcome(true)"));
    EXPECT_EQ(SelectedName(), "A");
    EXPECT_EQ(Cues(), 1);
    app.Steps(100);
    EXPECT_EQ(app.GetDialog(ChoosePlayerDialog::kDialogId), nullptr);
}

// "users.bin" of the given names, ids from 1.
std::string PlayerList(std::initializer_list<std::string> names) {
    // Writes 16-bit little-endian values. The layout is a count, then for each player an id, a
    // length and the name bytes.
    auto le16 = [](size_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    std::string b = le16(names.size());
    size_t id = 1;
    for (const std::string& n : names) b += le16(id++) + le16(n.size()) + n;
    return b;
}

TEST_F(ChoosePlayer, ALetterJumpPassesOverAnEmptyName) {
    env.dir.Write("users.bin", PlayerList({"", "Birch", "cedar"}));
    Open();
    Key(Key::Home);
    // After Home, the empty name with id 1 is selected.
    EXPECT_EQ(dialog->SelectedId(), 1);
    Key('C');
    EXPECT_EQ(SelectedName(), "cedar");
    // No name starts with 'A', and the selection lands on Birch rather than on the empty name.
    Key('A');
    EXPECT_EQ(SelectedName(), "Birch");
}

TEST(DrawableName, BytesTheFontsCannotDrawBecomeOneMarkPerLetter) {
    struct Case {
        std::string stored, drawn;
    };
    // Each letter the fonts cannot draw becomes one '?'. That covers a Latin-1 byte, a whole UTF-8
    // sequence of two or three bytes, a cut-off lead byte, and the control bytes tab and DEL.
    const Case cases[] = {
        {"Ab3-", "Ab3-"},
        {"Ren\xE9", "Ren?"},  // Latin-1
        {"Ren\xC3\xA9"
         "e",
         "Ren?e"},  // UTF-8, one mark for the letter
        {"\xE2\x82\xAC"
         "5",
         "?5"},                // a three-byte letter
        {"\xC3", "?"},         // a letter cut short
        {"a\tb\x7F", "a?b?"},  // control bytes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawableName(c.stored), c.drawn) << c.stored;
}

TEST_F(ChoosePlayer, ANameWithALatinLetterShowsAMarkOfNormalWidthInItsPlace) {
    env.dir.Write("users.bin", PlayerList({"Ren\xE9"
                                           "e"}));
    Open();
    EXPECT_THAT(dialog->DrawnText(), ElementsAre("Ren?e"));
    // The selected row, centred in 230 pixels at x 146, baseline 176, in the
    // largest font: the mark takes a glyph's width and has ink.
    Font* rowFont = services.GetFont(6);
    ASSERT_NE(rowFont, nullptr);
    // The '?' must be at least as wide as 'i'.
    const int markWidth = rowFont->StringWidth("Ren?e") - rowFont->StringWidth("Rene");
    EXPECT_GE(markWidth, rowFont->StringWidth("i"));
    MemoryImage frame;
    const uint32_t shown = FrameCrc(app, "ZEST_LATIN_NAME_PNG", &frame);
    // The mark starts after "Ren", inside the row centred in 230 pixels.
    const int left = kLeft + 146 + (230 - rowFont->StringWidth("Ren?e")) / 2 + rowFont->StringWidth("Ren");
    const int top = kTop + 176 - rowFont->GetAscent();
    int ink = 0;
    for (int y = top; y < kTop + 176; ++y)
        for (int x = left; x < left + markWidth; ++x) {
            const uint32_t px = frame.GetBits()[y * 800 + x];
            const int r = int(px >> 16 & 0xFF), b = int(px & 0xFF);
            // Counts the pixels whose blue exceeds red by more than 40.
            ink += b > r + 40;  // the row's purple on the cream background
        }
    EXPECT_GT(ink, 15);
    // And the row is exactly the one of a name holding that mark.
    app.dialogRegistry.DeleteAll();
    app.ProcessSafeDeleteList();
    // A name stored with a literal '?' must draw exactly the same frame.
    env.dir.Write("users.bin", PlayerList({"Ren?e"}));
    Open();
    EXPECT_EQ(FrameCrc(app, "ZEST_MARKED_NAME_PNG"), shown);
}

// ZEST_CHOOSE_PLAYER_PNG=file.png writes the frame to look at.
TEST_F(ChoosePlayer, ThreeRowsFromTheSelectionDrawThePinnedFrame) {
    MakePlayers({"apple", "Birch", "cedar", "Dandelion"});
    Open("Birch");
    // The CRC is fixed for this name list with Birch selected.
    EXPECT_EQ(FrameCrc(app, "ZEST_CHOOSE_PLAYER_PNG"), 0xABABE221u);
}

}  // namespace
}  // namespace Zest::test
