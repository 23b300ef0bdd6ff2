#pragma once
#include <cstdint>
#include <functional>

namespace Zest {

// One output stream: signed 16-bit interleaved stereo. The callback runs on
// the audio thread; Lock/Unlock keep it out while the caller changes state.
class AudioDevice {
public:
    using MixCallback = std::function<void(int16_t* out, int frames)>;
    virtual ~AudioDevice() = default;
    virtual bool Open(int rate, int channels, int framesPerBlock, MixCallback callback) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual int Rate() const = 0;
};

}  // namespace Zest
