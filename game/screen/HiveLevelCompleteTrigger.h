#pragma once
#include "framework/widgets/Trigger.h"
#include "framework/widgets/TriggerManager.h"
#include "game/screen/HiveTriggerHost.h"

namespace Zest {

// Waits until every score count-up has finished, then opens the level
// summary. Cancelled (id 21) when a level starts or restarts.
class HiveLevelCompleteTrigger : public Trigger {
public:
    static constexpr int Id = 21;
    explicit HiveLevelCompleteTrigger(HiveTriggerHost* host) : Trigger(0, -1, Id), host(host) {}
    void Tick() override {
        TriggerManager* game = host->GetGameTriggers();
        if (!game || !game->HasSecondary()) duration = 0;
    }
    void End() override { host->ShowLevelSummary(); }
    int TypeId() const override { return 1; }
    HiveTriggerHost* host;
};

}  // namespace Zest
