#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "framework/audio/SoundData.h"

namespace Zest {

// A source of 16-bit interleaved PCM that can be read in pieces and rewound:
// what a streamed song is decoded from.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int Rate() const = 0;
    virtual int Channels() const = 0;
    // Reads up to frames frames; 0 at the end, -1 on a decoding error.
    virtual long Read(int16_t* out, long frames) = 0;
    virtual bool Seek(int64_t frame) = 0;
};

// Ogg Vorbis from bytes held in memory. Null (and error set) when the bytes
// are not a usable Vorbis stream.
std::unique_ptr<PcmSource> OpenOggSource(std::vector<uint8_t> bytes, std::string* error = nullptr);

// A decoded sound played from memory (16-bit or 8-bit).
std::unique_ptr<PcmSource> OpenMemorySource(std::shared_ptr<const SoundData> sound);

// Turns a source's frames into 44,100 Hz stereo (or any output rate) by
// linear interpolation. Keeps its phase across calls, so a loop that rewinds
// the source runs on without a seam.
class StreamResampler {
public:
    void Configure(int inRate, int inChannels, int outRate);
    void Reset();
    // Converts in (inFrames frames) and appends stereo frames to out.
    void Process(const int16_t* in, long inFrames, std::vector<int16_t>& out);

private:
    int inChannels = 2;
    double step = 1.0;   // input frames per output frame
    double phase = 0.0;  // position of the next output frame after prevL/R
    bool havePrev = false;
    int prevL = 0, prevR = 0;
};

}  // namespace Zest
