/*
 * Mixes sound effect voices and music streams into interleaved 16-bit stereo output for an audio
 * device callback, or, with no device, for an offline engine. The device thread calls Mix, which
 * drains each music voice's ring under stateMutex. Music reaches the rings through PumpMusic and
 * FillStream, which read a PcmSource, resample it to kOutputRate and push the frames. Filling runs
 * either inline at the start of each Mix or on a decoder thread that wakes every 100 ms or when
 * PlayStream signals it. A per-stream generation counter lets Play and Stop discard frames decoded
 * before them.
 */
#include "framework/audio/AudioEngine.h"
#include <algorithm>
#include <chrono>
#include "framework/platform/AudioDevice.h"
#include "framework/platform/EmergencyMute.h"
#include "framework/platform/Platform.h"

namespace Zest {

namespace {
// Frames asked of a source per Read; readBuffer holds this many frames of every channel, so a
// stereo source needs 4096 samples.
constexpr long kDecodeFrames = 2048;
}

MusicStream::MusicStream(std::unique_ptr<PcmSource> s, int outputRate, size_t ringFrames) : source(std::move(s)) {
    channels = source->Channels();
    // The resampler converts from the source's own rate and channel count to the engine's output
    // rate.
    resampler.Configure(source->Rate(), channels, outputRate);
    readBuffer.resize(size_t(kDecodeFrames) * size_t(channels));
    voice.ring.Allocate(ringFrames);
}

std::shared_ptr<AudioEngine> AudioEngine::Create(AudioDevice* device, Decoding decoding) {
    return std::shared_ptr<AudioEngine>(new AudioEngine(device, decoding, false));
}

std::shared_ptr<AudioEngine> AudioEngine::CreateOffline() {
    // The offline engine marks output as present but opens no device and starts no thread, so
    // music is decoded only when the caller runs Mix itself.
    return std::shared_ptr<AudioEngine>(new AudioEngine(nullptr, Decoding::Inline, true));
}

AudioEngine::AudioEngine(AudioDevice* dev, Decoding dec, bool offline) : decoding(dec) {
    // Two samples per frame: scratch holds one stereo chunk of at most kMaxMixFrames.
    scratch.resize(size_t(kMaxMixFrames) * 2);
    if (offline) {
        output = true;
        return;
    }
    // device is set only when Open succeeds. Otherwise output stays false, no decoder thread
    // starts and the destructor closes nothing.
    if (dev && dev->Open(kOutputRate, 2, kBlockFrames, [this](int16_t* out, int frames) { Mix(out, frames); })) {
        device = dev;
        output = true;
    } else {
        DebugWrite("Audio: no output device; sound is off\n");
    }
    if (output && decoding == Decoding::Thread) decoder = std::thread([this] { DecoderLoop(); });
}

AudioEngine::~AudioEngine() {
    // Closing the device first stops the callback before the decoder and the state it mixes are
    // torn down.
    if (device) device->Close();
    if (decoder.joinable()) {
        {
            std::lock_guard<std::mutex> lock(wakeMutex);
            stopDecoder = true;
        }
        wake.notify_all();
        decoder.join();
    }
}

void AudioEngine::Mix(int16_t* out, int frames) {
    // After a crash this thread plays on while the report is shown. The
    // crashed thread may hold our lock, so silence goes out before taking it.
    if (EmergencyMuted()) {
        // std::max keeps a negative frame count from producing a reversed fill range.
        std::fill(out, out + 2 * std::max(frames, 0), int16_t(0));
        return;
    }
    // Inline decoding runs here, before stateMutex is taken, because PumpMusic and FillStream take
    // that mutex themselves.
    if (decoding == Decoding::Inline) PumpMusic();
    std::lock_guard<std::mutex> lock(stateMutex);
    // A request longer than kMaxMixFrames is mixed in pieces no longer than that, since scratch
    // holds only one piece.
    while (frames > 0) {
        const int n = std::min(frames, kMaxMixFrames);
        MixInto(state, scratch.data(), out, n);
        // The emergencyMute member silences the output after mixing, so voice positions still
        // advance while muted.
        if (emergencyMute.load(std::memory_order_relaxed)) std::fill(out, out + 2 * n, int16_t(0));
        out += 2 * n;
        frames -= n;
    }
}

void AudioEngine::PlayEffect(int voice, const SoundData* data, bool looping) {
    if (voice < 0 || voice >= kEffectVoices) return;
    std::lock_guard<std::mutex> lock(stateMutex);
    EffectVoice& v = state.effects[size_t(voice)];
    v.data = data;
    v.looping = looping;
    v.position = 0;
    // A voice given no data or zero frames is left stopped, though its data and looping flag are
    // still replaced.
    v.playing = data != nullptr && data->Frames() > 0;
}

void AudioEngine::StopEffect(int voice) {
    if (voice < 0 || voice >= kEffectVoices) return;
    std::lock_guard<std::mutex> lock(stateMutex);
    EffectVoice& v = state.effects[size_t(voice)];
    v.playing = false;
    v.position = 0;
}

void AudioEngine::ClearEffect(int voice) {
    if (voice < 0 || voice >= kEffectVoices) return;
    std::lock_guard<std::mutex> lock(stateMutex);
    state.effects[size_t(voice)] = EffectVoice{};
}

void AudioEngine::SetEffectGains(int voice, double left, double right) {
    if (voice < 0 || voice >= kEffectVoices) return;
    std::lock_guard<std::mutex> lock(stateMutex);
    state.effects[size_t(voice)].gainL = float(left);
    state.effects[size_t(voice)].gainR = float(right);
}

void AudioEngine::SetEffectStep(int voice, double step) {
    // !(step > 0.0) also rejects NaN. The step is clamped to 1/65536..65536 and stored as fixed
    // point, so 0.5 becomes kFixedOne / 2.
    if (voice < 0 || voice >= kEffectVoices || !(step > 0.0)) return;
    const uint64_t fixed = uint64_t(std::clamp(step, 1.0 / 65536, 65536.0) * kFixedOne);
    std::lock_guard<std::mutex> lock(stateMutex);
    state.effects[size_t(voice)].step = fixed;
}

bool AudioEngine::IsEffectPlaying(int voice) {
    if (voice < 0 || voice >= kEffectVoices) return false;
    std::lock_guard<std::mutex> lock(stateMutex);
    return state.effects[size_t(voice)].playing;
}

void AudioEngine::SetMasterGain(double gain) {
    std::lock_guard<std::mutex> lock(stateMutex);
    state.master = float(std::clamp(gain, 0.0, 1.0));
}

std::shared_ptr<MusicStream> AudioEngine::AddStream(std::unique_ptr<PcmSource> source) {
    if (!source) return nullptr;
    // streams owns the stream, while state.songs holds only its voice for MixInto. Both lists
    // change under stateMutex.
    auto stream = std::make_shared<MusicStream>(std::move(source), kOutputRate, kRingFrames);
    std::lock_guard<std::mutex> lock(stateMutex);
    streams.push_back(stream);
    state.songs.push_back(&stream->voice);
    return stream;
}

void AudioEngine::RemoveStream(const std::shared_ptr<MusicStream>& stream) {
    if (!stream) return;
    std::lock_guard<std::mutex> lock(stateMutex);
    std::erase(state.songs, &stream->voice);
    std::erase(streams, stream);
    // The decoder thread may still hold the stream; it is freed by whoever lets go last.
}

void AudioEngine::PlayStream(MusicStream& s, int64_t frame, bool looping) {
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        // Bumping the generation makes any FillStream already decoding throw its frames away
        // instead of pushing stale audio.
        ++s.generation;
        // A negative frame keeps the current position, except after the source ended, when play
        // restarts at frame 0. FillStream performs and clears the seek.
        if (frame < 0 && s.voice.sourceEnded) frame = 0;
        s.pendingSeek = frame;
        s.looping = looping;
        s.voice.ring.Clear();
        s.voice.sourceEnded = false;
        s.voice.playing = true;
        s.voice.paused = false;
        // A fresh start begins at the target gain at once.
        s.voice.appliedGain = s.voice.gain;
    }
    {
        std::lock_guard<std::mutex> lock(wakeMutex);
        wakeRequested = true;
    }
    wake.notify_all();
}

