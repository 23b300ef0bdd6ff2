// The window side's state and rules: sizes and placement, cursors, the idle
// pause and the 3D test.
#include "framework/app/WindowController.h"
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>
#include "framework/app/AppSettings.h"
#include "framework/core/Format.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Platform.h"

namespace Zest {

// ---------------------------------------------------------------- size and place

void WindowController::WindowClientSize(const WindowRect& work, int& clientWidth, int& clientHeight) const {
    // With windowScale set, the client size is the largest integer scale that fits, down to 1.
    // Otherwise it is the player's remembered size, clamped between half the game size and the
    // room left, or double size if that fits, or else the game's size. Example: 800x600 at scale 3
    // on a 1920x1040 work area with a 16x39 frame leaves 1896x993 of room. Scales 3 and 2 are too
    // tall, so scale 1 is used even if it did not fit.
    Platform& platform = GetPlatform();
    // Room for the frame and the 4-pixel margins placement keeps.
    WindowRect frame = platform.windows ? platform.windows->FrameSize(0, 0) : WindowRect{};
    // 64-bit so that scaled sizes compare without overflow; the room can be negative on a tiny
    // work area.
    int64_t roomW = int64_t(work.width) - frame.width - 8, roomH = int64_t(work.height) - frame.height - 8;
    auto fits = [&](int64_t w, int64_t h) { return w <= roomW && h <= roomH; };
    int64_t w = width, h = height;
    if (windowScale > 0) {
        int scale = windowScale;
        while (scale > 1 && !fits(int64_t(width) * scale, int64_t(height) * scale)) --scale;
        w = int64_t(width) * scale;
        h = int64_t(height) * scale;
    } else if (windowClientWidth > 0 && windowClientHeight > 0) {
        // What the player chose, within sane bounds of this desktop.
        w = std::clamp<int64_t>(windowClientWidth, width / 2, std::max<int64_t>(roomW, width / 2));
        h = std::clamp<int64_t>(windowClientHeight, height / 2, std::max<int64_t>(roomH, height / 2));
    } else if (fits(int64_t(width) * 2, int64_t(height) * 2)) {
        w = int64_t(width) * 2;
        h = int64_t(height) * 2;
    }
    clientWidth = int(w);
    clientHeight = int(h);
}

// Keeps the current client size for the next WindowClientSize. It does nothing unless windowed
// with a main window, and a zero or negative size is ignored.
void WindowController::RememberWindowSize() {
    Platform& platform = GetPlatform();
    if (!windowedNow || !platform.windows || !platform.windows->HasMainWindow()) return;
    WindowRect c = platform.windows->ClientRect();
    if (c.width > 0 && c.height > 0) {
        windowClientWidth = c.width;
        windowClientHeight = c.height;
    }
}

// When preferredX is -1, the window is centred across and put at 0.382 of the free height.
// Otherwise the stored place is pushed at least 4 pixels inside the work area, and the right and
// bottom edges win when the window is too big for both. Example: work 0..1920, width 1000, stored
// x 1500 reaches 1916, so x becomes 916.
void WindowController::PlaceWindow(const WindowRect& work, int outerWidth, int outerHeight, int32_t preferredX,
                                   int32_t preferredY, int& x, int& y) {
    // 64-bit so stored positions far out of range cannot overflow.
    int64_t w = outerWidth, h = outerHeight;
    int64_t left = work.x, top = work.y, right = int64_t(work.x) + work.width, bottom = int64_t(work.y) + work.height;
    int64_t px, py;
    if (preferredX == -1) {
        px = left + (work.width - w) / 2;
        py = top + int64_t(std::trunc(0.382 * double(work.height - h)));
    } else {
        px = std::max<int64_t>(preferredX, left + 4);
        py = std::max<int64_t>(preferredY, top + 4);
        if (px + w >= right - 4) px = right - 4 - w;
        if (py + h >= bottom - 4) py = bottom - 4 - h;
    }
    // Clamped to half the 32-bit range before narrowing to int.
    x = int(std::clamp<int64_t>(px, INT32_MIN / 2, INT32_MAX / 2));
    y = int(std::clamp<int64_t>(py, INT32_MIN / 2, INT32_MAX / 2));
}

// ---------------------------------------------------------------- cursors

namespace {

// The two built-in cursors, drawn as silhouettes: '#' is the hand (outlined
// in black automatically), 'x' a black line inside it, '.' clear.
const char* const kHandArt[] = {
    "",
    "",
    "",
    "",
    "..........####",
    "..........####",
    "..........####",
    "..........####",
    "..........####",
    "..........###x###",
    "..........###x##x###",
    "..........###x##x##x###",
    "..........###x##x##x###",
    "......########x##x##x###",
    ".....##################",
    ".....##################",
    "......#################",
    ".......################",
    "........##############",
    ".........#############",
    "..........###########",
    "..........###########",
    "..........###########",
};

const char* const kDragArt[] = {
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "..........###x##x##x##",
    "..........###x##x##x##",
    "..........############",
    "........##############",
    "........##############",
    "........##############",
    "........##############",
    "........##############",
    ".........#############",
    "..........###########",
    "...........##########",
    "...........##########",
    "...........##########",
};

// A 32x32 one-bit cursor: 4 bytes a row for 32 rows, the leftmost pixel in the top bit, as the AND
// and XOR pair SetMaskCursor is given.
struct MaskCursor {
    uint8_t andMask[128];
    uint8_t xorMask[128];
};

template <size_t N>
MaskCursor BuildMaskCursor(const char* const (&art)[N]) {
    // Anything above, left of or past the end of a row reads as '.', so short and empty rows are
    // clear. The scan stops at the terminator, so a short string is never read past its end.
    auto at = [&](int x, int y) -> char {
        if (y < 0 || y >= int(N) || x < 0) return '.';
        const char* row = art[y];
        for (int i = 0; i <= x; ++i)
            if (!row[i]) return '.';
        return row[x];
    };
    MaskCursor c{};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            char ch = at(x, y);
            bool inside = ch == '#' || ch == 'x';
            // A filled pixel with a clear neighbour on any side is an edge and drawn black, which
            // outlines the shape. Neighbours off the grid read as clear, so shapes that reach the
            // art's border are outlined too.
            bool edge = inside &&
                        (at(x - 1, y) == '.' || at(x + 1, y) == '.' || at(x, y - 1) == '.' || at(x, y + 1) == '.');
            // AND 1 XOR 0: clear; AND 0 XOR 0: black; AND 0 XOR 1: white.
            bool andBit = !inside, xorBit = inside && !edge && ch != 'x';
            // For example, x = 10 sets bit 0x20 in byte y*4+1.
            uint8_t bit = uint8_t(0x80 >> (x & 7));
            if (andBit) c.andMask[y * 4 + x / 8] |= bit;
            if (xorBit) c.xorMask[y * 4 + x / 8] |= bit;
        }
    }
    return c;
}

