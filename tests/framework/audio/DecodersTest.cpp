/*
 * Checks the WAV, AU and Ogg decoders and the cache-file builder against byte strings built by the
 * fixtures or by sox. Each test decodes into a fresh SoundData and compares its format fields and
 * sample bytes. The reject tables change one part of an otherwise valid file and expect the
 * decoder to fail. The cache test decodes the file it builds, so writer and reader are checked
 * against each other.
 */
#include <gtest/gtest.h>
#include "framework/audio/PcmSource.h"
#include "framework/audio/SoundData.h"
#include "tests/framework/audio/AudioFixtures.h"
#include "tests/support/TestSupport.h"

namespace Zest {
namespace {

using namespace Zest::AudioTest;
using namespace Zest::TestSupport;

// Copies the string into a byte vector because the decoder takes a pointer and a size; dep is
// optional.
bool Wav(const std::string& bytes, SoundData& out, WavDependency* dep = nullptr) {
    const auto b = Bytes(bytes);
    return DecodeWav(b.data(), b.size(), out, dep);
}

TEST(WavReader, ReadsFormatAndSamples) {
    SoundData s;
    ASSERT_TRUE(Wav(Wav16(2, 44100, {1, -2, 300, -32768}), s));
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.rate, 44100);
    EXPECT_EQ(s.bits, 16);
    // Four samples over two channels make two frames.
    EXPECT_EQ(s.Frames(), 2u);
    EXPECT_EQ(s.bytes, Bytes(Pcm16({1, -2, 300, -32768})));
}

TEST(WavReader, DefaultsBeforeFormatAreMono22050Sixteen) {
    SoundData s;
    // There is no fmt chunk here, so the decoder's defaults are what the test sees.
    ASSERT_TRUE(Wav(Riff(Chunk("data", Pcm16({5, 6, 7}))), s));
    EXPECT_EQ(s.channels, 1);
    EXPECT_EQ(s.rate, 22050);
    EXPECT_EQ(s.bits, 16);
    EXPECT_EQ(s.Frames(), 3u);
}

TEST(WavReader, SkipsUnknownChunksAndOddSizesHaveNoPadByte) {
    SoundData s;
    // "odd " has 3 bytes and the next chunk starts right after them.
    ASSERT_TRUE(Wav(Riff(FmtChunk(1, 8000, 8) + Chunk("odd ", "abc") + Chunk("LIST", "xxxx") +
                         Chunk("data", std::string("\x80\x81\x7f", 3))),
                    s));
    EXPECT_EQ(s.bits, 8);
    EXPECT_EQ(s.rate, 8000);
    EXPECT_EQ(s.bytes, Bytes(std::string("\x80\x81\x7f", 3)));
}

TEST(WavReader, RejectsMalformedFiles) {
    const std::string data = Chunk("data", Pcm16({1, 2}));
    // Each case breaks one thing; the "huge data size" case declares a data size far past the
    // bytes present.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not RIFF", "RIFX" + Le32(4) + "WAVE" + data},
        {"not WAVE", "RIFF" + Le32(4) + "AVI " + data},
        {"format tag 3", Riff(FmtChunk(1, 44100, 16, 3) + data)},
        {"no data chunk", Riff(FmtChunk(1, 44100, 16))},
        {"zero channels", Riff(FmtChunk(0, 44100, 16) + data)},
        {"three channels", Riff(FmtChunk(3, 44100, 16) + data)},
        {"24 bits", Riff(FmtChunk(1, 44100, 24) + data)},
        {"rate zero", Riff(FmtChunk(1, 0, 16) + data)},
        {"short fmt", Riff(Chunk("fmt ", Le16(1) + Le16(1)) + data)},
        {"data past the end", Riff(FmtChunk(1, 44100, 16) + "data" + Le32(1000) + Pcm16({1, 2}))},
        {"huge data size", Riff(FmtChunk(1, 44100, 16) + "data" + Le32(0xFFFFFFFF) + Pcm16({1}))},
        {"empty data", Riff(FmtChunk(1, 44100, 16) + Chunk("data", ""))},
        {"truncated header", "RIFF" + Le32(4)},
    };
    for (const auto& c : cases) {
        SoundData s;
        // Each case decodes into its own SoundData, and what names the case that failed.
        EXPECT_FALSE(Wav(c.bytes, s)) << c.what;
    }
}

