/*
 * Checks that the audio script renderer starts its timed commands at the right frames of
 * interleaved stereo output. It also checks that a bad script fails with a message that names its
 * line.
 */
#include <gtest/gtest.h>
#include "tests/framework/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"
#include "tools/zest-audio/RenderScript.h"

namespace Zest {
namespace {

using namespace Zest::AudioTest;
using namespace Zest::TestSupport;

TEST(RenderScript, CommandsRunAtTheirTimes) {
    NullEnvironment env;
    // 441 mono frames at 44100 Hz make a 10 ms click.
    env.dir.Write("click.wav", Wav16(1, 44100, std::vector<int16_t>(441, 10000)));
    // The song is only 0.1 s of stereo, yet it still sounds at 2 s, so it keeps repeating.
    env.dir.Write("song.wav", Wav16(2, 44100, std::vector<int16_t>(2 * 4410, 2000)));
    std::vector<int16_t> out;
    std::string error;
    ASSERT_TRUE(
        RenderScript("# a click, then a song fading in\n"
                     "0 load 1 click.wav\n"
                     "0.5 play 1 pan=10000   # right only\n"
                     "0 song 0 song.wav\n"
                     "1 fadein 0 0.01\n"
                     "2.5 end\n",
                     env.dir.Path(), out, error))
        << error;
    // 2.5 s of frames, two samples each: 110250 × 2 = 220500 values.
    ASSERT_EQ(out.size(), size_t(2.5 * 44100) * 2);
    auto frame = [&](size_t f) { return std::make_pair(out[2 * f], out[2 * f + 1]); };
    // 0.5 s is frame 22050; the song stays silent until its fade starts at 1 s, so only the click
    // can sound here.
    EXPECT_EQ(frame(22049), std::make_pair(int16_t(0), int16_t(0)));
    EXPECT_EQ(frame(22050), std::make_pair(int16_t(0), int16_t(10000)));
    EXPECT_EQ(frame(22050 + 440), std::make_pair(int16_t(0), int16_t(10000)));
    // The click stops after its 441 frames.
    EXPECT_EQ(frame(22050 + 441), std::make_pair(int16_t(0), int16_t(0)));
    // The fade takes 100 updates of 10 ms: half way at 1.5 s, full at 2 s.
    EXPECT_NEAR(frame(44100 + 441 * 50 + 220).first, 1000, 30);
    EXPECT_EQ(frame(44100 * 2 + 441).first, 2000);
}

TEST(RenderScript, ErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"0 load 1 missing.wav\n", "line 1: cannot load missing.wav"},
        {"\n0 dance 1\n", "line 2: unknown command dance"},
        {"soon play 1\n", "line 1: bad time soon"},
        {"-1 end\n", "line 1: bad time -1"},
        {"0 play 3\n", "line 1: no sound or free channel for id 3"},
        {"0 song 0\n", "line 1: song needs more arguments"},
        {"0 fadein x 0.1\n", "line 1: bad id x"},
        {"0 musicvolume loud\n", "line 1: bad volume"},
    };
    NullEnvironment env;
    // Each script runs alone against the same empty folder; line numbers count from 1 and include
    // blank lines.
    for (const auto& c : cases) {
        std::vector<int16_t> out;
        std::string error;
        EXPECT_FALSE(RenderScript(c.script, env.dir.Path(), out, error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace Zest
