#include "framework/platform/Dialogs.h"

namespace Zest {

// Picks the first button from the low four flag bits: MB_YESNO|MB_ICONQUESTION (0x24) masks to 4,
// giving IDYES.
int DefaultMessageBoxResult(uint32_t flags) {
    switch (flags & 0xF) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
    }
}

}  // namespace Zest
