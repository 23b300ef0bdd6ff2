#pragma once
#include "game/screen/HiveEndDialog.h"

namespace Zest {

// The time ran out and lives remain: retry the level or go to the menu.
class HiveTryAgainDialog : public HiveEndDialog {
public:
    HiveTryAgainDialog(GameServices& services, int id, const EndFacts& facts);
    void OnButton(int id) override;
};

}  // namespace Zest
