#include "game/screen/HiveGameOverDialog.h"
#include <cstdio>
#include "framework/audio/MusicInterface.h"
#include "framework/graphics/Graphics.h"
#include "game/screen/DialogInk.h"
#include "game/screen/GameServices.h"
#include "game/screen/HiveGame.h"
#include "game/screen/StringsTable.h"

namespace Zest {

namespace {
// Runs before the dialog loads anything: every song out, the end song in.
HiveGame& StartEndSong(HiveGame& game) {
    if (MusicInterface* music = game.services.GetMusic()) {
        music->FadeOutAll(true, 0.004);
        music->UnloadMusic(2);
        music->LoadMusic(2, "music/StoryModeEndMusic.ogg");
        music->FadeIn(2, 0, 0.004, false);
    }
    return game;
}
}  // namespace

HiveGameOverDialog::HiveGameOverDialog(HiveGame& g, int id)
    : HiveEndDialog(StartEndSong(g), id, false,
                    Look{"images/mdw/MDW_pop-up_title_Game-Over",
                         58,
                         115,
                         "Game Over!",
                         "images/mdw/MDW_button_Play-Again_anim",
                         {13, 65, 89},
                         {27, 77}}) {
    Finish();
    EnterHighScore();
}

HiveGameOverDialog::~HiveGameOverDialog() {
    if (MusicInterface* music = services.GetMusic()) music->FadeOut(2, true, 0.004);
}

std::vector<std::string> HiveGameOverDialog::Lines() const {
    std::vector<std::string> lines{GetString(33)};
    if (game.scoreKeeper.highScoreRank >= 0) {
        char place[96];
        std::snprintf(place, sizeof place, "You made #%d in the high score list!", game.scoreKeeper.highScoreRank + 1);
        lines.push_back(place);
    }
    lines.push_back("You won!");
    return lines;
}

void HiveGameOverDialog::Draw(Graphics& g) {
    if (!HasGameScreen()) return;
    DrawFrame(g);
    g.SetColor(DialogInk(alpha));
    int y = 250;
    for (const std::string& line : Lines()) {
        g.DrawTextRun(line, 150, y, 0, -1);
        y += 30;
    }
    g.SetTintImages(false);
}

void HiveGameOverDialog::OnButton(int id) {
    if (id == kButtonNext) {
        // Gone at once, without the fade-out that would give the pause back.
        HiveGame& screen = game;
        GameServices& s = services;
        ReleasePause();
        s.KillDialog(this->id);
        screen.NewGame(true);
        return;
    }
    if (MusicInterface* music = services.GetMusic()) music->FadeIn(0, 0, 0.004, false);
    game.level = 0;
    StartOutro(0);
    services.RequestMainMenu();
}

std::vector<std::string> HiveGameOverDialog::DrawnText() const {
    // The game screen may be gone while the dialog fades out (Main Menu):
    // nothing is drawn then, and Lines() would read the game.
    if (!HasGameScreen()) return {};
    std::vector<std::string> out{look.titleText};
    for (const std::string& l : Lines()) out.push_back(l);
    return out;
}

}  // namespace Zest
