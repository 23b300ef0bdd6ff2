#include "game/app/PadMapping.h"

namespace Zest {

int PadKeyMeaning(uint32_t padKey, PadTarget target) {
    constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    const bool game = target == PadTarget::Game;
    switch (padKey) {
        case VK_PAD_UP: return kUp;
        case VK_PAD_DOWN: return kDown;
        // The two answers of a choice lie left and right: the d-pad picks one.
        case VK_PAD_LEFT:
            return target == PadTarget::GameChoice ? 'C' : target == PadTarget::ResumeChoice ? 'R' : kLeft;
        case VK_PAD_RIGHT:
            return target == PadTarget::GameChoice ? 'R' : target == PadTarget::ResumeChoice ? 'N' : kRight;
        case VK_PAD_A: return game ? 'X' : kEnter;
        case VK_PAD_B: return game ? 'Z' : kEscape;
        case VK_PAD_START: return game ? 'P' : kEnter;
        case VK_PAD_BACK: return kEscape;
        default: return 0;
    }
}

int PadKeys::Translate(const MessageRecord& m, PadTarget target, MessageRecord out[2]) {
    out[0] = m;
    if (!IsPadKey(m.wParam)) return 0;
    int& key = held[m.wParam - VK_PAD_A];
    if (m.message == MSG_KEYDOWN) {
        const int meaning = PadKeyMeaning(m.wParam, target);
        if (!meaning) return 0;
        key = meaning;
        out[0].wParam = uint32_t(meaning);
        // As from the keyboard: text fields take Enter and Escape as characters.
        if (meaning != 13 && meaning != 27) return 1;
        out[1] = out[0];
        out[1].message = MSG_CHAR;
        return 2;
    }
    if (!key) return 0;
    out[0].wParam = uint32_t(key);
    key = 0;
    return 1;
}

}  // namespace Zest
