// Image file decoding: the four readers, the name search, alpha companions
// and PNG writing, over fixtures made here.
#include <gtest/gtest.h>
#include <random>
#include "framework/graphics/ImageDecodeCommon.h"
#include "framework/graphics/ImageLib.h"
#include "tests/support/TestSupport.h"
#include "ImageFixtures.h"

namespace Zest {
namespace {

using ImageLib::Image;

// What a reader may take for a damaged file of a few hundred bytes.
constexpr int64_t kReaderBound = int64_t(64) << 20;

// Feeds a fixture held in a std::string to one of the ImageLib readers as a byte pointer and
// length; the reason pointer stays null unless a test wants to check the refusal message.
std::unique_ptr<Image> Decode(std::unique_ptr<Image> (*f)(const uint8_t*, size_t, std::string*), const std::string& s,
                              std::string* why = nullptr) {
    return f(reinterpret_cast<const uint8_t*>(s.data()), s.size(), why);
}

// Copies the decoded words row after row; width and height are widened to size_t before
// multiplying, so the pixel count cannot overflow int even for large pictures.
std::vector<uint32_t> PixelsOf(const Image& img) {
    return std::vector<uint32_t>(img.bits.get(), img.bits.get() + size_t(img.width) * size_t(img.height));
}

// A 3 x 2, 32-bit file must come back word for word as the ARGB values written, with alpha bytes
// 0x00, 0x01, 0x12, 0x80 and 0xFF all kept, both without and with an ID field.
TEST(Targa, ReadsTopLeft32BitAndRejectsTheRest) {
    std::vector<uint32_t> px = {0x80112233, 0xFF445566, 0x00778899, 0x01AABBCC, 0xFFFFFFFF, 0x12345678};
    auto img = Decode(ImageLib::DecodeTga, Fixtures::Tga(3, 2, px));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(PixelsOf(*img), px);
    // The ID field is skipped.
    img = Decode(ImageLib::DecodeTga, Fixtures::Tga(3, 2, px, 32, 0x28, 2, "made by us"));
    ASSERT_TRUE(img);
    EXPECT_EQ(PixelsOf(*img), px);
    // Kept whole so the two truncated cases below can be cut from it.
    std::string full = Fixtures::Tga(3, 2, px);
    // One change each: a 24-bit depth, a descriptor of 0x08 instead of 0x28, 10 in place of the 2
    // the ID-field case passes, a file one byte short, only 17 bytes (short of the 18-byte TGA
    // header), zero width, and a 65535 x 65535 header over six pixels of data.
    const std::string bad[] = {Fixtures::Tga(3, 2, px, 24),
                               Fixtures::Tga(3, 2, px, 32, 0x08),
                               Fixtures::Tga(3, 2, px, 32, 0x28, 10),
                               full.substr(0, full.size() - 1),
                               full.substr(0, 17),
                               Fixtures::Tga(0, 2, {}),
                               Fixtures::Tga(65535, 65535, px)};
    // Each case gets a fresh reason string, so a non-empty reason can only come from that case's
    // own refusal.
    for (const std::string& b : bad) {
        std::string why;
        EXPECT_FALSE(Decode(ImageLib::DecodeTga, b, &why));
        EXPECT_FALSE(why.empty());
    }
}

// Entry i is (i * 0x010203 + 0x102030) masked to 24 bits with a zero alpha byte, so entry 2 is
// 0x122436 and the low bytes run 0x30, 0x33, 0x36, and so on; readers are checked for returning
// these with alpha 0xFF.
std::vector<uint32_t> Palette(size_t n) {
    std::vector<uint32_t> t(n);
    for (size_t i = 0; i < n; ++i) t[i] = uint32_t(i * 0x010203 + 0x102030) & 0xFFFFFF;
    return t;
}

// A 7 x 5 image on a 40 x 30 screen with 3-bit codes, extra blocks and transparent index 5: each
// pixel must be 0 for the transparent index and otherwise its table colour with full alpha.
TEST(Gif, DecodesWithTransparencyAndExtrasSkipped) {
    std::vector<uint8_t> idx;
    for (int i = 0; i < 7 * 5; ++i) idx.push_back(uint8_t((i * i) % 8));
    Fixtures::GifParams s;
    s.globalRgb = Palette(8);
    s.w = 7;
    s.h = 5;
    s.screenW = 40;
    s.screenH = 30;
    s.transparent = 5;
    s.extras = true;
    s.minCodeSize = 3;
    s.data = Fixtures::LzwEncode(idx, 3).Pack();
    auto img = Decode(ImageLib::DecodeGif, Fixtures::Gif(s));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 7);  // the image descriptor's size, not the screen's
    EXPECT_EQ(img->height, 5);
    for (size_t i = 0; i < idx.size(); ++i)
        EXPECT_EQ(img->bits[i], idx[i] == 5 ? 0u : 0xFF000000u | s.globalRgb[idx[i]]) << i;
}

// Stored row r is display row order[r], the GIF interlace passes (start 0 step 8, start 4 step 8,
// start 2 step 4, start 1 step 2), and holds index order[r] % 4; once the reader reorders rows,
// display row y must show local entry y % 4. The global table is a single colour, so using it
// instead of the local one fails every row.
TEST(Gif, LocalTableAndInterlacedRows) {
    const int h = 10, w = 3;
    // Row r of the file holds index (r % 4); interlaced storage order.
    const int order[h] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    std::vector<uint8_t> idx;
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) idx.push_back(uint8_t(order[r] % 4));
    Fixtures::GifParams s;
    s.globalRgb = std::vector<uint32_t>(4, 0xABCDEF);
    s.localRgb = Palette(4);
    s.w = w;
    s.h = h;
    s.interlaced = true;
    s.minCodeSize = 2;
    s.data = Fixtures::LzwEncode(idx, 2).Pack();
    auto img = Decode(ImageLib::DecodeGif, Fixtures::Gif(s));
    ASSERT_TRUE(img);
    // Every pixel of a row shares one index, so the first pixel of each row is enough.
    for (int y = 0; y < h; ++y) EXPECT_EQ(img->bits[size_t(y * w)], 0xFF000000u | s.localRgb[size_t(y % 4)]) << y;
}