// Built on first use and kept for the rest of the run.
const MaskCursor& HandCursor() {
    static const MaskCursor c = BuildMaskCursor(kHandArt);
    return c;
}

const MaskCursor& DragCursor() {
    static const MaskCursor c = BuildMaskCursor(kDragArt);
    return c;
}

}  // namespace

// Outside the window the arrow is shown. Inside, cursorKind is clamped to the valid kinds. A
// loaded image for that kind is used if custom cursors are on or the kind is CursorCustom, and
// only when it is a MemoryImage with pixel bits. Otherwise a cursorOverride of 0 or more picks the
// built-in shape in place of the kind.
void WindowController::RefreshCursor(bool pointerOverWindow) {
    Platform& platform = GetPlatform();
    if (!platform.windows || !displayCreated) return;
    WindowSystem& w = *platform.windows;
    if (!pointerOverWindow) {
        w.SetSystemCursor(SystemCursor::Arrow);
        return;
    }
    int k = std::clamp<int>(cursorKind, 0, NumCursorKinds - 1);
    if (Image* image = cursorImages[k]; image && (customCursors || k == CursorCustom)) {
        if (auto* m = dynamic_cast<MemoryImage*>(image); m && m->GetBits()) {
            w.SetImageCursor(image, m->GetBits(), m->width, m->height, m->width / 2, m->height / 2);
            cursorNeedsDraw = true;
            return;
        }
    }
    int shown = cursorOverride >= 0 ? cursorOverride : k;
    switch (shown) {
        case CursorHand: w.SetMaskCursor(CursorHand, HandCursor().andMask, HandCursor().xorMask, 11, 4); break;
        case CursorDragging: w.SetMaskCursor(CursorDragging, DragCursor().andMask, DragCursor().xorMask, 15, 10); break;
        case CursorText: w.SetSystemCursor(SystemCursor::IBeam); break;
        case CursorNo: w.SetSystemCursor(SystemCursor::No); break;
        case CursorSizeAll: w.SetSystemCursor(SystemCursor::SizeAll); break;
        case CursorSizeNESW: w.SetSystemCursor(SystemCursor::SizeNESW); break;
        case CursorSizeNS: w.SetSystemCursor(SystemCursor::SizeNS); break;
        case CursorSizeNWSE: w.SetSystemCursor(SystemCursor::SizeNWSE); break;
        case CursorSizeWE: w.SetSystemCursor(SystemCursor::SizeWE); break;
        case CursorWait: w.SetSystemCursor(SystemCursor::Wait); break;
        case CursorNone:
        // CursorCustom without a usable image hides the cursor, as CursorNone does.
        case CursorCustom: w.HideCursor(); break;
        default: w.SetSystemCursor(SystemCursor::Arrow); break;
    }
}

