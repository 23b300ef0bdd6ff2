/*
 * Implements the Null back-end's parts for tests. The clock moves only when told, dialogs and
 * debug output record what they got, the shell checks and records targets, the window system hands
 * out posted events, the display counts presents, and audio mixes only when a test pulls.
 * NullPlatform builds each part and keeps a typed pointer to it before handing ownership to the
 * base platform.
 */
#include "framework/platform/null/NullPlatform.h"
#include <algorithm>
#include <cstdio>
#include <thread>

namespace Zest {

void FakeClock::SleepMs(int ms) {
    // Zero or negative sleeps move no time but still yield.
    if (ms > 0) {
        now += uint32_t(ms);
        slept += uint64_t(ms);
    }
    // Let other threads (the loader) run while virtual time passes.
    std::this_thread::yield();
}

int NullDialogs::MessageBox(const std::string& text, const std::string& caption, uint32_t flags) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        boxes.push_back({text, caption, flags});
    }
    if (printToStderr) fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    // A scripted answer of zero means none is set, so the default button for the flags answers.
    return scripted ? scripted : DefaultMessageBoxResult(flags);
}

std::vector<NullDialogs::Box> NullDialogs::Boxes() const {
    std::lock_guard<std::mutex> lock(mutex);
    return boxes;
}

void NullDebugOut::Write(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex);
    lines.emplace_back(text);
    if (echo) StderrDebugOut().Write(text);
}

std::vector<std::string> NullDebugOut::Lines() const {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
}

bool NullShell::Open(const std::string& target) {
    // Targets are screened as the real shell screens them, so a rejected target is never recorded
    // and result is not consulted.
    if (!IsSafeOpenTarget(target)) return false;
    opened.push_back(target);
    return result;
}

bool NullWindowSystem::CreateMainWindow(const WindowDesc& desc) {
    lastDesc = desc;
    exists = true;
    return true;
}

void NullWindowSystem::Pump(std::vector<MessageRecord>& out) {
    std::lock_guard<std::mutex> lock(mutex);
    // Moves out every posted event at once; events posted later wait for the next Pump.
    out.insert(out.end(), queue.begin(), queue.end());
    queue.clear();
}

void NullWindowSystem::Post(const MessageRecord& m) {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(m);
}

int NullDisplay::Init(bool windowed, int, int) {
    ++initCount;
    // With 3D on, a failing init3DResult takes precedence over initScript and initResult;
    // initCount counts every call.
    if (is3D && init3DResult != RESULT_OK) return init3DResult;
    return initScript ? initScript(windowed) : initResult;
}

bool NullDisplay::Present(const uint32_t* pixels, int width, int height, int pitchPixels) {
    return PresentArea(pixels, width, height, pitchPixels, {0, 0, width, height});
}

bool NullDisplay::PresentArea(const uint32_t*, int, int, int, const WindowRect& area) {
    ++presentCount;
    lastPresentArea = area;
    // Negative sizes count as zero; a 640 x 480 area adds 307200 pixels.
    presentedPixels += uint64_t(std::max(area.width, 0)) * uint64_t(std::max(area.height, 0));
    if (onPresent) onPresent();
    return presentResult;
}

bool NullAudioDevice::Open(int r, int, int, MixCallback cb) {
    // Recursive, so the thread holding Lock can still call Open or Pull.
    std::lock_guard<std::recursive_mutex> lock(mutex);
    rate = r;
    callback = std::move(cb);
    open = true;
    return true;
}

void NullAudioDevice::Pull(int16_t* out, int frames) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    // With no open device or no callback the block is silence, frames * 2 samples, because the
    // output is stereo.
    if (open && callback)
        callback(out, frames);
    else
        std::fill(out, out + frames * 2, int16_t(0));
}

NullPlatform::NullPlatform(uint32_t startTick) {
    name = "null";
    auto c = std::make_unique<FakeClock>(startTick);
    fakeClock = c.get();
    clock = std::move(c);
    auto d = std::make_unique<NullDialogs>();
    nullDialogs = d.get();
    dialogs = std::move(d);
    auto o = std::make_unique<NullDebugOut>();
    nullDebugOut = o.get();
    debugOut = std::move(o);
    clipboard = std::make_unique<NullClipboard>();
    auto s = std::make_unique<NullShell>();
    nullShell = s.get();
    shell = std::move(s);
    auto w = std::make_unique<NullWindowSystem>();
    nullWindows = w.get();
    windows = std::move(w);
    auto disp = std::make_unique<NullDisplay>();
    nullDisplay = disp.get();
    display = std::move(disp);
    auto a = std::make_unique<NullAudioDevice>();
    nullAudio = a.get();
    audio = std::move(a);
    systemInfo = std::make_unique<NullSystemInfo>();
}

NullPlatform& InstallNullPlatform(uint32_t startTick) {
    auto p = std::make_unique<NullPlatform>(startTick);
    NullPlatform& ref = *p;
    InstallPlatform(std::move(p));
    return ref;
}

}  // namespace Zest
