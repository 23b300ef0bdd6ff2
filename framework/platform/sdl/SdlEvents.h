#pragma once
#include <SDL.h>
#include <vector>
#include "framework/platform/Messages.h"

namespace Zest {

// The game's virtual-key code for an SDL key, or 0 when the key has none.
// Letters are 65-90 whatever the layout or Shift; the digit row goes by
// position, so its codes do not depend on the layout either.
int VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode);

// Click code of a button press: 1 left, 2 left double, -1 right, -2 right
// double, 3 middle; 0 for buttons the game does not use.
int ClickCode(uint8_t button, uint8_t clicks, bool down);

// Turns one SDL event into the records the application queues (none, one or
// several). Pure: everything it needs is in the event and the arguments.
void TranslateSdlEvent(const SDL_Event& e, uint32_t mainWindowId, std::vector<MessageRecord>& out);

}  // namespace Zest