// ---------------------------------------------------------------- idle pause

bool WindowController::RunIdleCheck(uint32_t now, uint32_t& lastInputTick) {
    // Returns true only on the call that ends the pause. Outside windowed mode, without a window
    // system or when idle time is unknown, any pause ends. The threshold and screen-saver setting
    // are re-read at most every 10 s, and the pause runs only while the screen saver is enabled.
    Platform& platform = GetPlatform();
    bool ended = false;
    auto endPause = [&] {
        if (!idlePaused) return;
        idlePaused = false;
        ended = true;
        DebugWrite("Idle pause: off\n");
    };
    if (!windowedNow || !platform.windows) {
        endPause();
        return ended;
    }
    IdleInfo info = platform.windows->QueryIdle();
    if (!info.known) {
        endPause();
        return ended;
    }
    // The first call always reads the settings; the unsigned difference keeps the 10 s period
    // right across a timer wrap.
    if (!idleQueried || uint32_t(now - lastIdleQueryTick) >= 10000) {
        idleQueried = true;
        lastIdleQueryTick = now;
        idleThresholdMs = IdleThresholdMs(info.screenSaverTimeoutS);
        screenSaverEnabled = info.screenSaverEnabled;
        if (!screenSaverEnabled) endPause();
    }
    // lastInputTick, shared with the caller, only moves later. For example, now 50000 with 2000 ms
    // idle sets it to 48000 unless it is already later; the signed compare survives wraps.
    if (info.hasLastInput && int32_t(now - info.idleMs - lastInputTick) > 0) lastInputTick = now - info.idleMs;
    if (!screenSaverEnabled) return ended;
    uint32_t away = now - lastInputTick;
    // The pause starts when input has been away longer than the threshold. It ends once input is
    // within the threshold again and the screen saver is not running; at exactly the threshold
    // nothing changes.
    if (idlePaused) {
        if (!info.screenSaverRunning && away < uint32_t(idleThresholdMs)) endPause();
    } else if (away > uint32_t(idleThresholdMs)) {
        idlePaused = true;
        DebugWrite("Idle pause: on (" + std::to_string(away / 1000) + " s without input)\n");
    }
    return ended;
}

// ---------------------------------------------------------------- 3D

bool WindowController::Is3D() const {
    Platform& platform = GetPlatform();
    return platform.display && platform.display->Is3D();
}

