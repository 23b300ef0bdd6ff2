#pragma once
#include <list>

namespace Zest {

class Trigger;

// Runs two lists of owned triggers once per update: the primary list, then
// the secondary one. Hooks may add and cancel triggers while a list is being
// walked: additions are appended (and run in the same walk), cancellations
// only mark, and only the walk itself unlinks and deletes.
class TriggerManager {
public:
    TriggerManager() = default;
    virtual ~TriggerManager();
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    // Takes ownership; a null trigger is ignored.
    virtual void Add(Trigger* trigger, bool secondary = false);
    // Marks every trigger with this id (every trigger for 0) finished;
    // returns how many were marked.
    virtual int Cancel(int id);
    virtual void UpdateList(std::list<Trigger*>& list);
    virtual void Update();
    virtual void UpdateListF(std::list<Trigger*>& list, float f);
    virtual void UpdateF(float f);

    int CancelSecondary();
    // Finished triggers count until the next update removes them.
    bool HasSecondary() const { return !secondary.empty(); }
    int PrimaryCount() const { return int(primary.size()); }
    int SecondaryCount() const { return int(secondary.size()); }

    std::list<Trigger*> secondary;
    std::list<Trigger*> primary;

private:
    // Set when the manager is destroyed from inside one of its own hooks.
    bool* destroyedFlag = nullptr;
};

}  // namespace Zest
