// The report a tester fills in beside a debug screenshot.
#include <cstdio>
#include "framework/core/Buffer.h"
#include "framework/core/Format.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Platform.h"
#include "framework/platform/Process.h"
#include "game/app/GameApp.h"
#include "game/app/Recorder.h"
#include "game/screen/GameScreenView.h"

namespace Zest {

namespace {

// An exiting app reads "Exit" whatever its screen. Only Title and Menu have names of their own,
// and every other state reads "None".
const char* LocationName(ScreenState state, bool exiting) {
    if (exiting) return "Exit";
    switch (state) {
        case ScreenState::Title: return "Title";
        case ScreenState::Menu: return "Main Menu";
        default: return "None";
    }
}

}  // namespace

// Fills a Buffer line by line: blank fields for the tester to answer, then separate sections for
// the build, the system, the settings, any recording and any game in play, divided by dashed
// lines. The Buffer's bytes are then returned as a string.
std::string GameApp::TesterReportText() {
    const std::string sep = "-----------------------------------";
    Buffer b;
    // The empty strings put a blank line under each heading, where the tester writes an answer.
    for (const char* s : {"TESTER NAME: ", "", "PROBLEM SUMMARY: ", ""}) b.WriteLine(s);
    b.WriteLine(std::string("LOCATION: ") + LocationName(screens->State(), shutdownRequested));
    for (const char* s : {"", "PROBLEM TYPE: G = graphics, A = audio, L = logic, O = other", "",
                          "PROBLEM SEVERITY: 1 = HIGH, 2 = MEDIUM, 3 = LOW, 4 = SUGGESTION", ""})
        b.WriteLine(s);
    b.WriteLine(sep);
    b.WriteLine("");
    b.WriteLine("STEPS TO REPRODUCE: (or, CNR = could not reproduce)");
    // Writes ten numbered, empty steps, from "1) " to "10) ".
    for (int i = 1; i <= 10; ++i) b.WriteLine(Format("%d) ", i));
    b.WriteLine(sep);
    std::string crash = GetCrashInfo();
    // Written with WriteBytes instead of WriteLine, so the crash text goes in exactly as
    // GetCrashInfo returns it.
    b.WriteBytes(reinterpret_cast<const uint8_t*>(crash.data()), crash.size());
    b.WriteLine("Build Num: " + buildNumber);
    b.WriteLine("Build Date: " + buildDate);
    b.WriteLine("RELEASE BUILD");
    b.WriteLine(sep);
    // The system lines name this desktop's own pieces.
    Platform& platform = GetPlatform();
    // The OS, video and audio lines appear only when the platform provides systemInfo. Otherwise
    // the section is left out.
    if (platform.systemInfo) {
        b.WriteLine("OS Ver: " + platform.systemInfo->OsLine());
        b.WriteLine("Video: " + platform.systemInfo->VideoLine());
        b.WriteLine("Audio: " + platform.systemInfo->AudioLine());
    }
    const std::string cwd = CurrentDirectory();
    // An empty result from CurrentDirectory is shown as "?".
    b.WriteLine("Current Dir: " + (cwd.empty() ? std::string("?") : cwd));
    std::string display = window.DisplayInfoText(imageRegistry);
    b.WriteBytes(reinterpret_cast<const uint8_t*>(display.data()), display.size());
    b.WriteLine(sep);
    // Volumes are shown as truncated percentages, so 0.755 gives 75.
    b.WriteLine(Format("Music Volume: %d", int(musicVolume * 100)));
    b.WriteLine(Format("Sfx Volume: %d", int(sfxVolume * 100)));
    // Counts as muted only when there are mutes beyond the automatic ones. For example, muteCount
    // 2 with autoMuteCount 1 gives 1, but 1 with 1 gives 0.
    b.WriteLine(Format("Muted: %d", muteCount - autoMuteCount > 0 ? 1 : 0));
    b.WriteLine(Format("Preferred X: %d", window.preferredX));
    b.WriteLine(Format("Preferred Y: %d", window.preferredY));
    b.WriteLine(Format("Custom Cursors: %d", window.customCursors ? 1 : 0));
    b.WriteLine(Format("WaitForVSync: %d", pacer.waitForVSync ? 1 : 0));
    b.WriteLine(Format("VSyncUpdates: %d", pacer.vsyncUpdates ? 1 : 0));
    b.WriteLine(Format("FullscreenBits: %d", window.fullscreenBits));
    // The warning appears only when fullscreenBits is exactly 16.
    if (window.fullscreenBits == 16) b.WriteLine("** warning: check for banding since 16 bits (32 bits is safer)! **");
    b.WriteLine(Format("Alpha Enabled: %d", alphaDisabled ? 0 : 1));
    b.WriteLine("RegKey: " + settings.registryKey);
    b.WriteLine(Format("Auto Enable 3D: %d", window.autoEnable3D ? 1 : 0));
    b.WriteLine(Format("Debug Keys Enabled: %d", debugKeysEnabled ? 1 : 0));
    // This is fixed text and always reports 0.
    b.WriteLine("Cheat Keys Enabled: 0  (cheatKeys=1 in app.ini)");
    b.WriteLine(Format("Read From Registry: %d", readFromRegistry ? 1 : 0));
    b.WriteLine(Format("Last Shutdown Was Graceful: %d", lastShutdownGraceful ? 1 : 0));
    b.WriteLine("Help URL: " + helpUrl);
    b.WriteLine("Settings Filename: " + settingsFileName);
    // A recording replays the run up to this report: it goes with it.
    if (recorder) {
        b.WriteLine("Recording: " + recorder->Path() + "  (attach it to the report)");
        // The second line appears only when the recorder keeps a copy of the user folder.
        if (!recorder->userDirCopy.empty())
            b.WriteLine("Recording's user folder: " + recorder->userDirCopy + "  (attach it too)");
    }
    b.WriteLine(sep);
    b.WriteLine(sep);
    // The game being played, so a report names where in it the problem showed.
    if (const GameScreenView* game = screens->Game()) {
        const GameScreenView& g = *game;
        // Any mode other than kModeRelaxed is labelled Classic.
        b.WriteLine(std::string("Game Mode: ") + (g.GetMode() == kModeRelaxed ? "Relaxed" : "Classic"));
        b.WriteLine(Format("Level: %d", g.GetLevel()));
        b.WriteLine(Format("Score: %d", g.GetScore()));
        b.WriteLine(Format("Lives: %d", g.GetLives()));
        b.WriteLine(Format("Seconds Left: %d", g.GetSecondsLeft()));
        b.WriteLine(Format("Goal: %d of %d", g.GetGoalProgress(), g.GetGoal()));
        b.WriteLine(Format("Board: %dx%d, state %d", g.GetBoardCols(), g.GetBoardRows(), g.GetBoardState()));
    }
    const uint8_t* d = b.GetData();
    // Copies exactly GetDataLength bytes, so the result does not depend on any terminator.
    return std::string(reinterpret_cast<const char*>(d), size_t(b.GetDataLength()));
}

// When SafeWriteFile fails, it returns without opening anything and reports nothing.
void GameApp::WriteTesterReport(const std::string& fileName) {
    std::string text = TesterReportText();
    std::string path = UserFilePath(fileName);
    if (!SafeWriteFile(path, text.data(), text.size())) return;
    OpenUrl(path, false);
}

}  // namespace Zest
