// A small additive / subtractive synthesiser shared by the sound effects and
// the music: instruments render one note into a mono buffer.
#pragma once

#include "tools/datagen/Common.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zest::DataGen {

constexpr int kRate = 44100;

double MidiHz(double note);

enum class Voice {
    Bell,     // glassy chime: inharmonic partials, long ring
    Marimba,  // wooden mallet: fundamental plus a fourth partial, quick decay
    Pluck,    // plucked string (Karplus-Strong)
    Pad,      // soft detuned saws through a low-pass, slow attack
    Bass,     // round sine bass with a touch of second harmonic
    Flute,    // breathy sine lead with vibrato
    Kick,     // soft bass-drum thump
    Shaker,   // short high noise
    Rim,      // light wooden click
    Buzz,     // gentle square buzz (the refusal sound)
};

struct Note {
    double start = 0;     // seconds
    double length = 0.2;  // seconds the key is held
    double pitch = 60;    // MIDI note number (fractional allowed)
    double gain = 0.5;
    Voice voice = Voice::Bell;
    double bend = 0;  // semitones glided over the held length
};

// Renders a note into `out` (mono) starting at its start time; samples past the
// end wrap to the front when `wrap` is set, which keeps music loops seamless.
void RenderNote(std::vector<float>& out, const Note& n, bool wrap, Rng& rng);
// How long a note keeps sounding after its key is released.
double ReleaseTail(Voice v);

// Scales a sound so its loudness (RMS of the loud part) meets `targetRms`
// while its peak stays under `maxPeak`.
void Normalise(std::vector<float>& s, double targetRms, double maxPeak);
// 16-bit PCM WAV with the standard 44-byte header.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int channels);

}  // namespace Zest::DataGen
