// The Sun audio reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "framework/audio/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zest::SoundData sound;
    if (Zest::DecodeAu(data, size, sound)) {
        // Any sound the decoder accepts must have a channel count and rate within the library's
        // bounds and at least one frame. Its samples must also number no more than the input
        // bytes.
        if (sound.channels < 1 || sound.channels > Zest::kMaxSoundChannels || sound.Frames() == 0 ||
            sound.rate < Zest::kMinSoundRate || sound.rate > Zest::kMaxSoundRate ||
            sound.Frames() * size_t(sound.channels) > size)
            std::abort();
    }
    return 0;
}
