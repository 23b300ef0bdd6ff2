// The WAV reader, including the cache's "dep " chunk, on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include "framework/audio/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zest::SoundData sound;
    Zest::WavDependency dep;
    if (Zest::DecodeWav(data, size, sound, &dep)) {
        if (sound.channels < 1 || sound.channels > Zest::kMaxSoundChannels || (sound.bits != 8 && sound.bits != 16) ||
            sound.Frames() == 0 || sound.bytes.size() > size || sound.bytes.size() % size_t(sound.BlockAlign()) != 0)
            std::abort();
        if (dep.present && dep.name.size() > 255) std::abort();
        // What the cache writes must read back the same.
        const auto cache = Zest::BuildCacheWav(sound, dep.name, dep.fileTime);
        Zest::SoundData back;
        if (!Zest::DecodeWav(cache.data(), cache.size(), back) || back.bytes != sound.bytes) std::abort();
    }
    return 0;
}
