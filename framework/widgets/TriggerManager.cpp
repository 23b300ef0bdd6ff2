/*
 * Runs two lists of owned triggers, primary before secondary, moving each from waiting to running
 * to finished. Update advances whole updates (delay, Begin, Tick, count, End), while UpdateF only
 * hands the fraction to running triggers. Every pass points destroyedFlag at a local, so a
 * callback that destroys the manager is noticed and the loop stops before touching freed lists; a
 * nested pass restores the outer flag or sets it.
 */
#include "framework/widgets/TriggerManager.h"
#include <utility>
#include "framework/widgets/Trigger.h"

namespace Zest {

TriggerManager::~TriggerManager() {
    // Tells any pass still on the stack that the manager is gone.
    if (destroyedFlag) *destroyedFlag = true;
    // The lists free their triggers, the primary one first.
}

void TriggerManager::Add(std::unique_ptr<Trigger> trigger, bool toSecondary) {
    if (!trigger) return;
    (toSecondary ? secondary : primary).push_back(std::move(trigger));
}

int TriggerManager::Cancel(int id) {
    int n = 0;
    for (const auto& t : primary) {
        // An id of 0 matches every trigger.
        if (id != 0 && t->id != id) continue;
        t->state = Trigger::Finished;
        // Only primary triggers run End on cancel; secondary ones just finish.
        if (t->endOnCancel) t->End();
        ++n;
    }
    for (const auto& t : secondary) {
        if (id != 0 && t->id != id) continue;
        t->state = Trigger::Finished;
        ++n;
    }
    return n;
}

int TriggerManager::CancelSecondary() {
    int n = 0;
    for (const auto& t : secondary) {
        t->state = Trigger::Finished;
        ++n;
    }
    return n;
}

void TriggerManager::UpdateList(TriggerList& list) {
    bool destroyed = false;
    bool* outerFlag = destroyedFlag;
    destroyedFlag = &destroyed;
    for (auto it = list.begin(); it != list.end();) {
        Trigger* t = it->get();
        // Cancelled or finished triggers are erased here, on the next pass.
        if (t->state == Trigger::Finished) {
            it = list.erase(it);
            continue;
        }
        // With delay 2, the first update lowers it to 1 and waits, and the second reaches 0 and
        // begins; delay 0 begins at once.
        if (t->delay != 0) --t->delay;
        if (t->delay > 0 && t->state != Trigger::Running) {
            ++it;
            continue;
        }
        if (t->state == Trigger::Waiting) {
            t->Begin();
            if (destroyed) break;
            t->state = Trigger::Running;
        }
        t->Tick();
        if (destroyed) break;
        ++t->count;
        // A trigger finished inside its own Tick skips End; a duration of -1 runs until something
        // finishes it.
        if (t->duration != -1 && t->count >= t->duration && t->state != Trigger::Finished) {
            t->End();
            if (destroyed) break;
            it = list.erase(it);
            continue;
        }
        ++it;
    }
    // The manager is gone: return without touching members and pass the news outward.
    if (destroyed) {
        if (outerFlag) *outerFlag = true;
        return;
    }
    destroyedFlag = outerFlag;
}

void TriggerManager::Update() {
    bool destroyed = false;
    bool* outerFlag = destroyedFlag;
    destroyedFlag = &destroyed;
    UpdateList(primary);
    if (!destroyed) UpdateList(secondary);
    if (destroyed) {
        if (outerFlag) *outerFlag = true;
        return;
    }
    destroyedFlag = outerFlag;
}

void TriggerManager::UpdateListF(TriggerList& list, float f) {
    bool destroyed = false;
    bool* outerFlag = destroyedFlag;
    destroyedFlag = &destroyed;
    for (const auto& t : list) {
        if (t->state != Trigger::Running) continue;
        t->TickF(f);
        if (destroyed) break;
    }
    if (destroyed) {
        if (outerFlag) *outerFlag = true;
        return;
    }
    destroyedFlag = outerFlag;
}

void TriggerManager::UpdateF(float f) {
    bool destroyed = false;
    bool* outerFlag = destroyedFlag;
    destroyedFlag = &destroyed;
    UpdateListF(primary, f);
    if (!destroyed) UpdateListF(secondary, f);
    if (destroyed) {
        if (outerFlag) *outerFlag = true;
        return;
    }
    destroyedFlag = outerFlag;
}

}  // namespace Zest
