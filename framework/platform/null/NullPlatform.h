#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>
#include "framework/platform/Platform.h"

namespace Zest {

// A clock that only moves when told to. SleepMs advances virtual time (and
// yields the processor so that other threads make progress).
class FakeClock final : public Clock {
public:
    explicit FakeClock(uint32_t start = 100000) : now(start) {}
    uint32_t TickCount() override { return now.load(); }
    uint32_t ProcessClockMs() override { return now.load() - start0; }
    uint64_t PerfCounter() override { return uint64_t(now.load()) * 1000; }
    uint64_t PerfFrequency() override { return 1000000; }
    void SleepMs(int ms) override;
    void Advance(uint32_t ms) { now += ms; }
    void Set(uint32_t t) { now = t; }
    // Total virtual milliseconds slept.
    uint64_t Slept() const { return slept.load(); }

private:
    std::atomic<uint32_t> now;
    uint32_t start0 = now.load();
    std::atomic<uint64_t> slept{0};
};

// Records every box; answers with a scripted result or the default button.
class NullDialogs final : public Dialogs {
public:
    struct Box {
        std::string text, caption;
        uint32_t flags;
    };
    int MessageBox(const std::string& text, const std::string& caption, uint32_t flags) override;
    std::vector<Box> Boxes() const;
    void SetAnswer(int answer) { scripted = answer; }
    bool printToStderr = true;

private:
    mutable std::mutex mutex;
    std::vector<Box> boxes;
    int scripted = 0;
};

class NullDebugOut final : public DebugOut {
public:
    void Write(std::string_view text) override;
    std::vector<std::string> Lines() const;
    bool echo = false;

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

class NullClipboard final : public Clipboard {
public:
    bool SetText(const std::string& t) override {
        text = t;
        return true;
    }
    std::string GetText() override { return text; }
    std::string text;
};

class NullShell final : public Shell {
public:
    bool Open(const std::string& target) override;
    std::vector<std::string> opened;
    bool result = true;
};

class NullWindowSystem final : public WindowSystem {
public:
    bool CreateMainWindow(const WindowDesc& desc) override;
    void DestroyMainWindow() override { exists = false; }
    bool HasMainWindow() const override { return exists; }
    void Show(bool) override { shown = true; }
    void Hide() override { shown = false; }
    void RaiseAndRestore() override { ++raised; }
    void Pump(std::vector<MessageRecord>& out) override;
    WindowRect WorkArea() override { return {0, 0, 1920, 1040}; }
    WindowRect DesktopSize() override { return desktop; }
    WindowRect FrameSize(int w, int h) override { return {0, 0, w + 2, h + 24}; }
    void SetCapture(bool c) override { captured = c; }
    void AllowScreenSaver(bool allow) override { screenSaverAllowed = allow; }
    IdleInfo QueryIdle() override { return idle; }
    WindowRect ClientRect() override { return {0, 0, lastDesc.width, lastDesc.height}; }
    void SetSystemCursor(SystemCursor c) override { cursor = "system:" + std::to_string(int(c)); }
    void SetMaskCursor(int id, const uint8_t*, const uint8_t*, int hx, int hy) override {
        cursor = "mask:" + std::to_string(id) + "@" + std::to_string(hx) + "," + std::to_string(hy);
    }
    void SetImageCursor(const void*, const uint32_t*, int w, int h, int hx, int hy) override {
        cursor = "image:" + std::to_string(w) + "x" + std::to_string(h) + "@" + std::to_string(hx) + "," +
                 std::to_string(hy);
    }
    void HideCursor() override { cursor = "none"; }

    // Test side: queue events for the next Pump.
    void Post(const MessageRecord& m);
    WindowDesc lastDesc;
    WindowRect desktop{0, 0, 1920, 1080};
    IdleInfo idle;
    std::string cursor;  // the last cursor asked for, as text
    bool exists = false, shown = false, captured = false, screenSaverAllowed = true;
    int raised = 0;

private:
    std::mutex mutex;
    std::vector<MessageRecord> queue;
};

class NullDisplay final : public DisplayDevice {
public:
    int Init(bool windowed, int width, int height) override;
    bool Present(const uint32_t* pixels, int width, int height, int pitchPixels) override;
    bool PresentArea(const uint32_t* pixels, int width, int height, int pitchPixels, const WindowRect& area) override;
    int RefreshRate() override { return refreshRate; }
    std::string ErrorText() override { return errorText; }
    void SetVSync(bool) override {}
    void RestoreMode() override {}
    void Set3D(bool on) override { is3D = on; }
    bool Is3D() const override { return is3D; }
    std::string DeviceId() override { return deviceId; }
    AccelProbe ProbeAcceleration() override {
        ++probeCount;
        return probe;
    }
    bool PresentsWaitForRefresh() const override { return presentsWait; }

    int initResult = RESULT_OK;
    // When set, answers Init instead of initResult (per mode, say).
    std::function<int(bool windowed)> initScript;
    // Init's answer while 3D is on (RESULT_3D_FAIL: no accelerated renderer).
    int init3DResult = RESULT_OK;
    bool is3D = false;
    std::string deviceId = "null";
    // Like a machine without a graphics card, unless a test says otherwise.
    AccelProbe probe{false, "No accelerated renderer", "", ""};
    int probeCount = 0;
    bool presentResult = true;
    int refreshRate = 60;
    // Tests of refresh pacing make presents take a refresh by hand.
    bool presentsWait = true;
    std::string errorText;
    int initCount = 0;
    int presentCount = 0;
    // The part of the image the last present showed, and the pixels all
    // presents showed together.
    WindowRect lastPresentArea;
    uint64_t presentedPixels = 0;
    // Invoked inside Present, so a test can charge time for it.
    std::function<void()> onPresent;
};

// Runs the mix callback only when a test pulls blocks.
class NullAudioDevice final : public AudioDevice {
public:
    bool Open(int rate, int channels, int framesPerBlock, MixCallback callback) override;
    void Close() override {
        open = false;
        callback = nullptr;
    }
    bool IsOpen() const override { return open; }
    void Lock() override { mutex.lock(); }
    void Unlock() override { mutex.unlock(); }
    int Rate() const override { return rate; }
    // Mixes frames into out (interleaved stereo), as the audio thread would.
    void Pull(int16_t* out, int frames);

private:
    std::recursive_mutex mutex;
    MixCallback callback;
    bool open = false;
    int rate = 44100;
};

class NullSystemInfo final : public SystemInfo {
public:
    std::string OsLine() override { return "Null platform"; }
    std::string VideoLine() override { return "Null display"; }
    std::string AudioLine() override { return "Null audio"; }
};

// The Null back-end with typed access to its parts for tests.
struct NullPlatform final : Platform {
    explicit NullPlatform(uint32_t startTick = 100000);
    FakeClock* fakeClock;
    NullDialogs* nullDialogs;
    NullDebugOut* nullDebugOut;
    NullShell* nullShell;
    NullWindowSystem* nullWindows;
    NullDisplay* nullDisplay;
    NullAudioDevice* nullAudio;
};

// Installs a fresh Null back-end and returns it.
NullPlatform& InstallNullPlatform(uint32_t startTick = 100000);

}  // namespace Zest
