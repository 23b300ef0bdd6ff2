#pragma once
#include <cstdint>
#include "framework/platform/AudioDevice.h"

namespace Zest {

// One SDL2 playback device, signed 16-bit. SDL converts to whatever the
// hardware wants, so the mixer always sees the format it asked for.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False (with a debug line) when SDL has no usable driver or device.
    bool Open(int rate, int channels, int framesPerBlock, MixCallback callback) override;
    void Close() override;
    bool IsOpen() const override { return deviceId != 0; }
    void Lock() override;
    void Unlock() override;
    int Rate() const override { return rate; }

private:
    static void Callback(void* self, uint8_t* stream, int length);

    uint32_t deviceId = 0;
    bool subsystemStarted = false;
    int rate = 44100;
    int channels = 2;
    MixCallback callback;
};

}  // namespace Zest
