/*
 * Tests the sound-effect manager against a Null platform whose audio device is pulled by hand, so
 * each checked sample comes from an explicit Pull. The tests cover the 256-slot sound table, the
 * 32-channel pool and its timed sweep, volume and pan in the mix, pitch limits, behaviour without
 * output, the decoded-file cache and the sounds.ini cue table. The working directory is switched
 * to a temp folder so relative names such as "sfx\\pop" resolve there. Decoded files are cached
 * under that folder's "cache" directory. The platform's fake clock controls when finished channels
 * are swept.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include "framework/audio/DSoundManager.h"
#include "framework/audio/SoundCue.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/null/NullPlatform.h"
#include "tests/framework/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace Zest {
namespace {

using namespace Zest::AudioTest;
using namespace Zest::TestSupport;

// A Null platform, a working directory holding the sounds, and a manager
// whose engine is pulled through the Null audio device.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the switch failed, relative sound names would resolve outside the temp folder.
        ASSERT_TRUE(cwd.ok);
        engine = AudioEngine::Create(env.platform.nullAudio, AudioEngine::Decoding::Inline);
        manager = std::make_unique<DSoundManager>(engine);
        manager->SetCacheDir(env.dir.File("cache"));
    }
    void TearDown() override {
        // The manager is dropped before the engine it plays through.
        manager.reset();
        engine.reset();
    }
    std::vector<int16_t> Pull(int frames) {
        // Two int16 values per frame, because the output is interleaved stereo.
        std::vector<int16_t> out(size_t(frames) * 2);
        env.platform.nullAudio->Pull(out.data(), frames);
        return out;
    }
    // A mono 44,100 Hz sound of constant value.
    void WriteWav(const std::string& name, size_t frames, int16_t value = 10000) {
        env.dir.Write(name, Wav16(1, 44100, std::vector<int16_t>(frames, value)));
    }

    NullEnvironment env;
    WorkingDir cwd{env.dir.Path()};
    std::shared_ptr<AudioEngine> engine;
    std::unique_ptr<DSoundManager> manager;
};

TEST_F(SoundManagerTest, IdsAboveTheTableAreRefused) {
    WriteWav("a.wav", 10);
    // Ids index 256 slots, 0 to 255: 256 is refused by every call, while 255 works.
    EXPECT_FALSE(manager->LoadSound(256u, "a"));
    EXPECT_EQ(manager->GetSoundInstance(256), nullptr);
    EXPECT_FALSE(manager->SetBaseVolume(256, 0.5));
    EXPECT_FALSE(manager->SetBasePan(256, 10));
    EXPECT_TRUE(manager->LoadSound(255u, "a"));
    EXPECT_NE(manager->GetSoundInstance(255), nullptr);
    EXPECT_EQ(manager->GetSoundInstance(254), nullptr) << "empty slot with sound on";
}

TEST_F(SoundManagerTest, LoadByPathReusesTheIdOrTakesTheHighestFree) {
    WriteWav("a.wav", 10);
    WriteWav("b.wav", 10);
    // Loading by path hands out ids from 255 downward; the same path again returns its existing
    // id, and an unreadable path returns −1.
    EXPECT_EQ(manager->LoadSound(std::string("a")), 255);
    EXPECT_EQ(manager->LoadSound(std::string("b")), 254);
    EXPECT_EQ(manager->LoadSound(std::string("a")), 255);
    EXPECT_EQ(manager->LoadSound(std::string("missing")), -1);
    manager->ReleaseSound(255);
    // Releasing 255 empties that slot without renumbering b.
    EXPECT_EQ(manager->LoadSound(std::string("b")), 254);
    EXPECT_EQ(manager->GetSoundInstance(255), nullptr);
}

TEST_F(SoundManagerTest, ThirtyTwoChannelsThenFinishedOnesAreReused) {
    WriteWav("blip.wav", 100);
    ASSERT_TRUE(manager->LoadSound(7u, "blip"));
    // 32 copies of a 100-frame sound fill the pool, so a 33rd request gets nullptr.
    for (int i = 0; i < 32; ++i) {
        SoundInstance* s = manager->GetSoundInstance(7);
        ASSERT_NE(s, nullptr) << i;
        EXPECT_TRUE(s->Play(false, true));
    }
    EXPECT_EQ(manager->GetSoundInstance(7), nullptr);
    Pull(200);  // every copy reaches its end
    // Not yet a second since the last sweep: one finished channel is taken.
    env.platform.fakeClock->Advance(500);
    ASSERT_NE(manager->GetSoundInstance(7), nullptr);
    EXPECT_EQ(manager->ChannelsInUse(), 32);
    // After more than a second the sweep reclaims every finished copy.
    env.platform.fakeClock->Advance(501);
    ASSERT_NE(manager->GetSoundInstance(7), nullptr);
    // Two channels remain in use: the copy handed out at 500 ms, which was never played and so is
    // not finished, and the one just taken.
    EXPECT_EQ(manager->ChannelsInUse(), 2);
}

TEST_F(SoundManagerTest, StopForgetsAutoReleaseButStopAllKeepsIt) {
    WriteWav("long.wav", 44100);
    ASSERT_TRUE(manager->LoadSound(1u, "long"));
    SoundInstance* stopped = manager->GetSoundInstance(1);
    SoundInstance* halted = manager->GetSoundInstance(1);
    // Stop leaves the copy unreleased even though it was played for auto-release; StopAllSounds
    // halts the other copy and still releases it.
    stopped->Play(false, true);
    stopped->Stop();
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_FALSE(stopped->IsReleased());
    halted->Play(true, true);
    EXPECT_TRUE(halted->IsPlaying());
    manager->StopAllSounds();
    EXPECT_TRUE(halted->IsReleased());
}

TEST_F(SoundManagerTest, VolumePanAndBaseValuesReachTheMix) {
    WriteWav("tone.wav", 1000, 10000);
    ASSERT_TRUE(manager->LoadSound(3u, "tone"));
    ASSERT_TRUE(manager->SetBaseVolume(3, 2.5));  // cannot boost past full level
    ASSERT_TRUE(manager->SetBasePan(3, 200));
    SoundInstance* s = manager->GetSoundInstance(3);
    s->SetVolume(0.5);
    s->SetPan(300);  // 300 + 200 = 500: left at 0.562
    ASSERT_TRUE(s->Play(false, false));
    auto out = Pull(10);
    // Pan is in hundredths of a decibel, so 500 lowers the left side by 5 dB: 10^(−5/20) ≈ 0.5623.
    EXPECT_NEAR(out[0], 10000 * 0.5623, 2);
    // The right side is 0.5 × 2.5 = 1.25, capped at full level, so it stays 10000.
    EXPECT_EQ(out[1], 10000);

    manager->SetVolume(0.02);  // 0.02 x 0.5 x 2.5 = 0.025: below the silence threshold
    out = Pull(10);
    EXPECT_EQ(out[1], 0);
    manager->SetVolume(1.0);
    manager->SetMasterVolume(0.5);
    // The master level is kept in 16-bit steps: 0.5 × 65535 = 32767.5 truncates to 32767, which
    // reads back as 32767 / 65535.
    EXPECT_DOUBLE_EQ(manager->GetMasterVolume(), 32767.0 / 65535.0);
    out = Pull(10);
    // Half the master level halves the right channel to about 5000.
    EXPECT_NEAR(out[1], 5000, 1);
}

TEST_F(SoundManagerTest, PitchFollowsTheSoundsOwnRate) {
    env.dir.Write("low.wav", Wav16(1, 22050, std::vector<int16_t>(100, 1)));
    ASSERT_TRUE(manager->LoadSound(0u, "low"));
    auto* s = static_cast<DSoundInstance*>(manager->GetSoundInstance(0));
    // +12 semitones doubles 22050 to 44100; the larger shifts stop at 100000 Hz upward and 100 Hz
    // downward.
    EXPECT_EQ(s->Frequency(), 22050);
    s->AdjustPitch(12);
    EXPECT_EQ(s->Frequency(), 44100);
    s->AdjustPitch(36);
    EXPECT_EQ(s->Frequency(), 100000);
    s->AdjustPitch(-200);
    EXPECT_EQ(s->Frequency(), 100);
}

TEST(SoundOff, LoadsSucceedAndPlayReportsFalse) {
    NullEnvironment env;
    for (auto engine : {std::shared_ptr<AudioEngine>(), AudioEngine::Create(nullptr)}) {
        // Neither engine initializes the manager, yet loads still succeed, even for a missing
        // file. They give a shell instance that plays nothing and ignores its setters.
        DSoundManager manager(engine);
        EXPECT_FALSE(manager.Initialized());
        EXPECT_TRUE(manager.LoadSound(5u, "no/such/sound"));
        SoundInstance* s = manager.GetSoundInstance(5);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->Play(false, true));
        EXPECT_FALSE(s->IsPlaying());
        s->SetVolume(0.5);
        s->AdjustPitch(3);
        EXPECT_TRUE(s->IsReleased()) << "a finished shell is reclaimed like any copy";
    }
}

// Builds an .au file in memory: a fixed header whose size field holds samples.size() in its last
// byte, followed by the sample bytes.
std::string AuFile(const std::string& samples) {
    return ".snd" + std::string{0, 0, 0, 24} + std::string{0, 0, 0, char(samples.size())} + std::string{0, 0, 0, 1} +
           std::string{0, 0, 0x1F, 0x40} + std::string{0, 0, 0, 1} + samples;
}

TEST_F(SoundManagerTest, DecodedFilesAreCachedUntilTheSourceChanges) {
    env.dir.Write("sfx/pop.au", AuFile(std::string("\x00\x80\x7f", 3)));
    // The backslash name resolves to sfx/pop.au, and the decoded result goes to the same relative
    // path under the cache folder with a .wav extension.
    ASSERT_TRUE(manager->LoadSound(0u, "sfx\\pop"));
    EXPECT_EQ(manager->LastLoadSource(), "au");
    const std::string cacheFile = env.dir.File("cache/sfx/pop.wav");
    ASSERT_TRUE(IsReadableFile(cacheFile));
    SoundData decoded;
    decoded.rate = 8000;
    // The three input bytes are expected to decode to −32124, 32124 and 0 at 8000 Hz. The cache
    // file must equal BuildCacheWav of that data, stamped with the source name and its write time.
    decoded.bytes = Bytes(Pcm16({-32124, 32124, 0}));
    const auto expected = BuildCacheWav(decoded, "sfx\\pop.au", FileWriteTime("sfx/pop.au"));
    EXPECT_EQ(ReadFileOrEmpty(cacheFile), std::string(expected.begin(), expected.end()));
    // A zero write time would make the stamp comparison below meaningless.
    EXPECT_NE(FileWriteTime("sfx/pop.au"), 0u);

    // The next load comes from the cache, even with a new ".wav" beside the source.
    WriteWav("sfx/pop.wav", 10);
    // A fresh manager has no loaded copy, so this load must read the cache file, and it does so
    // before the new pop.wav is considered.
    DSoundManager again(engine);
    again.SetCacheDir(env.dir.File("cache"));
    ASSERT_TRUE(again.LoadSound(0u, "sfx\\pop"));
    EXPECT_EQ(again.LastLoadSource(), "cache");
    EXPECT_EQ(again.SoundAt(0)->bytes, decoded.bytes);

    // A source with another write time is decoded again.
    std::filesystem::remove(env.dir.File("sfx/pop.wav"));
    const auto path = std::filesystem::path(env.dir.File("sfx/pop.au"));
    // Moving the source's write time back an hour breaks the stamp match. The .au is decoded again
    // and the cache rewritten, and the following load uses that new cache.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    ASSERT_TRUE(again.LoadSound(0u, "sfx\\pop"));
    EXPECT_EQ(again.LastLoadSource(), "au");
    ASSERT_TRUE(again.LoadSound(0u, "sfx\\pop"));
    EXPECT_EQ(again.LastLoadSource(), "cache");
}

TEST_F(SoundManagerTest, OggSoundsDecodeAndCache) {
    ASSERT_TRUE(Sox("-n -r 44100 -c 1 " + env.dir.File("music.ogg") + " synth 0.1 sine 300"));
    ASSERT_TRUE(manager->LoadSound(9u, "music"));
    EXPECT_EQ(manager->LastLoadSource(), "ogg");
    // 0.1 s at 44,100 Hz is 4410 frames.
    EXPECT_EQ(manager->SoundAt(9)->Frames(), 4410u);
    ASSERT_TRUE(manager->LoadSound(9u, "music"));
    EXPECT_EQ(manager->LastLoadSource(), "cache");
}

TEST_F(SoundManagerTest, SomePathsGetNoCache) {
    const std::string cache = env.dir.File("cache");
    struct Case {
        const char* path;
        std::string cacheFile;
    } cases[] = {
        {"ab", ""},
        {"/abs/x", ""},
        {"\\abs\\x", ""},
        {"c:x", ""},
        {"../up", ""},
        {"sfx/../../x", ""},
        {"sfx\\..", ""},
        {"sfx\\click", cache + "/sfx/click.wav"},
        {"a..b/c", cache + "/a..b/c.wav"},
    };
    // Besides "ab", paths that are absolute with either separator, drive-relative, or that climb
    // out through a ".." component get an empty cache path. A ".." inside a name, as in "a..b", is
    // allowed.
    for (const auto& c : cases) EXPECT_EQ(manager->CachePathFor(c.path), c.cacheFile) << c.path;

    // A sound outside the data folder still loads; no cache file is written.
    std::filesystem::create_directories(env.dir.File("work"));
    env.dir.Write("up.au", AuFile("\x10\x20"));
    WorkingDir inner(env.dir.File("work"));
    // From work/, "../up" names up.au in the temp folder; it loads from source, and with no cache
    // path not even the cache folder is created.
    ASSERT_TRUE(manager->LoadSound(1u, "../up"));
    EXPECT_EQ(manager->LastLoadSource(), "au");
    EXPECT_FALSE(std::filesystem::exists(cache));
}

TEST_F(SoundManagerTest, CuesComeFromSoundsIni) {
    WriteWav("sounds/accept.wav", 2000, 1000);
    env.dir.Write("sounds.ini",
                  "[GLOBAL_SFX_BUTTON_ACCEPT]\r\nfilename=sounds\\accept\r\nvolume=1.0\r\npan=-10000\r\nloop=0\r\n"
                  "[BROKEN]\r\nfilename=sounds\\none\r\n");
    SoundCueTable cues(manager.get());
    // The cue's sound id is the base 100 plus cue index 2, giving 102; pan −10000 is hard left.
    cues.RegisterCue(2, "GLOBAL_SFX_BUTTON_ACCEPT", 100);
    const SoundCue* cue = cues.Cue(2);
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->soundId, 102);
    EXPECT_EQ(cue->pan, -10000);
    EXPECT_FALSE(cue->loop);
    ASSERT_NE(cue->instance, nullptr);
    SoundInstance* first = cue->instance;

    cues.RegisterCue(2, "BROKEN", 100);  // already registered: ignored
    EXPECT_EQ(cues.Cue(2)->section, "GLOBAL_SFX_BUTTON_ACCEPT");
    cues.RegisterCue(30, "GLOBAL_SFX_BUTTON_ACCEPT", 100);
    // Index 30 is not accepted, so nothing is registered there.
    EXPECT_EQ(cues.Cue(30), nullptr);

    // Replaying restarts the same copy from its start.
    cues.PlayCue(2);
    // 1500 of the 2000 frames play, leaving 500.
    auto out = Pull(1500);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], 0) << "panned hard left";
    cues.PlayCue(2);
    EXPECT_EQ(cues.Cue(2)->instance, first);
    out = Pull(2000);
    // Had the copy continued, only 500 frames would remain and frame 1999 would be 0; 1000 there
    // shows playback restarted from the start.
    EXPECT_EQ(out[2 * 1999], 1000) << "restarted: 2000 frames still to play";

    cues.RegisterCue(3, "BROKEN", 100);
    // A section whose file is missing still registers a cue, with no instance, and writes a
    // warning to the debug output.
    EXPECT_EQ(cues.Cue(3)->instance, nullptr);
    const auto lines = env.platform.nullDebugOut->Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WARNING! Missing sound:BROKEN\n"), lines.end());
}

}  // namespace
}  // namespace Zest
