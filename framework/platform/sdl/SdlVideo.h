#pragma once
#include <SDL.h>
#include <string>
#include "framework/platform/DisplayDevice.h"
#include "framework/platform/WindowSystem.h"

namespace Zest {

// The main window. One SDL window lives for the whole run; mode switches
// toggle desktop full screen on it instead of re-creating it.
class SdlWindowSystem final : public WindowSystem {
public:
    ~SdlWindowSystem() override;
    bool CreateMainWindow(const WindowDesc& desc) override;
    void DestroyMainWindow() override;
    bool HasMainWindow() const override { return window != nullptr; }
    void Show(bool activate) override;
    void Hide() override;
    void RaiseAndRestore() override;
    void Pump(std::vector<MessageRecord>& out) override;
    WindowRect WorkArea() override;
    WindowRect DesktopSize() override;
    WindowRect FrameSize(int clientWidth, int clientHeight) override;
    void SetCapture(bool capture) override;
    void AllowScreenSaver(bool allow) override;
    uint32_t IdleMs() override { return 0; }

    SDL_Window* Window() const { return window; }
    // Why the last CreateMainWindow failed.
    std::string lastError;

private:
    bool InitVideo();
    SDL_Window* window = nullptr;
    bool videoReady = false;
    bool fullscreen = false;
};

// Presents the software-drawn screen image: one streaming texture, scaled to
// the window and letterboxed, so mouse positions stay in game coordinates.
class SdlDisplay final : public DisplayDevice {
public:
    explicit SdlDisplay(SdlWindowSystem& windows) : windows(windows) {}
    ~SdlDisplay() override;
    int Init(bool windowed, int width, int height) override;
    bool Present(const uint32_t* pixels, int width, int height, int pitchPixels) override;
    int RefreshRate() override;
    std::string ErrorText() override { return error; }
    void SetVSync(bool on) override;
    void RestoreMode() override;

private:
    void Release();
    SdlWindowSystem& windows;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texWidth = 0, texHeight = 0;
    bool vsync = false;
    std::string error;
};

}  // namespace Zest
