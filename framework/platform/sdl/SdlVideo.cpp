/*
 * Implements the SDL main window and the display that shows a frame drawn in software.
 * SdlWindowSystem starts the video subsystem lazily, owns the one window, caches every cursor it
 * makes, and turns SDL events into MessageRecords through TranslateSdlEvent, noting render-device
 * resets on the way. SdlDisplay reads that reset flag: CreateMainWindow must run before
 * SdlDisplay::Init, which builds a renderer and a streaming texture the size of the frame, and
 * Present or PresentArea then upload pixels and let SDL scale them to the window.
 * ProbeAcceleration works on a separate hidden window and checks the card's blending by reading
 * pixels back.
 */
#include "framework/platform/sdl/SdlVideo.h"
#include <cstdlib>
#include <cstring>
#include <iterator>
#include "framework/platform/Platform.h"
#include "framework/platform/sdl/SdlEvents.h"
#include "framework/platform/sdl/SdlX11.h"

namespace Zest {

SdlWindowSystem::~SdlWindowSystem() {
    // Frees the window and every cached cursor while the video subsystem is still up.
    DestroyMainWindow();
    if (videoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowSystem::InitVideo() {
    // videoReady is set only after success, so a failed start is retried on the next call.
    if (videoReady) return true;
    // Frames are drawn in software: SDL would otherwise send the window's
    // software surface through an OpenGL texture, which costs a whole
    // upload and draw per present and cannot update part of the window.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        lastError = SDL_GetError();
        return false;
    }
    // Without a display SDL quietly picks an off-screen driver; a game no one
    // can see is a failure unless that driver was asked for (tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = getenv("SDL_VIDEODRIVER");
    // SDL_VIDEODRIVER=dummy is accepted; with it unset and SDL choosing dummy, lastError reads "no
    // display (SDL chose the dummy driver)".
    if (driver && (!strcmp(driver, "offscreen") || !strcmp(driver, "dummy")) && !(asked && *asked)) {
        lastError = std::string("no display (SDL chose the ") + driver + " driver)";
        // Quit again so a later InitVideo starts from scratch.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoReady = true;
    return true;
}

bool SdlWindowSystem::CreateMainWindow(const WindowDesc& desc) {
    if (!InitVideo()) return false;
    // A second call reuses the window and only retitles it; the settings below apply on both
    // paths.
    if (!window) {
        window = SDL_CreateWindow(desc.title.c_str(), desc.windowed ? desc.x : SDL_WINDOWPOS_CENTERED,
                                  desc.windowed ? desc.y : SDL_WINDOWPOS_CENTERED, desc.width, desc.height,
                                  SDL_WINDOW_HIDDEN | (desc.resizable ? SDL_WINDOW_RESIZABLE : 0));
        if (!window) {
            lastError = SDL_GetError();
            return false;
        }
    } else {
        SDL_SetWindowTitle(window, desc.title.c_str());
    }
    SDL_SetWindowResizable(window, desc.resizable ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowAlwaysOnTop(window, desc.alwaysOnTop ? SDL_TRUE : SDL_FALSE);
    // A minimum size is applied only when both sides are positive.
    if (desc.minWidth > 0 && desc.minHeight > 0) SDL_SetWindowMinimumSize(window, desc.minWidth, desc.minHeight);
    if (desc.windowed) {
        // Full screen is left first so the size and position below act on a normal window.
        if (fullscreen) SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, desc.width, desc.height);
        SDL_SetWindowPosition(window, desc.x, desc.y);
    } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        lastError = SDL_GetError();
        return false;
    } else {
        FillDisplayWithoutWindowManager(window);
    }
    // Show reads this to fill the display when the window is first mapped.
    fullscreen = !desc.windowed;
    return true;
}

void SdlWindowSystem::DestroyMainWindow() {
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    // The default cursor is made current first so no freed cursor stays in use.
    SDL_SetCursor(SDL_GetDefaultCursor());
    for (auto* cursors : {&systemCursors, &maskCursors})
        for (auto& [id, c] : *cursors) SDL_FreeCursor(c);
    for (auto& [id, c] : imageCursors) SDL_FreeCursor(c);
    systemCursors.clear();
    maskCursors.clear();
    imageCursors.clear();
}

WindowRect SdlWindowSystem::ClientRect() {
    WindowRect r;
    // Without a window the rect is returned as constructed.
    if (!window) return r;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.width, &r.height);
    return r;
}

void ConvertMaskCursor(const uint8_t* andMask, const uint8_t* xorMask, uint8_t* data, uint8_t* mask, int n) {
    for (int i = 0; i < n; ++i) {
        // Per bit: AND 0 XOR 0 (black) gives data 1 mask 1; AND 0 XOR 1 (white) gives 0 1; AND 1
        // XOR 0 (clear) gives 0 0; AND 1 XOR 1 (inverted) gives 1 0.
        data[i] = uint8_t(~(andMask[i] ^ xorMask[i]));
        mask[i] = uint8_t(~andMask[i]);
    }
}

void SdlWindowSystem::UseCursor(SDL_Cursor* cursor) {
    // A null cursor (creation failed) keeps the current shape, but the cursor is still shown,
    // undoing HideCursor.
    if (cursor) SDL_SetCursor(cursor);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlWindowSystem::SetSystemCursor(SystemCursor cursor) {
    if (!videoReady) return;
    static const SDL_SystemCursor kIds[] = {SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_IBEAM,
                                            SDL_SYSTEM_CURSOR_NO,       SDL_SYSTEM_CURSOR_SIZEALL,
                                            SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS,
                                            SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZEWE,
                                            SDL_SYSTEM_CURSOR_WAIT};
    int k = int(cursor);
    // Out-of-range values fall back to the arrow at index 0.
    if (k < 0 || k >= int(std::size(kIds))) k = 0;
    // The map reference creates a null entry on first use, so each kind is made once; a failed
    // creation stays null and is retried next time.
    SDL_Cursor*& c = systemCursors[k];
    if (!c) c = SDL_CreateSystemCursor(kIds[k]);
    UseCursor(c);
}

void SdlWindowSystem::SetMaskCursor(int id, const uint8_t* andMask, const uint8_t* xorMask, int hotX, int hotY) {
    if (!videoReady) return;
    SDL_Cursor*& c = maskCursors[id];
    if (!c) {
        uint8_t data[128], mask[128];
        // 128 bytes are 32×32 pixels at one bit each, so both masks must hold at least 128 bytes;
        // once cached under an id, later masks for that id are ignored.
        ConvertMaskCursor(andMask, xorMask, data, mask, 128);
        c = SDL_CreateCursor(data, mask, 32, 32, hotX, hotY);
    }
    UseCursor(c);
}

void SdlWindowSystem::SetImageCursor(const void* id, const uint32_t* argb, int width, int height, int hotX, int hotY) {
    if (!videoReady || !argb || width <= 0 || height <= 0) return;
    // Keyed by the caller's pointer, so new pixels under the same id are never read.
    SDL_Cursor*& c = imageCursors[id];
    if (!c) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                                  width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            c = SDL_CreateColorCursor(surface, hotX, hotY);
            SDL_FreeSurface(surface);
        }
    }
    UseCursor(c);
}

