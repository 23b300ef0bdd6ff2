/*
 * Provides PcmSource readers for Ogg Vorbis held in memory and for decoded SoundData, a whole-file
 * Vorbis decoder built on the Ogg reader, and a linear resampler that turns a source's frames into
 * stereo at the output rate. The Ogg reader feeds libvorbisfile through memory callbacks over its
 * own byte vector. Before opening, it refuses any file whose checksummed pages carry more than one
 * serial number. After a decoding call fails, the reader refuses every later read and seek. The
 * resampler keeps the last input frame and a phase between calls, so consecutive Process calls
 * join without a gap.
 */
#include "framework/audio/PcmSource.h"
#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <cstring>

namespace Zest {

namespace {

struct MemoryFile {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

// Returns whole items only, like fread: with 10 bytes left, size 4 and count at least 2, it copies
// 2 items and leaves 2 bytes unread.
size_t MemRead(void* ptr, size_t size, size_t count, void* source) {
    auto* f = static_cast<MemoryFile*>(source);
    if (size == 0 || f->pos >= f->bytes.size()) return 0;
    const size_t items = std::min(count, (f->bytes.size() - f->pos) / size);
    std::memcpy(ptr, f->bytes.data() + f->pos, items * size);
    f->pos += items * size;
    return items;
}

// Follows fseek: 0 on success, or -1 for an unknown whence or a target outside the bytes, with pos
// left unchanged.
int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(source);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = int64_t(f->pos);
    else if (whence == SEEK_END)
        base = int64_t(f->bytes.size());
    else if (whence != SEEK_SET)
        return -1;
    // Guards the addition of a positive offset against int64_t overflow.
    if ((offset > 0 && base > INT64_MAX - offset)) return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > int64_t(f->bytes.size())) return -1;
    f->pos = size_t(target);
    return 0;
}

long MemTell(void* source) { return long(static_cast<MemoryFile*>(source)->pos); }

// Whether every Ogg page in the bytes (any whole page with a right checksum,
// wherever it starts, as libvorbisfile finds them when it seeks about)
// belongs to one logical stream. libvorbisfile keeps what it read of a
// further stream's headers when they are damaged, a leak on every such file;
// the game's sounds and songs are one stream each, so the others are refused
// before libvorbisfile sees them.
bool OneLogicalStream(const std::vector<uint8_t>& bytes) {
    bool seen = false;
    int serial = 0;
    // Tries every byte offset, since a page may start anywhere; 27 is the fixed page header size,
    // and byte 26 holds the count of lacing values that follow it.
    for (size_t at = 0; at + 27 <= bytes.size(); ++at) {
        const uint8_t* p = bytes.data() + at;
        if (std::memcmp(p, "OggS", 4) != 0) continue;
        const size_t headerSize = 27 + size_t(p[26]);
        if (headerSize > bytes.size() - at) continue;
        size_t bodySize = 0;
        // The page body's size is the sum of its lacing values.
        for (size_t i = 27; i < headerSize; ++i) bodySize += p[i];
        if (bodySize > bytes.size() - at - headerSize) continue;
        unsigned char header[27 + 255];
        // ogg_page_checksum_set writes the computed checksum into the header it is given, so it
        // works on a copy, and the checksum stored at offset 22 is then compared against it.
        std::memcpy(header, p, headerSize);
        ogg_page page{header, long(headerSize), const_cast<unsigned char*>(p + headerSize), long(bodySize)};
        ogg_page_checksum_set(&page);
        if (std::memcmp(header + 22, p + 22, 4) != 0) continue;
        // A checksummed page whose serial number differs from the first one found refuses the
        // file; bytes with no valid page at all pass.
        if (seen && ogg_page_serialno(&page) != serial) return false;
        seen = true;
        serial = ogg_page_serialno(&page);
    }
    return true;
}

class OggSource final : public PcmSource {
public:
    explicit OggSource(std::vector<uint8_t> bytes) { file.bytes = std::move(bytes); }
    ~OggSource() override {
        // ov_clear runs only after ov_open_callbacks succeeded; open is set before the format
        // check, so a file refused for its channels or rate is still cleared.
        if (open) ov_clear(&vf);
    }