void AudioEngine::StopStream(MusicStream& s) {
    std::lock_guard<std::mutex> lock(stateMutex);
    ++s.generation;
    s.voice.playing = false;
    s.voice.ring.Clear();
}

void AudioEngine::PauseStream(MusicStream& s, bool paused) {
    std::lock_guard<std::mutex> lock(stateMutex);
    s.voice.paused = paused;
}

void AudioEngine::SetStreamGain(MusicStream& s, double gain) {
    std::lock_guard<std::mutex> lock(stateMutex);
    s.voice.gain = float(std::clamp(gain, 0.0, 1.0));
    // While the stream plays, only the target gain changes and appliedGain is left to the mixing
    // side.
    if (!s.voice.playing) s.voice.appliedGain = s.voice.gain;
}

bool AudioEngine::IsStreamPlaying(MusicStream& s) {
    std::lock_guard<std::mutex> lock(stateMutex);
    return s.voice.playing && !s.voice.paused;
}

size_t AudioEngine::BufferedFrames(MusicStream& s) {
    std::lock_guard<std::mutex> lock(stateMutex);
    return s.voice.ring.fillFrames;
}

void AudioEngine::PumpMusic() {
    // Streams needing frames are collected under the lock and filled outside it, so slow decoding
    // does not hold up Mix.
    std::vector<std::shared_ptr<MusicStream>> work;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        for (auto& s : streams) {
            if (s->voice.playing && !s->voice.sourceEnded && s->voice.ring.Space() > 0) work.push_back(s);
        }
    }
    for (auto& s : work) FillStream(*s);
}

