/*
 * Synthesises notes sample by sample into a shared mono float buffer at kRate, then scales the mix
 * and packs it as 16-bit WAV bytes. RenderNote gets each voice's release time from ReleaseTail,
 * computes every sample from that voice's oscillators, filters and Envelope, and adds it into the
 * buffer, so several notes mix by summation. Callers render all notes first, then call Normalise
 * once over the whole mix, then EncodeWav. Noise-based voices draw from the caller's Rng, so the
 * output depends on the seed and on the order in which notes are rendered.
 */
#include "tools/datagen/Synth.h"

#include <algorithm>
#include <cmath>

namespace Zest::DataGen {

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Seconds a voice keeps sounding after its held length. RenderNote adds this to the note's length
// to size the render and passes it to Envelope as the release time. A 0.08 s Bell therefore
// renders 2.08 s of samples.
double ReleaseTail(Voice v) {
    switch (v) {
        case Voice::Bell: return 2.0;
        case Voice::Marimba: return 0.6;
        case Voice::Pluck: return 1.2;
        case Voice::Pad: return 1.0;
        case Voice::Bass: return 0.25;
        case Voice::Flute: return 0.18;
        case Voice::Kick: return 0.3;
        case Voice::Shaker: return 0.08;
        case Voice::Rim: return 0.08;
        case Voice::Buzz: return 0.05;
    }
    // Reached only for a value outside the listed enumerators.
    return 0.2;
}

namespace {

// Smooth attack and release around a held segment: no clicks at either end.
double Envelope(double t, double held, double attack, double release) {
    // Before the note starts the gain is zero. The attack ramps linearly and is then smoothed with
    // 3a²-2a³, whose slope is zero at both ends: a = 0.5 stays 0.5 and a = 0.25 becomes about
    // 0.16. If the held time is shorter than the attack, release begins from an unfinished attack.
    // The release falls as the square of a linear ramp: halfway through it the factor is 0.25.
    // Every caller in this file passes a positive release, so the division never sees zero.
    if (t < 0) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    a = a * a * (3 - 2 * a);
    if (t > held) {
        const double r = 1 - (t - held) / release;
        if (r <= 0) return 0;
        a *= r * r;
    }
    return a;
}

// A one-pole low-pass filter. Each call moves the state z a fraction k of the way towards the
// input: k = 1 passes the input straight through, and smaller k smooths more. Each instance keeps
// its own state, starting from 0.
struct OnePole {
    double z = 0;
    double Low(double x, double k) { return z += k * (x - z); }
};

}  // namespace

void RenderNote(std::vector<float>& out, const Note& n, bool wrap, Rng& rng) {
    // An empty buffer returns at once, which also keeps the wrap modulo below from dividing by
    // zero.
    if (out.empty()) return;
    const double tail = ReleaseTail(n.voice);
    const double total = n.length + tail;
    // The sample count covers the held length plus the tail, whatever the buffer size. Samples
    // that fall outside the buffer are either dropped or wrapped.
    const long count = static_cast<long>(total * kRate);
    // The start is rounded to the nearest sample: at 0.005 s it becomes sample 221 (220.5 rounded
    // away from zero).
    const long first = static_cast<long>(std::lround(n.start * kRate));
    const long size = static_cast<long>(out.size());
    const double f0 = MidiHz(n.pitch);
    // Per-partial phase accumulators. Most voices keep them in radians, but Pad and Buzz keep them
    // in cycles.
    double phase[6] = {};
    OnePole lp, lp2, hp;

    // String model: a noise burst in a delay line, averaged each pass.
    std::vector<double> ks;
    size_t ksPos = 0;
    if (n.voice == Voice::Pluck) {
        // The delay line is one period long: 440 Hz gives 44100/440 ≈ 100 samples. The minimum of
        // 2 keeps `next` different from `ksPos`.
        ks.resize(std::max<size_t>(2, static_cast<size_t>(kRate / f0)));
        OnePole burst;
        // The noise burst is lightly smoothed before it fills the string.
        for (auto& v : ks) v = burst.Low(rng.Range(-1, 1), 0.5);
    }
    // Detuned saw ratios for the pad: 2^(cents / 1200).
    const double detune[3] = {std::pow(2.0, -0.09 / 12.0), 1.0, std::pow(2.0, 0.11 / 12.0)};

    for (long i = 0; i < count; ++i) {
        const double t = i / double(kRate);
        // The bend glides linearly in semitones over the held length and then holds the final
        // pitch. With bend -14, at half the length the frequency is f0·2^(-7/12). The max with
        // 1e-3 keeps a zero-length note from dividing by zero.
        const double f = n.bend == 0 ? f0
                                     : f0 * std::pow(2.0, n.bend * std::min(1.0, t / std::max(n.length, 1e-3)) / 12.0);
        double s = 0;
        switch (n.voice) {
            case Voice::Bell: {
                const double env = Envelope(t, n.length, 0.002, tail);
                // The partial ratios are inharmonic. Each partial decays at its own rate, and
                // higher partials die faster, so the tone darkens as it rings.
                const double ratios[4] = {1.0, 2.0, 2.76, 5.4};
                const double amps[4] = {1.0, 0.35, 0.28, 0.12};
                const double decays[4] = {1.6, 2.6, 3.5, 7.0};
                for (int k = 0; k < 4; ++k) {
                    phase[k] += 2 * M_PI * f * ratios[k] / kRate;
                    s += amps[k] * std::exp(-decays[k] * t) * std::sin(phase[k]);
                }
                s *= env * 0.6;
                break;
            }
            case Voice::Marimba: {
                const double env = Envelope(t, n.length, 0.001, tail);
                phase[0] += 2 * M_PI * f / kRate;
                phase[1] += 2 * M_PI * f * 3.93 / kRate;
                s = (std::sin(phase[0]) * std::exp(-5.0 * t) + 0.3 * std::sin(phase[1]) * std::exp(-16.0 * t)) * env;
                break;
            }
            case Voice::Pluck: {
                // The Pluck envelope holds through the key time plus 60% of the tail and then
                // releases over the remaining 40%. It has no attack, because the burst itself is
                // the strike.
                const double env = Envelope(t, n.length + tail * 0.6, 0.0, tail * 0.4);
                const size_t next = (ksPos + 1) % ks.size();
                // Averaging two neighbouring samples and scaling by 0.996 damps high frequencies
                // on every pass round the loop, which makes the string decay.
                const double v = 0.5 * (ks[ksPos] + ks[next]) * 0.996;
                // The stored sample is output before it is overwritten with the averaged value.
                s = ks[ksPos] * env;
                ks[ksPos] = v;
                ksPos = next;
                s = lp.Low(s, 0.6);
                break;
            }
            case Voice::Pad: {
                const double env = Envelope(t, n.length, 0.35, tail);
                for (int k = 0; k < 3; ++k) {
                    // Phase here is in cycles: subtracting the floor keeps it in [0, 1), and 2p-1
                    // turns it into a saw wave from -1 to 1.
                    phase[k] += f * detune[k] / kRate;
                    phase[k] -= std::floor(phase[k]);
                    s += 2 * phase[k] - 1;
                }
                // Dividing by 3 averages the three saws. Two low-passes in series then soften the
                // buzz, and the ×1.6 afterwards makes up for the level the filters remove.
                s = lp2.Low(lp.Low(s / 3, 0.06), 0.08);
                s *= env * 1.6;
                break;
            }
            case Voice::Bass: {
                const double env = Envelope(t, n.length, 0.01, tail);
                phase[0] += 2 * M_PI * f / kRate;
                s = (std::sin(phase[0]) + 0.18 * std::sin(2 * phase[0])) * env * std::exp(-0.6 * t);
                break;
            }
            case Voice::Flute: {
                const double env = Envelope(t, n.length, 0.04, tail);
                // The vibrato is 5.2 Hz with a ±0.4% pitch swing, and it fades in over the first
                // third of a second.
                const double vib = 1 + 0.004 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t * 3);
                phase[0] += 2 * M_PI * f * vib / kRate;
                // Breath noise draws from rng on every sample, so the seed shapes this voice.
                const double breath = lp.Low(rng.Range(-1, 1), 0.3) * 0.05;
                s = (std::sin(phase[0]) + 0.22 * std::sin(2 * phase[0]) + 0.06 * std::sin(3 * phase[0]) + breath) * env;
                break;
            }
            case Voice::Kick: {
                // The Kick ignores the note's pitch: its frequency sweeps from 138 Hz down towards
                // 48 Hz.
                const double fk = 48 + 90 * std::exp(-28 * t);
                phase[0] += 2 * M_PI * fk / kRate;
                s = std::sin(phase[0]) * std::exp(-9 * t) * Envelope(t, n.length, 0.001, tail);
                break;
            }
            case Voice::Shaker: {
                const double x = rng.Range(-1, 1);
                // Subtracting the low-passed noise from the raw noise leaves only the high part.
                s = (x - lp.Low(x, 0.35)) * std::exp(-45 * t) * Envelope(t, n.length, 0.003, tail);
                break;
            }
            case Voice::Rim: {
                // The Rim uses fixed 1750 Hz and 820 Hz tones, so the note's pitch has no effect.
                phase[0] += 2 * M_PI * 1750 / kRate;
                phase[1] += 2 * M_PI * 820 / kRate;
                s = (0.6 * std::sin(phase[0]) + 0.5 * std::sin(phase[1])) * std::exp(-60 * t) +
                    hp.Low(rng.Range(-1, 1), 0.5) * 0.2 * std::exp(-90 * t);
                s *= Envelope(t, n.length, 0.0005, tail);
                break;
            }
            case Voice::Buzz: {
                // Phase is in cycles, and comparing it with 0.5 gives a square wave at 50% duty.
                phase[0] += f / kRate;
                phase[0] -= std::floor(phase[0]);
                const double sq = phase[0] < 0.5 ? 1 : -1;
                s = lp2.Low(lp.Low(sq, 0.12), 0.2) * Envelope(t, n.length, 0.01, tail);
                break;
            }
        }
        long idx = first + i;
        // The double modulo maps negative indices too. With size 44100, index -10 becomes 44090
        // and index 44105 becomes 5.
        if (wrap)
            idx = ((idx % size) + size) % size;
        else if (idx < 0 || idx >= size)
            continue;
        // Samples are added, not assigned, so overlapping notes mix. The sum can exceed ±1 until
        // Normalise runs.
        out[static_cast<size_t>(idx)] += static_cast<float>(s * n.gain);
    }
}

