#pragma once
#include <cstdint>
#include <string>
#include "framework/platform/WindowSystem.h"

namespace Zest {

// Display initialisation results, as the application reacts to them.
enum DisplayResult : int {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DD_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
    RESULT_3D_FAIL = 7,
};

const char* DisplayResultName(int result);

// What the display found out about presenting through the graphics card.
struct AccelProbe {
    bool created = false;  // an accelerated renderer could be made at all
    std::string failure;   // why it cannot be used (empty: usable)
    std::string warning;   // usable, but not recommended
    std::string card;      // the card's own description, when known
};

// Presents a 32-bit ARGB screen image in the main window.
class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    virtual int Init(bool windowed, int width, int height) = 0;
    virtual bool Present(const uint32_t* pixels, int width, int height, int pitchPixels) = 0;
    // Presents only the part `area` of the image where the back-end can: the
    // rest of the window keeps the picture it has. Unless a back-end knows
    // better, it presents the whole image.
    virtual bool PresentArea(const uint32_t* pixels, int width, int height, int pitchPixels, const WindowRect& area) {
        (void)area;
        return Present(pixels, width, height, pitchPixels);
    }
    // Hz as reported; 0 when unknown (callers substitute their own value).
    virtual int RefreshRate() = 0;
    virtual std::string ErrorText() = 0;
    virtual void SetVSync(bool on) = 0;
    virtual void RestoreMode() = 0;

    // "3D": present through the graphics card, scaled smoothly. The pixels
    // are always drawn in software. Init answers RESULT_3D_FAIL when 3D is
    // asked for and cannot be had.
    virtual void Set3D(bool on) = 0;
    virtual bool Is3D() const = 0;
    // Names the graphics device cheaply, so a cached test result can be matched.
    virtual std::string DeviceId() = 0;
    // The expensive part: make an accelerated renderer and draw test quads.
    virtual AccelProbe ProbeAcceleration() = 0;
    // True when the last accelerated frame could not be presented.
    virtual bool AccelFrameFailed() const { return false; }
    // Whether Present waits for the next refresh, so that presents can pace
    // the game. Unless a back-end knows it does, it does not.
    virtual bool PresentsWaitForRefresh() const { return false; }
};

}  // namespace Zest
