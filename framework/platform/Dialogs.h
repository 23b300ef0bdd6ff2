#pragma once
#include <cstdint>
#include <string>

namespace Zest {

// Message-box flags and results, numbered as the game's code expects them.
enum MessageBoxFlags : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The first button of a box with these flags: the answer given when no one
// can be asked.
int DefaultMessageBoxResult(uint32_t flags);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a modal box and returns the button pressed. Boxes asked for from
    // a thread other than the main one are shown without waiting and return
    // the default result.
    virtual int MessageBox(const std::string& text, const std::string& caption, uint32_t flags) = 0;
};

}  // namespace Zest