void SdlWindowSystem::SetIcon(const uint32_t* argb, int width, int height) {
    if (!window || !argb || width <= 0 || height <= 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    // As with cursors, the surface wraps the caller's pixels and is freed right after use.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void SdlWindowSystem::HideCursor() {
    if (videoReady) SDL_ShowCursor(SDL_DISABLE);
}

void SdlWindowSystem::Show(bool activate) {
    if (!window) return;
    SDL_ShowWindow(window);
    // A window made full screen before it was first shown is mapped at its
    // own size; fill the display now.
    if (fullscreen) FillDisplayWithoutWindowManager(window);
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
    // 0 when there is no window, passed as the main window id for translation.
    uint32_t id = window ? SDL_GetWindowID(window) : 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Moves while minimised or hidden are not the window's normal place.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED && window &&
            (SDL_GetWindowFlags(window) &
             (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP)))
            continue;
        // Read and cleared by SdlDisplay::PresentPart, which releases renderer and texture and
        // reports failure.
        if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) renderReset = true;
        // Passing pad lets controller events open devices and drive each pad's stick.
        TranslateSdlEvent(e, id, out, &pad);
    }
}

InputWait SdlWindowSystem::WaitForInput(int32_t ms) {
    // SDL blocks on the display's connection only with drivers that can (X11,
    // Wayland); elsewhere, and while any joystick is attached, its wait polls
    // every millisecond, which is worse than the loop's own steps.
    if (!window || ms <= 0 || SDL_NumJoysticks() > 0) return InputWait::Unavailable;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0))
        return InputWait::Unavailable;
    // A null event leaves whatever arrived in the queue for Pump; 0 (timeout or error) reads as
    // TimedOut.
    return SDL_WaitEventTimeout(nullptr, ms) ? InputWait::Arrived : InputWait::TimedOut;
}

