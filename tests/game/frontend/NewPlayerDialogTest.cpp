/*
 * Tests the new-player dialog by opening it as the application does, typing keys through scripted
 * input and checking its name, OK button, shake, outro, sound cues and the stored players. The
 * fixture makes its ProfileManager lazily on the first Open, so players made with MakePlayers
 * before that are seen by the manager. Tests clear services.calls just before the key under test,
 * so Cues counts only the PlayButtonSound calls that key caused. Drawing is optional per key
 * because the dialog's measured name width is brought up to date by drawing, which the width tests
 * depend on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "framework/platform/Keys.h"
#include "game/frontend/ChoosePlayerDialog.h"
#include "game/frontend/NewPlayerDialog.h"
#include "tests/game/frontend/ChoiceDialogsTestUtil.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;

class NewPlayer : public ::testing::Test {
protected:
    // The destructor body runs before any member is destroyed, so every dialog is deleted while
    // the services, profiles and app it refers to still exist; ProcessSafeDeleteList then frees
    // what DeleteAll queued.
    ~NewPlayer() override {
        app.dialogRegistry.DeleteAll();
        app.ProcessSafeDeleteList();
    }

    // Opens the dialog as the application does, over the players made so far.
    NewPlayerDialog* Open(ChoosePlayerDialog* owner = nullptr) {
        // Tests that need players call MakePlayers before this point, so the manager made here
        // already holds them.
        if (!profiles) UseProfiles();
        auto* dialog = new NewPlayerDialog(services, owner);
        // The position 178, 98 is what the shake test expects the dialog to return to.
        dialog->Move(178, 98);
        app.Input([&] { OpenDialogWithFocus(services, NewPlayerDialog::kDialogId, dialog); });
        // Thirty steps pass before the dialog is returned, so keys reach it after opening.
        app.Steps(30);
        return dialog;
    }
    void UseProfiles() {
        profiles = std::make_unique<ProfileManager>();
        services.profiles = profiles.get();
    }
    // Each key down and up, with a draw after each when drawing.
    void Type(std::initializer_list<int> keys, bool draw = false) {
        for (int k : keys) {
            // Each key gets its own app.Input.
            app.Input([&] { input.Key(k); });
            // With draw set, a full screen draw follows each key, which refreshes nameWidth before
            // the next key is judged.
            if (draw) Draw();
        }
    }
    void Draw() {
        // The image is local, so the screen pointer is reset to nullptr before it goes out of
        // scope and the window manager keeps no dangling pointer.
        MemoryImage screen;
        screen.Create(800, 600);
        app.wm().SetScreenImage(&screen);
        // Marking everything dirty makes every widget draw, not only the ones that changed.
        app.wm().MarkAllDirty();
        app.wm().DrawScreen();
        app.wm().SetScreenImage(nullptr);
    }
    // Counts button sounds recorded since services.calls was last cleared.
    int Cues() const { return int(services.Only({"PlayButtonSound"}).size()); }

    TestSupport::NullEnvironment env;
    std::unique_ptr<ProfileManager> profiles;
    DialogTestApp app;
    // Declared after app because it takes app, and input below takes app's window manager.
    LiveServices services{app, DataFolder()};
    ScriptedInput input{app.wm()};
};

TEST_F(NewPlayer, KeysTypeLettersDigitsAndMinusWithShiftForCapitals) {
    NewPlayerDialog* d = Open();
    // OK stays disabled while the name is empty.
    EXPECT_TRUE(d->okButton->disabled);
    app.Input([&] { input.KeyDown(Key::Shift).Key('A').KeyUp(Key::Shift); });
    // Without Shift a letter comes out lowercase, and Space and Numpad3 are refused, so "Ab3-" is
    // the result.
    Type({'B', '3', Key::Minus, Key::Space, Key::Numpad3});
    EXPECT_EQ(d->name, "Ab3-");
    EXPECT_FALSE(d->okButton->disabled);

    struct Case {
        int key;
        const char* after;
    };
    // Cases run in order on the same name: each of Backspace, Left and Delete removes one
    // character from its end here, "Ab3-" to "Ab3" to "Ab" to "A".
    for (const Case& c : {Case{Key::Backspace, "Ab3"}, Case{Key::Left, "Ab"}, Case{Key::Delete, "A"}}) {
        Type({c.key});
        EXPECT_EQ(d->name, c.after) << "key " << c.key;
    }
    EXPECT_FALSE(d->okButton->disabled);
    Type({Key::Backspace});
    EXPECT_EQ(d->name, "");
    EXPECT_TRUE(d->okButton->disabled);
    Type({Key::Backspace});  // nothing left to remove
    EXPECT_EQ(d->name, "");
}

TEST_F(NewPlayer, ANameStopsAtFifteenCharacters) {
    NewPlayerDialog* d = Open();
    // The digits cycle '1' to '5'; with i from 0 to 15 the sixteenth key, '1', meets the
    // fifteen-character cap and is refused.
    for (int i = 0; i < 16; ++i) Type({'1' + i % 5}, true);
    EXPECT_EQ(d->name, "123451234512345");
}

TEST_F(NewPlayer, ANameMeasuredWiderThanTheFieldTakesNoMoreKeys) {
    NewPlayerDialog* d = Open();
    while (d->nameWidth <= NewPlayerDialog::kMaxNameWidth && d->name.size() < 15) Type({'W'}, true);
    // Wide letters reach the width limit before fifteen characters, which the next check confirms.
    ASSERT_GT(d->nameWidth, NewPlayerDialog::kMaxNameWidth);
    const std::string full = d->name;
    EXPECT_LT(full.size(), 15u);
    // Neither a further wide letter nor a narrow digit is taken once the measured width is over
    // the limit.
    Type({'W', '1'}, true);
    EXPECT_EQ(d->name, full);
    // Backspace still works while the name is too wide.
    Type({Key::Backspace}, true);
    EXPECT_EQ(d->name.size(), full.size() - 1);
}

TEST_F(NewPlayer, KeysBetweenTwoDrawsAreMeasuredAtTheFirstButStillStopAtFifteen) {
    NewPlayerDialog* d = Open();
    Draw();
    for (int i = 0; i < 20; ++i) Type({'W'});
    EXPECT_EQ(d->name, std::string(15, 'w'));
}

TEST_F(NewPlayer, EscapeClosesOnlyAnEmptyDialogAndOnlyWhenAPlayerExists) {
    struct Case {
        const char* what;
        bool playerExists;
        const char* typed;
        bool closes, shakes;
    };
    const Case cases[] = {
        {"empty, no player yet", false, "", false, true},
        {"a name typed", true, "A", false, false},
        {"empty, players exist", true, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A temporary manager reads the stored players, so "Ann" is made only once across the
        // cases and the count check below stays at 1.
        if (c.playerExists && ProfileManager().PlayerCount() == 0) MakePlayers({"Ann"});
        UseProfiles();
        NewPlayerDialog* d = Open();
        // Only the first character of typed is sent; an empty string sends nothing.
        if (*c.typed) Type({c.typed[0]});
        services.calls.clear();
        Type({Key::Escape});
        // Escape closes only an empty dialog when a player exists; an empty dialog with no player
        // shakes instead, and a typed name does neither.
        EXPECT_EQ(d->outroRunning, c.closes);
        EXPECT_EQ(d->IsShaking(), c.shakes);
        EXPECT_EQ(Cues(), c.closes ? 1 : 0);
        // 120 steps let a started outro finish, so a closed dialog has left the registry.
        app.Steps(120);
        EXPECT_EQ(app.GetDialog(NewPlayerDialog::kDialogId) != nullptr, !c.closes);
        EXPECT_EQ(profiles->PlayerCount(), c.playerExists ? 1 : 0);
        app.dialogRegistry.DeleteAll();
        app.ProcessSafeDeleteList();
        // services.profiles is cleared before the manager is freed so it never points at a deleted
        // manager; the next case makes a new one.
        services.profiles = nullptr;
        profiles.reset();
    }
}

TEST_F(NewPlayer, TheExactNameOfAPlayerShakesAndWritesNothing) {
    MakePlayers({"Bob"});
    // The stored file's bytes before the attempt, compared afterwards to show the refusal wrote
    // nothing.
    const std::string before = env.dir.Read("users.bin");
    NewPlayerDialog* d = Open();
    // Shift-B then O and B gives exactly "Bob", the existing player's name.
    app.Input([&] { input.KeyDown(Key::Shift).Key('B').KeyUp(Key::Shift); });
    Type({'O', 'B'});
    services.calls.clear();
    Type({Key::Enter});
    EXPECT_TRUE(d->IsShaking());
    EXPECT_FALSE(d->outroRunning);
    EXPECT_EQ(Cues(), 0);
    EXPECT_EQ(env.dir.Read("users.bin"), before);
    // Still shaking: a second refusal does not stack a second shake, and the
    // dialog comes back to its place.
    Type({Key::Enter});
    // After 110 steps the shake has ended and the dialog is back at the position Open gave it.
    app.Steps(110);
    EXPECT_FALSE(d->IsShaking());
    EXPECT_EQ(d->x, 178);
    EXPECT_EQ(d->y, 98);
}

TEST_F(NewPlayer, AnEmptyNameShakes) {
    NewPlayerDialog* d = Open();
    // No key was typed, so the name is empty; Enter shakes without a cue.
    Type({Key::Enter});
    EXPECT_TRUE(d->IsShaking());
    EXPECT_FALSE(d->outroRunning);
    EXPECT_EQ(Cues(), 0);
}

TEST_F(NewPlayer, ANameDifferingInCaseIsANewPlayerWhoBecomesCurrentAndSelected) {
    MakePlayers({"Bob", "Zed"});
    // The manager is made after MakePlayers so it holds "Bob" and "Zed", and before the list so
    // the list shows them.
    UseProfiles();
    auto* list = new ChoosePlayerDialog(services);
    app.Input([&] { OpenDialogWithFocus(services, ChoosePlayerDialog::kDialogId, list); });
    // The player list is passed as owner, which is how the new player ends up selected in it.
    NewPlayerDialog* d = Open(list);
    services.calls.clear();
    // Unshifted keys give "bob", differing from "Bob" only in case, which is accepted as a new
    // third player.
    Type({'B', 'O', 'B', Key::Enter});
    EXPECT_TRUE(d->outroRunning);
    EXPECT_EQ(Cues(), 1);
    EXPECT_EQ(profiles->currentName, "bob");
    EXPECT_EQ(profiles->PlayerCount(), 3);
    EXPECT_EQ(list->SelectedId(), profiles->currentId);
    // Equal names sort by id: the new one comes after "Bob".
    EXPECT_THAT(list->DrawnText(), ElementsAre("bob", "Zed"));
}

TEST_F(NewPlayer, OnceClosingItTakesNoKeysAndMakesNoSecondPlayer) {
    NewPlayerDialog* d = Open();
    Type({'A', Key::Enter});
    ASSERT_TRUE(d->outroRunning);
    app.Input([&] {
        // These calls go straight to the dialog, past the scripted input, and are all ignored
        // while it is closing.
        d->KeyDown('B');
        d->KeyDown(Key::Enter);
        d->ButtonDepress(NewPlayerDialog::kOkId);
    });
    EXPECT_EQ(d->name, "a");
    EXPECT_EQ(profiles->PlayerCount(), 1);
    EXPECT_EQ(Cues(), 1);
}

// ZEST_NEW_PLAYER_PNG=file.png writes the frame to look at.
TEST_F(NewPlayer, ATypedNameWithItsCursorDrawsThePinnedFrame) {
    NewPlayerDialog* d = Open();
    app.Input([&] { input.KeyDown(Key::Shift).Key('A').KeyUp(Key::Shift); });
    Type({'B', '3', Key::Minus, 'Q'}, true);
    ASSERT_EQ(d->name, "Ab3-q");
    // FrameCrc checksums the drawn frame; any change to the dialog's drawing changes the pinned
    // value.
    EXPECT_EQ(FrameCrc(app, "ZEST_NEW_PLAYER_PNG"), 0x7753A075u);
}

}  // namespace
}  // namespace Zest::test
