/*
 * The game-over dialog swaps the music for the end song before its base is built, lists its text
 * lines (a message, any high-score place and the win line), and answers its game screen. Next
 * restarts play at once; any other button plays the outro and asks for the main menu.
 */
#include "game/screen/HiveGameOverDialog.h"
#include <cstdio>
#include "framework/audio/MusicInterface.h"
#include "framework/platform/Keys.h"
#include "game/screen/StringsTable.h"

namespace Zest {

namespace {
// Runs before the dialog loads anything: every song out, the end song in.
GameServices& StartEndSong(GameServices& services) {
    if (MusicInterface* music = services.GetMusic()) {
        music->FadeOutAll(true, 0.004);
        music->UnloadMusic(kSongEnd);
        music->LoadMusic(kSongEnd, "music/StoryModeEndMusic.ogg");
        music->FadeIn(kSongEnd, 0, 0.004, false);
    }
    return services;
}
}  // namespace

HiveGameOverDialog::HiveGameOverDialog(GameServices& s, int id, const EndFacts& f)
    : HiveEndDialog(StartEndSong(s), id, false,
                    Look{"images/mdw/MDW_pop-up_title_Game-Over",
                         58,
                         115,
                         "Game Over!",
                         "images/mdw/MDW_button_Play-Again_anim",
                         {Key::Enter, Key::A, Key::Y},
                         {Key::Escape, Key::M}},
                    f) {
    // Lines start at y 250 and step down 30 each, so with a rank they sit at 250, 280 and 310.
    int y = 250;
    auto add = [&](const std::string& text) {
        lines.push_back({text, y});
        y += 30;
    };
    add(GetString(33));
    if (facts.highScoreRank >= 0) {
        char place[96];
        // The rank is zero-based, so rank 0 shows "#1".
        std::snprintf(place, sizeof place, "You made #%d in the high score list!", facts.highScoreRank + 1);
        add(place);
    }
    add("You won!");
    Finish();
}

HiveGameOverDialog::~HiveGameOverDialog() {
    if (MusicInterface* music = services.GetMusic()) music->FadeOut(kSongEnd, true, 0.004);
}

void HiveGameOverDialog::OnButton(int id) {
    // The services and facts are copied before KillDialog, so nothing of this dialog is read after
    // it is killed.
    if (id == kButtonNext && services.HasGameScreen(facts.screen)) {
        // Gone at once, without the fade-out that would give the pause back.
        GameServices& s = services;
        const EndFacts f = facts;
        ReleasePause();
        s.KillDialog(this->id);
        s.AnswerGameScreen(f.screen, EndAnswer::PlayAgain);
        return;
    }
    // The menu song fades in only while the game screen still exists.
    if (id == kButtonMenu && services.HasGameScreen(facts.screen)) {
        if (MusicInterface* music = services.GetMusic()) music->FadeIn(kSongMenu, 0, 0.004, false);
    }
    StartOutro(0);
    Answer(EndAnswer::MainMenu);
}

}  // namespace Zest
