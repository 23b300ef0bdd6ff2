#pragma once
#include <memory>
#include <string>
#include "framework/platform/AudioDevice.h"
#include "framework/platform/Clipboard.h"
#include "framework/platform/Clock.h"
#include "framework/platform/DebugOut.h"
#include "framework/platform/Dialogs.h"
#include "framework/platform/DisplayDevice.h"
#include "framework/platform/Shell.h"
#include "framework/platform/SystemInfo.h"
#include "framework/platform/WindowSystem.h"

namespace Zest {

// Every service the program takes from the operating system. main() installs
// one back-end: Sdl for play, Null for tests and headless runs.
struct Platform {
    virtual ~Platform() = default;
    std::string name;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<DebugOut> debugOut;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<WindowSystem> windows;
    std::unique_ptr<DisplayDevice> display;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<SystemInfo> systemInfo;
    // False when a library the program cannot run without is missing.
    bool librariesPresent = true;
};

// The installed back-end. When none was installed, a Null one is made.
Platform& GetPlatform();
void InstallPlatform(std::unique_ptr<Platform> platform);

// Shorthands used throughout the program.
inline Clock& GetClock() { return *GetPlatform().clock; }
void DebugWrite(std::string_view text);

}  // namespace Zest
