/*
 * Passes heap events to listeners whose two masks both meet the event's bits. Removal only marks
 * an entry, and only the outermost Dispatch erases marked entries, so a handler may add, remove or
 * dispatch without breaking the running loop.
 */
#include "game/screen/EventManager.h"

namespace Zest {

void EventManager::AddListener(EventListener* l) {
    if (!l || l->registered) return;
    entries.push_back(Entry{false, l});
    l->registered = true;
}

void EventManager::RemoveListener(EventListener* l) {
    for (Entry& e : entries)
        if (e.listener == l && !e.removed) {
            e.removed = true;
            l->registered = false;
            return;
        }
}

void EventManager::Dispatch(Event* e) {
    ++dispatchDepth;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->removed) {
            if (dispatchDepth == 1) {
                it = entries.erase(it);
                continue;
            }
        } else if ((e->bits1 & it->listener->mask1) != 0 && (e->bits2 & it->listener->mask2) != 0) {
            it->listener->HandleEvent(e);
        }
        ++it;
    }
    --dispatchDepth;
    // Each Dispatch deletes its own event, nested ones included.
    delete e;
}

}  // namespace Zest
