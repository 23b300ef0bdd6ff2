#pragma once
#include "framework/widgets/Trigger.h"
#include "game/screen/HiveTriggerHost.h"

namespace Zest {

// Opens the help at the start of a first game, one update after it is queued.
class HiveShowHelpTrigger : public Trigger {
public:
    explicit HiveShowHelpTrigger(HiveTriggerHost* host, int delay = 1) : Trigger(delay, -1, NoId), host(host) {}
    void Begin() override {
        duration = 0;
        host->ShowHelp();
    }
    int TypeId() const override { return 1; }
    HiveTriggerHost* host;
};

}  // namespace Zest
