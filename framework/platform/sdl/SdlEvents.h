#pragma once
#include <SDL.h>
#include <map>
#include <vector>
#include "framework/platform/Messages.h"
#include "framework/platform/PadInput.h"

namespace Zest {

// The game's virtual-key code for an SDL key, or 0 when the key has none.
// Letters are 65-90 whatever the layout or Shift; the digit row goes by
// position, so its codes do not depend on the layout either.
int VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode);

// Click code of a button press: 1 left, 2 left double, -1 right, -2 right
// double, 3 middle; 0 for buttons the game does not use.
int ClickCode(uint8_t button, uint8_t clicks, bool down);

// The pad key of a game-controller button, or 0 for buttons the game does
// not use.
uint32_t PadKeyFromSdl(uint8_t button);

// Opens and closes game controllers as they come and go. An interface, so
// the translation can be tested without a device.
class PadDevices {
public:
    virtual ~PadDevices() = default;
    virtual void Open(int deviceIndex) = 0;
    virtual void Close(SDL_JoystickID instance) = 0;
};

// SDL's controllers, each open once; all are closed when this goes.
class SdlPadDevices final : public PadDevices {
public:
    ~SdlPadDevices() override;
    void Open(int deviceIndex) override;
    void Close(SDL_JoystickID instance) override;
    // Opens the controllers already plugged in.
    void OpenPresent();
    size_t OpenCount() const { return open.size(); }

private:
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

// What controller events need besides the event: the devices, and each
// pad's stick (one per pad, so two pads do not fight over a direction).
struct PadState {
    PadDevices* devices = nullptr;
    std::map<SDL_JoystickID, PadStick> sticks;
};

// Turns one SDL event into the records the application queues (none, one or
// several). Everything it needs is in the event and the arguments; without a
// pad state, controller events give nothing.
void TranslateSdlEvent(const SDL_Event& e, uint32_t mainWindowId, std::vector<MessageRecord>& out,
                       PadState* pad = nullptr);

}  // namespace Zest