void SdlWindowSystem::StartControllers() { padDevices.OpenPresent(); }

IdleInfo SdlWindowSystem::QueryIdle() {
    // Only an X server says how long the player has been away; elsewhere the
    // game never idle-pauses.
    IdleInfo info;
    QueryX11Idle(window, info);
    return info;
}

WindowRect SdlWindowSystem::WorkArea() {
    // Falls back to 800×600 at the origin if video cannot start; only display 0 is asked.
    SDL_Rect r{0, 0, 800, 600};
    if (InitVideo()) SDL_GetDisplayUsableBounds(0, &r);
    return {r.x, r.y, r.w, r.h};
}

WindowRect SdlWindowSystem::DesktopSize() {
    SDL_DisplayMode mode{};
    // If InitVideo failed, lastError already holds its reason; otherwise SDL's message for the
    // failed mode query is kept.
    if (InitVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) return {0, 0, mode.w, mode.h};
    if (videoReady) lastError = SDL_GetError();
    DebugWrite("Desktop size unknown: " + lastError + "\n");
    return {};
}

WindowRect SdlWindowSystem::FrameSize(int w, int h) {
    int top = 0, left = 0, bottom = 0, right = 0;
    // Failure counts as no borders; with borders top 30 and others 4, a 640×480 client gives
    // 648×514.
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

// Pointers and sizes are cleared so the next Init builds both again and repeat calls do nothing.
void SdlDisplay::Release() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    texWidth = texHeight = 0;
}

namespace {

// Index of the first render driver that is (or is not) accelerated.
int FindRenderDriver(bool accelerated) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        bool software = !strcmp(info.name, "software");
        // Accelerated asks for the first non-"software" driver flagged accelerated; otherwise only
        // the driver named "software" matches.
        if (accelerated ? (!software && (info.flags & SDL_RENDERER_ACCELERATED)) : software) return i;
    }
    return -1;
}

// GL drivers that rasterise on the processor call themselves accelerated too.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // A missing entry point or null string gives an empty name.
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareGl(const std::string& name) {
    // Substring matches, so any renderer string containing one of these names counts.
    for (const char* s : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
        if (name.find(s) != std::string::npos) return true;
    return false;
}

}  // namespace

