#pragma once
#include <cstdint>
#include <string>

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

// Presents a 32-bit ARGB screen image in the main window.
class DisplayDevice {
public:
    virtual ~DisplayDevice() = default;
    virtual int Init(bool windowed, int width, int height) = 0;
    virtual bool Present(const uint32_t* pixels, int width, int height, int pitchPixels) = 0;
    // Hz as reported; 0 when unknown (callers substitute their own value).
    virtual int RefreshRate() = 0;
    virtual std::string ErrorText() = 0;
    virtual void SetVSync(bool on) = 0;
    virtual void RestoreMode() = 0;
};

}  // namespace Zest
