// The tunes: a small sequencer composes each one from a chord plan and a
// seeded melody, the synthesiser plays it into a loop whose note tails and
// echoes wrap round (so the loop point has no click or gap), and libvorbisenc
// encodes it.
#include "tools/datagen/Music.h"

#include "tools/datagen/Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Zest::DataGen {

namespace {

// Scale tables give the semitone offset of each of the seven degrees from the tonic, and
// DegreeToMidi indexes them with 0..6 only.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
const int kMixolydian[7] = {0, 2, 4, 5, 7, 9, 10};

// One entry per output file. progA and progB hold chord roots as scale degrees (0 is the tonic
// chord) for the A and B sections. arpPattern indexes arpShapes (0..3). swing delays odd eighths
// by that fraction of an eighth.
struct Tune {
    std::string file;
    double bpm;
    int root;  // MIDI note of the tonic, in the melody's octave
    const int* scale;
    int progA[4];
    int progB[4];
    Voice lead, arp, counter;
    int drums;  // 0 none, 1 light, 2 groove
    double swing;
    int arpPattern;
    bool sevenths;
};

// The table is rebuilt on each call. RenderTune finds an entry by exact file name, and TuneFiles
// lists the files in this order.
std::vector<Tune> Tunes() {
    using V = Voice;
    // clang-format off
    return {
        {"music/introMusic.ogg", 84, 65, kMajor, {0, 3, 5, 4}, {3, 4, 2, 5}, V::Flute, V::Pluck, V::Bell, 1, 0.0, 0, true},
        {"music/gameMusic1.ogg", 112, 72, kMajor, {0, 5, 3, 4}, {3, 0, 1, 4}, V::Marimba, V::Pluck, V::Bell, 2, 0.0, 1, false},
        {"music/gameMusic2.ogg", 104, 67, kMajor, {0, 4, 5, 3}, {5, 3, 0, 4}, V::Bell, V::Marimba, V::Flute, 2, 0.12, 2, true},
        {"music/gameMusic3.ogg", 96, 62, kDorian, {0, 3, 0, 6}, {2, 3, 4, 3}, V::Flute, V::Marimba, V::Bell, 1, 0.0, 3, true},
        {"music/gameMusic4.ogg", 120, 69, kMixolydian, {0, 6, 3, 0}, {3, 4, 6, 4}, V::Marimba, V::Pluck, V::Flute, 2, 0.0, 0, false},
        {"music/gameMusic5.ogg", 100, 63, kMajor, {0, 2, 3, 4}, {5, 1, 3, 4}, V::Pluck, V::Marimba, V::Bell, 2, 0.18, 1, true},
        {"music/StoryModeEndMusic.ogg", 76, 60, kMajor, {0, 4, 5, 3}, {3, 4, 0, 4}, V::Bell, V::Pluck, V::Flute, 1, 0.0, 2, true},
    };
    // clang-format on
}

struct MelodyNote {
    int start, length;  // eighths from the section start
    int degree;         // scale steps from the tonic (may be negative or above 7)
};

// Negative degrees use floor division, so they fall into the octave below. Example: degree -1
// gives oct = -((6+1)/7) = -1 and d = 6, that is root - 12 + scale[6]. Degree 9 gives oct 1 and d
// 2.
int DegreeToMidi(const Tune& t, int degree) {
    const int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int d = degree - oct * 7;
    return t.root + 12 * oct + t.scale[d];
}

// rel is the degree counted from the chord root, wrapped to 0..6 even for negative input. Root,
// third and fifth (0, 2, 4) count as chord tones.
bool IsChordTone(int degree, int chord) {
    const int rel = ((degree - chord) % 7 + 7) % 7;
    return rel == 0 || rel == 2 || rel == 4;
}

// Searches outward from degree, trying the biased side first at each distance (upward when bias >=
// 0). Every non-chord degree has a chord tone one step away, so the answer is found within
// distance 1.
int NearestChordTone(int degree, int chord, int bias) {
    for (int d = 0; d < 4; ++d) {
        const int a = degree + (bias >= 0 ? d : -d), b = degree + (bias >= 0 ? -d : d);
        if (IsChordTone(a, chord)) return a;
        if (IsChordTone(b, chord)) return b;
    }
    return degree;
}

// Eight bars of melody over a four-chord plan played twice: a motif, its
// answer, the motif again and a cadence that settles on the chord root.
std::vector<MelodyNote> Compose(const int prog[4], Rng& rng) {
    // Rhythm cells in eighths. Each cell sums to 8, one bar of 4/4, which keeps bar starts aligned
    // at bar * 8.
    static const std::vector<std::vector<int>> rhythms = {{2, 2, 2, 2},    {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2},
                                                          {1, 1, 2, 2, 2}, {2, 2, 4},    {3, 3, 2},    {2, 4, 2}};
    const auto& r1 = rhythms[static_cast<size_t>(rng.Int(0, 7))];
    const auto& r2 = rhythms[static_cast<size_t>(rng.Int(0, 7))];
    const auto& r3 = rhythms[static_cast<size_t>(rng.Int(0, 7))];
    // Bars 0, 2 and 4 share r1, so the motif's note count matches when it returns. Bar 6 is fixed
    // and bar 7 ends on a six-eighth note.
    const std::vector<int> plan[8] = {r1, r2, r1, r3, r1, r2, rhythms[3], {6, 2}};
    std::vector<MelodyNote> out;
    // The line starts a little around degree 4.
    int degree = 4 + rng.Int(-1, 2);
    // Filled during bar 0 only. Bars 2 and 4 read it by note index k, which stays in range because
    // those bars reuse r1.
    std::vector<int> motifDegrees;
    for (int bar = 0; bar < 8; ++bar) {
        const int chord = prog[bar % 4];
        int pos = 0;
        size_t k = 0;
        for (int len : plan[bar]) {
            // Only notes starting exactly on eighth 0 or 4 are strong, so a {3, 3, 2} bar has a
            // single strong note.
            const bool strong = pos == 0 || pos == 4;
            if ((bar == 2 || bar == 4) && k < motifDegrees.size()) {
                // The motif returns, bent onto the chord underneath.
                degree = strong ? NearestChordTone(motifDegrees[k], chord, 0) : motifDegrees[k];
            } else if (bar == 7 && pos == 0) {
                // Cadence: take the nearest chord tone looking down, then step down until rel is
                // 0. Example: chord 4 and degree 7 give 6 from the search, then 6 → 5 → 4, the
                // chord root.
                degree = NearestChordTone(degree, chord, -1);
                while (((degree - chord) % 7 + 7) % 7 != 0) --degree;
            } else if (strong) {
                // Strong beats leap up to two steps, then snap to a chord tone with a random lean.
                degree = NearestChordTone(degree + rng.Int(-2, 2), chord, rng.Int(-1, 1));
            } else {
                // Weak beats move stepwise.
                degree += rng.Chance(0.5) ? 1 : -1;
            }
            // The clamp also applies to returned motif notes and the cadence, so the line stays
            // within degrees 0..11 (tonic up to the fifth an octave higher).
            degree = std::clamp(degree, 0, 11);
            if (bar == 0) motifDegrees.push_back(degree);
            // An occasional rest keeps the line breathing.
            const bool rest = !strong && len <= 2 && rng.Chance(0.12);
            // start is absolute eighths within the eight-bar section. RenderTune splits it back
            // with / 8 and % 8.
            if (!rest) out.push_back({bar * 8 + pos, len, degree});
            pos += len;
            ++k;
        }
    }
    return out;
}

// Stereo buses. Add indexes left and right by the mono buffer's length, so the buses must be at
// least as long.
struct Mix {
    std::vector<float> left, right;
    void Add(const std::vector<float>& mono, double pan, double gain) {
        // Constant-power pan maps pan -1..1 to an angle of 0..π/2. At pan 0 both sides get gain ×
        // 0.707, and l² + r² always equals gain².
        const double l = gain * std::cos((pan + 1) * M_PI / 4), r = gain * std::sin((pan + 1) * M_PI / 4);
        for (size_t i = 0; i < mono.size(); ++i) {
            left[i] += static_cast<float>(mono[i] * l);
            right[i] += static_cast<float>(mono[i] * r);
        }
    }
};

// A ping-pong echo run twice round the loop so the second pass starts with
// the tail of the first: the result repeats without a seam.
void LoopEcho(Mix& m, const std::vector<float>& sendL, const std::vector<float>& sendR, size_t delay, double feedback,
              double wet) {
    const size_t n = m.left.size();
    // Delay lines of `delay` samples. The position wraps modulo delay, so delay must be non-zero.
    std::vector<float> dl(delay, 0.0f), dr(delay, 0.0f);
    size_t p = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const float outL = dl[p], outR = dr[p];
            // Each line is fed from the opposite side's send and output. Echoes alternate left and
            // right.
            dl[p] = static_cast<float>(sendR[i] + outR * feedback);
            dr[p] = static_cast<float>(sendL[i] + outL * feedback);
            p = (p + 1) % delay;
            // The first pass only fills the delay lines with the loop's own material. The second
            // pass, with p and the lines carried over, is the one mixed in, so echoes from the
            // loop's end sound at its start.
            if (pass == 1) {
                m.left[i] += static_cast<float>(outL * wet);
                m.right[i] += static_cast<float>(outR * wet);
            }
        }
}

