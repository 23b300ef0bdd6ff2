#pragma once
#include "game/screen/HiveEndDialog.h"

namespace Zest {

// The level's goal was reached: the time it took, the score band, any new
// high-score place; on to the next level or to the menu.
class HiveLevelSummaryDialog : public HiveEndDialog {
public:
    // The band of a score: its string number and the next threshold (0 at
    // the top band, which has none).
    struct Band {
        int string;
        int next;
    };
    static Band ScoreBand(int score);
    // "Level #3 completed in 25 seconds!" ("1 second" in the singular).
    static std::string CompletedLine(int level, int seconds);

    HiveLevelSummaryDialog(GameServices& services, int id, const EndFacts& facts);
    void OnButton(int id) override;
};

}  // namespace Zest
