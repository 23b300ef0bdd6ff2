/*
 * Translates SDL2 events into the program's message records. Keys become its virtual key codes,
 * mouse buttons become signed click codes, typed UTF-8 text becomes one character message per code
 * point, and window, quit and controller events map to their own messages. TranslateSdlEvent fills
 * one record with the main window id and the event time, then pushes zero or more copies of it.
 * Controller events need a PadState: its devices open and close pads by instance id, and its
 * sticks hold each pad's stick state.
 */
#include "framework/platform/sdl/SdlEvents.h"
#include "framework/platform/Keys.h"

namespace Zest {

// Letters come from the key symbol first, so they follow the keyboard layout, and fall back to the
// scancode when the symbol is not a letter. Other keys use the physical scancode, and 0 means no
// key, so the caller drops the event.
int VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode sc) {
    if (sym >= SDLK_a && sym <= SDLK_z) return Key::A + int(sym - SDLK_a);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Key::A + int(sc - SDL_SCANCODE_A);
    // SDL orders the scancodes 1 to 9 and then 0, so 0 is handled on its own.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Key::Digit1 + int(sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return Key::Digit0;
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return Key::Numpad1 + int(sc - SDL_SCANCODE_KP_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Key::F1 + int(sc - SDL_SCANCODE_F1);
    switch (sc) {
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        // Both Enter keys share one code, as do the left and right modifiers.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return Key::Alt;
        case SDL_SCANCODE_PAUSE: return Key::Pause;
        case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_KP_0: return Key::Numpad0;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::NumpadMultiply;
        case SDL_SCANCODE_KP_PLUS: return Key::NumpadAdd;
        case SDL_SCANCODE_KP_MINUS: return Key::NumpadSubtract;
        case SDL_SCANCODE_KP_PERIOD: return Key::NumpadDecimal;
        case SDL_SCANCODE_KP_DIVIDE: return Key::NumpadDivide;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_GRAVE: return Key::Grave;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_APOSTROPHE: return Key::Apostrophe;
        default: return 0;
    }
}

// Left gives 1 or 2, right -1 or -2, middle 3, any other button 0, which the caller ignores. Only
// a press with an even click count is a double: a second quick click gives 2, a third gives 1
// again, a fourth 2. Releases are never doubles.
int ClickCode(uint8_t button, uint8_t clicks, bool down) {
    bool dbl = down && clicks >= 2 && clicks % 2 == 0;
    switch (button) {
        case SDL_BUTTON_LEFT: return dbl ? 2 : 1;
        case SDL_BUTTON_RIGHT: return dbl ? -2 : -1;
        case SDL_BUTTON_MIDDLE: return 3;
        default: return 0;
    }
}

// Only the face buttons, Back, Start and the d-pad map; any other button returns 0 and is skipped.
uint32_t PadKeyFromSdl(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return VK_PAD_A;
        case SDL_CONTROLLER_BUTTON_B: return VK_PAD_B;
        case SDL_CONTROLLER_BUTTON_X: return VK_PAD_X;
        case SDL_CONTROLLER_BUTTON_Y: return VK_PAD_Y;
        case SDL_CONTROLLER_BUTTON_BACK: return VK_PAD_BACK;
        case SDL_CONTROLLER_BUTTON_START: return VK_PAD_START;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_PAD_RIGHT;
        default: return 0;
    }
}

SdlPadDevices::~SdlPadDevices() {
    for (auto& [id, controller] : open) SDL_GameControllerClose(controller);
}

