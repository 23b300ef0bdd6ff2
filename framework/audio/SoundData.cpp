/*
 * Decodes PCM WAV and Sun .au bytes into SoundData, builds WAV files from samples, and computes
 * CRC-32. The WAV reader also reads a "dep " chunk holding a source path and a 64-bit file time.
 * BuildCacheWav writes that chunk before the data chunk, so a cache WAV records what it was
 * decoded from. Multi-byte fields are read and written byte by byte in each format's order:
 * little-endian for WAV and big-endian for .au.
 */
#include "framework/audio/SoundData.h"
#include <algorithm>
#include <cstring>

namespace Zest {

namespace {

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void PutBytes(std::vector<uint8_t>& v, const void* bytes, size_t n) {
    const size_t at = v.size();
    v.resize(at + n);
    if (n) std::memcpy(&v[at], bytes, n);
}
void Put16(std::vector<uint8_t>& v, uint32_t x) {
    const uint8_t b[2] = {uint8_t(x), uint8_t(x >> 8)};
    PutBytes(v, b, 2);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
void PutTag(std::vector<uint8_t>& v, const char* tag) { PutBytes(v, tag, 4); }

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

bool FormatInRange(int channels, int rate) {
    return channels >= 1 && channels <= kMaxSoundChannels && rate >= kMinSoundRate && rate <= kMaxSoundRate;
}

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, SoundData& out, WavDependency* dep, std::string* error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF WAVE file");
    // These defaults apply only if the data chunk comes before any fmt chunk.
    int channels = 1, rate = 22050, bits = 16;
    // dep is reset first, so present stays false for a file with no dependency chunk.
    if (dep) *dep = WavDependency{};
    size_t pos = 12;
    // Each pass needs a full 8-byte chunk header; since every chunk is checked to fit, pos never
    // passes size and the subtraction cannot wrap.
    while (size - pos >= 8) {
        const uint8_t* head = data + pos;
        const size_t chunkSize = Le32(head + 4);
        const size_t body = pos + 8;
        if (chunkSize > size - body) return Fail(error, "chunk reaches past the end of the file");
        const uint8_t* p = data + body;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (chunkSize < 16) return Fail(error, "format chunk too short");
            if (Le16(p) != 1) return Fail(error, "not PCM");
            channels = Le16(p + 2);
            // The rate is clamped into int range before the range check, so a huge value is
            // refused rather than turning negative.
            rate = int(std::min<uint32_t>(Le32(p + 4), 0x7FFFFFFF));
            bits = Le16(p + 14);
            if (!FormatInRange(channels, rate) || (bits != 8 && bits != 16))
                return Fail(error, "unsupported channels, rate or bits");
        } else if (std::memcmp(head, "dep ", 4) == 0) {
            if (chunkSize < 2) return Fail(error, "dependency chunk too short");
            const size_t nameLength = Le16(p);
            // Only 255 characters of the name are kept, and the time follows
            // them: a longer name never matches, so that sound is just decoded
            // again each time.
            const size_t used = std::min<size_t>(nameLength, 255);
            if (2 + used + 8 > chunkSize) return Fail(error, "dependency chunk too short");
            if (dep) {
                dep->present = true;
                dep->name.assign(reinterpret_cast<const char*>(p + 2), used);
                uint64_t t = 0;
                // The 8 time bytes are little-endian, matching the two Put32 calls in
                // BuildCacheWav.
                for (int i = 7; i >= 0; --i) t = (t << 8) | p[2 + used + i];
                dep->fileTime = t;
            }
        } else if (std::memcmp(head, "data", 4) == 0) {
            const size_t block = size_t(channels) * size_t(bits / 8);
            // A trailing partial frame is dropped: 7 bytes of 16-bit stereo give 1 frame.
            const size_t frames = chunkSize / block;
            if (frames == 0) return Fail(error, "no samples");
            if (frames > kMaxDecodedFrames) return Fail(error, "too long");
            out.channels = channels;
            out.rate = rate;
            out.bits = bits;
            out.bytes.assign(p, p + frames * block);
            // Decoding stops at the first data chunk, so any chunk after it, a dep chunk included,
            // is never read.
            return true;
        }
        pos = body + chunkSize;  // no pad byte, even after an odd size
    }
    return Fail(error, "no data chunk");
}

int16_t MuLawToLinear(uint8_t code) {
    const int u = ~code & 0xFF;
    const int exponent = (u >> 4) & 7;
    // Mu-law expansion: the inverted code gives the sign, a 3-bit exponent and a 4-bit mantissa.
    // Code 0xFF gives 0. Code 0x00 gives exponent 7 and mantissa 15, so ((15 << 3) + 132) << 7
    // minus 132 is 32124, negated to -32124.
    const int magnitude = ((((u & 0x0F) << 3) + 0x84) << exponent) - 0x84;
    return int16_t((u & 0x80) ? -magnitude : magnitude);
}

bool DecodeAu(const uint8_t* data, size_t size, SoundData& out, std::string* error) {
    if (size < 24 || std::memcmp(data, ".snd", 4) != 0) return Fail(error, "not a Sun audio file");
    const uint32_t offset = Be32(data + 4);
    const uint32_t declared = Be32(data + 8);
    const uint32_t encoding = Be32(data + 12);
    const uint32_t rate = Be32(data + 16);
    const uint32_t channels = Be32(data + 20);
    if (offset < 24 || offset > size) return Fail(error, "data offset outside the file");
    if (encoding != 1 && encoding != 2) return Fail(error, "unsupported encoding");
    // Checking the maxima first keeps large unsigned values from turning negative in the int
    // casts, and FormatInRange rules out zero channels before the division below.
    if (channels > uint32_t(kMaxSoundChannels) || rate > uint32_t(kMaxSoundRate) ||
        !FormatInRange(int(channels), int(rate)))
        return Fail(error, "unsupported channels or rate");
    // 0xFFFFFFFF means "size unknown"; either way the file's end is the limit.
    const size_t available = size - offset;
    const size_t length = std::min<size_t>(declared, available);
    // Both encodings take one byte per sample, so a frame is channels bytes long.
    const size_t frames = length / channels;
    if (frames == 0) return Fail(error, "no samples");
    if (frames > kMaxDecodedFrames) return Fail(error, "too long");
    const uint8_t* p = data + offset;
    const size_t count = frames * channels;
    out.rate = int(rate);
    out.channels = int(channels);
    if (encoding == 1) {
        out.bits = 16;
        out.bytes.resize(count * 2);
        for (size_t i = 0; i < count; ++i) {
            const uint16_t s = uint16_t(MuLawToLinear(p[i]));
            out.bytes[2 * i] = uint8_t(s);
            out.bytes[2 * i + 1] = uint8_t(s >> 8);
        }
    } else {
        // Sun linear 8-bit is signed; in memory 8-bit samples are unsigned.
        out.bits = 8;
        out.bytes.resize(count);
        // Flipping the top bit turns signed 8-bit into unsigned, so 0x00 becomes 0x80, the
        // midpoint.
        for (size_t i = 0; i < count; ++i) out.bytes[i] = p[i] ^ 0x80;
    }
    return true;
}

std::vector<uint8_t> BuildCacheWav(const SoundData& sound, const std::string& sourcePath, uint64_t sourceTime) {
    // The dep chunk stores the name length in 16 bits, so the path is cut to 65,535 bytes;
    // DecodeWav keeps only the first 255.
    const std::string name = sourcePath.substr(0, 0xFFFF);
    const uint32_t n = uint32_t(name.size());
    const uint32_t dataSize = uint32_t(sound.bytes.size());
    const uint32_t block = uint32_t(sound.BlockAlign());
    std::vector<uint8_t> v;
    v.reserve(62 + n + dataSize);
    PutTag(v, "RIFF");
    // The RIFF size counts everything after it: 4 for WAVE, 24 for the fmt chunk, 18 + n for the
    // dep chunk and 8 + dataSize for the data chunk.
    Put32(v, 54 + n + dataSize);
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    Put32(v, 16);
    Put16(v, 1);
    Put16(v, uint32_t(sound.channels));
    Put32(v, uint32_t(sound.rate));
    Put32(v, uint32_t(sound.rate) * block);
    Put16(v, block);
    Put16(v, uint32_t(sound.bits));
    PutTag(v, "dep ");
    // The dep body is the 2-byte length, then the n name bytes, then the 8-byte time.
    Put32(v, n + 10);
    Put16(v, n);
    PutBytes(v, name.data(), name.size());
    // The 64-bit time is written low word first, little-endian overall.
    Put32(v, uint32_t(sourceTime));
    Put32(v, uint32_t(sourceTime >> 32));
    PutTag(v, "data");
    Put32(v, dataSize);
    PutBytes(v, sound.bytes.data(), sound.bytes.size());
    return v;
}

// Writes a 16-bit PCM WAV with a 44-byte header and no dep chunk.
std::vector<uint8_t> BuildPlainWav(const int16_t* samples, size_t frames, int channels, int rate) {
    const uint32_t dataSize = uint32_t(frames * size_t(channels) * 2);
    std::vector<uint8_t> v;
    v.reserve(44 + dataSize);
    PutTag(v, "RIFF");
    // 36 covers what follows the RIFF size besides the samples: 4 for WAVE, 24 for fmt and 8 for
    // the data chunk header.
    Put32(v, 36 + dataSize);
    PutTag(v, "WAVE");
    PutTag(v, "fmt ");
    Put32(v, 16);
    Put16(v, 1);
    Put16(v, uint32_t(channels));
    Put32(v, uint32_t(rate));
    Put32(v, uint32_t(rate * channels * 2));
    Put16(v, uint32_t(channels * 2));
    Put16(v, 16);
    PutTag(v, "data");
    Put32(v, dataSize);
    for (size_t i = 0; i < frames * size_t(channels); ++i) Put16(v, uint16_t(samples[i]));
    return v;
}

// Table-driven reflected CRC-32, with the table built once on first use. The crc argument is
// complemented on entry and the result on exit, so passing a previous result continues the
// checksum over more bytes.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace Zest
