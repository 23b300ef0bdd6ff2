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

struct MessageRecord {
    uint32_t window = 0;
    uint32_t message = MSG_NONE;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
    uint32_t time = 0;
    int32_t ptX = 0;
    int32_t ptY = 0;
};

}  // namespace Zest
