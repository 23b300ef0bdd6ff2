#pragma once
#include "game/screen/HiveEndDialog.h"

namespace Zest {

// The game is over (the last level done, or no lives left): the end song,
// any high-score place, and a new game or the menu. It says "You won!"
// whatever ended the game.
class HiveGameOverDialog : public HiveEndDialog {
public:
    HiveGameOverDialog(HiveGame& game, int id);
    ~HiveGameOverDialog() override;
    void Draw(Graphics& g) override;
    void OnButton(int id) override;
    std::vector<std::string> DrawnText() const override;
    std::vector<std::string> Lines() const;
};

}  // namespace Zest