    bool Open(std::string* error) {
        if (!OneLogicalStream(file.bytes)) {
            if (error) *error = "more than one stream in the Ogg file";
            return false;
        }
        // There is no close callback because the bytes belong to this object's MemoryFile.
        const ov_callbacks callbacks = {MemRead, MemSeek, nullptr, MemTell};
        const int rc = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks);
        if (rc != 0) {
            if (error) *error = rc == OV_ENOTVORBIS ? "not an Ogg Vorbis stream" : "cannot open the Ogg Vorbis stream";
            return false;
        }
        open = true;
        const vorbis_info* info = ov_info(&vf, -1);
        if (!info || info->channels < 1 || info->channels > kMaxSoundChannels || info->rate < kMinSoundRate ||
            info->rate > kMaxSoundRate) {
            if (error) *error = "unsupported channels or rate";
            return false;
        }
        channels = info->channels;
        rate = int(info->rate);
        return true;
    }

    int Rate() const override { return rate; }
    int Channels() const override { return channels; }

    long Read(int16_t* out, long frames) override {
        if (failed) return -1;
        long done = 0;
        int holes = 0;
        while (done < frames) {
            int section = 0;
            const long want = (frames - done) * channels * 2;
            // ov_read is asked for little-endian, 16-bit, signed samples and returns a byte count;
            // each request is capped at 1 MiB to fit its int length.
            const long got = ov_read(&vf, reinterpret_cast<char*>(out + done * channels),
                                     int(std::min<long>(want, 1 << 20)), 0, 2, 1, &section);
            // A hole is skipped up to 63 times in one Read; the 64th is handled like any other
            // error.
            if (got == OV_HOLE && ++holes < 64) continue;
            if (got < 0) {
                failed = true;
                // Frames already decoded are still returned, and the next Read reports -1 through
                // failed.
                return done > 0 ? done : -1;
            }
            if (got == 0) break;
            // A chained stream that changes its format mid-way is not ours to play.
            const vorbis_info* info = ov_info(&vf, section);
            if (!info || info->channels != channels || info->rate != rate) return done > 0 ? done : -1;
            // got counts bytes: 4096 bytes of stereo are 1024 frames.
            done += got / (channels * 2);
        }
        return done;
    }

    bool Seek(int64_t frame) override {
        // A failed decoder or an unseekable stream refuses, and a failed seek also marks the
        // decoder unusable.
        if (failed || !ov_seekable(&vf)) return false;
        if (ov_pcm_seek(&vf, frame) == 0) return true;
        failed = true;
        return false;
    }

private:
    MemoryFile file;
    OggVorbis_File vf{};
    bool open = false;
    // libvorbis gave up on the stream. Once it has, its decoder may be half
    // made (a stream whose codebooks failed to build leaves them zeroed, and
    // a rewind then decodes with them and divides by zero): it is not used
    // again.
    bool failed = false;
    int channels = 2, rate = 44100;
};

class MemorySource final : public PcmSource {
public:
    explicit MemorySource(std::shared_ptr<const SoundData> s) : sound(std::move(s)) {}
    int Rate() const override { return sound->rate; }
    int Channels() const override { return sound->channels; }
    long Read(int16_t* out, long frames) override {
        const size_t total = sound->Frames();
        // Reading stops at the sound's end, and a pos at or past the end yields 0 frames.
        const long n = long(std::min<size_t>(size_t(frames), total - std::min(pos, total)));
        const size_t count = size_t(n) * size_t(sound->channels);
        const size_t first = pos * size_t(sound->channels);
        if (sound->bits == 16) {
            const uint8_t* p = sound->bytes.data() + first * 2;
            // Bytes are assembled little-endian by hand, so this path does not depend on the
            // machine's byte order.
            for (size_t i = 0; i < count; ++i) out[i] = int16_t(uint16_t(p[2 * i] | (p[2 * i + 1] << 8)));
        } else {
            const uint8_t* p = sound->bytes.data() + first;
            for (size_t i = 0; i < count; ++i) out[i] = int16_t((int(p[i]) - 128) * 256);
        }
        pos += size_t(n);
        return n;
    }
    bool Seek(int64_t frame) override {
        if (frame < 0) return false;
        // Seeking past the end clamps to the end, so the next Read returns 0.
        pos = std::min<size_t>(size_t(frame), sound->Frames());
        return true;
    }

private:
    std::shared_ptr<const SoundData> sound;
    size_t pos = 0;
};

}  // namespace

