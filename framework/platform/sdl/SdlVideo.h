#pragma once
#include <SDL.h>
#include <map>
#include <string>
#include "framework/platform/DisplayDevice.h"
#include "framework/platform/WindowSystem.h"
#include "framework/platform/sdl/SdlEvents.h"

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
    InputWait WaitForInput(int32_t ms) override;
    WindowRect WorkArea() override;
    WindowRect DesktopSize() override;
    WindowRect FrameSize(int clientWidth, int clientHeight) override;
    void SetCapture(bool capture) override;
    void AllowScreenSaver(bool allow) override;
    // SDL cannot tell whether the player is away, so there is no idle pause.
    IdleInfo QueryIdle() override;
    WindowRect ClientRect() override;
    void SetSystemCursor(SystemCursor cursor) override;
    void SetMaskCursor(int id, const uint8_t* andMask, const uint8_t* xorMask, int hotX, int hotY) override;
    void SetImageCursor(const void* id, const uint32_t* argb, int width, int height, int hotX, int hotY) override;
    void HideCursor() override;
    void SetIcon(const uint32_t* argb, int width, int height) override;

    SDL_Window* Window() const { return window; }
    // Why the last CreateMainWindow failed.
    std::string lastError;
    // Set when the graphics device was reset and the renderer must be made again.
    bool renderReset = false;

    bool InitVideo();
    // Opens the game controllers plugged in now; later ones open as they come.
    void StartControllers();

private:
    void UseCursor(SDL_Cursor* cursor);
    SDL_Window* window = nullptr;
    bool videoReady = false;
    bool fullscreen = false;
    // Cursors live until the window system goes; SDL_SetCursor does not own them.
    std::map<int, SDL_Cursor*> systemCursors, maskCursors;
    std::map<const void*, SDL_Cursor*> imageCursors;
    SdlPadDevices padDevices;
    PadState pad{&padDevices, {}};
};

// Desktop mask cursors use AND/XOR masks (0 0 black, 0 1 white, 1 0 clear,
// 1 1 inverted); SDL takes data/mask bits (1 1 black, 0 1 white, 0 0 clear,
// 1 0 inverted). Converts n bytes.
void ConvertMaskCursor(const uint8_t* andMask, const uint8_t* xorMask, uint8_t* data, uint8_t* mask, int n);

// Presents the software-drawn screen image: one streaming texture, scaled to
// the window and letterboxed, so mouse positions stay in game coordinates.
class SdlDisplay final : public DisplayDevice {
public:
    explicit SdlDisplay(SdlWindowSystem& windows) : windows(windows) {}
    ~SdlDisplay() override;
    int Init(bool windowed, int width, int height) override;
    bool Present(const uint32_t* pixels, int width, int height, int pitchPixels) override;
    // Unscaled and in software, only the area is copied and sent to the
    // window; otherwise only the area is uploaded and the whole is drawn.
    bool PresentArea(const uint32_t* pixels, int width, int height, int pitchPixels, const WindowRect& area) override;
    int RefreshRate() override;
    std::string ErrorText() override { return error; }
    void SetVSync(bool on) override;
    void RestoreMode() override;
    void Set3D(bool on) override { want3D = on; }
    bool Is3D() const override { return want3D; }
    std::string DeviceId() override;
    AccelProbe ProbeAcceleration() override;
    bool AccelFrameFailed() const override { return accelFrameFailed; }

private:
    void Release();
    bool PresentPart(const uint32_t* pixels, int width, int height, int pitchPixels, const SDL_Rect* area);
    bool want3D = false, rendererIs3D = false, accelFrameFailed = false;
    int scaleMode = -1;
    SdlWindowSystem& windows;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texWidth = 0, texHeight = 0;
    bool vsync = false;
    std::string error;
};

}  // namespace Zest
