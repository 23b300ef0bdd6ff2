/*
 * Plays sound effects. DSoundManager keeps 256 slots of decoded sounds (path, shared SoundData,
 * base volume and pan) under slotMutex. It also keeps 32 channels, each owning at most one
 * DSoundInstance that drives the engine effect voice with the same index. LoadSound looks for the
 * sound in the WAV cache, then as .wav, .ogg and .au files, and writes a cache file after decoding
 * an Ogg or Sun audio file. GetSoundInstance copies a slot's data and base settings into a new
 * instance in an empty or released channel. Instances turn the manager's volume, their own volume,
 * their base volume and their pan into left and right gains for the engine. With sound off they
 * carry no data and never touch the engine.
 */
#include "framework/audio/DSoundManager.h"
#include <algorithm>
#include "framework/audio/AudioMath.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Platform.h"

namespace Zest {

// ---------------------------------------------------------------- instance

DSoundInstance::DSoundInstance(DSoundManager* m, int ch, std::shared_ptr<const SoundData> s)
    : manager(m), channel(ch), source(std::move(s)) {
    // Without a source, both frequencies keep their default of 44100.
    if (source) baseFrequency = frequency = source->rate;
    if (Audible()) {
        AudioEngine* e = manager->Engine();
        // A voice left over from the channel's previous instance is cleared first. The step is
        // frequency over output rate, so 22050 Hz on a 44100 output steps 0.5.
        e->ClearEffect(channel);
        e->SetEffectStep(channel, double(frequency) / e->OutputRate());
    }
}

DSoundInstance::~DSoundInstance() {
    // Resetting a channel's pointer therefore silences its voice.
    if (Audible()) manager->Engine()->ClearEffect(channel);
}

bool DSoundInstance::Audible() const { return source && manager->Initialized(); }

void DSoundInstance::ApplyGains() {
    if (!Audible()) return;
    // Manager volume 1, volume 0.5 and base volume 1 give attenuation -605 and a gain of about
    // 0.498.
    const double gain = AttenuationToGain(VolumeToAttenuation(manager->Volume() * volume * baseVolume));
    double left, right;
    // The two pans add: pan 3000 plus basePan -1000 gives 2000, so the left gain is 10^(-1) = 0.1
    // and the right gain is 1.0.
    PanToGains(pan + basePan, left, right);
    manager->Engine()->SetEffectGains(channel, gain * left, gain * right);
}

void DSoundInstance::ApplyVolume() { ApplyGains(); }

void DSoundInstance::Release() {
    // The instance stays in its channel; Sweep or GetSoundInstance later frees the channel.
    Halt();
    released = true;
}

void DSoundInstance::SetBaseVolume(double v) {
    baseVolume = v;
    ApplyGains();
}

void DSoundInstance::SetBasePan(int p) {
    basePan = p;
    ApplyGains();
}

void DSoundInstance::SetVolume(double v) {
    volume = v;
    ApplyGains();
}

void DSoundInstance::SetPan(int p) {
    pan = p;
    ApplyGains();
}

void DSoundInstance::AdjustPitch(double semitones) {
    frequency = PitchFrequency(baseFrequency, semitones);
    if (Audible()) manager->Engine()->SetEffectStep(channel, double(frequency) / manager->Engine()->OutputRate());
}

bool DSoundInstance::Play(bool looping, bool release) {
    Halt();
    // These flags are set even for a silent shell. Its IsPlaying is false, so with release set,
    // the next IsReleased call releases it.
    hasPlayed = true;
    autoRelease = release;
    if (!Audible()) return false;
    ApplyGains();
    // The instance's shared pointer keeps the data alive even after ReleaseSound drops the slot's
    // copy, and the destructor clears the voice.
    manager->Engine()->PlayEffect(channel, source.get(), looping);
    return true;
}

void DSoundInstance::Halt() {
    if (Audible()) manager->Engine()->StopEffect(channel);
}

void DSoundInstance::Stop() {
    Halt();
    // Stop cancels auto-release, so a stopped instance keeps its channel until Release; Halt
    // leaves autoRelease as it was.
    autoRelease = false;
}

bool DSoundInstance::IsPlaying() { return hasPlayed && Audible() && manager->Engine()->IsEffectPlaying(channel); }

bool DSoundInstance::IsReleased() {
    // Auto-release happens lazily: an instance that has played and finished is released the first
    // time anyone asks.
    if (!released && autoRelease && hasPlayed && !IsPlaying()) Release();
    return released;
}

// ----------------------------------------------------------------- manager

DSoundManager::DSoundManager(std::shared_ptr<AudioEngine> e) : engine(std::move(e)) {
    soundOn = engine && engine->HasOutput();
    lastSweepTick = GetClock().TickCount();
}

DSoundManager::~DSoundManager() {
    ReleaseChannels();
    ReleaseSounds();
}

std::string DSoundManager::CachePathFor(const std::string& path) const {
    // No cache for paths of two characters or fewer, paths starting with a slash or backslash,
    // paths with a drive letter, or when caching is off.
    if (!cacheEnabled || path.size() <= 2 || path[0] == '\\' || path[0] == '/' || path[1] == ':') return "";
    const std::string normal = NormalizeSeparators(path);
    // A ".." component would place the cache file outside the cache.
    size_t start = 0;
    // The loop runs while start <= size so that the component after the last slash is checked too:
    // "sfx/../x" yields "sfx", "..", "x" and returns "".
    while (start <= normal.size()) {
        size_t end = normal.find('/', start);
        if (end == std::string::npos) end = normal.size();
        if (normal.compare(start, end - start, "..") == 0) return "";
        start = end + 1;
    }
    std::string base = cacheDir.empty() ? GetAppPaths().cacheDir : cacheDir;
    if (base.empty()) base = "cached";
    // "sfx/boom" becomes "<cache dir>/sfx/boom.wav".
    return base + "/" + normal + ".wav";
}

std::string DSoundManager::LastLoadSource() const {
    std::lock_guard<std::mutex> lock(slotMutex);
    return lastLoadSource;
}

namespace {

// A WAV file whose "dep " chunk (if any) still matches its source.
bool ReadWavFile(const std::string& file, SoundData& out) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) return false;
    WavDependency dep;
    if (!DecodeWav(bytes.data(), bytes.size(), out, &dep)) return false;
    // A file without a "dep " chunk is accepted. One with the chunk is rejected as stale once its
    // source's write time differs.
    return !dep.present || FileWriteTime(ResolvePath(dep.name)) == dep.fileTime;
}

}  // namespace

