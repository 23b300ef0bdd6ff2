/*
 * Checks that a tone played through the SDL disk audio driver reaches the output file sample for
 * sample as the offline mixer produces it. A mono WAV is written to a scratch directory, then
 * played twice by PlayTone: once on an offline engine that the test pumps by hand, collecting
 * every mixed block, and once on an engine driven by SdlAudioDevice, whose disk driver writes each
 * block to a raw file. The raw file is decoded, its leading silence skipped to a block boundary,
 * and the rest compared against the offline blocks. Both runs use the same volume, pan and pitch
 * settings.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <thread>
#include "framework/audio/DSoundManager.h"
#include "framework/audio/SoundData.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/sdl/SdlAudioDevice.h"
#include "tests/support/TestSupport.h"

namespace Zest {
namespace {

using namespace Zest::TestSupport;

std::string MonoWav(const std::vector<int16_t>& samples) {
    SoundData s;
    s.rate = 44100;
    s.channels = 1;
    for (int16_t v : samples) {
        s.bytes.push_back(uint8_t(uint16_t(v)));
        s.bytes.push_back(uint8_t(uint16_t(v) >> 8));
    }
    // Wraps the 16-bit samples as a mono 44100 Hz WAV and returns its bytes as a string, so
    // env.dir.Write can store it as a file.
    const auto bytes = BuildPlainWav(samples.data(), samples.size(), 1, 44100);
    return std::string(bytes.begin(), bytes.end());
}

// Plays one sound through the sound manager on the given engine and returns
// once it has finished.
void PlayTone(AudioEngine* engine, DSoundManager& manager, const std::function<void()>& pump) {
    ASSERT_TRUE(manager.LoadSound(1u, "tone"));
    SoundInstance* s = manager.GetSoundInstance(1);
    ASSERT_NE(s, nullptr);
    s->SetVolume(0.5);
    s->SetPan(-10000);
    s->AdjustPitch(-12);
    ASSERT_TRUE(s->Play(false, false));
    // Pumps until the sound stops, capped at 5000 calls so a sound that never ends fails the
    // expectation below rather than hanging the test.
    for (int i = 0; i < 5000 && s->IsPlaying(); ++i) pump();
    EXPECT_FALSE(s->IsPlaying());
    (void)engine;
}

TEST(SdlAudioDevice, DiskDriverReceivesExactlyTheMix) {
    NullEnvironment env;
    std::vector<int16_t> samples;
    // A sawtooth in [-8000, 7999]: i = 1 gives 37 - 8000 = -7963, and the value wraps every
    // 16000/37 steps.
    for (int i = 0; i < 3000; ++i) samples.push_back(int16_t((i * 37) % 16000 - 8000));
    env.dir.Write("tone.wav", MonoWav(samples));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // LoadSound gets only the name "tone", so the working directory moves to where tone.wav lives
    // until the restore at 79.
    ASSERT_EQ(chdir(env.dir.Path().c_str()), 0);

    // What the mixer makes of it, offline.
    std::vector<int16_t> expected;
    {
        auto engine = AudioEngine::CreateOffline();
        DSoundManager manager(engine);
        manager.SetCacheEnabled(false);
        PlayTone(engine.get(), manager, [&] {
            std::vector<int16_t> block(2048);
            // Each call mixes 1024 frames into 2048 int16 values (two interleaved channels),
            // appended in order, so expected holds every block up to the one where the sound
            // stopped.
            engine->Mix(block.data(), 1024);
            expected.insert(expected.end(), block.begin(), block.end());
        });
    }

    // The same through SDL, which writes every block it is given to a file.
    const std::string raw = env.dir.File("out.raw");
    // These must be set before the SdlAudioDevice is constructed, since they pick the driver and
    // output file it opens.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        SdlAudioDevice device;
        auto engine = AudioEngine::Create(&device);
        ASSERT_TRUE(engine->HasOutput()) << "the SDL disk driver is needed";
        DSoundManager manager(engine);
        manager.SetCacheEnabled(false);
        // SDL's own thread pulls blocks here, so the pump only sleeps; the scope end then tears
        // down manager, engine and device before the file is read.
        PlayTone(engine.get(), manager, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    }
    ASSERT_EQ(chdir(cwd), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(raw, bytes));
    std::vector<int16_t> got(bytes.size() / 2);
    // Little-endian reassembly: bytes 0x41, 0xE0 give 0xE041, which is -8127 as int16.
    for (size_t i = 0; i < got.size(); ++i) got[i] = int16_t(uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));

    // Silent blocks come first, until the sound starts at a block boundary.
    size_t first = 0;
    while (first < got.size() && got[first] == 0) ++first;
    ASSERT_LT(first, got.size());
    // Rounds down to a whole 2048-value block: a first nonzero sample at index 5000 gives start
    // 4096.
    const size_t start = first / 2048 * 2048;
    ASSERT_GE(got.size(), start + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(got[start + i], expected[i]) << "sample " << i;
    int rightPeak = 0, leftPeak = 0;
    // Even indices are the left channel and odd ones the right, matching the interleaving of each
    // mixed block.
    for (size_t i = 0; i < expected.size(); i += 2) {
        leftPeak = std::max(leftPeak, std::abs(int(expected[i])));
        rightPeak = std::max(rightPeak, std::abs(int(expected[i + 1])));
    }
    EXPECT_GT(leftPeak, 3000);
    EXPECT_EQ(rightPeak, 0) << "panned hard left";
}

}  // namespace
}  // namespace Zest
