#pragma once
#include <list>

namespace Zest {

// An event: two bit sets, matched against a listener's two masks. Made on
// the heap by the sender; the manager deletes it once dispatched.
class Event {
public:
    Event(int bits1 = 0, int bits2 = 0) : bits1(bits1), bits2(bits2) {}
    virtual ~Event() = default;
    int bits1, bits2;
};

class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void HandleEvent(Event* e) = 0;
    int mask1 = 0, mask2 = 0;
    bool registered = false;
};

// Listeners filtered by bit masks; a listener hears an event when both of
// its masks meet the event's bit sets.
class EventManager {
public:
    struct Entry {
        bool removed;
        EventListener* listener;
    };
    virtual ~EventManager() = default;
    virtual void Dispatch(Event* e);
    virtual void AddListener(EventListener* l);
    virtual void RemoveListener(EventListener* l);

    std::list<Entry> entries;

private:
    // Only the outermost dispatch unlinks removed entries.
    int dispatchDepth = 0;
};

}  // namespace Zest
