#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

// A decoded sound as it is kept in memory: its own rate, channels and bits,
// 8-bit samples unsigned and 16-bit samples signed little-endian, interleaved.
struct SoundData {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
    std::vector<uint8_t> bytes;

    int BlockAlign() const { return channels * bits / 8; }
    size_t Frames() const { return BlockAlign() > 0 ? bytes.size() / size_t(BlockAlign()) : 0; }
};

// Limits every reader enforces before it trusts a header.
constexpr int kMinSoundRate = 1000;
constexpr int kMaxSoundRate = 192000;
constexpr int kMaxSoundChannels = 2;
// Effects are decoded whole; anything longer than this is not an effect.
constexpr size_t kMaxDecodedFrames = size_t(1) << 24;

// The cache's "dep " chunk: the file the cache was decoded from and that
// file's last write time when it was decoded.
struct WavDependency {
    bool present = false;
    std::string name;
    uint64_t fileTime = 0;
};

// RIFF WAVE, PCM 8 or 16 bits, one or two channels. Chunks follow each other
// with no pad byte after an odd size (the cache writer relies on that).
bool DecodeWav(const uint8_t* data, size_t size, SoundData& out, WavDependency* dep = nullptr,
               std::string* error = nullptr);

// Sun audio: 8-bit mu-law (expanded to 16 bits) or 8-bit signed linear.
bool DecodeAu(const uint8_t* data, size_t size, SoundData& out, std::string* error = nullptr);

// Ogg Vorbis, decoded whole to 16-bit samples.
bool DecodeOgg(const uint8_t* data, size_t size, SoundData& out, std::string* error = nullptr,
               size_t maxFrames = kMaxDecodedFrames);

// G.711 mu-law expansion.
int16_t MuLawToLinear(uint8_t code);

// The bytes of a cache file: a WAVE file whose "dep " chunk names the
// decoded source and its write time.
std::vector<uint8_t> BuildCacheWav(const SoundData& sound, const std::string& sourcePath, uint64_t sourceTime);

// A plain 16-bit PCM WAVE file (the render tool's output).
std::vector<uint8_t> BuildPlainWav(const int16_t* samples, size_t frames, int channels, int rate);

// CRC-32 (IEEE) as zlib computes it.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace Zest
