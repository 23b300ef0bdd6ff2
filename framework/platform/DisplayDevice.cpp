/*
 * Names DisplayResult codes for log text; any other value, RESULT_3D_FAIL among them, gives
 * "RESULT_UNKNOWN".
 */
#include "framework/platform/DisplayDevice.h"

namespace Zest {

// Returns string literals, so the pointer stays valid and needs no freeing.
const char* DisplayResultName(int result) {
    switch (result) {
        case RESULT_OK: return "RESULT_OK";
        case RESULT_FAIL: return "RESULT_FAIL";
        case RESULT_DD_CREATE_FAIL: return "RESULT_DD_CREATE_FAIL";
        case RESULT_SURFACE_FAIL: return "RESULT_SURFACE_FAIL";
        case RESULT_EXCLUSIVE_FAIL: return "RESULT_EXCLUSIVE_FAIL";
        case RESULT_DISPCHANGE_FAIL: return "RESULT_DISPCHANGE_FAIL";
        case RESULT_INVALID_COLORDEPTH: return "RESULT_INVALID_COLORDEPTH";
        default: return "RESULT_UNKNOWN";
    }
}

}  // namespace Zest