// The windowed flag is not used here; full screen is handled by the window system.
int SdlDisplay::Init(bool, int width, int height) {
    SDL_Window* w = windows.Window();
    if (!w) {
        error = windows.lastError.empty() ? "no window" : windows.lastError;
        return RESULT_DD_CREATE_FAIL;
    }
    // The renderer is remade when the window's renderer changed or the 3D wish differs from how it
    // was built.
    if (renderer && (SDL_GetRenderer(w) != renderer || rendererIs3D != want3D)) Release();
    if (!renderer) {
        // All drawing is ours; the renderer only scales the finished frame.
        // Software presenting gives the same pixels everywhere; "3D" hands the
        // scaling to the graphics card.
        int index = FindRenderDriver(want3D);
        if (want3D && index < 0) {
            error = "no accelerated renderer";
            return RESULT_3D_FAIL;
        }
        uint32_t flags = (want3D ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) |
                         (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(w, index, flags);
        if (!renderer) {
            error = SDL_GetError();
            return want3D ? RESULT_3D_FAIL : RESULT_SURFACE_FAIL;
        }
        rendererIs3D = want3D;
        // -1 forces the scale mode to be set on the first present.
        scaleMode = -1;
    }
    // An unchanged size keeps the texture across Init calls.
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
    // A logical size makes SDL scale and letterbox while keeping the frame's aspect.
    SDL_RenderSetLogicalSize(renderer, width, height);
    return RESULT_OK;
}

bool SdlDisplay::Present(const uint32_t* pixels, int width, int height, int pitchPixels) {
    return PresentPart(pixels, width, height, pitchPixels, nullptr);
}

bool SdlDisplay::PresentArea(const uint32_t* pixels, int width, int height, int pitchPixels, const WindowRect& area) {
    SDL_Rect whole{0, 0, width, height}, part{area.x, area.y, area.width, area.height}, r{};
    if (!SDL_IntersectRect(&whole, &part, &r)) return true;
    return PresentPart(pixels, width, height, pitchPixels, &r);
}

bool SdlDisplay::PresentPart(const uint32_t* pixels, int width, int height, int pitchPixels, const SDL_Rect* area) {
    // A reset device lost the texture: report the failure, so the restore
    // path makes renderer and texture again.
    if (windows.renderReset) {
        // Cleared first, so each reset causes just one failed present.
        windows.renderReset = false;
        Release();
        error = "graphics device reset";
        return false;
    }
    if (!renderer || !texture) return false;
    // Null pixels or a frame of another size skip the upload, and the old texture is drawn again.
    const bool sized = pixels && width == texWidth && height == texHeight;
    if (sized) {
        // Starts at the area's top-left in the caller's buffer; pitch is in pixels here but in
        // bytes for SDL, hence × 4.
        const uint32_t* from = area ? pixels + size_t(area->y) * size_t(pitchPixels) + size_t(area->x) : pixels;
        if (SDL_UpdateTexture(texture, area, from, pitchPixels * 4) != 0) {
            error = SDL_GetError();
            return false;
        }
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // Unscaled in software the window's own surface takes the part as it is.
    SDL_Window* w = windows.Window();
    // Needs a software renderer whose output matches the texture exactly: only the area is copied
    // and only that part of the window is updated.
    if (area && sized && !rendererIs3D && ow == texWidth && oh == texHeight && w) {
        if (SDL_RenderCopy(renderer, texture, area, area) != 0 || SDL_RenderFlush(renderer) != 0 ||
            SDL_UpdateWindowSurfaceRects(w, area, 1) != 0) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }
    // Whole-number scales stay sharp; in-between sizes and 3D are smoothed.
    bool whole = texWidth > 0 && texHeight > 0 &&
                 ((ow % texWidth == 0 && ow / texWidth <= oh / texHeight) ||
                  (oh % texHeight == 0 && oh / texHeight <= ow / texWidth));
    // whole means some whole-number scale fits: 640×480 into 1280×1024 passes (1280/640 = 2 ≤
    // 1024/480 = 2) and is nearest; into 1000×750 neither side divides evenly, so linear.
    int mode = (whole && !rendererIs3D) ? int(SDL_ScaleModeNearest) : int(SDL_ScaleModeLinear);
    // Set only when it changes, remembered in scaleMode.
    if (mode != scaleMode) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleMode(mode));
        scaleMode = mode;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    if (SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0) {
        error = SDL_GetError();
        // Set only for the 3D renderer; a software failure clears it.
        accelFrameFailed = rendererIs3D;
        return false;
    }
    SDL_RenderPresent(renderer);
    return true;
}

std::string SdlDisplay::DeviceId() {
    if (!windows.InitVideo()) return "";
    // The result is the video driver name plus ":name" for each accelerated render driver, in
    // SDL's order.
    std::string id = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED))
            id += std::string(":") + info.name;
    }
    return id;
}