void AudioEngine::FillStream(MusicStream& s) {
    // decodeMutex lets only one fill run on a stream at a time.
    std::lock_guard<std::mutex> decodeLock(s.decodeMutex);
    uint64_t generation;
    int64_t seek;
    bool looping;
    size_t space;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        if (!s.voice.playing || s.voice.sourceEnded) return;
        generation = s.generation;
        seek = s.pendingSeek;
        s.pendingSeek = -1;
        looping = s.looping;
        space = s.voice.ring.Space();
    }
    // A seek also drops the resampler's history and any undelivered frames from the old position.
    if (seek >= 0) {
        s.source->Seek(seek);
        s.resampler.Reset();
        s.pending.clear();
    }
    bool ended = false;
    int emptyRewinds = 0;
    // pending holds interleaved stereo samples, so size / 2 is frames. Decoding goes on until
    // pending would fill the ring's free space.
    while (s.pending.size() / 2 < space && !ended) {
        const long got = s.source->Read(s.readBuffer.data(), kDecodeFrames);
        if (got > 0) {
            s.resampler.Process(s.readBuffer.data(), got, s.pending);
            emptyRewinds = 0;
        } else if (got == 0 && looping && ++emptyRewinds < 2 && s.source->Seek(0)) {
            continue;  // seamless: the resampler keeps its phase across the rewind
        } else {
            ended = true;
        }
    }
    std::lock_guard<std::mutex> lock(stateMutex);
    // A Play or Stop during the decode bumped the generation, so these frames belong to the old
    // request.
    if (generation != s.generation) {
        s.pending.clear();
        return;
    }
    // Push takes only what fits, and the rest waits in pending for the next fill. The stream
    // counts as ended only once pending is empty too.
    const size_t pushed = s.voice.ring.Push(s.pending.data(), s.pending.size() / 2);
    s.pending.erase(s.pending.begin(), s.pending.begin() + std::ptrdiff_t(pushed * 2));
    if (ended && s.pending.empty()) s.voice.sourceEnded = true;
}

void AudioEngine::DecoderLoop() {
    // stopDecoder and wakeRequested are read and written only under wakeMutex, which is released
    // while PumpMusic runs.
    std::unique_lock<std::mutex> lock(wakeMutex);
    while (!stopDecoder) {
        lock.unlock();
        PumpMusic();
        lock.lock();
        // A ring holds over half a second, so a tenth of a second between
        // refills is ample; a new song or a stop wakes the thread at once.
        wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopDecoder || wakeRequested; });
        // The request is consumed whether the wait ended by signal or by timeout.
        wakeRequested = false;
    }
}

}  // namespace Zest
