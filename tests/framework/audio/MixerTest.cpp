/*
 * Checks the mixer's volume, pan and pitch helpers against tables, then drives an offline
 * AudioEngine in blocks and reads the interleaved stereo it writes. Effects play from SoundData
 * built in memory. Songs are wrapped in memory sources and added as streams, and one test
 * cross-fades through BassMusicInterface. The last test uses the null platform's device with the
 * decoder thread, and checks that the device is closed once the engine is gone.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "framework/audio/AudioEngine.h"
#include "framework/audio/AudioMath.h"
#include "framework/audio/BassMusicInterface.h"
#include "framework/platform/null/NullPlatform.h"
#include "tests/framework/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace Zest {
namespace {

using namespace Zest::AudioTest;
using namespace Zest::TestSupport;

TEST(VolumeTable, AttenuationAndGainFollowTheFormula) {
    struct Case {
        double product;
        int attenuation;
        double gain;
    } cases[] = {
        {1.0, 0, 1.0},       {0.85, -146, 0.845}, {0.5, -605, 0.498}, {0.1, -1682, 0.144}, {0.05, -1956, 0.105},
        {0.04, -10000, 0.0}, {0.0, -10000, 0.0},  {2.5, 0, 1.0},      {-0.5, -10000, 0.0}, {NAN, -10000, 0.0},
    };
    for (const auto& c : cases) {
        const int a = VolumeToAttenuation(c.product);
        EXPECT_EQ(a, c.attenuation) << c.product;
        EXPECT_NEAR(AttenuationToGain(a), c.gain, 0.0005) << c.product;
    }
}

TEST(PanTable, FarChannelIsAttenuated) {
    struct Case {
        int pan;
        double left, right;
    } cases[] = {{0, 1, 1}, {500, 0.562, 1}, {-500, 1, 0.562}, {-10000, 1, 0}, {10000, 0, 1}, {25000, 0, 1}};
    for (const auto& c : cases) {
        double l, r;
        PanToGains(c.pan, l, r);
        EXPECT_NEAR(l, c.left, 0.0005) << c.pan;
        EXPECT_NEAR(r, c.right, 0.0005) << c.pan;
    }
}

TEST(PitchTable, SemitonesScaleTheFrequencyWithinLimits) {
    EXPECT_EQ(PitchFrequency(44100, 0), 44100);
    EXPECT_EQ(PitchFrequency(44100, 12), 88200);
    // 24 semitones would give 176400 but stop at 100000, and -200 semitones stop at 100.
    EXPECT_EQ(PitchFrequency(44100, 24), 100000);
    EXPECT_EQ(PitchFrequency(44100, -200), 100);
    EXPECT_EQ(PitchFrequency(22050, 12), 44100);
}

SoundData Constant16(int channels, size_t frames, int16_t left, int16_t right = 0) {
    SoundData s;
    s.channels = channels;
    s.rate = 44100;
    s.bits = 16;
    std::vector<int16_t> v;
    for (size_t i = 0; i < frames; ++i) {
        v.push_back(left);
        // For mono, right is ignored.
        if (channels == 2) v.push_back(right);
    }
    s.bytes = Bytes(Pcm16(v));
    return s;
}

std::vector<int16_t> MixFrames(AudioEngine& engine, int frames) {
    // Filled with 123 first, so any frame Mix left unwritten would count as sound.
    std::vector<int16_t> out(size_t(frames) * 2, 123);
    for (int done = 0; done < frames; done += AudioEngine::kBlockFrames)
        engine.Mix(out.data() + done * 2, std::min(AudioEngine::kBlockFrames, frames - done));
    return out;
}

size_t CountNonZeroFrames(const std::vector<int16_t>& out) {
    size_t n = 0;
    // A frame counts if either channel is nonzero.
    for (size_t i = 0; i < out.size(); i += 2) n += (out[i] != 0 || out[i + 1] != 0) ? 1 : 0;
    return n;
}

TEST(Mixer, AppliesGainsAndStopsAtTheEnd) {
    auto engine = AudioEngine::CreateOffline();
    const SoundData mono = Constant16(1, 1000, 10000);
    engine->SetEffectGains(3, 0.5, 0.25);
    engine->PlayEffect(3, &mono, false);
    const auto out = MixFrames(*engine, 2048);
    // 10000 at gains 0.5 and 0.25 gives 5000 left and 2500 right; after the 1000 frames the voice
    // stops.
    EXPECT_EQ(out[0], 5000);
    EXPECT_EQ(out[1], 2500);
    EXPECT_EQ(out[999 * 2], 5000);
    EXPECT_EQ(CountNonZeroFrames(out), 1000u);
    EXPECT_FALSE(engine->IsEffectPlaying(3));
}

TEST(Mixer, EightBitAndStereoSoundsAndLooping) {
    auto engine = AudioEngine::CreateOffline();
    SoundData eight;
    eight.bits = 8;
    eight.channels = 1;
    eight.bytes = {0x80, 0xFF, 0x00};
    engine->PlayEffect(0, &eight, true);
    const SoundData stereo = Constant16(2, 10, 100, -200);
    engine->PlayEffect(1, &stereo, false);
    const auto out = MixFrames(*engine, 6);
    // The unsigned 8-bit bytes 0x80, 0xFF and 0x00 become 0, 127 * 256 and -128 * 256, repeating
    // every 3 frames. The stereo sound adds 100 on the left and -200 on the right, which is
    // expectLeft - 300, clamped at -32768.
    const int16_t expectLeft[] = {100, 127 * 256 + 100, -128 * 256 + 100, 100, 127 * 256 + 100, -128 * 256 + 100};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[size_t(i) * 2], expectLeft[i]) << i;
        EXPECT_EQ(out[size_t(i) * 2 + 1], std::max(-32768, expectLeft[i] - 300)) << i;
    }
    EXPECT_TRUE(engine->IsEffectPlaying(0));
}

TEST(Mixer, PitchUpAnOctaveHalvesTheLength) {
    auto engine = AudioEngine::CreateOffline();
    const SoundData s = Constant16(1, 44100, 1000);
    // A step of 88200 / 44100 = 2 plays the 44100 frames in 22050.
    engine->SetEffectStep(0, PitchFrequency(44100, 12) / 44100.0);
    engine->PlayEffect(0, &s, false);
    EXPECT_EQ(CountNonZeroFrames(MixFrames(*engine, 44100)), 22050u);
}

TEST(Mixer, SaturatesInsteadOfWrapping) {
    auto engine = AudioEngine::CreateOffline();
    const SoundData loud = Constant16(2, 100, 30000, -30000);
    for (int v = 0; v < 3; ++v) engine->PlayEffect(v, &loud, false);
    auto out = MixFrames(*engine, 100);
    // Three voices sum to 90000 and -90000, clamped to the 16-bit range.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);

    engine->SetMasterGain(0.5);
    engine->PlayEffect(0, &loud, false);
    out = MixFrames(*engine, 10);
    // Master gain 0.5 on one voice halves 30000 to 15000.
    EXPECT_EQ(out[0], 15000);
    EXPECT_EQ(out[1], -15000);
}

std::shared_ptr<SoundData> Song(int frames, int rate, std::function<int16_t(int, int)> sample) {
    auto s = std::make_shared<SoundData>();
    s->rate = rate;
    s->channels = 2;
    std::vector<int16_t> v;
    for (int i = 0; i < frames; ++i) {
        v.push_back(sample(i, 0));
        v.push_back(sample(i, 1));
    }
    s->bytes = Bytes(Pcm16(v));
    return s;
}

TEST(MusicMix, QuarterSecondSongLoopsExactlyFourTimesInASecond) {
    auto engine = AudioEngine::CreateOffline();
    // 11025 frames at 44100 Hz is a quarter second.
    auto song = Song(11025, 44100, [](int i, int c) { return int16_t((i * 7 + c * 1000) % 20000 - 10000); });
    auto stream = engine->AddStream(OpenMemorySource(song));
    engine->SetStreamGain(*stream, 1.0);
    engine->PlayStream(*stream, 0, true);
    const auto out = MixFrames(*engine, 44100);
    for (int i = 0; i < 44100; ++i) {
        const int f = i % 11025;
        // Output frame i must equal source frame i % 11025, unscaled at gain 1.0.
        ASSERT_EQ(out[size_t(i) * 2], int16_t((f * 7) % 20000 - 10000)) << i;
        ASSERT_EQ(out[size_t(i) * 2 + 1], int16_t((f * 7 + 1000) % 20000 - 10000)) << i;
    }
    EXPECT_TRUE(engine->IsStreamPlaying(*stream));
}

TEST(MusicMix, SongThatDoesNotLoopEndsAndOtherRatesAreResampled) {
    auto engine = AudioEngine::CreateOffline();
    auto song = Song(1000, 22050, [](int, int) { return int16_t(4000); });
    auto stream = engine->AddStream(OpenMemorySource(song));
    engine->SetStreamGain(*stream, 1.0);
    engine->PlayStream(*stream, 0, false);
    const auto out = MixFrames(*engine, 4096);
    const size_t n = CountNonZeroFrames(out);
    // 1000 frames at 22050 Hz become about 2000 at the output rate. The range leaves room for the
    // resampler at the ends.
    EXPECT_GE(n, 1998u);
    EXPECT_LE(n, 2000u);
    // Index 1000 is the left sample of output frame 500, well inside the song.
    EXPECT_EQ(out[1000], 4000);
    EXPECT_FALSE(engine->IsStreamPlaying(*stream));
}

TEST(MusicMix, CrossFadeSoundsBothSongsAtOnce) {
    NullEnvironment env;
    auto engine = AudioEngine::CreateOffline();
    // The menu song plays on the left only, the game song on the right only.
    std::vector<int16_t> left, right;
    for (int i = 0; i < 4410; ++i) {
        left.insert(left.end(), {8000, 0});
        right.insert(right.end(), {0, 8000});
    }
    env.dir.Write("menu.wav", Wav16(2, 44100, left));
    env.dir.Write("game.wav", Wav16(2, 44100, right));
    BassMusicInterface music(engine);
    ASSERT_TRUE(music.LoadMusic(0, env.dir.File("menu.wav")));
    ASSERT_TRUE(music.LoadMusic(1, env.dir.File("game.wav")));
    music.PlayMusic(0, 0, false);
    music.FadeOut(0, true, 0.1);
    music.FadeIn(1, 0, 0.1, false);
    bool bothAtOnce = false;
    for (int step = 0; step < 12; ++step) {
        music.UpdateFades();
        const auto out = MixFrames(*engine, 1024);
        // Index 2046 is the left sample of the block's last frame.
        const int l = out[2046], r = out[2047];  // the end of the block, past the ramp
        bothAtOnce = bothAtOnce || (l > 1000 && r > 1000);
        EXPECT_NEAR(l + r, 8000, 100) << step;  // equal steps keep the sum (volumes truncate to hundredths)
    }
    EXPECT_TRUE(bothAtOnce);
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_TRUE(music.IsPlaying(1));
    const auto out = MixFrames(*engine, 1024);
    EXPECT_EQ(out[100], 0);
    EXPECT_EQ(out[101], 8000);
}

TEST(MusicMix, DecoderThreadFillsTheRingAndStopsCleanly) {
    NullPlatform& platform = InstallNullPlatform();
    {
        auto engine = AudioEngine::Create(platform.nullAudio, AudioEngine::Decoding::Thread);
        ASSERT_TRUE(engine->DecoderThreadRunning());
        auto song = Song(44100, 44100, [](int, int) { return int16_t(1234); });
        auto stream = engine->AddStream(OpenMemorySource(song));
        engine->SetStreamGain(*stream, 1.0);
        engine->PlayStream(*stream, 0, true);
        // The decoder works on its own; wait (bounded) until it has filled the ring.
        for (int spins = 0; spins < 2000000 && engine->BufferedFrames(*stream) < AudioEngine::kRingFrames; ++spins)
            std::this_thread::yield();
        // A full ring shows that the thread decoded the stream without any mixing.
        ASSERT_EQ(engine->BufferedFrames(*stream), AudioEngine::kRingFrames);
        std::vector<int16_t> out(2048, 0);
        // Pulls 1024 stereo frames, 2048 samples, both from the ring.
        platform.nullAudio->Pull(out.data(), 1024);
        EXPECT_EQ(out[0], 1234);
        EXPECT_EQ(out[2047], 1234);
    }
    // By now the engine has been destroyed and the device is closed.
    EXPECT_FALSE(platform.nullAudio->IsOpen());
    InstallNullPlatform();
}

}  // namespace
}  // namespace Zest