std::shared_ptr<const SoundData> DSoundManager::Decode(const std::string& path) {
    auto sound = std::make_shared<SoundData>();
    // The result is recorded under slotMutex because LastLoadSource may be read from another
    // thread.
    auto done = [&](const char* from) {
        std::lock_guard<std::mutex> lock(slotMutex);
        lastLoadSource = from;
        return sound;
    };
    const std::string cachePath = CachePathFor(path);
    if (!cachePath.empty() && ReadWavFile(cachePath, *sound)) return done("cache");
    if (ReadWavFile(ResolvePath(path + ".wav"), *sound)) return done("wav");
    std::string sourceName;
    std::vector<uint8_t> bytes;
    const char* from = nullptr;
    if (ReadWholeFile(ResolvePath(path + ".ogg"), bytes) && DecodeOgg(bytes.data(), bytes.size(), *sound)) {
        sourceName = path + ".ogg";
        from = "ogg";
    } else if (ReadWholeFile(ResolvePath(path + ".au"), bytes) && DecodeAu(bytes.data(), bytes.size(), *sound)) {
        sourceName = path + ".au";
        from = "au";
    } else {
        return nullptr;
    }
    if (!cachePath.empty()) {
        // A cache that cannot be written only costs decoding next time.
        const auto cache = BuildCacheWav(*sound, sourceName, FileWriteTime(ResolvePath(sourceName)));
        SafeWriteFile(cachePath, cache.data(), cache.size());
    }
    return done(from);
}

bool DSoundManager::LoadSound(unsigned int id, const std::string& path) {
    if (id >= kSlots) return false;
    // With sound off, the slot is still registered by path, just without data, and the load
    // reports success.
    ReleaseSound(id);
    {
        std::lock_guard<std::mutex> lock(slotMutex);
        slots[id].path = path;
        slots[id].used = true;
    }
    if (!soundOn) return true;
    auto data = Decode(path);
    if (!data) return false;
    std::lock_guard<std::mutex> lock(slotMutex);
    slots[id].data = std::move(data);
    return true;
}

int DSoundManager::LoadSound(const std::string& path) {
    int id = -1;
    {
        std::lock_guard<std::mutex> lock(slotMutex);
        for (unsigned int i = 0; i < kSlots; ++i) {
            // A path that is already loaded returns its existing id without decoding again.
            if (slots[i].used && slots[i].path == path) return int(i);
        }
        // Free slots are taken from the top down, so an empty manager hands out 255 first.
        for (int i = int(kSlots) - 1; i >= 0 && id < 0; --i) {
            if (!slots[size_t(i)].used) id = i;
        }
    }
    if (id < 0 || !LoadSound(unsigned(id), path)) return -1;
    return id;
}

