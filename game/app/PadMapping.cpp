/*
 * Turns game-controller buttons into keyboard keys, chosen by where the input goes. PadKeyMeaning
 * gives a button's key for a target. PadKeys::Translate sends that key on a press and keeps it per
 * button in held; on the release it sends the kept key and clears it.
 */
#include "game/app/PadMapping.h"
#include "framework/platform/Keys.h"

namespace Zest {

int PadKeyMeaning(uint32_t padKey, PadTarget target) {
    const bool game = target == PadTarget::Game;
    switch (padKey) {
        case VK_PAD_UP: return Key::Up;
        case VK_PAD_DOWN: return Key::Down;
        // The two answers of a choice lie left and right: the d-pad picks one.
        case VK_PAD_LEFT:
            return target == PadTarget::GameChoice ? Key::C : target == PadTarget::ResumeChoice ? Key::R : Key::Left;
        case VK_PAD_RIGHT:
            return target == PadTarget::GameChoice ? Key::R : target == PadTarget::ResumeChoice ? Key::N : Key::Right;
        case VK_PAD_A: return game ? Key::X : Key::Enter;
        case VK_PAD_B: return game ? Key::Z : Key::Escape;
        case VK_PAD_START: return game ? Key::P : Key::Enter;
        case VK_PAD_BACK: return Key::Escape;
        default: return 0;
    }
}

int PadKeys::Translate(const MessageRecord& m, PadTarget target, MessageRecord out[2]) {
    out[0] = m;
    if (!IsPadKey(m.wParam)) return 0;
    int& key = held[m.wParam - VK_PAD_A];
    if (m.message == MSG_KEYDOWN) {
        const int meaning = PadKeyMeaning(m.wParam, target);
        // A press that means nothing here is dropped, and its held slot is left as it was.
        if (!meaning) return 0;
        key = meaning;
        out[0].wParam = uint32_t(meaning);
        // As from the keyboard: text fields take Enter and Escape as characters.
        if (meaning != Key::Enter && meaning != Key::Escape) return 1;
        out[1] = out[0];
        out[1].message = MSG_CHAR;
        return 2;
    }
    // Every other message for a pad code counts as a release. A release with no recorded press, or
    // whose press meant nothing, yields no record.
    if (!key) return 0;
    out[0].wParam = uint32_t(key);
    key = 0;
    return 1;
}

}  // namespace Zest
