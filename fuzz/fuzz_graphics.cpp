// Hostile geometry against the drawing context: random images, rectangles,
// source rectangles, translations, angles, colours and modes. Every
// operation must stay inside the buffers and never touch a pixel outside
// the clip rectangle.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace {

// Reads the fuzz input as a stream, and once it runs out every byte read returns 0, so the rest of
// the run stays determined.
struct Bytes {
    const uint8_t* p;
    size_t n;
    uint8_t U8() { return n ? (--n, *p++) : 0; }
    // Little-endian: the bytes 01 02 03 04 give 0x04030201.
    uint32_t U32() { return uint32_t(U8()) | uint32_t(U8()) << 8 | uint32_t(U8()) << 16 | uint32_t(U8()) << 24; }
    // Small values mostly, with the extremes now and then.
    int32_t Int() {
        // One time in eight it returns any 32-bit value, one time each a value within 255 of the
        // maximum or the minimum, and otherwise a small value from -128 to 190.
        switch (U8() % 8) {
            case 0: return int32_t(U32());
            case 1: return std::numeric_limits<int32_t>::max() - int32_t(U8());
            case 2: return std::numeric_limits<int32_t>::min() + int32_t(U8());
            default: return int32_t(int8_t(U8())) + int32_t(U8() % 64);
        }
    }
    float Float() {
        // Returns NaN, infinity, a huge negative or a raw bit pattern, each one time in eight, and
        // otherwise quarter steps from -32 to 94.75.
        switch (U8() % 8) {
            case 0: return std::numeric_limits<float>::quiet_NaN();
            case 1: return std::numeric_limits<float>::infinity();
            case 2: return -1e30f;
            case 3: {
                uint32_t bits = U32();
                float f;
                std::memcpy(&f, &bits, 4);
                return f;
            }
            default: return float(int8_t(U8())) / 4.0f + float(U8() % 64);
        }
    }
    Zest::Rect R() { return Zest::Rect(Int(), Int(), Int(), Int()); }
};

void MakeImage(Zest::MemoryImage& img, Bytes& b) {
    int32_t w = 1 + b.U8() % 24, h = 1 + b.U8() % 24;
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    uint32_t seed = b.U32();
    for (auto& v : px) {
        // A linear congruential sequence, seeded from the input, fills the pixels without using up
        // more bytes.
        seed = seed * 1664525u + 1013904223u;
        // The top two bits pick the alpha: a quarter of pixels are fully transparent, a quarter
        // opaque, and half take their alpha from the middle byte.
        uint32_t a = (seed >> 30) == 0 ? 0 : (seed >> 30) == 1 ? 255 : (seed >> 8) & 0xFF;
        v = a << 24 | (seed & 0xFFFFFF);
    }
    img.SetBits(px.data(), w, h);
    // A cell grid of 1 to 3 each way, used by the DrawCel cases.
    img.numCols = 1 + b.U8() % 3;
    img.numRows = 1 + b.U8() % 3;
    if (b.U8() & 1) img.Palettize();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Zest;
    Bytes b{data, size};
    MemoryImage dest, src;
    int32_t w = 1 + b.U8() % 48, h = 1 + b.U8() % 48;
    std::vector<uint32_t> base(size_t(w) * size_t(h));
    // base keeps the starting pixels for the clip check. One input byte per pixel decides whether
    // its alpha is forced to 255.
    for (size_t i = 0; i < base.size(); ++i) base[i] = uint32_t(i * 2654435761u) | (b.U8() & 1 ? 0xFF000000u : 0);
    dest.SetBits(base.data(), w, h);
    if (b.U8() & 1) dest.ForceAlphaMode(false, false);
    MakeImage(src, b);
    Graphics g(&dest);
    // The clip origin lies inside the target, but its size can run past the edge. The clip
    // rectangle actually in force is read back as the reference.
    Rect clip(int32_t(b.U8() % w), int32_t(b.U8() % h), int32_t(b.U8() % (w + 1)), int32_t(b.U8() % (h + 1)));
    g.IntersectClip(clip.x, clip.y, clip.width, clip.height);
    const Rect finalClip = g.GetClipRect();
    // One run in eight draws the target into itself.
    Image* source = (b.U8() % 8 == 0) ? static_cast<Image*>(&dest) : &src;
    // Runs at most 24 operations, stopping early when the input runs out.
    for (int step = 0; step < 24 && b.n > 0; ++step) {
        g.SetColor(Color(b.U8(), b.U8(), b.U8(), (b.U8() & 1) ? 255 : b.U8()));
        // A quarter of the time the mode is an arbitrary integer, and otherwise it is 0 or 1.
        g.SetDrawMode(b.U8() % 4 == 3 ? b.Int() : b.U8() % 2);
        g.SetTintImages(b.U8() & 1);
        g.SetFastStretch(b.U8() & 1);
        if (b.U8() % 4 == 0) g.Translate(b.Float(), b.Float());
        const int op = b.U8() % 14;
        switch (op) {
            case 0: g.FillRect(b.R()); break;
            case 1: g.DrawRect(b.R()); break;
            case 2: g.ClearRect(b.R()); break;
            case 3: g.DrawLine(b.Int(), b.Int(), b.Int(), b.Int()); break;
            case 4: g.DrawImage(source, b.Int(), b.Int()); break;
            case 5: g.DrawImage(source, b.Int(), b.Int(), b.R()); break;
            case 6: g.DrawImage(source, b.R(), b.R()); break;
            case 7: g.DrawImageSubpixel(source, b.Float(), b.Float(), b.R()); break;
            case 8:
                g.DrawImageRotated(source, b.Float(), b.Float(), double(b.Float()), b.Float(), b.Float(), b.R());
                break;
            case 9: g.DrawCel(source, b.Int(), b.Int(), b.Int()); break;
            case 10: g.DrawCel(source, b.R(), b.Int(), b.Int()); break;
            case 11: g.DrawTiledBox(b.R(), source, b.R()); break;
            case 12: {
                Matrix3 m;
                for (auto& row : m.m)
                    for (float& v : row) v = b.Float();
                g.DrawImageTransformed(source, b.Float(), b.Float(), m, b.R(), b.U8() & 1);
                break;
            }
            case 13: {
                TriVertex v[6];
                for (auto& t : v) t = TriVertex{b.Float(), b.Float(), b.Float(), b.Float(), b.U32()};
                // Six vertices make two triangles.
                g.DrawTriangles(source, v, 2, b.U8() & 1);
                break;
            }
        }
        // base never changes and the check follows every operation, so the first operation to
        // write outside the clip is the one reported.
        const uint32_t* px = dest.GetBits();
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (!finalClip.Contains(x, y) &&
                    px[size_t(y) * size_t(w) + size_t(x)] != base[size_t(y) * size_t(w) + size_t(x)]) {
                    std::fprintf(stderr, "op %d wrote (%d,%d) outside clip (%d,%d,%d,%d) of %dx%d\n", op, x, y,
                                 finalClip.x, finalClip.y, finalClip.width, finalClip.height, w, h);
                    std::abort();
                }
    }
    return 0;
}