TEST(WavReader, ReadsDependencyChunk) {
    // Body of a "dep " chunk: a 16-bit name length, the name, then the 64-bit file time as two
    // 32-bit halves, low half first, so 0x89ABCDEF and 0x01234567 read back as 0x0123456789ABCDEF.
    const std::string dep = Le16(9) + "a/b/c.ogg" + Le32(0x89ABCDEF) + Le32(0x01234567);
    SoundData s;
    WavDependency d;
    ASSERT_TRUE(Wav(Riff(FmtChunk(1, 44100, 16) + Chunk("dep ", dep) + Chunk("data", Pcm16({1}))), s, &d));
    EXPECT_TRUE(d.present);
    EXPECT_EQ(d.name, "a/b/c.ogg");
    EXPECT_EQ(d.fileTime, 0x0123456789ABCDEFull);
}

TEST(CacheFile, BytesFollowTheLayout) {
    SoundData s;
    s.channels = 2;
    s.rate = 22050;
    s.bits = 16;
    s.bytes = Bytes(Pcm16({1, 2, 3, 4, 5, 6}));
    const std::string source = "sfx\\pop.ogg";  // 11 characters: an odd "dep " chunk
    const auto file = BuildCacheWav(s, source, 0x0102030405060708ull);
    // Fixed parts: 12 bytes of RIFF header, 24 of fmt chunk, 8 of dep header plus its 10 fixed
    // bytes, and 8 of data header, 62 in all. The RIFF size leaves out the first 8 bytes, hence 54
    // plus the 11-byte name and 12 sample bytes. The dep size is 11 + 10 = 21.
    const std::string expected = "RIFF" + Le32(54 + 11 + 12) + "WAVE" + "fmt " + Le32(16) + Le16(1) + Le16(2) +
                                 Le32(22050) + Le32(22050 * 4) + Le16(4) + Le16(16) + "dep " + Le32(11 + 10) +
                                 Le16(11) + source + Le32(0x05060708) + Le32(0x01020304) + "data" + Le32(12) +
                                 Pcm16({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(std::string(file.begin(), file.end()), expected);
    ASSERT_EQ(file.size(), 62u + 11 + 12);
    // The data id follows 12 + 24 + 8 + 2 + 11 + 8 = 65 bytes, which is 54 + 11.
    EXPECT_EQ(std::string(file.begin() + 54 + 11, file.begin() + 58 + 11), "data");

    // The reader walks the odd chunk without a pad byte and gets it all back.
    SoundData back;
    WavDependency dep;
    ASSERT_TRUE(DecodeWav(file.data(), file.size(), back, &dep));
    EXPECT_EQ(back.bytes, s.bytes);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.rate, 22050);
    EXPECT_EQ(dep.name, source);
    EXPECT_EQ(dep.fileTime, 0x0102030405060708ull);
}

// With a 300-character name the reader gets 255 characters and a time other than the one written,
// so this cache file cannot match its source.
TEST(CacheFile, LongSourceNamesNeverMatch) {
    SoundData s;
    s.bytes = Bytes(Pcm16({7}));
    const std::string longName(300, 'x');
    const auto file = BuildCacheWav(s, longName, 42);
    SoundData back;
    WavDependency dep;
    ASSERT_TRUE(DecodeWav(file.data(), file.size(), back, &dep));
    EXPECT_EQ(dep.name.size(), 255u);
    EXPECT_NE(dep.fileTime, 42u);  // read from inside the name
}

bool Au(const std::string& bytes, SoundData& out) {
    const auto b = Bytes(bytes);
    return DecodeAu(b.data(), b.size(), out);
}

// Six big-endian 32-bit words make the 24-byte header: magic, data offset, data size, encoding,
// rate and channels.
std::string AuHeader(uint32_t offset, uint32_t size, uint32_t encoding, uint32_t rate, uint32_t channels) {
    return ".snd" + Be32(offset) + Be32(size) + Be32(encoding) + Be32(rate) + Be32(channels);
}

TEST(AuReader, MuLawFollowsG711) {
    EXPECT_EQ(MuLawToLinear(0x00), -32124);
    EXPECT_EQ(MuLawToLinear(0x80), 32124);
    EXPECT_EQ(MuLawToLinear(0x7F), 0);
    // Codes 0x7F and 0xFF both decode to zero.
    EXPECT_EQ(MuLawToLinear(0xFF), 0);
    EXPECT_EQ(MuLawToLinear(0x0F), -16764);

    SoundData s;
    // Offset 28 leaves the 4-byte "note" between the header and the samples, and encoding 1 is
    // decoded to 16 bits.
    ASSERT_TRUE(Au(AuHeader(28, 2, 1, 8000, 1) + "note" + std::string("\x00\x80", 2), s));
    EXPECT_EQ(s.bits, 16);
    EXPECT_EQ(s.rate, 8000);
    EXPECT_EQ(s.bytes, Bytes(Pcm16({-32124, 32124})));
}

TEST(AuReader, LinearEightBitIsSignedAndUnknownSizeMeansToTheEnd) {
    SoundData s;
    // 0x00 is silence in a signed file and must become 0x80 in memory.
    ASSERT_TRUE(Au(AuHeader(24, 0xFFFFFFFF, 2, 11025, 2) + std::string("\x00\x7f\x80\x01", 4), s));
    EXPECT_EQ(s.bits, 8);
    EXPECT_EQ(s.channels, 2);
    // Encoding 2 bytes are signed and gain 0x80 on the way in: 0x00 becomes 0x80, 0x7f becomes
    // 0xff, 0x80 becomes 0x00 and 0x01 becomes 0x81.
    EXPECT_EQ(s.bytes, Bytes(std::string("\x80\xff\x00\x81", 4)));
    // A declared size larger than the file is cut at the end too.
    ASSERT_TRUE(Au(AuHeader(24, 1000, 2, 11025, 1) + std::string("\x10\x20", 2), s));
    EXPECT_EQ(s.bytes.size(), 2u);
}

TEST(AuReader, RejectsMalformedFiles) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"encoding 3", AuHeader(24, 2, 3, 8000, 1) + "ab"},
        {"not .snd", ".snx" + AuHeader(24, 2, 1, 8000, 1).substr(4) + "ab"},
        {"offset past the end", AuHeader(4000, 2, 1, 8000, 1) + "ab"},
        {"offset inside the header", AuHeader(8, 2, 1, 8000, 1) + "ab"},
        {"zero channels", AuHeader(24, 2, 1, 8000, 0) + "ab"},
        {"huge channel count", AuHeader(24, 2, 1, 8000, 0x80000001) + "ab"},
        {"huge rate", AuHeader(24, 2, 1, 0xFFFFFFF0, 1) + "ab"},
        {"no samples", AuHeader(24, 0, 1, 8000, 1)},
        {"short header", std::string(".snd", 4) + Be32(24)},
    };
    for (const auto& c : cases) {
        SoundData s;
        // Each case decodes into its own SoundData, and what names the case that failed.
        EXPECT_FALSE(Au(c.bytes, s)) << c.what;
    }
}

