#include "framework/platform/sdl/SdlVideo.h"
#include <cstdlib>
#include <cstring>
#include "framework/platform/sdl/SdlEvents.h"

namespace Zest {

SdlWindowSystem::~SdlWindowSystem() {
    DestroyMainWindow();
    if (videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSystem::InitVideo() {
    if (videoReady) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        lastError = SDL_GetError();
        return false;
    }
    // Without a display SDL quietly picks an off-screen driver; a game no one
    // can see is a failure unless that driver was asked for (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = getenv("SDL_VIDEODRIVER");
    if (driver && (!strcmp(driver, "offscreen") || !strcmp(driver, "dummy")) && !(asked && *asked)) {
        lastError = std::string("no display (SDL chose the ") + driver + " driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoReady = true;
    return true;
}

bool SdlWindowSystem::CreateMainWindow(const WindowDesc& desc) {
    if (!InitVideo()) return false;
    if (!window) {
        window = SDL_CreateWindow(desc.title.c_str(), desc.windowed ? desc.x : SDL_WINDOWPOS_CENTERED,
                                  desc.windowed ? desc.y : SDL_WINDOWPOS_CENTERED, desc.width, desc.height,
                                  SDL_WINDOW_HIDDEN);
        if (!window) {
            lastError = SDL_GetError();
            return false;
        }
    } else {
        SDL_SetWindowTitle(window, desc.title.c_str());
    }
    if (desc.windowed) {
        if (fullscreen) SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, desc.width, desc.height);
        SDL_SetWindowPosition(window, desc.x, desc.y);
    } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        lastError = SDL_GetError();
        return false;
    }
    fullscreen = !desc.windowed;
    return true;
}

void SdlWindowSystem::DestroyMainWindow() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

void SdlWindowSystem::Show(bool activate) {
    if (!window) return;
    SDL_ShowWindow(window);
    if (activate) SDL_RaiseWindow(window);
}

void SdlWindowSystem::Hide() {
    if (window) SDL_HideWindow(window);
}

void SdlWindowSystem::RaiseAndRestore() {
    if (!window) return;
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
}

void SdlWindowSystem::Pump(std::vector<MessageRecord>& out) {
    uint32_t id = window ? SDL_GetWindowID(window) : 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Moves while minimised or hidden are not the window's normal place.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED && window &&
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP)))
            continue;
        TranslateSdlEvent(e, id, out);
    }
}

WindowRect SdlWindowSystem::WorkArea() {
    SDL_Rect r{0, 0, 800, 600};
    if (InitVideo()) SDL_GetDisplayUsableBounds(0, &r);
    return {r.x, r.y, r.w, r.h};
}

WindowRect SdlWindowSystem::DesktopSize() {
    SDL_DisplayMode mode{};
    if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {0, 0, 800, 600};
    return {0, 0, mode.w, mode.h};
}

WindowRect SdlWindowSystem::FrameSize(int w, int h) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    return {0, 0, w + left + right, h + top + bottom};
}

void SdlWindowSystem::SetCapture(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void SdlWindowSystem::AllowScreenSaver(bool allow) {
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

SdlDisplay::~SdlDisplay() { Release(); }

void SdlDisplay::Release() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
}

int SdlDisplay::Init(bool, int width, int height) {
    SDL_Window* w = windows.Window();
    if (!w) {
        error = windows.lastError.empty() ? "no window" : windows.lastError;
        return RESULT_DD_CREATE_FAIL;
    }
    if (renderer && SDL_GetRenderer(w) != renderer) Release();
    if (!renderer) {
        // Software rendering gives the same pixels everywhere; all drawing is
        // ours anyway, the renderer only scales the finished frame.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        renderer = SDL_CreateRenderer(w, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (!renderer) {
            error = SDL_GetError();
            return RESULT_SURFACE_FAIL;
        }
    }
    if (!texture || texWidth != width || texHeight != height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture) {
            error = SDL_GetError();
            return RESULT_SURFACE_FAIL;
        }
        texWidth = width;
        texHeight = height;
    }
    SDL_RenderSetLogicalSize(renderer, width, height);
    return RESULT_OK;
}

bool SdlDisplay::Present(const uint32_t* pixels, int width, int height, int pitchPixels) {
    if (!renderer || !texture) return false;
    if (pixels && width == texWidth && height == texHeight &&
        SDL_UpdateTexture(texture, nullptr, pixels, pitchPixels * 4) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_RenderPresent(renderer);
    return true;
}

int SdlDisplay::RefreshRate() {
    SDL_DisplayMode mode{};
    SDL_Window* w = windows.Window();
    int index = w ? SDL_GetWindowDisplayIndex(w) : 0;
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlDisplay::SetVSync(bool on) {
    vsync = on;
    if (renderer) SDL_RenderSetVSync(renderer, on ? 1 : 0);
}

void SdlDisplay::RestoreMode() {
    if (SDL_Window* w = windows.Window()) SDL_SetWindowFullscreen(w, 0);
}

}  // namespace Zest
