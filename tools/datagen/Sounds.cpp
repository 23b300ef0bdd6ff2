// The sound effects: short phrases played on the synthesiser, normalised to
// one loudness without clipping.
#include "tools/datagen/Inventory.h"
#include "tools/datagen/Synth.h"

#include <cmath>

namespace Zest::DataGen {

namespace {

// Renders the notes into a buffer of seconds·kRate samples: 0.9 s gives 39690 samples. Anything
// past that length is dropped, or wrapped when `loop` is set. The Rng is seeded from the sound's
// name, so each sound comes out the same on every run. It is shared by the notes in list order, so
// reordering notes changes the noise.
std::vector<float> Play(const std::string& seed, double seconds, const std::vector<Note>& notes, double rms = 0.14,
                        bool loop = false) {
    std::vector<float> buf(static_cast<size_t>(seconds * kRate), 0.0f);
    Rng rng(seed);
    for (const auto& n : notes) RenderNote(buf, n, loop, rng);
    // A looped sound skips the fade, because its wrapped tails must join the front without a dip.
    if (!loop) {
        // Fade the last 20 ms so a cut tail never clicks.
        const size_t fade = std::min<size_t>(buf.size(), kRate / 50);
        // The last sample is multiplied by 0, and the gain rises towards 1 at the start of the
        // faded span.
        for (size_t i = 0; i < fade; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i / double(fade));
    }
    // Normalising comes after the fade, so the peak cap of 0.89 holds for the final samples.
    Normalise(buf, rms, 0.89);
    return buf;
}

// Places one note every `step` seconds from `start`, all with the same length, voice and gain. A
// step of 0 stacks them into a chord: Arp({88, 95}, 0, 0.07, …) puts notes at 0 s and 0.07 s.
std::vector<Note> Arp(std::initializer_list<double> pitches, double start, double step, double len, Voice v,
                      double gain) {
    std::vector<Note> out;
    double t = start;
    for (double p : pitches) {
        out.push_back({t, len, p, gain, v});
        t += step;
    }
    return out;
}

// Concatenates the parts in order. That order is the order Play renders them in, and so the order
// they draw from the Rng.
std::vector<Note> Join(std::initializer_list<std::vector<Note>> parts) {
    std::vector<Note> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// Nothing is rendered here: each entry holds a generator that produces the samples only when it is
// called.
std::vector<SoundDef> AllSounds() {
    using V = Voice;
    std::vector<SoundDef> s;
    auto add = [&](std::string path, std::string id, std::string group, std::function<std::vector<float>()> f) {
        s.push_back({std::move(path), std::move(id), std::move(group), std::move(f)});
    };
    // Board sounds.
    add("sounds/match", "HIVE_SFX_MATCH", "Hive", [] {
        return Play("match", 0.9,
                    Join({Arp({88, 95}, 0, 0.07, 0.08, V::Bell, 0.5), Arp({76, 83}, 0, 0.07, 0.06, V::Marimba, 0.35)}));
    });
    add("sounds/bonus", "HIVE_SFX_BONUS", "Hive", [] {
        return Play("bonus", 1.3,
                    Join({Arp({84, 88, 91, 96}, 0, 0.06, 0.1, V::Bell, 0.42),
                          Arp({72, 76, 79}, 0.24, 0.0, 0.3, V::Marimba, 0.25)}));
    });
    add("sounds/bonus2", "HIVE_SFX_BONUS2", "Hive", [] {
        return Play("bonus2", 1.5,
                    Join({Arp({79, 83, 86, 91, 95, 98}, 0, 0.05, 0.1, V::Bell, 0.4),
                          Arp({67, 71, 74, 79}, 0.3, 0.0, 0.5, V::Pad, 0.3),
                          Arp({103, 107}, 0.3, 0.08, 0.05, V::Bell, 0.15)}));
    });
    add("sounds/invalid", "HIVE_SFX_INVALID", "Hive", [] {
        // Two buzzes falling from 45 to 41, normalised a little quieter than the default 0.14.
        return Play("invalid", 0.45, {{0, 0.12, 45, 0.6, V::Buzz}, {0.14, 0.16, 41, 0.6, V::Buzz}}, 0.12);
    });
    add("sounds/level-clear", "HIVE_SFX_LEVEL_CLEAR", "Hive", [] {
        return Play("level-clear", 2.6,
                    Join({Arp({72, 76, 79, 84}, 0, 0.12, 0.12, V::Marimba, 0.5),
                          Arp({84, 88, 91, 96}, 0.48, 0.0, 0.8, V::Bell, 0.3),
                          Arp({60, 64, 67, 72}, 0.48, 0.0, 1.0, V::Pad, 0.28),
                          {{0.48, 0.6, 48, 0.5, V::Bass}}}));
    });
    add("sounds/out-of-time", "HIVE_SFX_OUT_OF_TIME", "Hive", [] {
        // The bend of -14 makes the flute glide from 79 down towards 65 over its 1.1 s hold.
        Note fall{0, 1.1, 79, 0.55, V::Flute, -14};
        return Play("out-of-time", 1.6, {fall, {0.0, 0.8, 55, 0.35, V::Bell}, {0.5, 0.6, 43, 0.4, V::Bass}});
    });
    add("sounds/cascade", "HIVE_SFX_CASCADE", "Hive", [] {
        return Play("cascade", 0.9, Arp({79, 81, 84, 86, 88, 91}, 0, 0.04, 0.06, V::Marimba, 0.5));
    });
    add("sounds/no-more-moves", "HIVE_SFX_NO_MORE_MOVES", "Hive", [] {
        return Play("no-more-moves", 1.0,
                    Join({Arp({76, 72}, 0, 0.18, 0.16, V::Marimba, 0.55), Arp({64, 60}, 0, 0.18, 0.16, V::Bell, 0.2),
                          Arp({0, 0, 0, 0, 0, 0}, 0.4, 0.04, 0.02, V::Shaker, 0.3)}));
    });
    add("sounds/extra-life", "HIVE_SFX_EXTRA_LIFE", "Hive", [] {
        return Play("extra-life", 1.8,
                    Join({Arp({72, 76, 79, 84, 88, 91}, 0, 0.07, 0.08, V::Bell, 0.4),
                          Arp({84, 88, 91, 96}, 0.45, 0.0, 0.9, V::Bell, 0.22),
                          Arp({60, 67, 72}, 0.45, 0.0, 0.9, V::Pad, 0.3)}));
    });
    add("sounds/level-failed", "HIVE_SFX_LEVEL_FAILED", "Hive", [] {
        return Play("level-failed", 2.0,
                    Join({Arp({76, 74, 72, 69}, 0, 0.22, 0.2, V::Marimba, 0.5),
                          Arp({57, 60, 64}, 0.66, 0.0, 0.9, V::Pad, 0.3),
                          {{0.66, 0.8, 45, 0.45, V::Bass}}}));
    });
    // Shared front-end sounds.
    add("sounds/level-complete", "KORARES_SFX_LEVEL_COMPLETE", "Game", [] {
        return Play("level-complete", 2.8,
                    Join({Arp({67, 72, 76, 79, 76, 79}, 0, 0.11, 0.1, V::Marimba, 0.5),
                          Arp({84, 88, 91}, 0.66, 0.0, 1.2, V::Bell, 0.28),
                          Arp({60, 64, 67, 72}, 0.66, 0, 1.2, V::Pad, 0.3),
                          {{0.66, 1.0, 48, 0.5, V::Bass}, {0.66, 0.1, 0, 0.4, V::Kick}}}));
    });
    add("sounds/level-start", "KORARES_SFX_LEVEL_START", "Game", [] {
        return Play("level-start", 1.4,
                    Join({Arp({67, 72, 79}, 0, 0.14, 0.12, V::Bell, 0.45), Arp({55, 60}, 0.28, 0, 0.5, V::Pad, 0.25)}));
    });
    add("sounds/rollover", "KORARES_SFX_ROLLOVER", "Game", [] {
        return Play("rollover", 0.2, {{0, 0.02, 96, 0.4, V::Marimba}}, 0.08);
    });
    add("sounds/time-expired", "KORARES_SFX_TIME_EXPIRED", "Game", [] {
        return Play("time-expired", 1.8, {{0, 0.9, 55, 0.5, V::Bell}, {0, 1.0, 72, 0.4, V::Flute, -12}});
    });
    // Looped while the clock runs low: exactly one second, tails wrap round.
    add("sounds/time-low", "KORARES_SFX_TIME_LOW", "Game", [] {
        // With loop set, tails running past 1.0 s wrap to the start, and the end fade is skipped.
        // The Rim ignores pitch.
        return Play("time-low", 1.0,
                    {{0.0, 0.03, 0, 0.6, V::Rim},
                     {0.0, 0.05, 84, 0.25, V::Marimba},
                     {0.5, 0.03, 0, 0.45, V::Rim},
                     {0.5, 0.05, 79, 0.2, V::Marimba}},
                    0.1, true);
    });
    // The click every button makes (a cue of sounds.ini, not in the manifest).
    add("sounds/button-accept", "", "", [] {
        // The Rim strike and the marimba tone are 5 ms apart, so they sound as one click.
        return Play("button-accept", 0.25, {{0, 0.02, 0, 0.4, V::Rim}, {0.005, 0.04, 84, 0.45, V::Marimba}}, 0.1);
    });
    return s;
}

}  // namespace Zest::DataGen