// Codes are written by hand as {minimum code size, {code, bit width}...}; with a minimum of 2,
// code 4 is clear, 5 is end and the first free table entry is 6.
TEST(Gif, LzwEdgeCases) {
    Fixtures::GifParams s;
    s.globalRgb = Palette(4);
    s.minCodeSize = 2;
    // Decodes a w x h picture; empty when it is refused.
    auto decode = [&](const Fixtures::GifCodes& codes, uint32_t w, uint32_t h) {
        s.data = codes.Pack();
        s.w = w;
        s.h = h;
        auto img = Decode(ImageLib::DecodeGif, Fixtures::Gif(s));
        std::vector<uint32_t> out;
        if (img)
            for (size_t i = 0; i < size_t(w) * h; ++i) out.push_back(img->bits[i] ? (img->bits[i] & 0xFF) : 0xFFFF);
        return out;
    };
    // Low byte of table entry i: 0x30, 0x33, 0x36 or 0x39 for i from 0 to 3.
    auto c = [&](uint32_t i) { return s.globalRgb[i] & 0xFF; };
    const uint32_t none = 0xFFFF;
    // KwKwK: 1, then code 6 (= next free) is "1 1".
    EXPECT_EQ(decode({2, {{4, 3}, {1, 3}, {6, 3}, {2, 3}, {5, 3}}}, 4, 1),
              (std::vector<uint32_t>{c(1), c(1), c(1), c(2)}));
    // A code beyond the next free entry ends the data, before the picture is whole.
    EXPECT_EQ(decode({2, {{4, 3}, {3, 3}, {7, 3}, {1, 3}}}, 4, 1), std::vector<uint32_t>{});
    // The same codes for a 1 x 1 picture: code 3 alone fills it, so the reader stops before
    // reaching code 7 and the picture decodes.
    EXPECT_EQ(decode({2, {{4, 3}, {3, 3}, {7, 3}, {1, 3}}}, 1, 1), std::vector<uint32_t>{c(3)});
    // A clear code resets the table; code 6 then means something new.
    EXPECT_EQ(decode({2, {{4, 3}, {1, 3}, {2, 3}, {4, 3}, {3, 3}, {3, 3}, {6, 3}, {5, 3}}}, 3, 2),
              (std::vector<uint32_t>{c(1), c(2), c(3), c(3), c(3), c(3)}));
    // More data than pixels stops at width x height.
    std::vector<uint8_t> many(50, 2);
    // Fifty index-2 pixels for a 4 x 2 picture: the first eight fill it and the rest of the data
    // is ignored rather than refused.
    EXPECT_EQ(decode(Fixtures::LzwEncode(many, 2), 4, 2), std::vector<uint32_t>(8, c(2)));
    // An index past the colour table is 0.
    s.globalRgb = Palette(2);
    // After the clear, code 3 gives index 3, past the two entries, so the first pixel is 0 and
    // reads as none; code 1 gives entry 1.
    EXPECT_EQ(decode({2, {{4, 3}, {3, 3}, {1, 3}, {5, 3}}}, 2, 1),
              (std::vector<uint32_t>{none, s.globalRgb[1] & 0xFF}));
}