std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& left, const std::vector<float>& right, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Stereo VBR at kRate with quality 0.15.
    if (vorbis_encode_init_vbr(&vi, 2, kRate, 0.15f) != 0)
        throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Meadow Mash");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    std::vector<std::uint8_t> out;
    ogg_page og;
    ogg_packet op;
    // With flush, partial pages are forced out; pageout emits only full pages. og keeps the last
    // page written, which the end-of-stream check reads.
    auto pages = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    {
        ogg_packet h, hc, hcode;
        // The three header packets go in before any audio, and the flush puts them on their own
        // pages.
        vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
        ogg_stream_packetin(&os, &h);
        ogg_stream_packetin(&os, &hc);
        ogg_stream_packetin(&os, &hcode);
        pages(true);
    }
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // n reaches 0 once every sample has been handed over. wrote(0) then tells the encoder the
        // stream has ended so it emits its final blocks.
        const size_t n = std::min(chunk, left.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            // Channel 0 is left and 1 is right. The right copy uses left's length.
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(left.begin() + static_cast<long>(pos), left.begin() + static_cast<long>(pos + n), buf[0]);
            std::copy(right.begin() + static_cast<long>(pos), right.begin() + static_cast<long>(pos + n), buf[1]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // Drain every block the encoder has ready after each write.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                pages(false);
                if (ogg_page_eos(&og)) eos = true;
            }
        }
        // Stop after the terminating write's blocks are drained, even if no eos page was seen.
        if (n == 0) eos = true;
    }
    // Write whatever partial page remains.
    pages(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace

std::vector<std::string> TuneFiles() {
    std::vector<std::string> out;
    for (const auto& t : Tunes()) out.push_back(t.file);
    return out;
}

TuneAudio RenderTune(const std::string& file) {
    const auto tunes = Tunes();
    const auto it = std::find_if(tunes.begin(), tunes.end(), [&](const Tune& t) { return t.file == file; });
    if (it == tunes.end()) throw std::runtime_error("no tune " + file);
    const Tune& t = *it;
    // The generator is seeded by the file name, so output repeats exactly. The order of every draw
    // (Compose A, Compose B, then each bar's notes) decides the result.
    Rng rng(t.file);
    const double beat = 60.0 / t.bpm, eighth = beat / 2, bar = beat * 4;
    const int bars = 32;
    // A whole number of samples per eighth keeps every bar the same length.
    const double eighthS = std::round(eighth * kRate) / kRate;
    const double barS = eighthS * 8;
    const size_t total = static_cast<size_t>(std::lround(barS * bars * kRate));
    (void)bar;
    // Seconds from loop start. Odd eighths are swung: with swing 0.12, eighth 3 plays at 3.12.
    // Callers pass integer eighths, so the fmod test is exact.
    auto when = [&](int barIndex, double eighths) {
        double e = eighths;
        if (t.swing > 0 && std::fmod(e, 2.0) == 1.0) e += t.swing;
        return barIndex * barS + e * eighthS;
    };

    // One buffer per part so each can be panned and echo-sent separately.
    std::vector<float> lead(total), counter(total), arp(total), pad(total), bass(total), kick(total), hats(total),
        rim(total);
    auto play = [&](std::vector<float>& buf, Note n) { RenderNote(buf, n, true, rng); };

    // Form: A A B A, eight bars each.
    const int* sections[4] = {t.progA, t.progA, t.progB, t.progA};
    // melodyA serves sections 0, 1 and 3. Composing B second means its draws follow A's.
    const auto melodyA = Compose(t.progA, rng);
    const auto melodyB = Compose(t.progB, rng);
    // Entries index triad: 0 root, 1 third, 2 fifth, 3 root an octave up.
    static const int arpShapes[4][8] = {{0, 1, 2, 1, 3, 2, 1, 2},
                                        {0, 2, 1, 2, 0, 2, 3, 2},
                                        {0, 1, 2, 3, 2, 1, 2, 1},
                                        {0, 2, 3, 2, 1, 2, 3, 2}};

    for (int s = 0; s < 4; ++s) {
        const int* prog = sections[s];
        const auto& mel = s == 2 ? melodyB : melodyA;
        for (int b = 0; b < 8; ++b) {
            const int barIndex = s * 8 + b;
            const int chord = prog[b % 4];
            // Scale degrees of the chord. The seventh (chord + 6) is added only for the pad.
            const int triad[4] = {chord, chord + 2, chord + 4, chord + 7};
            // Pad: the chord held through the bar, an octave below the tune.
            if (s != 0 || b >= 4 || t.drums == 0) {
                for (int k = 0; k < (t.sevenths ? 4 : 3); ++k) {
                    const int deg = k == 3 ? chord + 6 : triad[k];
                    // Held 0.05 s short of the bar so consecutive chords do not overlap.
                    play(pad, {when(barIndex, 0), barS - 0.05, double(DegreeToMidi(t, deg) - 12), 0.16, Voice::Pad});
                }
            }
            // Arpeggio through the chord in eighths.
            for (int e = 0; e < 8; ++e) {
                const int deg = triad[arpShapes[t.arpPattern][e]];
                // Off-beats are softer, and a random 0.9–1.05 factor varies each note's level.
                const double g = (e % 2 == 0 ? 0.3 : 0.22) * rng.Range(0.9, 1.05);
                play(arp, {when(barIndex, e), eighthS * 0.9, double(DegreeToMidi(t, deg) - 12), g, t.arp});
            }
            // Bass: root, fifth, and a walk towards the next chord.
            const int root = DegreeToMidi(t, chord) - 24 - (DegreeToMidi(t, chord) - 24 > t.root - 17 ? 12 : 0);
            play(bass, {when(barIndex, 0), eighthS * 3, double(root), 0.55, Voice::Bass});
            play(bass, {when(barIndex, 4), eighthS * 2, double(root + 7), 0.45, Voice::Bass});
            // Groove tunes add an octave pickup on the last eighth; others walk up a fourth on
            // eighth 6.
            if (t.drums == 2)
                play(bass, {when(barIndex, 7), eighthS * 0.9, double(root + 12), 0.35, Voice::Bass});
            else
                play(bass, {when(barIndex, 6), eighthS * 1.8, double(root + 5), 0.35, Voice::Bass});
            // Percussion.
            if (t.drums >= 1) {
                // Shaker on every eighth, with the off-beats louder.
                for (int e = 0; e < 8; ++e)
                    play(hats, {when(barIndex, e), 0.02, 0, e % 2 ? 0.35 : 0.18, Voice::Shaker});
                play(kick, {when(barIndex, 0), 0.1, 0, 0.7, Voice::Kick});
            }
            // The groove adds a kick on beat 3 and rims on beats 2 and 4.
            if (t.drums == 2) {
                play(kick, {when(barIndex, 4), 0.1, 0, 0.55, Voice::Kick});
                play(rim, {when(barIndex, 2), 0.02, 0, 0.45, Voice::Rim});
                play(rim, {when(barIndex, 6), 0.02, 0, 0.45, Voice::Rim});
            }
        }
        // Melody: the lead sings A; the counter voice takes B; the last A doubles a third above.
        for (const auto& n : mel) {
            const int barIndex = s * 8 + n.start / 8;
            const double st = when(barIndex, n.start % 8);
            const double len = n.length * eighthS * 0.92;
            // Sections 0 and 1 carry the lead only. B goes to the counter voice. The last A adds
            // the counter two degrees (a third) above, quieter.
            if (s == 2) {
                play(counter, {st, len, double(DegreeToMidi(t, n.degree)), 0.42, t.counter});
            } else {
                play(lead, {st, len, double(DegreeToMidi(t, n.degree)), 0.5, t.lead});
                if (s == 3) play(counter, {st, len, double(DegreeToMidi(t, n.degree + 2)), 0.22, t.counter});
            }
        }
    }

    // Buses are sized to total, which keeps Add's indexing in range for every part buffer.
    Mix m{std::vector<float>(total), std::vector<float>(total)};
    m.Add(lead, 0.1, 1.0);
    m.Add(counter, -0.15, 0.9);
    m.Add(arp, -0.35, 0.8);
    m.Add(pad, 0.25, 0.7);
    m.Add(bass, 0.0, 1.0);
    m.Add(kick, 0.0, 0.8);
    m.Add(hats, 0.4, 0.6);
    m.Add(rim, -0.3, 0.5);
    // Only the melodic parts feed the echo, with slightly different arp amounts per side.
    std::vector<float> sendL(total), sendR(total);
    for (size_t i = 0; i < total; ++i) {
        sendL[i] = 0.35f * lead[i] + 0.25f * arp[i] + 0.3f * counter[i];
        sendR[i] = 0.35f * lead[i] + 0.2f * arp[i] + 0.3f * counter[i];
    }
    // The delay is three eighths in samples, with 0.35 feedback.
    LoopEcho(m, sendL, sendR, static_cast<size_t>(std::lround(eighthS * 3 * kRate)), 0.35, 0.5);

    double peak = 0, sum = 0;
    for (size_t i = 0; i < total; ++i) {
        peak = std::max({peak, std::fabs(double(m.left[i])), std::fabs(double(m.right[i]))});
        sum += double(m.left[i]) * m.left[i] + double(m.right[i]) * m.right[i];
    }
    // RMS is taken over both channels together, hence 2 × total samples.
    const double rms = std::sqrt(sum / (2.0 * total));
    // The gain aims for RMS 0.16 but never lets the peak exceed 0.85. Example: rms 0.08 and peak
    // 0.6 give min(2.0, 1.417) = 1.417.
    const double gain = std::min(0.16 / rms, 0.85 / peak);
    for (size_t i = 0; i < total; ++i) {
        m.left[i] = static_cast<float>(m.left[i] * gain);
        m.right[i] = static_cast<float>(m.right[i] * gain);
    }
    TuneAudio out;
    out.left = std::move(m.left);
    out.right = std::move(m.right);
    return out;
}

std::vector<std::uint8_t> EncodeTune(const TuneAudio& a, const std::string& file) {
    // The serial comes from the file name's hash, masked to 31 bits so it fits a non-negative int,
    // and stays the same on every run.
    return EncodeOgg(a.left, a.right, static_cast<int>(Rng::HashName(file) & 0x7fffffff));
}

}  // namespace Zest::DataGen
