#pragma once
#include "framework/widgets/Trigger.h"
#include "game/screen/HiveTriggerHost.h"

namespace Zest {

// Counts the score meter up (or down) to a new score, 50 points every other
// update; the end always shows the target.
class HiveScoreUpdateTrigger : public Trigger {
public:
    static constexpr int StepPoints = 50;
    HiveScoreUpdateTrigger(HiveTriggerHost* host, int target, int delta)
        : Trigger(0, -1, 20), host(host), target(target), delta(delta) {}
    void Begin() override { shown = target - delta; }
    void Tick() override;
    void End() override { host->SetShownScore(target); }
    int TypeId() const override { return 1; }

    HiveTriggerHost* host;
    int target;
    int delta;
    int shown = 0;
};

}  // namespace Zest
