#pragma once

namespace Zest {

class TriggerManager;

// What the game's own triggers need from the game screen.
class HiveTriggerHost {
public:
    virtual ~HiveTriggerHost() = default;
    // The game's trigger manager (score count-ups run in its secondary list).
    virtual TriggerManager* GetGameTriggers() = 0;
    // Shows this value on the score meter and refreshes its text.
    virtual void SetShownScore(int value) = 0;
    virtual void ShowLevelSummary() = 0;
    // Opens the help dialog on the topic "HELP".
    virtual void ShowHelp() = 0;
};

}  // namespace Zest