// The picture is made only once the data has given every pixel: a tiny file
// that claims a large picture takes no memory for it.
TEST(Gif, DataThatEndsBeforeTheLastPixelIsRefused) {
    Fixtures::GifParams s;
    s.globalRgb = Palette(4);
    s.minCodeSize = 2;
    s.data = Fixtures::LzwEncode({1, 2, 3}, 2).Pack();
    // Three pixels of data against 2 x 2 (four pixels) and 16384 x 4096; the second would need
    // 16384 * 4096 * 4 bytes = 256 MB, four times kReaderBound, so allocating before the data is
    // read would break the bound.
    for (auto [w, h] : {std::pair{2u, 2u}, {16384u, 4096u}}) {
        s.w = w;
        s.h = h;
        std::string file = Fixtures::Gif(s), why;
        bool decoded = true;
        // decoded starts true, so the check below passes only if the measured call ran and
        // returned null.
        int64_t taken = TestSupport::ResidentGrowth([&] { decoded = bool(Decode(ImageLib::DecodeGif, file, &why)); });
        EXPECT_FALSE(decoded) << w;
        // Both sizes must give this exact reason, so the large claim is refused for running out of
        // data in the same way as the small one.
        EXPECT_EQ(why, "truncated GIF data");
        EXPECT_GE(taken, 0);
        EXPECT_LE(taken, kReaderBound) << w;
    }
}

TEST(Gif, FullTableWithoutClearKeepsDecoding) {
    std::mt19937 rng(3);
    Fixtures::GifParams s;
    s.globalRgb = Palette(256);
    s.w = 200;
    s.h = 100;
    // 200 x 100 = 20000 random indices over a 256-entry table give enough codes to fill the LZW
    // table, after which decoding must go on with no clear code.
    std::vector<uint8_t> idx(20000);
    for (auto& i : idx) i = uint8_t(rng() % 256);
    // The fixture encodes the same pixels both ways its deferred flag allows; each stream must
    // decode exactly.
    for (bool deferred : {false, true}) {
        s.data = Fixtures::LzwEncode(idx, 8, deferred).Pack();
        auto img = Decode(ImageLib::DecodeGif, Fixtures::Gif(s));
        ASSERT_TRUE(img);
        // ASSERT_EQ ends the test at the first wrong pixel instead of reporting up to 20000.
        for (size_t i = 0; i < idx.size(); ++i) ASSERT_EQ(img->bits[i], 0xFF000000u | s.globalRgb[idx[i]]) << i;
    }
}

