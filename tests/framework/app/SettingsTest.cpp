/*
 * Checks how the application loads and saves its settings through a file-backed store written in
 * the registry's text format. Each case uses a fresh null environment, so it starts from an empty
 * config folder or from a file the test writes. SettingsApp fixes the key, asks for full screen on
 * a first launch and names the settings file; StoreText wraps value lines under the key's section
 * header. The tests cover first-run defaults, how stored values are read, round trips, automatic
 * mutes, subkeys and value types, an empty key and a store that cannot be written.
 */
#include <gtest/gtest.h>
#include "framework/app/ZestAppBase.h"
#include "framework/platform/FileSystem.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {

struct SettingsApp : ZestAppBase {
    SettingsApp() {
        settings.registryKey = "Larkfield\\MeadowMash";
        window.fullscreenOnFirstLaunch = true;
        mainThreadId = std::this_thread::get_id();
    }
    // The settings file sits in the config folder as settings.reg.
    std::string File() { return GetAppPaths().configDir + "/settings.reg"; }
};

// Puts the section header for the app's key above the given value lines, giving the text of a
// settings file.
std::string StoreText(const std::string& values) { return "[Larkfield\\MeadowMash]\n" + values; }

}  // namespace

TEST(Settings, FirstRunStartsFullScreenAndMarksTheRunInProgress) {
    TestSupport::NullEnvironment env;
    SettingsApp app;
    app.LoadSettings();
    // With no stored settings: full screen, both volumes at 0.85, and the last shutdown counted as
    // graceful.
    EXPECT_FALSE(app.window.windowed);
    EXPECT_EQ(app.musicVolume, 0.85);
    EXPECT_EQ(app.sfxVolume, 0.85);
    EXPECT_TRUE(app.lastShutdownGraceful);
    int32_t n = 0;
    // LoadSettings writes InProgress = 1 and LaunchedBefore = 1 to the file at once.
    ASSERT_TRUE(app.settings.RegistryReadInteger("InProgress", n));
    EXPECT_EQ(n, 1);
    std::string text = TestSupport::ReadFileOrEmpty(app.File());
    EXPECT_NE(text.find("\"InProgress\"=dword:00000001"), std::string::npos) << text;
    EXPECT_NE(text.find("\"LaunchedBefore\"=dword:00000001"), std::string::npos) << text;

    app.SaveSettings();
    text = TestSupport::ReadFileOrEmpty(app.File());
    const char* order[] = {"MusicVolume", "SfxVolume",     "Muted",      "ScreenMode",  "PreferredX",
                           "PreferredY",  "CustomCursors", "InProgress", "WaitForVSync"};
    // InProgress and LaunchedBefore were written first at load; the others
    // follow in the order they are saved.
    size_t last = 0;
    // Each name must appear after the one before it; InProgress is skipped because it was written
    // at load, ahead of the rest.
    for (const char* name : order) {
        if (std::string(name) == "InProgress") continue;
        size_t at = text.find(std::string("\"") + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    // Saving clears InProgress, and a volume of 0.85 is written as 85, which is 0x55.
    EXPECT_NE(text.find("\"InProgress\"=dword:00000000"), std::string::npos);
    EXPECT_NE(text.find("\"MusicVolume\"=dword:00000055"), std::string::npos);
}

TEST(Settings, StoredValuesAreReadAsTheTableSays) {
    // Stored dwords are hex: 0x32 is 50, read as 0.5; 0xfa is 250, kept as 2.5; 0xffffffce is -50,
    // read as -0.5; 0x0a is 10, read as 0.1. A string where a number is expected counts as absent,
    // ScreenMode alone does not count as an earlier launch, Muted 1 gives one mute, InProgress 1
    // marks the last shutdown as not graceful, and an unreadable line is skipped.
    struct Case {
        std::string stored;
        double music;
        bool windowed;
        int muteCount;
        bool graceful;
    } cases[] = {
        {"\"MusicVolume\"=dword:00000032\n\"LaunchedBefore\"=dword:00000001\n\"ScreenMode\"=dword:00000000\n", 0.5,
         true, 0, true},
        {"\"MusicVolume\"=dword:000000fa\n", 2.5, false, 0, true},
        {"\"MusicVolume\"=dword:ffffffce\n", -0.5, false, 0, true},
        {"\"MusicVolume\"=\"50\"\n", 0.85, false, 0, true},         // wrong type: absent
        {"\"musicvolume\"=dword:00000032\n", 0.5, false, 0, true},  // names ignore case
        {"\"ScreenMode\"=dword:00000000\n", 0.85, false, 0, true},  // never launched: full screen
        {"\"Muted\"=dword:00000001\n\"InProgress\"=dword:00000001\n", 0.85, false, 1, false},
        {"\"InProgress\"=dword:00000000\ngarbage line\n\"MusicVolume\"=dword:0000000a\n", 0.1, false, 0, true},
    };
    for (const Case& c : cases) {
        TestSupport::NullEnvironment env;
        // Each case gets its own environment and settings file.
        env.dir.Write("settings.reg", StoreText(c.stored));
        SettingsApp app;
        app.LoadSettings();
        EXPECT_DOUBLE_EQ(app.musicVolume, c.music) << c.stored;
        EXPECT_EQ(app.window.windowed, c.windowed) << c.stored;
        EXPECT_EQ(app.muteCount, c.muteCount) << c.stored;
        EXPECT_EQ(app.IsMuted(), c.muteCount > 0) << c.stored;
        EXPECT_EQ(app.lastShutdownGraceful, c.graceful) << c.stored;
    }
}

TEST(Settings, VolumesSurviveRunsUnchanged) {
    // Each stored percentage is loaded and saved three times, so any drift in turning it into a
    // volume and back would show as a changed number.
    for (int stored : {0, 1, 28, 29, 57, 58, 85, 100}) {
        TestSupport::NullEnvironment env;
        char line[64];
        snprintf(line, sizeof line, "\"SfxVolume\"=dword:%08x\n", stored);
        env.dir.Write("settings.reg", StoreText(line));
        for (int run = 0; run < 3; ++run) {
            SettingsApp app;
            app.LoadSettings();
            app.SaveSettings();
        }
        // A new app reads the raw value without loading the settings.
        SettingsApp app;
        int32_t n = -1;
        ASSERT_TRUE(app.settings.RegistryReadInteger("SfxVolume", n));
        EXPECT_EQ(n, stored);
    }
}

TEST(Settings, AutomaticMutesAreNotSavedAsTheUsersChoice) {
    TestSupport::NullEnvironment env;
    SettingsApp app;
    app.LoadSettings();
    app.Mute(true);  // minimised
    // An automatic mute saves Muted as 0; only a mute by hand saves 1.
    app.SaveSettings();
    int32_t muted = -1;
    ASSERT_TRUE(app.settings.RegistryReadInteger("Muted", muted));
    EXPECT_EQ(muted, 0);
    app.Mute(false);
    app.SaveSettings();
    ASSERT_TRUE(app.settings.RegistryReadInteger("Muted", muted));
    EXPECT_EQ(muted, 1);
}

TEST(Settings, SubkeysTypesAndAnEmptyKey) {
    TestSupport::NullEnvironment env;
    SettingsApp app;
    // A name containing a backslash goes to a subkey: RuntimeError is written under a Test3D
    // section below the app's key.
    EXPECT_TRUE(app.settings.RegistryWriteString("Test3D\\RuntimeError", "Present: DDERR_SURFACELOST"));
    std::string text = TestSupport::ReadFileOrEmpty(app.File());
    EXPECT_NE(text.find("[Larkfield\\MeadowMash\\Test3D]\n\"RuntimeError\"=\"Present: DDERR_SURFACELOST\""),
              std::string::npos)
        << text;
    uint8_t buf[64];
    // len is the buffer size going in and the value's length coming out.
    uint32_t type = 0, len = sizeof buf;
    ASSERT_TRUE(app.settings.RegistryRead("Test3D\\RuntimeError", type, buf, len));
    EXPECT_EQ(type, uint32_t(REG_SZ));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), len), "Present: DDERR_SURFACELOST");  // no terminator stored
    int32_t n;
    EXPECT_FALSE(app.settings.RegistryReadInteger("Test3D\\RuntimeError", n));  // only numbers read as numbers
    // Erasing removes the value, so the same read then fails.
    EXPECT_TRUE(app.settings.RegistryEraseValue("Test3D\\RuntimeError"));
    EXPECT_FALSE(app.settings.RegistryRead("Test3D\\RuntimeError", type, buf, len));

    TestSupport::NullEnvironment env2;
    SettingsApp none;
    // With an empty key, loading still counts as reading from the registry, writes fail, and
    // saving creates no file.
    none.settings.registryKey = "";
    none.LoadSettings();
    EXPECT_TRUE(none.readFromRegistry);
    EXPECT_FALSE(none.settings.RegistryWriteInteger("X", 1));
    none.SaveSettings();
    EXPECT_FALSE(IsReadableFile(none.File()));
}

TEST(Settings, AStoreThatCannotBeWrittenKeepsTheGameGoing) {
    TestSupport::NullEnvironment env;
    // A plain file named blocker sits where a folder is needed, so the configDir blocker/sub
    // cannot be created.
    env.dir.Write("blocker", "a file where the settings folder should be");
    AppPaths p = GetAppPaths();
    p.configDir = env.dir.File("blocker/sub");
    SetAppPaths(p);
    SettingsApp app;
    app.LoadSettings();
    // The write fails, yet loading and saving go on and the blocking file is left as it was.
    EXPECT_FALSE(app.settings.RegistryWriteInteger("MusicVolume", 10));
    app.SaveSettings();
    EXPECT_EQ(env.dir.Read("blocker"), "a file where the settings folder should be");
}
