/*
 * Builds the SDL desktop Platform and the small SDL- and POSIX-backed services it hands out:
 * message boxes, clipboard, and system description lines. CreateSdlPlatform starts SDL's event
 * subsystem, then the game-controller subsystem when that succeeds, creates the window system and
 * the display bound to it, and picks an audio device depending on whether the SDL audio header is
 * present at build time. Message boxes are shown only on the thread that created the platform and
 * only when a display seems to exist; otherwise they print to stderr and return the flags' default
 * result. The platform's destructor tears down audio, display and windows before SDL_Quit.
 */
#include "framework/platform/sdl/SdlPlatform.h"
#include <SDL.h>
#include <sys/utsname.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include "framework/platform/null/NullPlatform.h"
#include "framework/platform/sdl/SdlVideo.h"
#if __has_include("framework/platform/sdl/SdlAudioDevice.h")
#include "framework/platform/sdl/SdlAudioDevice.h"
// Defined only when the audio header exists, so CreateSdlPlatform selects SdlAudioDevice instead
// of NullAudioDevice.
#define ZEST_HAVE_SDL_AUDIO 1
#endif

namespace Zest {

namespace {

// Recorded at static initialisation and again in CreateSdlPlatform; MessageBox compares the
// calling thread with it and sends boxes from any other thread to stderr.
std::thread::id gMainThread = std::this_thread::get_id();

// Boxes go to stderr when asked for (tests, CI) or when no display can show
// them, so a headless run never blocks on a box no one can click.
bool BoxesToStderr() {
    const char* policy = getenv("ZEST_MSGBOX");
    if (policy && strcmp(policy, "stderr") == 0) return true;
    const char* display = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    // A variable counts only when set and non-empty: DISPLAY="" with WAYLAND_DISPLAY unset still
    // sends boxes to stderr.
    return !(display && *display) && !(wayland && *wayland);
}

class SdlDialogs final : public Dialogs {
public:
    int MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override {
        // The answer whenever no button choice is available: stderr output, a failed SDL box, or a
        // negative button id.
        int fallback = DefaultMessageBoxResult(flags);
        if (BoxesToStderr() || std::this_thread::get_id() != gMainThread) {
            fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
            return fallback;
        }
        std::vector<SDL_MessageBoxButtonData> buttons;
        // The low four bits pick the button set; any value other than yes/no or OK/cancel gets one
        // OK button that answers both Return and Escape.
        switch (flags & 0xF) {
            case MB_YESNO:
                buttons = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
                           {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"}};
                break;
            case MB_OKCANCEL:
                buttons = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
                           {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"}};
                break;
            default:
                buttons = {
                    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
        }
        // Bits 0xF0 pick the icon; anything other than error or warning shows as information.
        uint32_t icon = (flags & 0xF0) == MB_ICONERROR     ? SDL_MESSAGEBOX_ERROR
                        : (flags & 0xF0) == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING
                                                           : SDL_MESSAGEBOX_INFORMATION;
        // No parent window and no colour scheme, so SDL uses its defaults; the pointers borrow
        // caption, text and buttons, which outlive the call.
        SDL_MessageBoxData data{icon,           nullptr, caption.c_str(), text.c_str(), int(buttons.size()),
                                buttons.data(), nullptr};
        int pressed = fallback;
        if (SDL_ShowMessageBox(&data, &pressed) != 0) {
            fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
            return fallback;
        }
        // SDL reports the chosen button's id, which is one of the ID values set above; a negative
        // id falls back.
        return pressed < 0 ? fallback : pressed;
    }
};

class SdlClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
    std::string GetText() override {
        // SDL returns a heap copy that must go back through SDL_free; a null result reads as
        // empty.
        char* t = SDL_GetClipboardText();
        std::string s = t ? t : "";
        SDL_free(t);
        return s;
    }
};

class PosixSystemInfo final : public SystemInfo {
public:
    std::string OsLine() override {
        utsname u{};
        // Falls back to "Linux" when uname fails; otherwise sysname, release and machine are
        // joined with spaces.
        if (uname(&u) != 0) return "Linux";
        return std::string(u.sysname) + " " + u.release + " " + u.machine;
    }
    std::string VideoLine() override {
        const char* d = SDL_GetCurrentVideoDriver();
        return std::string("SDL video: ") + (d ? d : "none");
    }
    std::string AudioLine() override {
        const char* d = SDL_GetCurrentAudioDriver();
        return std::string("SDL audio: ") + (d ? d : "none");
    }
};

struct SdlPlatform final : Platform {
    // Display is reset before windows because SdlDisplay holds a reference to the window system;
    // every member is gone before SDL_Quit.
    ~SdlPlatform() override {
        audio.reset();
        display.reset();
        windows.reset();
        SDL_Quit();
    }
};

}  // namespace

std::unique_ptr<Platform> CreateSdlPlatform() {
    // Re-recorded so the thread that builds the platform is the one allowed to show boxes.
    gMainThread = std::this_thread::get_id();
    // Our own handlers turn SIGINT/SIGTERM into an orderly shutdown.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto p = std::make_unique<SdlPlatform>();
    p->name = "sdl";
    // When events cannot start, controllers are never tried and librariesPresent reports the
    // failure.
    p->librariesPresent = SDL_Init(SDL_INIT_EVENTS) == 0;
    p->clock = std::make_unique<SystemClock>();
    p->dialogs = std::make_unique<SdlDialogs>();
    p->debugOut = std::make_unique<StderrDebugOut>();
    p->clipboard = std::make_unique<SdlClipboard>();
    p->shell = std::make_unique<XdgShell>();
    auto windows = std::make_unique<SdlWindowSystem>();
    // Game controllers are a bonus: without them the game plays as before.
    if (p->librariesPresent && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) windows->StartControllers();
    // The display takes a reference to the window system before ownership moves into p; moving the
    // unique_ptr keeps the object at the same address, so the reference stays valid.
    p->display = std::make_unique<SdlDisplay>(*windows);
    p->windows = std::move(windows);
#ifdef ZEST_HAVE_SDL_AUDIO
    p->audio = std::make_unique<SdlAudioDevice>();
#else
    p->audio = std::make_unique<NullAudioDevice>();
#endif
    p->systemInfo = std::make_unique<PosixSystemInfo>();
    return p;
}

}  // namespace Zest