TEST(Gif, RejectsBadInput) {
    Fixtures::GifParams s;
    s.globalRgb = Palette(4);
    s.w = 2;
    s.h = 2;
    s.minCodeSize = 2;
    s.data = Fixtures::LzwEncode({0, 1, 2, 3}, 2).Pack();
    std::string good = Fixtures::Gif(s);
    // The unchanged file must decode, so each refused case below differs from a decodable file in
    // one way only.
    ASSERT_TRUE(Decode(ImageLib::DecodeGif, good));
    // A signature that is neither GIF87a nor GIF89a, a cut inside the 13 bytes of signature and
    // logical screen descriptor, and a cut at 30 bytes.
    std::vector<std::string> bad = {"GIF90a" + good.substr(6), good.substr(0, 10), good.substr(0, 30)};
    // With 12, clear and end would be codes 4096 and 4097, beyond the 12-bit limit on GIF codes.
    for (uint32_t codeSize : {0u, 12u}) {
        Fixtures::GifParams t = s;
        t.minCodeSize = codeSize;
        bad.push_back(Fixtures::Gif(t));
    }
    // Zero width is refused even though the data is valid.
    Fixtures::GifParams zero = s;
    zero.w = 0;
    bad.push_back(Fixtures::Gif(zero));
    for (const auto& b : bad) EXPECT_FALSE(Decode(ImageLib::DecodeGif, b));
}

TEST(Png, EveryColourTypeDecodes) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<uint32_t> expected;
    };
    std::vector<png_color> pal = {{10, 20, 30}, {40, 50, 60}};
    png_color_16 greyKey{};
    greyKey.gray = 7;
    // Expected words are ARGB. palette+tRNS gives entry 0 alpha 0x40 and leaves entry 1 opaque;
    // the grey key 7 makes only the value-7 pixel transparent and keeps its grey; 2-bit grey 0x1B
    // unpacks to 0, 1, 2, 3, scaled by 0x55; in the 16-bit cases each channel matches the high
    // byte of its sample, so {1, 2, 3, 4, 5, 6} gives 01 03 05.
    std::vector<Case> cases = {
        {"palette", Fixtures::Png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, false, pal), {0xFF0A141E, 0xFF28323C}},
        {"palette+tRNS",
         Fixtures::Png(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, false, pal, {0x40}),
         {0x400A141E, 0xFF28323C}},
        {"grey", Fixtures::Png(2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 200}), {0xFF070707, 0xFFC8C8C8}},
        {"grey+tRNS",
         Fixtures::Png(2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 200}, false, {}, {}, &greyKey),
         {0x00070707, 0xFFC8C8C8}},
        {"grey 2-bit",
         Fixtures::Png(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}),
         {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"grey+alpha", Fixtures::Png(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 99}), {0x63090909}},
        {"rgb", Fixtures::Png(1, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3}), {0xFF010203}},
        {"rgba", Fixtures::Png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4}), {0x04010203}},
        {"rgba 16-bit", Fixtures::Png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {1, 0, 2, 0, 3, 0, 4, 0}), {0x04010203}},
        {"rgb 16-bit",
         Fixtures::Png(2, 1, PNG_COLOR_TYPE_RGB, 16, {255, 255, 0, 0, 128, 0, 1, 2, 3, 4, 5, 6}),
         {0xFFFF0080, 0xFF010305}},
    };
    for (const Case& c : cases) {
        auto img = Decode(ImageLib::DecodePng, c.file);
        ASSERT_TRUE(img) << c.name;
        EXPECT_EQ(PixelsOf(*img), c.expected) << c.name;
    }
}

TEST(Png, InterlacedEqualsPlainAndCorruptFilesFail) {
    std::mt19937 rng(8);
    // Random RGBA bytes, written once plainly and once Adam7-interlaced, must decode to identical
    // words.
    std::vector<uint8_t> raw(13 * 11 * 4);
    for (auto& b : raw) b = uint8_t(rng());
    std::string plain = Fixtures::Png(13, 11, PNG_COLOR_TYPE_RGB_ALPHA, 8, raw);
    std::string laced = Fixtures::Png(13, 11, PNG_COLOR_TYPE_RGB_ALPHA, 8, raw, true);
    auto a = Decode(ImageLib::DecodePng, plain), b = Decode(ImageLib::DecodePng, laced);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(PixelsOf(*a), PixelsOf(*b));
    std::string flipped = plain;
    // One byte at the middle of the file is XORed with 0x55.
    flipped[plain.size() / 2] ^= 0x55;
    // Each must be refused with a reason: half a file, the flipped byte, the 8-byte signature
    // alone, and four bytes that are no signature.
    for (const std::string& bad :
         {plain.substr(0, plain.size() / 2), flipped, plain.substr(0, 8), std::string("nope")}) {
        std::string why;
        EXPECT_FALSE(Decode(ImageLib::DecodePng, bad, &why));
        EXPECT_FALSE(why.empty());
    }
}