// Returns false and leaves changed3D alone when there is no display or 3D is already as asked.
// Otherwise it marks the change for ConfirmThreeDAtExit.
bool WindowController::SetDisplay3D(bool enable) {
    Platform& platform = GetPlatform();
    if (!platform.display || enable == platform.display->Is3D()) return false;
    changed3D = true;
    platform.display->Set3D(enable);
    return true;
}

// The stored result is reused only when all six values read back and the version, both memory
// limits and the device id match the current ones. Any mismatch or missing value runs a fresh
// probe, and all six are rewritten in one batch.
void WindowController::RunThreeDTest(AppSettings& settings) {
    Platform& platform = GetPlatform();
    if (!platform.display) return;
    DisplayDevice& display = *platform.display;
    threeDTest = ThreeDTestResult{};
    threeDTest.ran = true;
    std::string device = display.DeviceId();
    int32_t version = 0, minMB = 0, recMB = 0;
    std::string cachedDevice, failure, warning;
    if (settings.RegistryReadInteger("Test3D\\Version", version) && version == 2 &&
        settings.RegistryReadInteger("Test3D\\MinVidMemory", minMB) && minMB == min3DVideoMemoryMB &&
        settings.RegistryReadInteger("Test3D\\RecVidMemory", recMB) && recMB == recommended3DVideoMemoryMB &&
        settings.RegistryReadString("Test3D\\DisplayGUID", cachedDevice) && cachedDevice == device &&
        settings.RegistryReadString("Test3D\\FailureReason", failure) &&
        settings.RegistryReadString("Test3D\\Warning", warning)) {
        threeDTest.fromCache = true;
        threeDTest.failure = failure;
        threeDTest.warning = warning;
    } else {
        AccelProbe probe = display.ProbeAcceleration();
        threeDTest.failure = probe.failure;
        threeDTest.warning = probe.warning;
        // The data's card lists: a blacklisted card is not recommended, and
        // with a whitelist only the cards it names are.
        std::vector<uint8_t> bytes;
        // The lists are checked only when the probe passed and named a card. A line of vhwb.dat
        // that the card name contains marks it unsupported; otherwise, if vhw.dat can be read, a
        // card none of its lines match is unsupported. A file that cannot be read is skipped.
        if (threeDTest.failure.empty() && !probe.card.empty()) {
            bool unsupported = ReadWholeFile("vhwb.dat", bytes) &&
                               CardListMatches(probe.card, std::string(bytes.begin(), bytes.end()));
            if (!unsupported && ReadWholeFile("vhw.dat", bytes))
                unsupported = !CardListMatches(probe.card, std::string(bytes.begin(), bytes.end()));
            // This warning replaces any the probe gave.
            if (unsupported) threeDTest.warning = "Unsupported video card: " + probe.card;
        }
        // The outcome goes to the file in one write.
        settings.BeginBatch();
        settings.RegistryWriteInteger("Test3D\\Version", 2);
        settings.RegistryWriteInteger("Test3D\\MinVidMemory", min3DVideoMemoryMB);
        settings.RegistryWriteInteger("Test3D\\RecVidMemory", recommended3DVideoMemoryMB);
        settings.RegistryWriteString("Test3D\\DisplayGUID", device);
        settings.RegistryWriteString("Test3D\\FailureReason", threeDTest.failure);
        settings.RegistryWriteString("Test3D\\Warning", threeDTest.warning);
        settings.EndBatch();
    }
    // Switching on here also sets changed3D, so the exit check may still ask about it.
    if (autoEnable3D && threeDTest.Recommended()) SetDisplay3D(true);
    // A stored "on" that this machine can no longer honour is forgotten.
    if (display.Is3D() && !threeDTest.Possible()) {
        threeDTest.retest = true;
        display.Set3D(false);
    }
}

