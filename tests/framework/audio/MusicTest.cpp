/*
 * Exercises the music player over an offline audio engine: loading, playing, per-song fades
 * advanced by explicit UpdateFades calls, volume caps, and the silent fallback when there is no
 * output. Each test starts with the same 0.1-second stereo WAV loaded as songs 0 and 1. Because
 * fades move only when UpdateFades is called, expected counts follow from the fade step: a step of
 * 0.002 takes 1 / 0.002 = 500 updates. Gain checks read a song's volume multiplied by the overall
 * music volume.
 */
#include <gtest/gtest.h>
#include "framework/audio/BassMusicInterface.h"
#include "tests/framework/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace Zest {
namespace {

using namespace Zest::AudioTest;
using namespace Zest::TestSupport;

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 2 × 4410 interleaved samples make 4410 stereo frames, 0.1 s at 44,100 Hz; a failed
        // ASSERT here ends the test before its body runs.
        env.dir.Write("song.wav", Wav16(2, 44100, std::vector<int16_t>(2 * 4410, 3000)));
        ASSERT_TRUE(music.LoadMusic(0, env.dir.File("song.wav")));
        ASSERT_TRUE(music.LoadMusic(1, env.dir.File("song.wav")));
    }
    // Updates until the predicate holds; returns the number of updates (or -1).
    template <class F>
    int UpdatesUntil(F done, int limit = 2000) {
        // Counting from 1 makes the result the number of UpdateFades calls, including the one
        // after which the predicate first held.
        for (int n = 1; n <= limit; ++n) {
            music.UpdateFades();
            if (done()) return n;
        }
        return -1;
    }

    NullEnvironment env;
    // Members are built in declaration order, so the engine exists before music is constructed
    // from it.
    std::shared_ptr<AudioEngine> engine = AudioEngine::CreateOffline();
    BassMusicInterface music{engine};
};

TEST_F(MusicTest, FadeInReachesFullVolumeAtTheFiveHundredthUpdate) {
    music.FadeIn(0, 0, 0.002, false);
    EXPECT_TRUE(music.IsPlaying(0));
    EXPECT_EQ(music.GetSongGain(0), 0.0);
    // Starting at 0 with a step of 0.002, the volume reaches 1.0 on update 500; a further update
    // leaves it clamped at 1.0.
    EXPECT_EQ(UpdatesUntil([&] { return music.GetSongVolume(0) >= 1.0; }), 500);
    EXPECT_EQ(music.GetSongVolume(0), 1.0);
    EXPECT_EQ(music.GetSongGain(0), 1.0);
    music.UpdateFades();
    EXPECT_EQ(music.GetSongVolume(0), 1.0);
}

TEST_F(MusicTest, FadeOutStopsTheSongOnlyWhenAsked) {
    music.PlayMusic(0, 0, false);
    music.PlayMusic(1, 0, false);
    music.FadeOut(0, true, 0.002);
    music.FadeOut(1, false, 0.002);
    // Both songs fade during the same updates, so song 1 is also at 0 when song 0 stops after 500
    // updates.
    EXPECT_EQ(UpdatesUntil([&] { return !music.IsPlaying(0); }), 500);
    EXPECT_EQ(music.GetSongVolume(0), 0.0);
    EXPECT_EQ(music.GetSongVolume(1), 0.0);
    EXPECT_TRUE(music.IsPlaying(1)) << "plays on, silently";
}

TEST_F(MusicTest, FadeOutOfASilentSongStartsNoFadeButFadeOutAllDoes) {
    music.FadeIn(0, 0, 0.002, false);  // playing at volume 0
    music.FadeOut(0, true, 0.004);     // no fade: the volume is already 0...
    music.UpdateFades();
    EXPECT_EQ(music.GetSongVolume(0), 0.002) << "the fade-in goes on";
    music.SetSongVolume(0, 0.0);
    // Even with the volume set back to 0 by hand, FadeOut starts no fade, so the song keeps
    // playing instead of stopping.
    music.FadeOut(0, true, 0.004);
    EXPECT_TRUE(music.IsPlaying(0));

    // A step of 0 keeps the song at volume 0, and later updates do not change it.
    music.FadeIn(1, 0, 0.0, false);  // playing at 0 without a fade
    music.FadeOutAll(true, 0.004);
    music.UpdateFades();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_FALSE(music.IsPlaying(1)) << "FadeOutAll sets the step even at volume 0";
}

TEST_F(MusicTest, MaximumVolumeCapsPlayAndFades) {
    music.PlayMusic(0, 0, false);
    EXPECT_EQ(music.GetSongVolume(0), 1.0);
    music.SetSongMaxVolume(0, 0.5);
    EXPECT_EQ(music.GetSongVolume(0), 0.5);
    EXPECT_EQ(music.GetSongGain(0), 0.5);
    music.StopMusic(0);
    EXPECT_FALSE(music.IsPlaying(0));
    music.FadeIn(0, 0, 0.01, false);
    // 200 updates of 0.01 would reach 2.0 uncapped, yet the volume stays at the 0.5 cap; PlayMusic
    // afterwards also starts at the cap.
    UpdatesUntil([] { return false; }, 200);
    EXPECT_EQ(music.GetSongVolume(0), 0.5);
    music.PlayMusic(0, 0, false);
    EXPECT_EQ(music.GetSongVolume(0), 0.5);

    // The music volume scales every song; a stored 2.5 does not overdrive.
    music.SetVolume(0.5);
    // 0.5 × 0.5 = 0.25; a stored 2.5 acts as 1.0, giving gain 0.5, and −1 acts as 0.
    EXPECT_EQ(music.GetSongGain(0), 0.25);
    music.SetVolume(2.5);
    EXPECT_EQ(music.GetSongGain(0), 0.5);
    music.SetVolume(-1);
    EXPECT_EQ(music.GetSongGain(0), 0.0);
}

