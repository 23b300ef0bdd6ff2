// The Ogg Vorbis wrapper: whole decoding and streamed reading with rewinds.
// Every Ogg page carries a checksum, and a mutated page with a wrong one is
// dropped before Vorbis sees it: the pages' checksums are put right first, so
// that the mutations reach the Vorbis headers and packets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "framework/audio/PcmSource.h"
#include "framework/audio/SoundData.h"

namespace {

// Ogg's CRC-32: polynomial 0x04C11DB7, most significant bit first, no
// reflection, starting from 0.
uint32_t OggCrc(const uint8_t* p, size_t n) {
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= uint32_t(p[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Rewrites the checksum of every whole page found after an "OggS" mark.
void FixPageChecksums(std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (at + 27 <= bytes.size()) {
        if (std::memcmp(&bytes[at], "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        size_t size = 27 + segments;
        if (at + size > bytes.size()) return;
        for (size_t i = 0; i < segments; ++i) size += bytes[at + 27 + i];
        if (at + size > bytes.size()) return;
        std::memset(&bytes[at + 22], 0, 4);
        const uint32_t crc = OggCrc(&bytes[at], size);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
        at += size;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t inputSize) {
    std::vector<uint8_t> bytes(input, input + inputSize);
    FixPageChecksums(bytes);
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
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
