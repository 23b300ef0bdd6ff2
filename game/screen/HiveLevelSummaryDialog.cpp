/*
 * Builds the level-complete dialog. The base end dialog gets its title, button and keys; the
 * constructor then fills the text lines from the end facts, and OnButton turns a press into the
 * player's answer.
 */
#include "game/screen/HiveLevelSummaryDialog.h"
#include <cstdio>
#include "framework/platform/Keys.h"
#include "game/screen/Meter.h"
#include "game/screen/StringsTable.h"

namespace Zest {

// Picks the band by the first threshold the score is below. 150000 gives string 26 with 200000
// next, and 400000 or more gives 29 with no next.
HiveLevelSummaryDialog::Band HiveLevelSummaryDialog::ScoreBand(int score) {
    if (score < 100000) return {25, 100000};
    if (score < 200000) return {26, 200000};
    if (score < 300000) return {27, 300000};
    if (score < 400000) return {28, 400000};
    return {29, 0};
}

std::string HiveLevelSummaryDialog::CompletedLine(int level, int seconds) {
    char line[128];
    std::snprintf(line, sizeof line,
                  seconds == 1 ? "Level #%d completed in %d second!" : "Level #%d completed in %d seconds!", level,
                  seconds);
    return line;
}

HiveLevelSummaryDialog::HiveLevelSummaryDialog(GameServices& s, int id, const EndFacts& f)
    : HiveEndDialog(s, id, true,
                    Look{"images/mdw/MDW_pop-up_title_Level-Complete",
                         46,
                         107,
                         "Level Complete!",
                         "images/mdw/MDW_button_next-level_anim",
                         {Key::Enter, Key::N, Key::Y},
                         {Key::Escape, Key::M}},
                    f) {
    if (Font* font = services.GetFont(4)) linesFont = font;
    const Band band = ScoreBand(facts.score);
    // Each line carries its own y position. At the top band the third line is an empty string but
    // still takes its slot.
    lines = {{CompletedLine(facts.level, facts.secondsTaken), 197},
             {GetString(30) + GetString(band.string), 227},
             {band.next ? GetString(31) + ThousandsText(band.next) + " " + GetString(32) : "", 252}};
    // A rank of -1 means no place. Ranks count from 0, so rank 0 is shown as #1.
    if (facts.highScoreRank >= 0) {
        char place[96];
        std::snprintf(place, sizeof place, "You made #%d in the high score list!", facts.highScoreRank + 1);
        lines.push_back({GetString(33), 280});
        lines.push_back({place, 305});
    }
    Finish();
}

void HiveLevelSummaryDialog::OnButton(int id) {
    StartOutro(0);
    // Only the next button goes on to the next level; any other id goes to the main menu.
    Answer(id == kButtonNext ? EndAnswer::NextLevel : EndAnswer::MainMenu);
}

}  // namespace Zest
