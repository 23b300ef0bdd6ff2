/*
 * Wraps one SDL2 playback device. Open starts the audio subsystem, opens the default device for
 * signed 16-bit samples at the asked rate, channel count and block size, and unpauses it; SDL then
 * calls Callback on its own thread, which hands the mixer whole frames. Open calls Close first,
 * and Close undoes only the steps that were done.
 */
#include "framework/platform/sdl/SdlAudioDevice.h"
#include <SDL.h>
#include <cstring>
#include <string>
#include "framework/platform/Platform.h"

namespace Zest {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(int wantRate, int wantChannels, int framesPerBlock, MixCallback cb) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugWrite(std::string("Audio: SDL audio unavailable: ") + SDL_GetError() + "\n");
        return false;
    }
    subsystemStarted = true;
    callback = std::move(cb);
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = wantRate;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(wantChannels);
    want.samples = Uint16(framesPerBlock);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts, so the callback gets exactly this format.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (deviceId == 0) {
        DebugWrite(std::string("Audio: cannot open a device: ") + SDL_GetError() + "\n");
        callback = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
        return false;
    }
    // Recorded only on success; Callback divides by channels.
    rate = wantRate;
    channels = wantChannels;
    SDL_PauseAudioDevice(deviceId, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (deviceId != 0) {
        SDL_CloseAudioDevice(deviceId);  // waits for a running callback
        deviceId = 0;
    }
    // Dropped only after the device is closed, so no callback can still be using it.
    callback = nullptr;
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

void SdlAudioDevice::Lock() {
    // Without an open device, Lock and Unlock do nothing.
    if (deviceId != 0) SDL_LockAudioDevice(deviceId);
}

void SdlAudioDevice::Unlock() {
    if (deviceId != 0) SDL_UnlockAudioDevice(deviceId);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Bytes become frames: with 2 channels a frame is 4 bytes, so a 4096-byte buffer is 1024
    // frames.
    const int frameBytes = int(sizeof(int16_t)) * device->channels;
    if (device->callback)
        device->callback(reinterpret_cast<int16_t*>(stream), length / frameBytes);
    else
        std::memset(stream, 0, size_t(length));
}

}  // namespace Zest
