#pragma once
#include <array>
#include <cstdint>
#include "framework/platform/Messages.h"

namespace Zest {

// Where a game controller's input goes: the game screen, the game choice
// or the saved-game question (two answers, one on each side), or any other
// screen or dialog of the front end.
enum class PadTarget { Game, Menu, GameChoice, ResumeChoice };
// The key a pad key stands for there (a d-pad direction is an arrow key, A
// turns or answers, B turns back or goes back, Start pauses or answers), or
// 0 when it means nothing there.
int PadKeyMeaning(uint32_t padKey, PadTarget target);

// Turns pad buttons into the keys they mean where the input goes. A button's
// release goes to the key its press was sent as, even when a dialog opened
// in between.
class PadKeys {
public:
    // The records to handle for a pad key's press or release (none, one, or
    // the key and, for Enter and Escape, its character as from a keyboard);
    // the count is returned.
    int Translate(const MessageRecord& m, PadTarget target, MessageRecord out[2]);

private:
    // The key each held pad button was sent as (0: not held), by its code
    // from VK_PAD_A on.
    std::array<int, VK_PAD_BACK - VK_PAD_A + 1> held{};
};

}  // namespace Zest