// True when any trimmed, non-blank line of listText occurs within the card name, ignoring ASCII
// case. For example, the line "  geforce 2 " matches "NVIDIA GeForce 2 MX".
bool WindowController::CardListMatches(const std::string& card, const std::string& listText) {
    const std::string haystack = AsciiLower(card);
    size_t start = 0;
    // The <= lets a last line without a newline be read. After a final newline one empty line is
    // read and skipped.
    while (start <= listText.size()) {
        size_t end = listText.find('\n', start);
        if (end == std::string::npos) end = listText.size();
        std::string line = listText.substr(start, end - start);
        size_t a = line.find_first_not_of(" \t\r\f\v"), b = line.find_last_not_of(" \t\r\f\v");
        // Blank after trimming: a line of spaces must not match every card.
        if (a != std::string::npos && haystack.find(AsciiLower(line.substr(a, b - a + 1))) != std::string::npos)
            return true;
        start = end + 1;
    }
    return false;
}

// Runs only if 3D was switched this session. With no stored Is3D and no recommendation, a player
// with 3D on is asked whether to keep it, and with 3D off nothing is stored. Otherwise the current
// state is stored. Unless the player was just asked, failed accelerated frames bring a second
// prompt that can store 3D as off.
void WindowController::ConfirmThreeDAtExit(AppSettings& settings, const std::string& companyName) {
    Platform& platform = GetPlatform();
    if (!changed3D || !platform.display || settings.registryKey.empty()) return;
    DisplayDevice& display = *platform.display;
    const std::string caption = companyName + " Hardware Acceleration Confirmation";
    int32_t stored = 0;
    bool asked = false, store = true;
    if (!settings.RegistryReadInteger("Is3D", stored) && !threeDTest.Recommended()) {
        if (display.Is3D()) {
            asked = true;
            bool keep = platform.dialogs->MessageBox(
                            "Hardware Acceleration was switched on during this session.\r\n"
                            "If this resulted in slower performance, it should be switched off.\r\n"
                            "Would you like to keep Hardware Acceleration switched on?",
                            caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
            display.Set3D(keep);
            // Answering no switches 3D off and returns before anything is stored.
            if (!keep) return;
        } else {
            store = false;
        }
    }
    if (store) {
        settings.RegistryWriteInteger("Is3D", display.Is3D() ? 1 : 0);
        if (asked) return;
    }
    // Only the stored setting is cleared here; the display keeps its state.
    if (display.AccelFrameFailed() &&
        platform.dialogs->MessageBox(
            "Hardware Acceleration may not have been working correctly during this session.\r\n"
            "If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
            "Would you like to keep Hardware Acceleration switched on?",
            caption, MB_YESNO | MB_ICONQUESTION) == IDNO)
        settings.RegistryWriteInteger("Is3D", 0);
}

// Texture totals count each main-memory image as 4 bytes a pixel, read under the registry's
// display lock. For example, one 256x128 image counts as 128 KB; negative sizes count as zero.
std::string WindowController::DisplayInfoText(ImageRegistry& images) const {
    const char* support = threeDTest.Recommended() ? "Recommended"
                          : threeDTest.Possible()  ? "Supported"
                                                   : "Unsupported";
    std::string s = std::string("3D-Mode is ") + (Is3D() ? "On" : "Off") + " (3D is " + support +
                    " on this system)\r\n\r\n";
    // The card's memory is not ours to see; the pictures live in main memory.
    size_t bytes = 0, count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(images.displayLock);
        for (MemoryImage* m : images.memoryImages) {
            bytes += size_t(std::max(0, m->width)) * size_t(std::max(0, m->height)) * 4;
            ++count;
        }
    }
    s += "Video Memory: n/a/n/a KB\r\n\r\n";
    s += "Texture Memory: n/a KB\r\n";
    s += "A8R8G8B8: " + std::to_string(count) + " - " + std::to_string(bytes / 1024) + " KB\r\n";
    s += "A4R4G4B4: 0 - 0 KB\r\nR5G6B5: 0 - 0 KB\r\nPalette8: 0 - 0 KB\r\n";
    if (!threeDTest.failure.empty()) s += "3D Test Failure: " + threeDTest.failure + "\r\n";
    if (!threeDTest.warning.empty()) s += "3D Test Warning: " + threeDTest.warning + "\r\n";
    return s;
}

}  // namespace Zest