AccelProbe SdlDisplay::ProbeAcceleration() {
    AccelProbe probe;
    if (!windows.InitVideo()) {
        probe.failure = "No display";
        return probe;
    }
    int index = FindRenderDriver(true);
    if (index < 0) {
        probe.failure = "No accelerated renderer";
        return probe;
    }
    // A throwaway hidden 100×100 window, so the main window's renderer is untouched.
    SDL_Window* w = SDL_CreateWindow("", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) {
        probe.failure = std::string("No accelerated renderer: ") + SDL_GetError();
        if (w) SDL_DestroyWindow(w);
        return probe;
    }
    probe.created = true;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // Only OpenGL renderers are asked for a GL renderer string; card stays empty otherwise.
    if (!strncmp(info.name, "opengl", 6)) {
        std::string gl = GlRendererName();
        probe.card = gl;
        if (IsSoftwareGl(gl)) probe.warning = "Unsupported video card: " + gl;
    }
    // Draw an opaque blue quad, then a half-transparent red one over it in
    // each blend mode, and read one pixel back: the card must blend as we do.
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 100, 100);
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    if (!target || !tex || SDL_SetRenderTarget(r, target) != 0) {
        probe.failure = "A4R4G4B4 and A8R8G8B8 texture formats not supported.";
    } else {
        // Static, so the 16 KB buffer of 64×64 pixels is not on the stack.
        static uint32_t red[64 * 64];
        for (uint32_t& p : red) p = 0x80FF0000;
        SDL_UpdateTexture(tex, nullptr, red, 64 * 4);
        struct Case {
            SDL_BlendMode mode;
            uint32_t expected;
            const char *fail, *uneven;
        } cases[] = {
            {SDL_BLENDMODE_BLEND, 0x80007F, "Alpha blend Not Supported", "Alpha blend test not uniform."},
            {SDL_BLENDMODE_ADD, 0x8000FF, "Additive blend not supported.", "Additive blend test not uniform."},
        };
        // Red at alpha 0x80 over blue: blending gives R 0x80, B 0x7F (255 × 127/255); adding gives
        // R 0x80, B 0xFF; the pixel at (40,40) lies inside the quad.
        for (const Case& c : cases) {
            SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
            SDL_RenderClear(r);
            SDL_SetTextureBlendMode(tex, c.mode);
            SDL_Rect dst{10, 10, 64, 64};
            uint32_t px = 0;
            SDL_Rect at{40, 40, 1, 1};
            if (SDL_RenderCopy(r, tex, nullptr, &dst) != 0 ||
                SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) {
                probe.failure = c.fail;
                // A failed draw or read ends the probe; later modes go untested.
                break;
            }
            // Only red, green and blue are compared, each within 10; the first warning stays, so a
            // software-GL warning wins.
            for (int shift : {16, 8, 0}) {
                int got = int(px >> shift & 0xFF), want = int(c.expected >> shift & 0xFF);
                if (got - want > 10 || want - got > 10) {
                    if (probe.warning.empty()) probe.warning = c.uneven;
                    break;
                }
            }
        }
        // The default target is restored before the textures it used are destroyed.
        SDL_SetRenderTarget(r, nullptr);
    }
    if (tex) SDL_DestroyTexture(tex);
    if (target) SDL_DestroyTexture(target);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    return probe;
}

int SdlDisplay::RefreshRate() {
    SDL_DisplayMode mode{};
    SDL_Window* w = windows.Window();
    int index = w ? SDL_GetWindowDisplayIndex(w) : 0;
    // A negative index falls back to display 0; a failed query reports 0.
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlDisplay::SetVSync(bool on) {
    vsync = on;
    // Stored so a renderer built later by Init also gets it.
    if (renderer) SDL_RenderSetVSync(renderer, on ? 1 : 0);
}

void SdlDisplay::RestoreMode() {
    // Only the main window, when there is one, leaves full screen.
    if (SDL_Window* w = windows.Window()) SDL_SetWindowFullscreen(w, 0);
}

}  // namespace Zest
