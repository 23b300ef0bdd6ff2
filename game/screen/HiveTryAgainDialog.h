#pragma once
#include "game/screen/HiveEndDialog.h"

namespace Zest {

// The time ran out and lives remain: retry the level or go to the menu.
class HiveTryAgainDialog : public HiveEndDialog {
public:
    HiveTryAgainDialog(HiveGame& game, int id);
    void Draw(Graphics& g) override;
    void OnButton(int id) override;
    std::vector<std::string> DrawnText() const override;
};

}  // namespace Zest
