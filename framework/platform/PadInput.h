#pragma once
#include <cstdint>
#include <vector>
#include "framework/platform/Messages.h"

namespace Zest {

// A pad button as key records: the key down, or the key up. base gives the
// window and the time.
void PadButtonRecords(uint32_t padKey, bool down, const MessageRecord& base, std::vector<MessageRecord>& out);

// The left stick as d-pad presses. Past half deflection a direction is
// pressed; it is released only once the stick is back under a quarter, so a
// stick held near the threshold does not chatter.
class PadStick {
public:
    enum Axis { kX = 0, kY = 1 };
    static constexpr int kPress = 16384, kRelease = 8192;

    // value is SDL's: -32768..32767, right and down positive.
    void Move(Axis axis, int value, const MessageRecord& base, std::vector<MessageRecord>& out);
    // Lets go of whatever is held (the pad was unplugged).
    void ReleaseAll(const MessageRecord& base, std::vector<MessageRecord>& out);
    // -1, 0 or 1: the direction held on an axis.
    int Held(Axis axis) const { return held[axis]; }

private:
    int held[2] = {0, 0};
};

}  // namespace Zest
