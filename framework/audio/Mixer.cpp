/*
 * Mixes every playing effect voice and every playing, unpaused song voice into a float stereo
 * accumulator, then applies the master gain and saturates to int16. Effect voices read their
 * SoundData directly through a 32.32 fixed-point position with linear interpolation. Song voices
 * drain a SongRing that Push fills, ramping toward their target gain. Positions, ring indices and
 * applied gains carry over from one call to the next.
 */
#include "framework/audio/Mixer.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Zest {

// Copies at most Space() frames in up to two runs, split at the ring's end: with capacity 8,
// readFrame 6 and fillFrames 1, write is 7, and pushing 3 frames puts 1 in slot 7 and 2 in slots 0
// and 1.
size_t SongRing::Push(const int16_t* stereo, size_t frames) {
    const size_t n = std::min(frames, Space());
    size_t write = (readFrame + fillFrames) % capacityFrames;
    for (size_t done = 0; done < n;) {
        const size_t run = std::min(n - done, capacityFrames - write);
        std::memcpy(&samples[write * 2], stereo + done * 2, run * 2 * sizeof(int16_t));
        done += run;
        write = (write + run) % capacityFrames;
    }
    fillFrames += n;
    return n;
}

namespace {

// SampleAt copies little-endian sample bytes straight into a native int16_t, which is only right
// on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "samples are stored little-endian");

template <int Bits>
inline float SampleAt(const uint8_t* p, size_t index) {
    if constexpr (Bits == 16) {
        int16_t v;
        std::memcpy(&v, p + 2 * index, sizeof v);
        return float(v);
    } else {
        // Unsigned 8-bit samples centre on 128; scaling by 256 maps 0 to -32768 and 255 to 32512.
        return float((int(p[index]) - 128) * 256);
    }
}

template <int Bits, int Channels>
inline void MixFrame(const uint8_t* p, size_t idx, size_t next, float frac, float gl, float gr, float* acc) {
    const float l0 = SampleAt<Bits>(p, idx * Channels), l1 = SampleAt<Bits>(p, next * Channels);
    const float l = l0 + (l1 - l0) * frac;
    float r = l;
    if constexpr (Channels == 2) {
        const float r0 = SampleAt<Bits>(p, idx * 2 + 1), r1 = SampleAt<Bits>(p, next * 2 + 1);
        r = r0 + (r1 - r0) * frac;
    }
    acc[0] += l * gl;
    acc[1] += r * gr;
}

template <int Bits, int Channels>
void MixEffect(EffectVoice& v, float* acc, int frames) {
    const SoundData& d = *v.data;
    const uint64_t n = d.Frames();
    if (n == 0) {
        v.playing = false;
        return;
    }
    const uint8_t* p = d.bytes.data();
    const uint64_t end = n << 32;
    const uint64_t lastStart = (n - 1) << 32;  // from here on the next frame is past the end
    const uint64_t step = v.step;
    const float gl = v.gainL, gr = v.gainR;
    constexpr float kFrac = 1.0f / 4294967296.0f;
    uint64_t pos = v.position;
    int i = 0;
    while (i < frames) {
        if (pos >= end) {
            // A one-shot sound stops once it passes its end and is rewound to frame 0; a looping
            // one wraps.
            if (!v.looping) {
                v.playing = false;
                v.position = 0;
                return;
            }
            pos %= end;
        }
        if (pos < lastStart) {
            // The common case: both frames to interpolate between exist.
            const uint64_t room = (lastStart - pos + step - 1) / step;
            const int count = int(std::min<uint64_t>(uint64_t(frames - i), room));
            for (int k = 0; k < count; ++k, ++i) {
                const size_t idx = size_t(pos >> 32);
                MixFrame<Bits, Channels>(p, idx, idx + 1, float(uint32_t(pos)) * kFrac, gl, gr, acc + 2 * i);
                pos += step;
            }
        } else {
            const size_t idx = size_t(pos >> 32);
            // On the last frame, a looping sound interpolates toward frame 0 and a one-shot holds
            // its last sample.
            MixFrame<Bits, Channels>(p, idx, v.looping ? 0 : idx, float(uint32_t(pos)) * kFrac, gl, gr, acc + 2 * i);
            pos += step;
            ++i;
        }
    }
    v.position = pos;
}

void MixSong(SongVoice& s, float* acc, int frames) {
    SongRing& ring = s.ring;
    const size_t n = std::min(size_t(frames), ring.fillFrames);
    const float from = s.appliedGain, to = s.gain;
    const float slope = (to - from) / float(frames);
    size_t read = ring.readFrame;
    for (size_t i = 0; i < n; ++i) {
        // Gain moves linearly from appliedGain and reaches gain at the block's last frame, so a
        // volume change does not jump.
        const float g = from == to ? to : from + slope * float(i + 1);
        acc[2 * i] += float(ring.samples[read * 2]) * g;
        acc[2 * i + 1] += float(ring.samples[read * 2 + 1]) * g;
        if (++read == ring.capacityFrames) read = 0;
    }
    ring.readFrame = read;
    ring.fillFrames -= n;
    s.appliedGain = to;
    // A voice stops only when the decoder is done and this block ran the ring dry.
    if (ring.fillFrames == 0 && s.sourceEnded && n < size_t(frames)) s.playing = false;
}

}  // namespace

void MixInto(MixState& state, float* acc, int16_t* out, int frames) {
    if (frames <= 0) return;
    std::fill(acc, acc + 2 * frames, 0.0f);
    for (EffectVoice& v : state.effects) {
        if (!v.playing || !v.data) continue;
        const bool stereo = v.data->channels == 2;
        if (v.data->bits == 16)
            stereo ? MixEffect<16, 2>(v, acc, frames) : MixEffect<16, 1>(v, acc, frames);
        else
            stereo ? MixEffect<8, 2>(v, acc, frames) : MixEffect<8, 1>(v, acc, frames);
    }
    for (SongVoice* s : state.songs) {
        if (s->playing && !s->paused) MixSong(*s, acc, frames);
    }
    const float master = state.master;
    for (int i = 0; i < 2 * frames; ++i) {
        float v = acc[i] * master;
        v = v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v);
        // NaN fails both clamp comparisons and passes through unchanged; v != v replaces it so
        // lrint gets a finite value.
        if (v != v) v = 0.0f;
        out[i] = int16_t(std::lrint(v));
    }
}

}  // namespace Zest