// A chunk's length is believed only as far as the file goes, and what libpng
// holds stays bounded whatever the chunks say.
TEST(Png, ChunksCannotMakeTheReaderTakeMuchMemory) {
    // kReaderBound as size_t, for comparison with LastPngPeakBytes.
    constexpr size_t kBound = size_t(kReaderBound);
    std::vector<png_color> pal = {{10, 20, 30}, {200, 100, 50}};
    // A 4 x 2 palette picture alternating entries 0 and 1; expected gives its ARGB words.
    std::string plain = Fixtures::Png(4, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 0, 1, 1, 0, 1, 0}, false, pal);
    const std::vector<uint32_t> expected = {0xFF0A141E, 0xFFC86432, 0xFF0A141E, 0xFFC86432,
                                            0xFFC86432, 0xFF0A141E, 0xFFC86432, 0xFF0A141E};
    // A chunk that claims 0x7FFFFFF0 bytes in a 4 x 2 picture: for each of
    // these types libpng used to take 2 GB before reading any of them.
    for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "eXIf", "zzZz"}) {
        std::string why;
        // Inserted after the header: a big-endian length of 0x7FFFFFF0, the type, then only the
        // seven bytes of Comment, so the claimed length runs far past the end. zzZz is a type with
        // no defined meaning.
        std::string file = Fixtures::PngAfterHeader(plain, Fixtures::Be32(0x7FFFFFF0) + type + "Comment");
        EXPECT_FALSE(Decode(ImageLib::DecodePng, file, &why)) << type;
        // The exact reason shows every type, known or not, is refused by the length check.
        EXPECT_EQ(why, "PNG error: a chunk runs past the end of the file") << type;
        // Even a failed decode must have kept libpng's peak within the bound.
        EXPECT_LE(ImageLib::LastPngPeakBytes(), kBound) << type;
    }
    // Twenty whole zTXt chunks that each inflate to 7 MB (libpng would keep
    // them all): the picture decodes, and the text is never inflated.
    std::string text = Fixtures::PngChunk("zTXt",
                                          std::string("Comment\0\0", 9) + Fixtures::Deflate(std::string(7 << 20, 'a')));
    // Each zTXt chunk's data is the keyword, a NUL, a compression-method byte of 0 and the deflate
    // stream; the length 9 keeps both NULs in the string. Twenty chunks would inflate to 140 MB,
    // over the 64 MB bound.
    std::string many;
    for (int i = 0; i < 20; ++i) many += text;
    auto img = Decode(ImageLib::DecodePng, Fixtures::PngAfterHeader(plain, many));
    ASSERT_TRUE(img);
    EXPECT_EQ(PixelsOf(*img), expected);
    // A non-zero peak shows the figure was recorded for this decode.
    EXPECT_GT(ImageLib::LastPngPeakBytes(), 0u);
    EXPECT_LE(ImageLib::LastPngPeakBytes(), kBound);
}

TEST(Jpeg, GreyAndRgbDecodeAndBrokenFilesFail) {
    std::vector<uint8_t> grey(16 * 8, 77);
    auto g = Decode(ImageLib::DecodeJpeg, Fixtures::Jpeg(16, 8, 1, grey));
    ASSERT_TRUE(g);
    // Constant grey 77 must come back exactly as 0xFF4D4D4D (77 * 0x010101 plus full alpha);
    // colour is lossy, so each RGB channel below needs only to be within 3.
    EXPECT_EQ(PixelsOf(*g), std::vector<uint32_t>(16 * 8, 0xFF000000u + 77u * 0x010101u));
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 100, 50});
    std::string file = Fixtures::Jpeg(16, 16, 3, rgb);
    auto c = Decode(ImageLib::DecodeJpeg, file);
    ASSERT_TRUE(c);
    for (uint32_t p : PixelsOf(*c)) {
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(int((p >> 16) & 0xFF), 200, 3);
        EXPECT_NEAR(int((p >> 8) & 0xFF), 100, 3);
        EXPECT_NEAR(int(p & 0xFF), 50, 3);
    }
    std::string broken = file;
    // Bytes 20 to 59 are overwritten with 0xFF.
    for (size_t i = 20; i < 60; ++i) broken[i] = char(0xFF);
    // Refused with a reason: half a file, the first two bytes only, and the overwritten copy.
    for (const std::string& bad : {file.substr(0, file.size() / 2), file.substr(0, 2), broken}) {
        std::string why;
        EXPECT_FALSE(Decode(ImageLib::DecodeJpeg, bad, &why));
        EXPECT_FALSE(why.empty());
    }
}

