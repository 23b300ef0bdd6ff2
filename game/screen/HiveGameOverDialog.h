#pragma once
#include "game/screen/HiveEndDialog.h"

namespace Zest {

// The game is over (the last level done, or no lives left): the end song,
// any high-score place, and a new game or the menu. It says "You won!"
// whatever ended the game.
class HiveGameOverDialog : public HiveEndDialog {
public:
    HiveGameOverDialog(GameServices& services, int id, const EndFacts& facts);
    ~HiveGameOverDialog() override;
    void OnButton(int id) override;
};

}  // namespace Zest
