#pragma once
#include <cstdint>

namespace Zest {

// What the window system hands to the application: one record per event,
// queued and processed by the loop. Kinds are our own; the parameters follow
// the kind (see the comments).
enum MessageKind : uint32_t {
    MSG_NONE = 0,
    MSG_MOUSEMOVE,   // pt = position
    MSG_BUTTONDOWN,  // wParam = click code (1, 2, -1, -2, 3), pt = position
    MSG_BUTTONUP,    // wParam = click code, pt = position
    MSG_MOUSEWHEEL,  // wParam = notches (signed, up positive)
    MSG_MOUSELEAVE,
    MSG_KEYDOWN,   // wParam = virtual-key code, lParam = 1 when a repeat
    MSG_KEYUP,     // wParam = virtual-key code
    MSG_CHAR,      // wParam = character (code unit of the game's text encoding)
    MSG_ACTIVATE,  // wParam = 1 active, 0 inactive
    MSG_MINIMIZE,
    MSG_RESTORE,
    MSG_MOVE,  // pt = new top-left of the client area
    MSG_CLOSE,
    MSG_EXPOSE,
    MSG_TIMER,  // wParam = timer id
    MSG_QUIT,
    MSG_ACTIVATE_APP,  // a second instance asked this one to come forward
};

// Virtual-key codes of game-controller buttons (the desktop's own gamepad
// codes). The platform sends them as MSG_KEYDOWN/MSG_KEYUP like any key; the
// application decides what each means where it is.
enum PadKey : uint32_t {
    VK_PAD_A = 0xC3,
    VK_PAD_B = 0xC4,
    VK_PAD_X = 0xC5,
    VK_PAD_Y = 0xC6,
    VK_PAD_UP = 0xCB,
    VK_PAD_DOWN = 0xCC,
    VK_PAD_LEFT = 0xCD,
    VK_PAD_RIGHT = 0xCE,
    VK_PAD_START = 0xCF,
    VK_PAD_BACK = 0xD0,
};

inline bool IsPadKey(uint32_t code) {
    return (code >= VK_PAD_A && code <= VK_PAD_Y) || (code >= VK_PAD_UP && code <= VK_PAD_BACK);
}

struct MessageRecord {
    uint32_t window = 0;
    uint32_t message = MSG_NONE;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    uint32_t time = 0;
    int32_t ptX = 0;
    int32_t ptY = 0;
    // Made by the program for itself (a demo's built-in player), not by the
    // player: the application does not treat it as the player's input.
    bool own = false;
};

}  // namespace Zest