void Normalise(std::vector<float>& s, double targetRms, double maxPeak) {
    double peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(double(v)));
    // A silent buffer is left unchanged, which avoids dividing by a zero peak or RMS.
    if (peak <= 0) return;
    // Loudness of the part that is actually sounding (above -30 dB of the peak).
    double sum = 0;
    long n = 0;
    for (float v : s)
        if (std::fabs(v) > peak * 0.03) {
            sum += double(v) * v;
            ++n;
        }
    const double rms = n ? std::sqrt(sum / n) : peak;
    // The smaller of the two gains wins, so the result may be boosted or cut. With rms 0.05, peak
    // 0.5, target 0.14 and maxPeak 0.89, the candidates are 2.8 and 1.78, so 1.78 is applied and
    // the peak limit decides.
    const double gain = std::min(targetRms / rms, maxPeak / peak);
    for (auto& v : s) v = static_cast<float>(v * gain);
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int channels) {
    // Two bytes per sample. `samples` holds every channel's samples together, so its size is the
    // total count.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> w;
    w.reserve(44 + dataBytes);
    // WAV fields are little-endian: the low byte is written first.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts everything after its own 8 bytes: the 44-byte header minus 8 gives 36,
    // plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // The fmt chunk is 16 bytes, and format 1 is integer PCM.
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(kRate);
    // The byte rate and block align follow from 2 bytes per sample per channel: in mono that is
    // 88200 bytes per second and 2 bytes per frame.
    u32(static_cast<std::uint32_t>(kRate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : samples) {
        // Values are clamped to ±1 before scaling, so an overshoot clips to 32767 rather than
        // wrapping. -1 maps to -32767.
        const long q = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
        // The detour through int16 keeps the two's-complement bit pattern of negative samples.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return w;
}

}  // namespace Zest::DataGen
