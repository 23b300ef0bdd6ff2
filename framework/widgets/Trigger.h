#pragma once
#include <cstdint>

namespace Zest {

class Buffer;

// A timed action: waits `delay` updates, then runs until `duration` updates
// have passed (or forever at -1, until a hook sets it). Owned by a
// TriggerManager once added.
class Trigger {
public:
    enum State { Waiting = 0, Running = 1, Finished = 2 };
    static constexpr int NoId = -9;

    Trigger(int delay = 0, int duration = -1, int id = NoId) : delay(delay), duration(duration), id(id) {}
    virtual ~Trigger() = default;
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    virtual void Begin() {}
    virtual void Tick() {}
    virtual void TickF(float /*f*/) {}
    virtual void End() {}
    virtual void Save(Buffer& buffer) const;
    // The caller has already read the type to choose the class.
    virtual void Load(Buffer& buffer);
    virtual int TypeId() const = 0;

    int delay = 0;
    int count = 0;
    int duration = -1;
    int id = NoId;
    bool endOnCancel = false;
    int state = Waiting;
};

}  // namespace Zest
