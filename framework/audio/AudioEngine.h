#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "framework/audio/Mixer.h"
#include "framework/audio/PcmSource.h"

namespace Zest {

class AudioDevice;

// A song being streamed: its decoder (used by one thread at a time under
// decodeMutex) and the voice the mixer plays from.
class MusicStream {
public:
    MusicStream(std::unique_ptr<PcmSource> source, int outputRate, size_t ringFrames);
    int SourceChannels() const { return channels; }

private:
    friend class AudioEngine;
    std::mutex decodeMutex;
    std::unique_ptr<PcmSource> source;
    StreamResampler resampler;
    std::vector<int16_t> pending;  // decoded frames that did not fit the ring yet
    std::vector<int16_t> readBuffer;
    int channels = 2;
    // Under the engine's lock:
    SongVoice voice;
    bool looping = true;
    uint64_t generation = 0;
    int64_t pendingSeek = -1;
};

// The one output device and everything playing on it. Sound effects and music
// attach to the same engine; the mixer runs in the device's callback and only
// ever reads what is already decoded. When no device could be opened the
// engine has no output and the game runs silently.
class AudioEngine {
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kBlockFrames = 1024;
    static constexpr int kMaxMixFrames = 4096;
    // About half a second of decoded song per stream.
    static constexpr size_t kRingFrames = 24576;

    // Thread: a decoder thread keeps the songs' rings filled (the game).
    // Inline: songs are decoded inside Mix before mixing (offline rendering
    // and tests, where results must not depend on thread timing).
    enum class Decoding { Thread, Inline };

    // Opens device (which may be null). Never fails: without a device the
    // engine simply has no output.
    static std::shared_ptr<AudioEngine> Create(AudioDevice* device, Decoding decoding = Decoding::Thread);
    // No device; the caller pulls the mix through Mix.
    static std::shared_ptr<AudioEngine> CreateOffline();

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool HasOutput() const { return output; }
    int OutputRate() const { return kOutputRate; }

    // The device callback: mixes frames of stereo into out.
    void Mix(int16_t* out, int frames);

    // Effect voices 0..31 (the sound manager's channels).
    void PlayEffect(int voice, const SoundData* data, bool looping);
    void StopEffect(int voice);   // stops and rewinds
    void ClearEffect(int voice);  // forgets the sound
    void SetEffectGains(int voice, double left, double right);
    void SetEffectStep(int voice, double step);
    bool IsEffectPlaying(int voice);

    // A gain over everything, the program's own "system" volume.
    void SetMasterGain(double gain);
    // Silences the output at once without touching any lock (crash handler).
    void SetEmergencyMute(bool mute) { emergencyMute.store(mute); }

    // Songs.
    std::shared_ptr<MusicStream> AddStream(std::unique_ptr<PcmSource> source);
    void RemoveStream(const std::shared_ptr<MusicStream>& stream);
    // frame < 0 goes on from where the source is.
    void PlayStream(MusicStream& stream, int64_t frame, bool looping);
    void StopStream(MusicStream& stream);
    void PauseStream(MusicStream& stream, bool paused);
    void SetStreamGain(MusicStream& stream, double gain);
    bool IsStreamPlaying(MusicStream& stream);
    // Decoded frames waiting in the stream's ring.
    size_t BufferedFrames(MusicStream& stream);

    // Decodes what the songs' rings lack: the decoder thread's work.
    void PumpMusic();
    bool DecoderThreadRunning() const { return decoder.joinable(); }

private:
    AudioEngine(AudioDevice* device, Decoding decoding, bool offline);
    void FillStream(MusicStream& stream);
    void DecoderLoop();

    AudioDevice* device = nullptr;
    Decoding decoding;
    bool output = false;
    std::atomic<bool> emergencyMute{false};

    std::mutex stateMutex;  // guards state and streams
    MixState state;
    std::vector<std::shared_ptr<MusicStream>> streams;
    std::vector<float> scratch;

    std::thread decoder;
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool stopDecoder = false;
    bool wakeRequested = false;
};

}  // namespace Zest