void DSoundManager::ReleaseSound(unsigned int id) {
    if (id >= kSlots) return;
    std::lock_guard<std::mutex> lock(slotMutex);
    slots[id].data.reset();  // instances still playing it keep their copy
    slots[id].path.clear();
    slots[id].used = false;
}

void DSoundManager::ReleaseSounds() {
    for (unsigned int i = 0; i < kSlots; ++i) ReleaseSound(i);
}

void DSoundManager::ReleaseChannels() {
    for (auto& c : channels) c.reset();
}

void DSoundManager::SetVolume(double v) {
    volume = v;
    for (auto& c : channels) {
        if (c) c->ApplyVolume();
    }
}

bool DSoundManager::SetBaseVolume(unsigned int id, double v) {
    if (id >= kSlots) return false;
    std::lock_guard<std::mutex> lock(slotMutex);
    // Base volume and pan are copied when GetSoundInstance runs, so they only affect instances
    // created afterwards.
    slots[id].baseVolume = v;
    return true;
}

bool DSoundManager::SetBasePan(unsigned int id, int p) {
    if (id >= kSlots) return false;
    std::lock_guard<std::mutex> lock(slotMutex);
    slots[id].basePan = p;
    return true;
}

std::shared_ptr<const SoundData> DSoundManager::SoundAt(unsigned int id) {
    if (id >= kSlots) return nullptr;
    std::lock_guard<std::mutex> lock(slotMutex);
    return slots[id].data;
}

void DSoundManager::Sweep() {
    const uint32_t now = GetClock().TickCount();
    // Unsigned subtraction survives tick wrap: last 0xFFFFFF00 and now 0x100 differ by 512, which
    // is not over 1000, so no sweep yet.
    if (now - lastSweepTick <= 1000) return;
    lastSweepTick = now;
    for (auto& c : channels) {
        if (c && c->IsReleased()) c.reset();
    }
}

SoundInstance* DSoundManager::GetSoundInstance(unsigned int id) {
    if (id >= kSlots) return nullptr;
    Sweep();
    std::shared_ptr<const SoundData> data;
    double baseVolume;
    int basePan;
    {
        std::lock_guard<std::mutex> lock(slotMutex);
        data = slots[id].data;
        baseVolume = slots[id].baseVolume;
        basePan = slots[id].basePan;
    }
    // With sound on, an empty slot yields nothing; with sound off, a silent shell is still handed
    // out.
    if (soundOn && !data) return nullptr;
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i) {
        if (!channels[size_t(i)]) channel = i;
    }
    for (int i = 0; i < kChannels && channel < 0; ++i) {
        // This loop runs only when no channel is empty, so every pointer here is set; the first
        // released instance gives up its channel.
        if (channels[size_t(i)]->IsReleased()) {
            channels[size_t(i)].reset();
            channel = i;
        }
    }
    if (channel < 0) return nullptr;
    auto instance = std::make_unique<DSoundInstance>(this, channel, soundOn ? data : nullptr);
    // The constructor has already cleared the voice and set its step; each base setter then
    // applies the gains.
    instance->SetBasePan(basePan);
    instance->SetBaseVolume(baseVolume);
    channels[size_t(channel)] = std::move(instance);
    return channels[size_t(channel)].get();
}

int DSoundManager::ChannelsInUse() const {
    int n = 0;
    for (const auto& c : channels) n += c ? 1 : 0;
    return n;
}

double DSoundManager::GetMasterVolume() { return masterVolume; }

void DSoundManager::SetMasterVolume(double v) {
    if (!(v >= 0.0)) v = 0.0;
    // The gain is quantized to steps of 1/65535: 0.5 becomes 32767 / 65535 ≈ 0.499992, and
    // negative values or NaN become 0.
    masterVolume = double(uint32_t(std::min(v, 1.0) * 65535.0)) / 65535.0;
    // With sound off, the value is only stored.
    if (soundOn) engine->SetMasterGain(masterVolume);
}

void DSoundManager::StopAllSounds() {
    for (auto& c : channels) {
        // Halt keeps autoRelease, so finished auto-release instances are still reclaimed later.
        if (c) c->Halt();
    }
}

}  // namespace Zest