// A header that claims a picture of 16384 x 4096 over a few hundred bytes of
// data: refused, without the memory the claim would need (256 MB of pixels;
// a progressive file's coefficients would need 192 MB more, before any data).
TEST(Jpeg, ClaimedSizeIsNotTakenBeforeTheDataIsThere) {
    std::vector<uint8_t> rgb(16 * 16 * 3, 90);
    for (bool progressive : {false, true}) {
        // A real 16 x 16 file, baseline and then progressive, with its header rewritten to claim
        // 16384 x 4096.
        std::string file = Fixtures::JpegClaiming(Fixtures::Jpeg(16, 16, 3, rgb, 90, progressive), 16384, 4096);
        std::string why;
        bool decoded = true;
        int64_t taken = TestSupport::ResidentGrowth([&] { decoded = bool(Decode(ImageLib::DecodeJpeg, file, &why)); });
        EXPECT_FALSE(decoded) << progressive;
        EXPECT_FALSE(why.empty());
        EXPECT_GE(taken, 0);
        // why is printed so a failure shows which stage refused the file.
        EXPECT_LE(taken, kReaderBound) << progressive << " " << why;
    }
    // A real progressive picture still decodes.
    auto img = Decode(ImageLib::DecodeJpeg, Fixtures::Jpeg(16, 16, 3, rgb, 90, true));
    ASSERT_TRUE(img);
    // Every channel was 90, so blue near 90 shows the data was really decoded.
    EXPECT_NEAR(int(img->bits[0] & 0xFF), 90, 3);
}

TEST(WritePng, RoundTripsArgbAsColourType6) {
    TestSupport::TempDir dir;
    std::vector<uint32_t> px = {0x00000000, 0x80FF0000, 0xFF00FF00, 0x120000FF, 0xFFFFFFFF, 0x7F7F7F7F};
    // The nested path shots/a.png must be writable in a fresh temporary directory.
    ASSERT_TRUE(ImageLib::WritePNG(dir.File("shots/a.png"), px.data(), 3, 2));
    std::string bytes = dir.Read("shots/a.png");
    // The 8-byte signature, IHDR's length and type, and width and height put bit depth at offset
    // 24 and colour type at 25; the size check keeps both indexes inside the file.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8);  // bit depth
    EXPECT_EQ(bytes[25], 6);  // colour type RGBA
    auto img = ImageLib::LoadImageFile(dir.File("shots/a.png"), false);
    ASSERT_TRUE(img);
    // Straight ARGB comes back unchanged, including 0x7F7F7F7F and the all-zero pixel, so colour
    // is kept whatever the alpha.
    EXPECT_EQ(PixelsOf(*img), px);
    // file is a regular file, so file/below.png has no directory to go in and WritePNG must report
    // failure.
    dir.Write("file", "x");
    EXPECT_FALSE(ImageLib::WritePNG(dir.File("file/below.png"), px.data(), 3, 2));
}

// Writes uniform PNGs into a temporary directory; First loads a name with the given companion
// options and returns its first pixel, or 0xDEADBEEF when nothing loads.
struct Files {
    TestSupport::TempDir dir;
    void Png(const std::string& name, uint32_t argb, uint32_t w = 2, uint32_t h = 2) {
        std::vector<uint32_t> px(size_t(w) * h, argb);
        // ASSERT_TRUE in a void helper returns only from Png; the calling test carries on.
        ASSERT_TRUE(ImageLib::WritePNG(dir.File(name), px.data(), int32_t(w), int32_t(h)));
    }
    uint32_t First(const std::string& name, bool companion = false, uint32_t alphaColor = 0xFFFFFF) {
        auto img = ImageLib::LoadImageFile(dir.File(name), companion, alphaColor);
        return img ? img->bits[0] : 0xDEADBEEF;
    }
};

