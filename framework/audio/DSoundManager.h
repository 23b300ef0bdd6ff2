#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include "framework/audio/AudioEngine.h"
#include "framework/audio/SoundManager.h"

namespace Zest {

class DSoundManager;

// A playing copy: one of the manager's 32 channels, pointing at the shared
// decoded sound. With sound off it is a silent shell whose Play reports false.
class DSoundInstance final : public SoundInstance {
public:
    DSoundInstance(DSoundManager* manager, int channel, std::shared_ptr<const SoundData> source);
    ~DSoundInstance() override;

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double semitones) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return volume; }

    int Frequency() const { return frequency; }
    int Channel() const { return channel; }
    // Stops without rewinding the auto-release decision (StopAllSounds).
    void Halt();
    void ApplyVolume();

private:
    void ApplyGains();
    bool Audible() const;

    DSoundManager* manager;
    int channel;
    std::shared_ptr<const SoundData> source;
    bool autoRelease = false;
    bool hasPlayed = false;
    bool released = false;
    int basePan = 0, pan = 0;
    double baseVolume = 1.0, volume = 1.0;
    int baseFrequency = 44100;
    int frequency = 44100;
};

// The sound-effects manager: 256 sound slots, 32 channels, decoding of WAV,
// Ogg Vorbis and Sun audio with a WAV cache of decoded files.
class DSoundManager final : public SoundManager {
public:
    static constexpr unsigned int kSlots = 256;
    static constexpr int kChannels = kEffectVoices;

    // engine may be null or without output: sound is then off.
    explicit DSoundManager(std::shared_ptr<AudioEngine> engine);
    ~DSoundManager() override;

    bool Initialized() override { return soundOn; }
    int LoadSound(const std::string& path) override;
    bool LoadSound(unsigned int id, const std::string& path) override;
    void ReleaseSound(unsigned int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned int id, double volume) override;
    bool SetBasePan(unsigned int id, int pan) override;
    SoundInstance* GetSoundInstance(unsigned int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    // The program's own master gain; the desktop's volume is never touched.
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;
    void Flush() override {}
    void SetCooperativeWindow(void*, bool) override {}
    void StopAllSounds() override;

    // Where decoded files are cached; by default the application's cache
    // directory.
    void SetCacheDir(const std::string& dir) { cacheDir = dir; }
    // Without the cache every load decodes its source (offline tools).
    void SetCacheEnabled(bool enabled) { cacheEnabled = enabled; }
    // The cache file for a sound path, or "" when that path gets no cache.
    std::string CachePathFor(const std::string& path) const;
    // Where the last successful load came from: "cache", "wav", "ogg" or "au".
    std::string LastLoadSource() const;

    double Volume() const { return volume; }
    int ChannelsInUse() const;
    AudioEngine* Engine() const { return engine.get(); }
    std::shared_ptr<const SoundData> SoundAt(unsigned int id);

private:
    struct Slot {
        std::shared_ptr<const SoundData> data;
        std::string path;
        bool used = false;
        double baseVolume = 1.0;
        int basePan = 0;
    };
    std::shared_ptr<const SoundData> Decode(const std::string& path);
    void Sweep();

    std::shared_ptr<AudioEngine> engine;
    bool soundOn = false;
    mutable std::mutex slotMutex;  // sounds may load on the loading thread
    std::array<Slot, kSlots> slots;
    std::array<std::unique_ptr<DSoundInstance>, kChannels> channels;
    double volume = 1.0;
    double masterVolume = 1.0;
    uint32_t lastSweepTick = 0;
    std::string cacheDir;
    bool cacheEnabled = true;
    std::string lastLoadSource;
};

}  // namespace Zest