TEST_F(MusicTest, PauseResumeAndUnknownIds) {
    music.PlayMusic(0, 0, false);
    music.PauseAllMusic();
    EXPECT_FALSE(music.IsPlaying(0));
    music.ResumeMusic(0);
    EXPECT_TRUE(music.IsPlaying(0));
    music.UnloadMusic(0);
    EXPECT_FALSE(music.IsPlaying(0));
    // Id 0 is now unloaded, 7 was never loaded and −1 is negative; each call on them returns
    // without effect and none reports playing.
    for (int id : {0, 7, -1}) {
        music.PlayMusic(id, 0, false);
        music.FadeIn(id, 0, 0.1, false);
        music.FadeOut(id, true, 0.1);
        music.SetSongVolume(id, 1);
        music.SetSongMaxVolume(id, 1);
        music.SetMusicAmplify(id, 1);
        music.StopMusic(id);
        EXPECT_FALSE(music.IsPlaying(id));
    }
}

TEST_F(MusicTest, ExtensionDecidesAndOnlyOggAndWavOpen) {
    ASSERT_TRUE(Sox("-n -r 22050 -c 1 " + env.dir.File("intro.ogg") + " synth 0.2 sine 220"));
    std::rename(env.dir.File("intro.ogg").c_str(), env.dir.File("INTRO.OGG").c_str());
    // The upper-case name loads, so the extension check ignores case; a .mod file, a missing file
    // and an .ogg file without Vorbis data are each refused.
    EXPECT_TRUE(music.LoadMusic(2, env.dir.File("INTRO.OGG")));
    env.dir.Write("tune.mod", "M.K.");
    EXPECT_FALSE(music.LoadMusic(3, env.dir.File("tune.mod")));
    EXPECT_FALSE(music.LoadMusic(3, env.dir.File("missing.ogg")));
    env.dir.Write("fake.ogg", "not vorbis at all");
    EXPECT_FALSE(music.LoadMusic(3, env.dir.File("fake.ogg")));

    // The Ogg song plays, resampled to the output rate.
    music.PlayMusic(2, 0, true);
    std::vector<int16_t> out(2 * 4096);
    engine->Mix(out.data(), 4096);
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
    // A peak above 10000 over 4096 mixed frames shows the song produced sound rather than silence.
    EXPECT_GT(peak, 10000);
}

TEST_F(MusicTest, OggSongLoopsWithoutASeam) {
    ASSERT_TRUE(Sox("-n -r 44100 -c 2 " + env.dir.File("loop.ogg") + " synth 0.25 sine 440 sine 660"));
    SoundData whole;
    const auto bytes = Bytes(env.dir.Read("loop.ogg"));
    ASSERT_TRUE(DecodeOgg(bytes.data(), bytes.size(), whole));
    const size_t n = whole.Frames();
    // 0.25 s at 44,100 Hz is 11,025 frames, so one second of output covers exactly four passes of
    // the loop.
    ASSERT_EQ(n, 11025u);
    ASSERT_TRUE(music.LoadMusic(4, env.dir.File("loop.ogg")));
    music.PlayMusic(4, 0, false);
    std::vector<int16_t> out(2 * 44100);
    for (size_t done = 0; done < 44100; done += 1024)
        engine->Mix(out.data() + 2 * done, int(std::min<size_t>(1024, 44100 - done)));
    for (size_t i = 0; i < 2 * 44100; ++i) {
        // Interleaved stereo output repeats every 2n samples, and × 2 turns the sample index into
        // a byte offset into the decoded little-endian PCM. Any gap or shift at the loop point
        // therefore fails an exact match.
        const size_t at = (i % (2 * n)) * 2;
        ASSERT_EQ(out[i], int16_t(uint16_t(whole.bytes[at] | (whole.bytes[at + 1] << 8)))) << "sample " << i;
    }
}

TEST(SilentMusic, WithoutOutputTheInterfaceDoesNothing) {
    // A null engine and an engine with no output device must both yield an interface other than
    // BassMusicInterface, which refuses loads and never plays.
    for (auto engine : {std::shared_ptr<AudioEngine>(), AudioEngine::Create(nullptr)}) {
        auto music = CreateMusicInterface(engine);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(dynamic_cast<BassMusicInterface*>(music.get()), nullptr);
        EXPECT_FALSE(music->LoadMusic(0, "music/introMusic.ogg"));
        music->FadeIn(0, 0, 0.002, false);
        music->UpdateFades();
        EXPECT_FALSE(music->IsPlaying(0));
    }
    EXPECT_NE(dynamic_cast<BassMusicInterface*>(CreateMusicInterface(AudioEngine::CreateOffline()).get()), nullptr);
}

}  // namespace
}  // namespace Zest
