/*
 * Turns controller input into the same key-down and key-up records that keyboard keys produce.
 * Buttons map directly; each stick axis goes through a held direction with hysteresis. Move emits
 * records only when the held direction changes, and it sends the release of the old direction
 * before the press of the new one.
 */
#include "framework/platform/PadInput.h"

namespace Zest {

void PadButtonRecords(uint32_t padKey, bool down, const MessageRecord& base, std::vector<MessageRecord>& out) {
    MessageRecord m = base;
    m.message = down ? MSG_KEYDOWN : MSG_KEYUP;
    m.wParam = padKey;
    m.lParam = 0;
    out.push_back(m);
}

namespace {

uint32_t DirectionKey(PadStick::Axis axis, int dir) {
    if (axis == PadStick::kX) return dir < 0 ? VK_PAD_LEFT : VK_PAD_RIGHT;
    return dir < 0 ? VK_PAD_UP : VK_PAD_DOWN;
}

}  // namespace

void PadStick::Move(Axis axis, int value, const MessageRecord& base, std::vector<MessageRecord>& out) {
    int& h = held[axis];
    // Example: while right (1) is held, a value of 10000 keeps it held because it is not under
    // kRelease (8192); at 8000 it becomes 0 and a VK_PAD_RIGHT key-up is sent.
    int want = h;
    if (value >= kPress)
        want = 1;
    else if (value <= -kPress)
        want = -1;
    else if ((h > 0 && value < kRelease) || (h < 0 && value > -kRelease))
        want = 0;
    if (want == h) return;
    if (h) PadButtonRecords(DirectionKey(axis, h), false, base, out);
    if (want) PadButtonRecords(DirectionKey(axis, want), true, base, out);
    h = want;
}

void PadStick::ReleaseAll(const MessageRecord& base, std::vector<MessageRecord>& out) {
    Move(kX, 0, base, out);
    Move(kY, 0, base, out);
}

}  // namespace Zest
