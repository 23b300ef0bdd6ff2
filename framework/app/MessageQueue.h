#pragma once
#include <cstddef>
#include <vector>
#include "framework/platform/Messages.h"

namespace Zest {

// The records waiting to be handled, oldest first. The loop empties it at
// every message step, and an emptied queue keeps its room, so a running game
// queues and handles its records without allocating.
class MessageQueue {
public:
    using const_iterator = std::vector<MessageRecord>::const_iterator;

    bool empty() const { return head == items.size(); }
    size_t size() const { return items.size() - head; }
    const MessageRecord& front() const { return items[head]; }
    const MessageRecord& back() const { return items.back(); }
    void push_back(const MessageRecord& m) { items.push_back(m); }
    void pop_front() {
        if (++head == items.size()) clear();
    }
    void clear() {
        items.clear();
        head = 0;
    }
    const_iterator begin() const { return items.begin() + std::ptrdiff_t(head); }
    const_iterator end() const { return items.end(); }

private:
    std::vector<MessageRecord> items;
    size_t head = 0;
};

}  // namespace Zest
