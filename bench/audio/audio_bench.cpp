// Mixing must cost well under the duration of the audio it makes, and songs
// must decode far faster than they play.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisenc.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "framework/audio/Mixer.h"
#include "framework/audio/SoundData.h"

namespace {

using namespace Zest;

// Builds a sine wave of amplitude 12000 at hz, rate * seconds frames long (2 s at 44100 gives
// 88200), with the same sample repeated for each channel of a frame: little-endian signed 16-bit
// when bits is 16, otherwise unsigned 8-bit.
SoundData Tone(int rate, int channels, int bits, double seconds, double hz) {
    SoundData s;
    s.rate = rate;
    s.channels = channels;
    s.bits = bits;
    const size_t frames = size_t(rate * seconds);
    for (size_t i = 0; i < frames; ++i) {
        const double v = std::sin(2 * M_PI * hz * double(i) / rate) * 12000;
        for (int c = 0; c < channels; ++c) {
            if (bits == 16) {
                const uint16_t x = uint16_t(int16_t(v));
                s.bytes.push_back(uint8_t(x));
                s.bytes.push_back(uint8_t(x >> 8));
            } else {
                // The 8-bit form scales by 1/256 and centres on 128: a peak of 12000 gives
                // int(46.875) + 128 = 174 and a trough gives 82.
                s.bytes.push_back(uint8_t(int(v / 256) + 128));
            }
        }
    }
    return s;
}

// Fills every effect voice with a looping tone, taken in turn from the four sounds, adds two
// fading song voices, then times one 1024-frame MixInto per iteration.
void BM_Mix32Channels(benchmark::State& state) {
    // Every kind of effect, at uneven pitches so that the mixer interpolates.
    std::vector<SoundData> sounds = {Tone(44100, 1, 16, 2, 440), Tone(22050, 2, 16, 2, 330), Tone(11025, 1, 8, 2, 550),
                                     Tone(44100, 2, 16, 2, 660)};
    MixState mix;
    for (int v = 0; v < kEffectVoices; ++v) {
        EffectVoice& e = mix.effects[size_t(v)];
        e.data = &sounds[size_t(v) % sounds.size()];
        e.playing = true;
        e.looping = true;
        // Fixed-point step: source rate over the 44100 output rate, times the constant raised to
        // (v % 7) - 3, a power from -3 to 3. For v = 3, the 44100 Hz tone at power 0, the step is
        // exactly kFixedOne. For v = 1, the 22050 Hz tone at power -2, it is about 0.445 of
        // kFixedOne.
        e.step = uint64_t(e.data->rate / 44100.0 * std::pow(1.0594630943592953, (v % 7) - 3) * kFixedOne);
        e.gainL = 0.03f;
        e.gainR = 0.02f;
    }
    SongVoice songs[2];
    for (SongVoice& s : songs) {
        // A ring of 24576 frames; the timing loop sets its fill count directly.
        s.ring.Allocate(24576);
        s.playing = true;
        s.gain = 0.4f;
        s.appliedGain = 0.2f;  // fading: the ramp path
        // The mixer holds pointers to these songs, so songs must live as long as mix, which holds
        // here because both last until the function returns.
        mix.songs.push_back(&s);
    }
    // Two values per frame for the 1024 frames of each MixInto call.
    std::vector<float> scratch(2 * 1024);
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        // Restores both songs before each block: the fill back to full capacity and the applied
        // gain back to 0.2, below the 0.4 target. This gives every timed block the same ramping
        // path, not the state the previous block left behind.
        for (SongVoice& s : songs) {
            s.ring.fillFrames = s.ring.capacityFrames;
            s.appliedGain = 0.2f;
        }
        MixInto(mix, scratch.data(), out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    // A 1,024-frame block lasts 23.2 ms; the goal is under 1 % of that. The
    // counter is the processor time per block as a percentage of its length.
    state.counters["percent_of_block"] = benchmark::Counter(double(state.iterations()) * (1024.0 / 44100.0) / 100.0,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32Channels);

// Ten seconds of stereo tone encoded with libvorbisenc.
std::vector<uint8_t> EncodeOgg() {
    // Ten seconds of 44100 Hz stereo, 441000 frames, as 16-bit little-endian bytes.
    const SoundData pcm = Tone(44100, 2, 16, 10, 440);
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, 44100, 0.4f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::vector<uint8_t> out;
    auto writePage = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comment, code;
    // The three header packets go in first, and the flush puts them on pages of their own before
    // any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) writePage(page);
    const size_t frames = pcm.Frames();
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // Feeds at most 4096 frames per pass: 107 full chunks cover 438272 frames and the next
        // pass takes the last 2728. After that n is 0, and writing 0 frames marks the end of
        // input.
        const size_t n = std::min<size_t>(4096, frames - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < 2; ++c) {
                    // Byte offset of one sample: frame times two channels plus channel, times two
                    // bytes. For frame 1, channel 1 this is (1*2+1)*2 = 6.
                    const size_t at = ((pos + i) * 2 + size_t(c)) * 2;
                    // Rebuilds the signed sample from its low and high bytes and divides by 32768
                    // to reach the float range the encoder takes.
                    buffer[c][i] = float(int16_t(uint16_t(pcm.bytes[at] | (pcm.bytes[at + 1] << 8)))) / 32768.0f;
                }
            }
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        // Drains every ready block into packets and then pages. eos becomes true only when the
        // page carrying the end-of-stream flag has been written, which follows the zero-length
        // write.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

void BM_DecodeOgg(benchmark::State& state) {
    // Encoding runs once, outside the timed loop; each iteration decodes the whole buffer into a
    // fresh SoundData.
    const std::vector<uint8_t> ogg = EncodeOgg();
    size_t frames = 0;
    for (auto _ : state) {
        SoundData s;
        if (!DecodeOgg(ogg.data(), ogg.size(), s)) {
            state.SkipWithError("decoding failed");
            return;
        }
        frames += s.Frames();
        benchmark::DoNotOptimize(s.bytes.data());
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    // Seconds of 44100 Hz audio decoded per second of run time: ten seconds decoded in 10 ms reads
    // as 1000.
    state.counters["times_realtime"] = benchmark::Counter(double(frames) / 44100.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
