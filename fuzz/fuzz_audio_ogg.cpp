// The Ogg Vorbis wrapper: whole decoding and streamed reading with rewinds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "framework/audio/PcmSource.h"
#include "framework/audio/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zest::SoundData sound;
    if (Zest::DecodeOgg(data, size, sound, nullptr, 1 << 20)) {
        if (sound.channels < 1 || sound.channels > Zest::kMaxSoundChannels || sound.rate < Zest::kMinSoundRate ||
            sound.rate > Zest::kMaxSoundRate || sound.Frames() == 0 || sound.Frames() > (1u << 20))
            std::abort();
    }
    auto source = Zest::OpenOggSource(std::vector<uint8_t>(data, data + size));
    if (source) {
        std::vector<int16_t> buffer(512 * size_t(source->Channels()));
        long total = 0;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 64; ++i) {
                const long got = source->Read(buffer.data(), 512);
                if (got <= 0) break;
                if (got > 512) std::abort();
                total += got;
            }
            source->Seek(0);
        }
        (void)total;
    }
    return 0;
}
