/*
 * Tests how SDL events become the program's message records: keys become virtual-key codes, mouse
 * buttons become signed codes by click count, and the wheel, UTF-8 text and window events have
 * their own translations. Controller buttons and the left stick become pad keys only when a
 * PadState is passed. That state keeps each pad's stick by instance id and opens and closes
 * devices through PadDevices, which a fake records in some tests and SdlPadDevices drives with a
 * real virtual SDL controller in another. It also checks mask-cursor bit conversion.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "framework/platform/sdl/SdlEvents.h"
#include "framework/platform/sdl/SdlVideo.h"

using namespace Zest;

namespace {

// Uses window id 7 and passes no pad state, so controller events translated through this helper
// produce nothing.
std::vector<MessageRecord> Translate(const SDL_Event& e) {
    std::vector<MessageRecord> out;
    TranslateSdlEvent(e, 7, out);
    return out;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
}

}  // namespace

// Letters and digits map to their uppercase ASCII codes. The layout's Latin letter wins when there
// is one; otherwise, as with a non-Latin key or a symbol on the digit row, the scancode decides.
// The two Enter keys share 13, and left and right modifiers share one code each.
TEST(SdlEvents, KeysBecomeVirtualKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode sc;
        int vk;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65},
        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_a, SDL_SCANCODE_Q, 65},          // the letter the layout gives
        {0x43A, SDL_SCANCODE_R, 82},           // a non-Latin layout: by position
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},  // digit row by position
        {SDLK_0, SDL_SCANCODE_0, 48},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
        {SDLK_F13, SDL_SCANCODE_F13, 0},  // no code: dropped
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromSdl(c.sym, c.sc), c.vk) << SDL_GetScancodeName(c.sc);

    auto down = Translate(Key(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B, true));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].message, uint32_t(MSG_KEYDOWN));
    EXPECT_EQ(down[0].wParam, 66u);
    // lParam carries the repeat flag set in Key.
    EXPECT_EQ(down[0].lParam, 1u);  // a repeat
    EXPECT_TRUE(Translate(Key(SDL_KEYUP, SDLK_F13, SDL_SCANCODE_F13)).empty());
    // Control characters come as characters too, since text input has none.
    auto ret = Translate(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN));
    ASSERT_EQ(ret.size(), 2u);
    EXPECT_EQ(ret[1].message, uint32_t(MSG_CHAR));
    EXPECT_EQ(ret[1].wParam, 13u);
}

// Left clicks give positive codes and right clicks negative ones: 1 for a single click, 2 for a
// double. A triple click and any button-up fall back to 1. Middle gives 3, and X1 gives nothing.
// Out-of-window coordinates are passed through unchanged.
TEST(SdlEvents, MouseButtonsWheelAndText) {
    struct Case {
        Uint8 button, clicks;
        bool down;
        int code;
    } clicks[] = {
        {SDL_BUTTON_LEFT, 1, true, 1},    {SDL_BUTTON_LEFT, 2, true, 2},   {SDL_BUTTON_LEFT, 3, true, 1},
        {SDL_BUTTON_LEFT, 2, false, 1},   {SDL_BUTTON_RIGHT, 1, true, -1}, {SDL_BUTTON_RIGHT, 2, true, -2},
        {SDL_BUTTON_RIGHT, 2, false, -1}, {SDL_BUTTON_MIDDLE, 2, true, 3}, {SDL_BUTTON_X1, 1, true, 0},
    };
    for (const Case& c : clicks) {
        SDL_Event e{};
        e.type = c.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = c.button;
        e.button.clicks = c.clicks;
        e.button.x = -5;
        e.button.y = 700;
        auto out = Translate(e);
        if (!c.code) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(int32_t(out[0].wParam), c.code) << int(c.button) << "/" << int(c.clicks);
        EXPECT_EQ(out[0].ptX, -5);
        EXPECT_EQ(out[0].ptY, 700);
    }

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -1;
    EXPECT_EQ(int32_t(Translate(w)[0].wParam), -1);
    // A flipped wheel reverses the sign, so the same y = -1 gives +1.
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(int32_t(Translate(w)[0].wParam), 1);

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    strcpy(t.text.text, "a\xC3\xA9\xE2\x82\xAC!");  // a, e-acute, euro sign (dropped), !
    // Only characters that fit in one byte survive, so the euro sign is dropped and e-acute
    // arrives as 0xE9.
    auto chars = Translate(t);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, uint32_t('a'));
    EXPECT_EQ(chars[1].wParam, 0xE9u);
    EXPECT_EQ(chars[2].wParam, uint32_t('!'));
}

TEST(SdlEvents, WindowEvents) {
    struct Case {
        Uint8 event;
        uint32_t kind;
        uint32_t param;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, MSG_ACTIVATE, 1},
        {SDL_WINDOWEVENT_FOCUS_LOST, MSG_ACTIVATE, 0},
        {SDL_WINDOWEVENT_MINIMIZED, MSG_MINIMIZE, 0},
        {SDL_WINDOWEVENT_RESTORED, MSG_RESTORE, 0},
        {SDL_WINDOWEVENT_MOVED, MSG_MOVE, 0},
        {SDL_WINDOWEVENT_CLOSE, MSG_CLOSE, 0},
        {SDL_WINDOWEVENT_EXPOSED, MSG_EXPOSE, 0},
        {SDL_WINDOWEVENT_LEAVE, MSG_MOUSELEAVE, 0},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        // data1 and data2 are set on every event, but only a move copies them into the point.
        e.window.data1 = 120;
        e.window.data2 = 45;
        auto out = Translate(e);
        ASSERT_EQ(out.size(), 1u) << int(c.event);
        EXPECT_EQ(out[0].message, c.kind);
        EXPECT_EQ(out[0].wParam, c.param);
        EXPECT_EQ(out[0].window, 7u);
        if (c.kind == MSG_MOVE) {
            EXPECT_EQ(out[0].ptX, 120);
            EXPECT_EQ(out[0].ptY, 45);
        }
    }
    SDL_Event q{};
    q.type = SDL_QUIT;
    // SDL_QUIT has no window event, yet it still translates to one record.
    EXPECT_EQ(Translate(q)[0].message, uint32_t(MSG_QUIT));
}

namespace {

// Records each Open and Close call instead of touching hardware, so tests can check which device
// indices were opened and which instance ids were closed.
struct FakePadDevices final : PadDevices {
    std::vector<int> opened;
    std::vector<SDL_JoystickID> closed;
    void Open(int deviceIndex) override { opened.push_back(deviceIndex); }
    void Close(SDL_JoystickID instance) override { closed.push_back(instance); }
};

SDL_Event PadButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = 3;
    e.cbutton.button = button;
    return e;
}

// which defaults to 3, the same pad that PadButton uses.
SDL_Event PadAxis(Uint8 axis, Sint16 value, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// "+code" for a key down, "-code" for a key up, in order.
std::string Keys(const std::vector<MessageRecord>& out) {
    std::string s;
    for (const MessageRecord& m : out) {
        if (m.message != MSG_KEYDOWN && m.message != MSG_KEYUP) return "not a key";
        s += (m.message == MSG_KEYDOWN ? "+" : "-") + std::to_string(m.wParam) + " ";
    }
    return s;
}

}  // namespace

// Each mapped button gives one key-down and then one key-up on window 7, all through the same
// PadState. Guide and the shoulder buttons give nothing.
TEST(SdlEvents, ControllerButtonsBecomePadKeys) {
    struct Case {
        Uint8 button;
        uint32_t key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, VK_PAD_A},
        {SDL_CONTROLLER_BUTTON_B, VK_PAD_B},
        {SDL_CONTROLLER_BUTTON_X, VK_PAD_X},
        {SDL_CONTROLLER_BUTTON_Y, VK_PAD_Y},
        {SDL_CONTROLLER_BUTTON_START, VK_PAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, VK_PAD_BACK},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_PAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_PAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_PAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_PAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},  // the system's own: not the game's
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0},
    };
    PadState pad;
    for (const Case& c : cases) {
        for (bool down : {true, false}) {
            std::vector<MessageRecord> out;
            TranslateSdlEvent(PadButton(down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP, c.button), 7, out,
                              &pad);
            if (!c.key) {
                EXPECT_TRUE(out.empty()) << int(c.button);
                continue;
            }
            ASSERT_EQ(out.size(), 1u) << int(c.button);
            EXPECT_EQ(out[0].message, uint32_t(down ? MSG_KEYDOWN : MSG_KEYUP));
            EXPECT_EQ(out[0].wParam, c.key);
            EXPECT_EQ(out[0].window, 7u);
            EXPECT_TRUE(IsPadKey(out[0].wParam));
        }
    }
    // No character comes with a pad key, and without a pad state nothing at all.
    EXPECT_TRUE(Translate(PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)).empty());
    EXPECT_FALSE(IsPadKey(13));
    EXPECT_FALSE(IsPadKey(0xC7));  // shoulder codes lie between the buttons and the d-pad
}

// A stick direction presses at 16384 (half of 32768) or beyond, and is only released below 8192,
// so 9000 keeps it held. A flick across releases the old direction before pressing the new one.
// The X and Y axes are tracked separately: Down is pressed while Right is still held. In order,
// the codes are 203 Up, 204 Down, 205 Left and 206 Right.
TEST(SdlEvents, LeftStickPressesWithHysteresis) {
    struct Step {
        Uint8 axis;
        Sint16 value;
        const char* keys;
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 16000, ""},            // under half: nothing yet
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, "+206 "},       // half: Right down
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, ""},            // held, no repeat
        {SDL_CONTROLLER_AXIS_LEFTX, 9000, ""},             // between a quarter and half: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 8191, "-206 "},        // under a quarter: released
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, ""},            // back up but under half: nothing
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "+205 "},      // Left
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, "-205 +206 "},  // flicked across: Left up, Right down
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, "+203 "},      // up is negative
        {SDL_CONTROLLER_AXIS_LEFTY, -8000, "-203 "},       // released
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, "+204 "},       // Down, with Right still held
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, ""},           // the right stick is not used
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, ""},
    };
    PadState pad;
    for (const Step& s : steps) {
        std::vector<MessageRecord> out;
        TranslateSdlEvent(PadAxis(s.axis, s.value), 7, out, &pad);
        EXPECT_EQ(Keys(out), s.keys) << int(s.axis) << " " << s.value;
    }
    // A second pad's stick is its own.
    std::vector<MessageRecord> other;
    // Pad 4 at rest emits nothing and leaves pad 3 alone; pad 3's X stays at 1, the Right press
    // still in force.
    TranslateSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0, 4), 7, other, &pad);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(pad.sticks[3].Held(PadStick::kX), 1);
}

TEST(SdlEvents, ControllersComeAndGo) {
    FakePadDevices devices;
    PadState pad{&devices, {}};
    std::vector<MessageRecord> out;
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // An added event carries a device index, which goes to Open as it is, while a removed event
    // carries an instance id.
    added.cdevice.which = 2;  // a device index
    TranslateSdlEvent(added, 7, out, &pad);
    EXPECT_EQ(devices.opened, std::vector<int>{2});
    EXPECT_TRUE(out.empty());

    // Unplugged with the stick held right and down: both are let go.
    TranslateSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 9), 7, out, &pad);
    TranslateSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000, 9), 7, out, &pad);
    out.clear();
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 9;  // an instance id
    TranslateSdlEvent(removed, 7, out, &pad);
    // Removal releases X and then Y, closes the instance, and leaves no stick state.
    EXPECT_EQ(Keys(out), "-206 -204 ");
    EXPECT_EQ(devices.closed, std::vector<SDL_JoystickID>{9});
    EXPECT_TRUE(pad.sticks.empty());

    // A pad never seen, and no devices at all: nothing happens, nothing breaks.
    out.clear();
    removed.cdevice.which = 11;
    TranslateSdlEvent(removed, 7, out, &pad);
    PadState bare;
    TranslateSdlEvent(added, 7, out, &bare);
    TranslateSdlEvent(removed, 7, out, &bare);
    EXPECT_TRUE(out.empty());
    // The unknown instance 11 is still passed to Close, making two closes, but no key messages
    // come out. The PadState with no devices emits nothing either way.
    EXPECT_EQ(devices.closed.size(), 2u);
}

// A virtual controller, as SDL offers for testing: opened once though SDL
// reports it as added too, its button and stick arrive as pad keys, and
// unplugging it lets go of the stick and closes it.
TEST(SdlEvents, AVirtualControllerPlaysThroughTheRealDevicePath) {
    // The virtual controller needs SDL's game-controller subsystem; it is shut down only after the
    // inner scope has destroyed the devices.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        SdlPadDevices devices;
        PadState pad{&devices, {}};
        // Drains every queued SDL event through the same PadState and returns the key presses they
        // produced.
        auto pump = [&] {
            std::vector<MessageRecord> out;
            SDL_Event e;
            while (SDL_PollEvent(&e)) TranslateSdlEvent(e, 7, out, &pad);
            return Keys(out);
        };
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        // OpenPresent opens the controller that is already attached; the device-added event that
        // pump then handles must not open it a second time, so the count stays 1.
        devices.OpenPresent();
        EXPECT_EQ(devices.OpenCount(), 1u);
        EXPECT_EQ(pump(), "");
        EXPECT_EQ(devices.OpenCount(), 1u);
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joystick, nullptr);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
        // Button A arrives as 195, the VK_PAD_A code, and the stick pushed fully right arrives as
        // 206.
        EXPECT_EQ(pump(), "+195 ");
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
        EXPECT_EQ(pump(), "-195 ");
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        EXPECT_EQ(pump(), "+206 ");
        SDL_JoystickDetachVirtual(index);
        // Detaching releases the held stick direction and closes the controller, leaving nothing
        // open.
        EXPECT_EQ(pump(), "-206 ");
        EXPECT_EQ(devices.OpenCount(), 0u);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(SdlCursors, MaskCursorsKeepEachPixelsMeaning) {
    // AND/XOR: 0 0 black, 0 1 white, 1 0 clear, 1 1 inverted.
    // SDL data/mask: 1 1 black, 0 1 white, 0 0 clear, 1 0 inverted.
    struct Case {
        uint8_t andBit, xorBit, data, mask;
    } cases[] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 0}, {1, 1, 1, 0}};
    for (const Case& c : cases) {
        // Only the top bit of a single byte is used, so each case checks that bit of data and mask
        // after the conversion.
        uint8_t andMask = c.andBit ? 0x80 : 0, xorMask = c.xorBit ? 0x80 : 0, data = 0, mask = 0;
        Zest::ConvertMaskCursor(&andMask, &xorMask, &data, &mask, 1);
        EXPECT_EQ(data >> 7, c.data) << int(c.andBit) << int(c.xorBit);
        EXPECT_EQ(mask >> 7, c.mask) << int(c.andBit) << int(c.xorBit);
    }
}