std::unique_ptr<PcmSource> OpenOggSource(std::vector<uint8_t> bytes, std::string* error) {
    auto source = std::make_unique<OggSource>(std::move(bytes));
    if (!source->Open(error)) return nullptr;
    return source;
}

std::unique_ptr<PcmSource> OpenMemorySource(std::shared_ptr<const SoundData> sound) {
    // A null or empty sound yields null instead of a source.
    if (!sound || sound->Frames() == 0) return nullptr;
    return std::make_unique<MemorySource>(std::move(sound));
}

bool DecodeOgg(const uint8_t* data, size_t size, SoundData& out, std::string* error, size_t maxFrames) {
    auto source = OpenOggSource(std::vector<uint8_t>(data, data + size), error);
    if (!source) return false;
    const int channels = source->Channels();
    std::vector<int16_t> samples;
    // Decodes 4096 frames at a time into chunk and appends only the frames actually read.
    std::vector<int16_t> chunk(4096 * size_t(channels));
    for (;;) {
        const long got = source->Read(chunk.data(), 4096);
        if (got < 0) {
            if (error) *error = "damaged Ogg Vorbis stream";
            return false;
        }
        if (got == 0) break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * channels);
        // The length check follows each append, so up to one chunk past maxFrames is decoded
        // before the file is refused.
        if (samples.size() / size_t(channels) > maxFrames) {
            if (error) *error = "too long";
            return false;
        }
    }
    if (samples.empty()) {
        if (error) *error = "no samples";
        return false;
    }
    out.rate = source->Rate();
    out.channels = channels;
    out.bits = 16;
    // Stores the samples as little-endian bytes, the layout the mixer and MemorySource read 16-bit
    // data in.
    out.bytes.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint16_t s = uint16_t(samples[i]);
        out.bytes[2 * i] = uint8_t(s);
        out.bytes[2 * i + 1] = uint8_t(s >> 8);
    }
    return true;
}

void StreamResampler::Configure(int inRate, int channels, int outRate) {
    inChannels = channels;
    // With 22,050 Hz into 44,100 Hz, step is 0.5, which means two output frames for each input
    // frame.
    step = double(inRate) / double(outRate);
    // Reset forgets the previous frame, so the next Process seeds itself from its first input
    // frame.
    Reset();
}

void StreamResampler::Reset() {
    phase = 0.0;
    havePrev = false;
    prevL = prevR = 0;
}

void StreamResampler::Process(const int16_t* in, long inFrames, std::vector<int16_t>& out) {
    auto left = [&](long i) { return int(in[i * inChannels]); };
    // For mono, right reads the same sample as left, so mono comes out duplicated on both sides.
    auto right = [&](long i) { return int(in[i * inChannels + (inChannels > 1 ? 1 : 0)]); };
    // Equal rates copy frames straight through and leave phase and the previous frame untouched.
    if (step == 1.0) {
        for (long i = 0; i < inFrames; ++i) {
            out.push_back(int16_t(left(i)));
            out.push_back(int16_t(right(i)));
        }
        return;
    }
    // Frame -1 is the last frame of the previous call; phase counts from it.
    long i = 0;
    // The first frame ever seen only becomes the previous frame, and output starts exactly on it
    // at phase 0.
    if (!havePrev && inFrames > 0) {
        prevL = left(0);
        prevR = right(0);
        havePrev = true;
        i = 1;
        phase = 0.0;
    }
    for (; i < inFrames; ++i) {
        const int l = left(i), r = right(i);
        // Emits every output frame whose position lies between the previous frame (phase 0) and
        // this one (phase 1). With step 0.5 that means phase 0 and 0.5. With step 2.0, one frame
        // emits at phase 0 and leaves phase at 1.0, so the next frame emits nothing.
        while (phase < 1.0) {
            // The interpolated double is truncated toward zero by the cast to int16_t.
            out.push_back(int16_t(prevL + (l - prevL) * phase));
            out.push_back(int16_t(prevR + (r - prevR) * phase));
            phase += step;
        }
        // Moves phase's origin onto this frame, which becomes the previous one for the next input
        // frame or call.
        phase -= 1.0;
        prevL = l;
        prevR = r;
    }
}

}  // namespace Zest
