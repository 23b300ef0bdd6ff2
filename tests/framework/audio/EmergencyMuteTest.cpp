#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "framework/audio/AudioEngine.h"
#include "framework/platform/EmergencyMute.h"
#include "framework/platform/null/NullPlatform.h"

namespace Zest {
namespace {

// Clears the process-wide switch however the test ends, so that no other
// test in this program plays into a muted device.
struct MuteGuard {
    ~MuteGuard() { SetEmergencyMute(false); }
};

TEST(EmergencyMute, TheDevicePullsSilenceWhileSetAndSoundAfterwards) {
    MuteGuard guard;
    NullPlatform& platform = InstallNullPlatform();
    {
        auto engine = AudioEngine::Create(platform.nullAudio, AudioEngine::Decoding::Inline);
        ASSERT_TRUE(engine->HasOutput());
        // A short looping sound: what a crashed game would go on repeating.
        SoundData loop;
        loop.channels = 1;
        loop.rate = 44100;
        loop.bits = 16;
        loop.bytes = {0x10, 0x27, 0xF0, 0xD8};  // 10000, -10000
        engine->PlayEffect(0, &loop, true);

        auto pull = [&] {
            std::vector<int16_t> out(2 * 1024, 77);
            platform.nullAudio->Pull(out.data(), 1024);
            return out;
        };
        auto silent = [](const std::vector<int16_t>& v) {
            return std::all_of(v.begin(), v.end(), [](int16_t s) { return s == 0; });
        };
        EXPECT_FALSE(silent(pull()));

        SetEmergencyMute(true);
        EXPECT_TRUE(EmergencyMuted());
        EXPECT_TRUE(silent(pull()));
        EXPECT_TRUE(silent(pull()));
        EXPECT_TRUE(engine->IsEffectPlaying(0));  // silenced, not stopped

        SetEmergencyMute(false);
        EXPECT_FALSE(silent(pull()));
    }
    InstallNullPlatform();
}

}  // namespace
}  // namespace Zest
