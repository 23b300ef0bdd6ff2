#include "game/screen/HiveLevelSummaryDialog.h"
#include <cstdio>
#include "framework/graphics/Graphics.h"
#include "game/screen/DialogInk.h"
#include "game/screen/GameServices.h"
#include "game/screen/HiveGame.h"
#include "game/screen/Meter.h"
#include "game/screen/StringsTable.h"

namespace Zest {

HiveLevelSummaryDialog::Band HiveLevelSummaryDialog::ScoreBand(int score) {
    if (score < 100000) return {25, 100000};
    if (score < 200000) return {26, 200000};
    if (score < 300000) return {27, 300000};
    if (score < 400000) return {28, 400000};
    return {29, 0};
}

HiveLevelSummaryDialog::HiveLevelSummaryDialog(HiveGame& g, int id)
    : HiveEndDialog(g, id, true,
                    Look{"images/mdw/MDW_pop-up_title_Level-Complete",
                         46,
                         107,
                         "Level Complete!",
                         "images/mdw/MDW_button_next-level_anim",
                         {13, 78, 89},
                         {27, 77}}) {
    HiveGame::LevelResult& result = game.levelResult;
    result.secondsLeft = game.levelTimer.secondsLeft;
    result.secondsTaken = game.levelDef.time - result.secondsLeft;
    Finish();
    EnterHighScore();
}

std::vector<std::string> HiveLevelSummaryDialog::Lines() const {
    char line1[128];
    std::snprintf(line1, sizeof line1, "Level #%d completed in %d seconds!", game.level, game.levelResult.secondsTaken);
    const Band band = ScoreBand(game.scoreKeeper.score);
    std::vector<std::string> lines{line1, GetString(30) + GetString(band.string),
                                   band.next ? GetString(31) + ThousandsText(band.next) + " " + GetString(32) : ""};
    if (game.scoreKeeper.highScoreRank >= 0) {
        char place[96];
        std::snprintf(place, sizeof place, "You made #%d in the high score list!", game.scoreKeeper.highScoreRank + 1);
        lines.push_back(GetString(33));
        lines.push_back(place);
    }
    return lines;
}

void HiveLevelSummaryDialog::Draw(Graphics& g) {
    if (!HasGameScreen()) return;
    DrawFrame(g);
    g.SetFont(services.GetFont(4));
    const std::vector<std::string> lines = Lines();
    // The result lines stay solid while the dialog fades.
    g.SetColor(DialogInk(255));
    g.DrawTextRun(lines[0], 150, 197, 0, -1);
    g.DrawTextRun(lines[1], 150, 227, 0, -1);
    if (!lines[2].empty()) g.DrawTextRun(lines[2], 150, 252, 0, -1);
    if (lines.size() > 3) {
        g.SetColor(DialogInk(alpha));
        g.DrawTextRun(lines[3], 150, 280, 0, -1);
        g.DrawTextRun(lines[4], 150, 305, 0, -1);
    }
    g.SetTintImages(false);
}

void HiveLevelSummaryDialog::OnButton(int id) {
    StartOutro(0);
    if (id == kButtonNext) {
        game.FadeToGameMusic();
        game.AdvanceAfterLevel();
    } else {
        services.RequestMainMenu();
    }
}

std::vector<std::string> HiveLevelSummaryDialog::DrawnText() const {
    // The game screen may be gone while the dialog fades out (Main Menu):
    // nothing is drawn then, and Lines() would read the game.
    if (!HasGameScreen()) return {};
    std::vector<std::string> out{look.titleText};
    for (const std::string& l : Lines())
        if (!l.empty()) out.push_back(l);
    return out;
}

}  // namespace Zest