TEST(LoadImageFile, ExtensionSearch) {
    Files f;
    f.Png("images/x.png", 0xFF000001);
    Fixtures::GifParams s;
    // Both entries are 0x000002, so the one-pixel GIF decodes to 0xFF000002 whichever index it
    // uses.
    s.globalRgb = {0x000002, 0x000002};
    s.w = s.h = 1;
    s.minCodeSize = 2;
    s.data = Fixtures::LzwEncode({0}, 2).Pack();
    f.dir.Write("images/x.gif", Fixtures::Gif(s));
    f.dir.Write("images/only.gif", Fixtures::Gif(s));
    f.dir.Write("images/x.tga", Fixtures::Tga(1, 1, {0xFF000003}, 24));  // does not decode
    // With no extension given, the PNG wins over x.gif and the undecodable x.tga.
    EXPECT_EQ(f.First("images/x"), 0xFF000001u);
    EXPECT_EQ(f.First("images/only"), 0xFF000002u);
    EXPECT_EQ(f.First("images/x.gif"), 0xFF000002u);
    f.dir.Write("images/y.png", f.dir.Read("images/x.png"));
    // An explicit extension is not swapped for another: y.gif and y.bmp fail although y.png
    // exists.
    EXPECT_EQ(f.First("images/y.gif"), 0xDEADBEEFu);
    EXPECT_EQ(f.First("images/y.bmp"), 0xDEADBEEFu);
    f.Png("images/UP.PNG", 0xFF000004);
    // UP.PNG is found both as up.png and as UP, so the name match ignores case.
    EXPECT_EQ(f.First("images/up.png"), 0xFF000004u);
    EXPECT_EQ(f.First("images/UP"), 0xFF000004u);
    f.Png("dir.v2/z.png", 0xFF000005);
    // The dot in dir.v2 is not taken for an extension.
    EXPECT_EQ(f.First("dir.v2/z"), 0xFF000005u);
    std::string why;
    EXPECT_FALSE(ImageLib::LoadImageFile(f.dir.File("images/missing"), false, 0xFFFFFF, &why));
    EXPECT_EQ(why, "file not found");
}

TEST(LoadImageFile, AlphaCompanions) {
    Files f;
    f.Png("images/x.png", 0xFF102030);
    f.Png("images/_x.png", 0xFF0000AA);
    f.Png("images/x_.png", 0xFF0000BB);
    // The companion's low byte becomes the alpha: _x's 0xAA over x's 0x102030 gives 0xAA102030,
    // and _x is chosen over x_.
    EXPECT_EQ(f.First("images/x", true), 0xAA102030u);
    // "x_" is the fallback when "_x" is missing.
    f.Png("images/y.png", 0xFF102030);
    f.Png("images/y_.png", 0xFF0000BB);
    EXPECT_EQ(f.First("images/y", true), 0xBB102030u);
    // A companion of another size is ignored.
    f.Png("images/z.png", 0xFF102030);
    f.Png("images/_z.png", 0xFF0000AA, 3, 3);
    // A 3 x 3 companion does not match the 2 x 2 picture, so alpha stays 0xFF.
    EXPECT_EQ(f.First("images/z", true), 0xFF102030u);
    // A companion alone gives the alpha-only colour.
    f.Png("images/_solo.png", 0xFF4455AA);
    // Only _solo.png exists: its low byte 0xAA becomes alpha over alphaColor, the default 0xFFFFFF
    // or the given 0x123456; without companions nothing loads.
    EXPECT_EQ(f.First("images/solo.png", true), 0xAAFFFFFFu);
    EXPECT_EQ(f.First("images/solo.png", true, 0x123456), 0xAA123456u);
    EXPECT_EQ(f.First("images/solo.png", false), 0xDEADBEEFu);
}

}  // namespace
}  // namespace Zest
