#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#include "framework/audio/SoundData.h"

namespace Zest {

// One playing copy of a sound. The sound's bytes belong to its instance,
// which outlives the voice's use of them.
struct EffectVoice {
    const SoundData* data = nullptr;
    bool playing = false;
    bool looping = false;
    // Position and step in the sound's frames, 32.32 fixed point; the step is
    // sound frames per output frame (the sound's rate and its pitch).
    uint64_t position = 0;
    uint64_t step = uint64_t(1) << 32;
    float gainL = 1.0f, gainR = 1.0f;
};

// Decoded song audio waiting to be mixed: 44,100 Hz stereo, filled by the
// decoder and drained by the mixer.
constexpr double kFixedOne = 4294967296.0;

struct SongRing {
    std::vector<int16_t> samples;
    size_t capacityFrames = 0;
    size_t readFrame = 0;
    size_t fillFrames = 0;

    void Allocate(size_t frames) {
        samples.assign(frames * 2, 0);
        capacityFrames = frames;
        Clear();
    }
    void Clear() { readFrame = fillFrames = 0; }
    size_t Space() const { return capacityFrames - fillFrames; }
    // Appends up to frames frames; returns how many fitted.
    size_t Push(const int16_t* stereo, size_t frames);
};

struct SongVoice {
    SongRing ring;
    bool playing = false;
    bool paused = false;
    bool sourceEnded = false;  // everything decoded (a song that does not loop)
    float gain = 0.0f;         // target gain; reached by a ramp over one block
    float appliedGain = 0.0f;
};

constexpr int kEffectVoices = 32;

// Everything the mixer reads. The audio thread mixes it under the engine's
// lock; other threads change it under the same lock.
struct MixState {
    std::array<EffectVoice, kEffectVoices> effects;
    std::vector<SongVoice*> songs;
    float master = 1.0f;
};

// Mixes frames of int16 stereo from state into out, advancing the voices.
// scratch holds at least 2 * frames floats. Allocates nothing, saturates.
void MixInto(MixState& state, float* scratch, int16_t* out, int frames);

}  // namespace Zest