void SdlPadDevices::Open(int deviceIndex) {
    // Devices that SDL does not recognise as game controllers are skipped.
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL also reports the pads present at start as added: open each once.
    if (open.count(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // Keyed by instance id, the id that removal events carry, rather than by device index.
    open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
}

void SdlPadDevices::Close(SDL_JoystickID instance) {
    auto it = open.find(instance);
    if (it == open.end()) return;
    SDL_GameControllerClose(it->second);
    open.erase(it);
}

void SdlPadDevices::OpenPresent() {
    // Any pad opened here and reported again by an added event is skipped by Open.
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) Open(i);
}

// Decodes one UTF-8 code point; returns the number of bytes used (0 at the end).
static int DecodeUtf8(const unsigned char* s, uint32_t& cp) {
    // A zero byte ends the string, and returning 0 stops the caller's loop.
    if (!s[0]) return 0;
    if (s[0] < 0x80) return cp = s[0], 1;
    // The lead byte sets the length: 110xxxxx means two bytes, 1110xxxx three, 11110xxx four, and
    // any other lead byte one. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    int n = (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 1;
    cp = n == 2 ? s[0] & 0x1Fu : n == 3 ? s[0] & 0x0Fu : s[0] & 0x07u;
    for (int i = 1; i < n; ++i) {
        // A byte that is not a continuation, including the terminating zero, cuts the sequence
        // short: U+FFFD stands for the bytes before it, and decoding resumes at that byte.
        if ((s[i] & 0xC0) != 0x80) return cp = 0xFFFD, i;
        cp = cp << 6 | (s[i] & 0x3Fu);
    }
    // A one-byte result here means an invalid lead byte, which becomes U+FFFD.
    return n == 1 ? (cp = 0xFFFD, 1) : n;
}

void TranslateSdlEvent(const SDL_Event& e, uint32_t mainWindowId, std::vector<MessageRecord>& out, PadState* pad) {
    MessageRecord m;
    m.window = mainWindowId;
    m.time = e.common.timestamp;
    // Each push copies the shared record, so a position set before one push also appears in later
    // pushes for the same event.
    auto push = [&](uint32_t kind, uint32_t w = 0, uint32_t l = 0) {
        m.message = kind;
        m.wParam = w;
        m.lParam = l;
        out.push_back(m);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            m.ptX = e.motion.x;
            m.ptY = e.motion.y;
            push(MSG_MOUSEMOVE);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            int code = ClickCode(e.button.button, e.button.clicks, down);
            if (!code) break;
            m.ptX = e.button.x;
            m.ptY = e.button.y;
            // A right-button code passes through wParam as its unsigned two's-complement value.
            push(down ? MSG_BUTTONDOWN : MSG_BUTTONUP, uint32_t(code));
            break;
        }
        case SDL_MOUSEWHEEL: {
            int y = e.wheel.y;
            // Flipped wheels report inverted values, so negating them gives one direction for both
            // kinds. A scroll with no vertical step posts nothing.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y) push(MSG_MOUSEWHEEL, uint32_t(y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            if (!vk) break;
            bool down = e.type == SDL_KEYDOWN;
            push(down ? MSG_KEYDOWN : MSG_KEYUP, uint32_t(vk), e.key.repeat ? 1u : 0u);
            // Text input carries no control characters; the game's text
            // fields expect them as characters too (each key's code is its
            // control character).
            if (down && (vk == Key::Backspace || vk == Key::Tab || vk == Key::Enter || vk == Key::Escape))
                push(MSG_CHAR, uint32_t(vk));
            break;
        }
        case SDL_TEXTINPUT: {
            const unsigned char* s = reinterpret_cast<const unsigned char*>(e.text.text);
            uint32_t cp = 0;
            for (int n; (n = DecodeUtf8(s, cp)) > 0; s += n)
                if (cp >= 32 && cp <= 255 && cp != 127) push(MSG_CHAR, cp);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: push(MSG_ACTIVATE, 1); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: push(MSG_ACTIVATE, 0); break;
                case SDL_WINDOWEVENT_MINIMIZED: push(MSG_MINIMIZE); break;
                case SDL_WINDOWEVENT_RESTORED: push(MSG_RESTORE); break;
                case SDL_WINDOWEVENT_MOVED:
                    m.ptX = e.window.data1;
                    m.ptY = e.window.data2;
                    push(MSG_MOVE);
                    break;
                case SDL_WINDOWEVENT_CLOSE: push(MSG_CLOSE); break;
                case SDL_WINDOWEVENT_EXPOSED: push(MSG_EXPOSE); break;
                case SDL_WINDOWEVENT_LEAVE: push(MSG_MOUSELEAVE); break;
                default: break;
            }
            break;
        case SDL_QUIT: push(MSG_QUIT); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Without pad state, controller events are ignored.
            if (!pad) break;
            if (uint32_t key = PadKeyFromSdl(e.cbutton.button))
                PadButtonRecords(key, e.type == SDL_CONTROLLERBUTTONDOWN, m, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!pad) break;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad->sticks[e.caxis.which].Move(PadStick::kX, e.caxis.value, m, out);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad->sticks[e.caxis.which].Move(PadStick::kY, e.caxis.value, m, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event which is the device index, not an instance.
            if (pad && pad->devices) pad->devices->Open(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (!pad) break;
            // Here which is the instance id. Any held stick directions are released (their records
            // pushed) before the state is dropped and the pad is closed.
            if (auto it = pad->sticks.find(e.cdevice.which); it != pad->sticks.end()) {
                it->second.ReleaseAll(m, out);
                pad->sticks.erase(it);
            }
            if (pad->devices) pad->devices->Close(e.cdevice.which);
            break;
        default: break;
    }
}

}  // namespace Zest
