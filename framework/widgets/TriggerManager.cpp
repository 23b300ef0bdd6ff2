#include "framework/widgets/TriggerManager.h"
#include "framework/widgets/Trigger.h"

namespace Zest {

TriggerManager::~TriggerManager() {
    if (destroyedFlag) *destroyedFlag = true;
    for (Trigger* t : primary) delete t;
    for (Trigger* t : secondary) delete t;
}

void TriggerManager::Add(Trigger* trigger, bool toSecondary) {
    if (!trigger) return;
    (toSecondary ? secondary : primary).push_back(trigger);
}

int TriggerManager::Cancel(int id) {
    int n = 0;
    for (Trigger* t : primary) {
        if (id != 0 && t->id != id) continue;
        t->state = Trigger::Finished;
        if (t->endOnCancel) t->End();
        ++n;
    }
    for (Trigger* t : secondary) {
        if (id != 0 && t->id != id) continue;
        t->state = Trigger::Finished;
        ++n;
    }
    return n;
}

int TriggerManager::CancelSecondary() {
    int n = 0;
    for (Trigger* t : secondary) {
        t->state = Trigger::Finished;
        ++n;
    }
    return n;
}

void TriggerManager::UpdateList(std::list<Trigger*>& list) {
    bool destroyed = false;
    bool* outerFlag = destroyedFlag;
    destroyedFlag = &destroyed;
    for (auto it = list.begin(); it != list.end();) {
        Trigger* t = *it;
        if (t->state == Trigger::Finished) {
            delete t;
            it = list.erase(it);
            continue;
        }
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
        if (t->duration != -1 && t->count >= t->duration && t->state != Trigger::Finished) {
            t->End();
            if (destroyed) break;
            delete t;
            it = list.erase(it);
            continue;
        }
        ++it;
    }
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

void TriggerManager::UpdateListF(std::list<Trigger*>& list, float f) {
    bool destroyed = false;
    bool* outerFlag = destroyedFlag;
    destroyedFlag = &destroyed;
    for (Trigger* t : list) {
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