TEST(OggReader, DecodesSoxFileAndRejectsOtherBytes) {
    TempDir dir;
    // A 0.5 s tone at 22050 Hz gives the 11025 frames checked below.
    ASSERT_TRUE(Sox("-n -r 22050 -c 2 " + dir.File("tone.ogg") + " synth 0.5 sine 440"));
    const auto bytes = Bytes(dir.Read("tone.ogg"));
    SoundData s;
    ASSERT_TRUE(DecodeOgg(bytes.data(), bytes.size(), s));
    EXPECT_EQ(s.rate, 22050);
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.bits, 16);
    EXPECT_EQ(s.Frames(), 11025u);
    int peak = 0;
    for (size_t i = 0; i + 1 < s.bytes.size(); i += 2)
        peak = std::max(peak, std::abs(int(int16_t(uint16_t(s.bytes[i] | (s.bytes[i + 1] << 8))))));
    EXPECT_GT(peak, 10000);

    // A limit of 1000 is below this file's length, so decoding fails.
    EXPECT_FALSE(DecodeOgg(bytes.data(), bytes.size(), s, nullptr, 1000)) << "longer than the limit";
    const auto wav = Bytes(Wav16(1, 44100, {1, 2, 3}));
    // RIFF bytes are not Ogg and must be refused.
    EXPECT_FALSE(DecodeOgg(wav.data(), wav.size(), s));
}

