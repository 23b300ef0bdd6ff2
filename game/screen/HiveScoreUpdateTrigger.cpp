/*
 * Steps the shown score toward its target on odd ticks and ends the trigger once it arrives.
 */
#include "game/screen/HiveScoreUpdateTrigger.h"
#include <algorithm>

namespace Zest {

void HiveScoreUpdateTrigger::Tick() {
    if (count % 2 == 0) return;
    if ((delta >= 0 && shown >= target) || (delta < 0 && shown <= target)) {
        duration = 0;
        return;
    }
    // Clamps to the target: shown 100 moving toward 120 lands on 120, not 150.
    shown = delta >= 0 ? std::min(target, shown + StepPoints) : std::max(target, shown - StepPoints);
    host->SetShownScore(shown);
}

}  // namespace Zest
