#pragma once
#include <list>
#include <memory>
#include "framework/widgets/Trigger.h"

namespace Zest {

// Runs two lists of owned triggers once per update: the primary list, then
// the secondary one. Hooks may add and cancel triggers while a list is being
// walked: additions are appended (and run in the same walk), cancellations
// only mark, and only the walk itself unlinks and deletes.
class TriggerManager {
public:
    // A list, not a vector: a walk holds its place while hooks append.
    using TriggerList = std::list<std::unique_ptr<Trigger>>;

    TriggerManager() = default;
    virtual ~TriggerManager();
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    // A null trigger is ignored.
    virtual void Add(std::unique_ptr<Trigger> trigger, bool secondary = false);
    // Marks every trigger with this id (every trigger for 0) finished;
    // returns how many were marked.
    virtual int Cancel(int id);
    virtual void UpdateList(TriggerList& list);
    virtual void Update();
    virtual void UpdateListF(TriggerList& list, float f);
    virtual void UpdateF(float f);

    int CancelSecondary();
    // Finished triggers count until the next update removes them.
    bool HasSecondary() const { return !secondary.empty(); }
    int PrimaryCount() const { return int(primary.size()); }
    int SecondaryCount() const { return int(secondary.size()); }

    TriggerList secondary;
    TriggerList primary;

private:
    // Set when the manager is destroyed from inside one of its own hooks.
    bool* destroyedFlag = nullptr;
};

}  // namespace Zest