// A stream libvorbis gives up on at its first packet (a fuzzer's find, kept
// with the fuzzer's seeds). Its decoder was left with zeroed codebooks, and
// reading on after a rewind divided by zero: the source stays given up.
TEST(OggReader, AStreamThatFailsStaysFailed) {
    const auto bytes = Bytes(ReadFileOrEmpty(ZEST_SOURCE_DIR "/fuzz/seeds/fuzz_audio_ogg/fails_then_rewinds.ogg"));
    ASSERT_FALSE(bytes.empty());
    auto source = OpenOggSource(bytes);
    ASSERT_TRUE(source);
    // Room for 512 frames of every channel.
    std::vector<int16_t> buffer(512 * size_t(source->Channels()));
    // The second round shows that a seek back to the start does not revive the source.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(source->Read(buffer.data(), 512), -1) << round;
        EXPECT_FALSE(source->Seek(0)) << round;
    }
    SoundData s;
    EXPECT_FALSE(DecodeOgg(bytes.data(), bytes.size(), s));
}

// The game plays one stream a file. A second one is refused before
// libvorbisfile reads it: when its headers are damaged, libvorbisfile kept
// what it had read of them (a fuzzer's find; LeakSanitizer shows it).
TEST(OggReader, FilesWithMoreThanOneStreamAreRefused) {
    TempDir dir;
    ASSERT_TRUE(Sox("-n -r 22050 -c 1 " + dir.File("a.ogg") + " synth 0.1 sine 440"));
    ASSERT_TRUE(Sox("-n -r 22050 -c 1 " + dir.File("b.ogg") + " synth 0.1 sine 220"));
    const std::string one = dir.Read("a.ogg");
    // Two whole files put end to end, and a seed whose second stream is damaged.
    const std::string cases[] = {
        one + dir.Read("b.ogg"),
        ReadFileOrEmpty(ZEST_SOURCE_DIR "/fuzz/seeds/fuzz_audio_ogg/second_stream_damaged.ogg"),
    };
    for (const std::string& c : cases) {
        ASSERT_FALSE(c.empty());
        const auto bytes = Bytes(c);
        std::string why;
        EXPECT_FALSE(OpenOggSource(bytes, &why));
        EXPECT_EQ(why, "more than one stream in the Ogg file");
        SoundData s;
        EXPECT_FALSE(DecodeOgg(bytes.data(), bytes.size(), s));
    }
    // The first file alone opens, so each refusal above comes from the second stream.
    const auto bytes = Bytes(one);
    EXPECT_TRUE(OpenOggSource(bytes));
}

}  // namespace
}  // namespace Zest
