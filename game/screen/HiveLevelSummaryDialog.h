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

    HiveLevelSummaryDialog(HiveGame& game, int id);
    void Draw(Graphics& g) override;
    void OnButton(int id) override;
    std::vector<std::string> DrawnText() const override;

    // The lines drawn: completion, band, threshold (may be empty), then the
    // two high-score lines when there is a place.
    std::vector<std::string> Lines() const;
};

}  // namespace Zest
