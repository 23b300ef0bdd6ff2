/*
 * Holds a software image as straight ARGB words, as a 256-entry palette with byte indices, or as
 * premultiplied display pixels, and converts lazily between them. It also draws into the image:
 * fills, lines, plain, rotated, stretched and triangle-mapped blits. Every drawing path first
 * makes bits the writable store through GetBits, then ends with MarkBitsChanged, which drops every
 * cache built from the pixels. Blits read their source through a SourceView, which is a snapshot
 * when the source is the destination, and choose between the row kernels of Pixel::Active and
 * per-pixel reference loops by the kernel level. Each image joins the current ImageRegistry when
 * it is built and leaves it when it is destroyed.
 */
#include "framework/graphics/MemoryImage.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "framework/graphics/Blend.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/ImageRegistry.h"
#include "framework/graphics/LineClip.h"
#include "framework/graphics/PixelKernels.h"

namespace Zest {

namespace {

// Rejects zero or negative sides and anything over the library's side and pixel limits; the
// product is formed in 64 bits.
bool SizeAllowed(int64_t w, int64_t h) {
    return w > 0 && h > 0 && w <= ImageLib::kMaxImageSide && h <= ImageLib::kMaxImageSide &&
           w * h <= ImageLib::kMaxImagePixels;
}

// The rectangle must lie wholly inside the image; right and bottom edges are summed in 64 bits so
// a huge x plus width cannot wrap to a small value.
bool SourceInside(const Image* image, const Rect& src) {
    return src.x >= 0 && src.y >= 0 && src.width >= 0 && src.height >= 0 &&
           int64_t(src.x) + src.width <= image->width && int64_t(src.y) + src.height <= image->height;
}

// Any other mode number makes the drawing calls that check it return without drawing.
bool ValidMode(int32_t mode) { return mode == DrawMode::Normal || mode == DrawMode::Additive; }

// Read access to a source's pixels in whichever form it holds.
struct SourceView {
    // Set for a direct-colour source or a snapshot; when null, indices and table give the pixels.
    const uint32_t* bits = nullptr;
    const uint8_t* indices = nullptr;
    const uint32_t* table = nullptr;
    // Source width in pixels; rows are packed with no padding.
    int32_t stride = 0;
    std::vector<uint32_t> copy;  // a snapshot when source and destination are one image

    // No bounds check: callers keep x and y inside the source.
    uint32_t At(int32_t x, int32_t y) const {
        size_t i = size_t(y) * size_t(stride) + size_t(x);
        return bits ? bits[i] : table[indices[i]];
    }
    // n pixels from (x, y); tmp holds them when the source is palettised.
    const uint32_t* Row(int32_t x, int32_t y, int32_t n, uint32_t* tmp) const {
        // A direct row is read in place and tmp is untouched, so tmp may be null then; for a
        // palette tmp must hold n words.
        size_t i = size_t(y) * size_t(stride) + size_t(x);
        if (bits) return bits + i;
        for (int32_t k = 0; k < n; ++k) tmp[k] = table[indices[i + size_t(k)]];
        return tmp;
    }
};

// Sets up reading from src; when src is the destination the pixels are
// copied first so that the draw never reads what it has just written.
bool OpenSource(MemoryImage* src, const MemoryImage* dest, SourceView& v) {
    // An empty source gives nothing to read, and the caller skips the draw.
    if (src->width <= 0 || src->height <= 0) return false;
    // A source holding only display pixels, or nothing, gets bits here, so the branches below find
    // a store to read.
    if (!src->bits && !src->colorTable) src->GetBits();
    v.stride = src->width;
    // Reading from a snapshot keeps a self-blit correct when the source and destination regions
    // overlap; the copy is always direct colour, with any palette expanded.
    if (src == dest) {
        size_t n = size_t(src->width) * size_t(src->height);
        v.copy.resize(n);
        for (size_t i = 0; i < n; ++i) v.copy[i] = src->bits ? src->bits[i] : src->colorTable[src->colorIndices[i]];
        v.bits = v.copy.data();
        return true;
    }
    if (src->bits) {
        v.bits = src->bits.get();
    } else if (src->colorTable) {
        v.table = src->colorTable.get();
        v.indices = src->colorIndices.get();
    } else {
        return false;
    }
    return true;
}

// The per-pixel form of the blit rules, for the paths that produce one
// source pixel at a time (rotated, stretched, triangles).
struct Compositor {
    // Each kind calls the Blend function of the same name; only the three tinted kinds use c.
    enum Kind { OverOpaque, OverBlend, OverTint, AddPlain, AddAlpha, AddTintPlain, AddTintAlpha };
    Kind kind = OverBlend;
    // Packed tint, with every channel at 255 by default.
    uint32_t c = 0xFFFFFFFF;

    uint32_t operator()(uint32_t s, uint32_t d) const {
        switch (kind) {
            case OverOpaque: return Blend::OverOpaque(s, d);
            case OverBlend: return Blend::OverBlend(s, d);
            case OverTint: return Blend::OverTint(s, d, c);
            case AddPlain: return Blend::AddPlain(s, d);
            case AddAlpha: return Blend::AddAlpha(s, d);
            case AddTintPlain: return Blend::AddTintPlain(s, d, c);
            case AddTintAlpha: return Blend::AddTintAlpha(s, d, c);
        }
        return d;
    }
};

// Calls draw with the compositor's blend as an inlinable callable.
template <typename Draw>
void DispatchComposite(const Compositor& k, Draw&& draw) {
    // Each case passes draw a lambda of a different type, so a generic draw is instantiated once
    // per kind and the blend can inline, unlike Compositor's switch on every pixel.
    const uint32_t c = k.c;
    switch (k.kind) {
        case Compositor::OverOpaque: draw([](uint32_t s, uint32_t d) { return Blend::OverOpaque(s, d); }); break;
        case Compositor::OverBlend: draw([](uint32_t s, uint32_t d) { return Blend::OverBlend(s, d); }); break;
        case Compositor::OverTint: draw([c](uint32_t s, uint32_t d) { return Blend::OverTint(s, d, c); }); break;
        case Compositor::AddPlain: draw([](uint32_t s, uint32_t d) { return Blend::AddPlain(s, d); }); break;
        case Compositor::AddAlpha: draw([](uint32_t s, uint32_t d) { return Blend::AddAlpha(s, d); }); break;
        case Compositor::AddTintPlain:
            draw([c](uint32_t s, uint32_t d) { return Blend::AddTintPlain(s, d, c); });
            break;
        case Compositor::AddTintAlpha:
            draw([c](uint32_t s, uint32_t d) { return Blend::AddTintAlpha(s, d, c); });
            break;
    }
}

// In normal mode a non-white colour always tints, and a white one takes the opaque blend only when
// the destination's flags say it has no transparent or partial pixels. In additive mode the
// alpha-weighted kinds are chosen when the source, once analysed, has partial alpha.
Compositor MakeCompositor(const MemoryImage* dest, MemoryImage* src, const Color& color, int32_t mode) {
    Compositor k;
    k.c = color.ToInt();
    bool white = color.IsWhite();
    if (mode == DrawMode::Normal) {
        if (!white)
            k.kind = Compositor::OverTint;
        else if (!dest->hasTransparentPixels && !dest->hasPartialAlpha)
            k.kind = Compositor::OverOpaque;
        else
            k.kind = Compositor::OverBlend;
    } else {
        // Only additive mode analyses here; normal mode reads the destination's flags as they
        // stand, without reanalysing.
        src->AnalyseAlpha();
        bool partial = src->hasPartialAlpha;
        if (white)
            k.kind = partial ? Compositor::AddAlpha : Compositor::AddPlain;
        else
            k.kind = partial ? Compositor::AddTintAlpha : Compositor::AddTintPlain;
    }
    return k;
}

// Narrows [k0, k1) to the k with lo <= start + k * step < hi.
void SpanInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& k0, int64_t& k1) {
    // floorDiv rounds toward minus infinity where C++ division truncates toward zero: floorDiv(-7,
    // 2) is -4, not -3, and ceilDiv(7, 2) is -floorDiv(-7, 2) = 4.
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
    // A zero step leaves the value at start for every k, so either all of [k0, k1) stays or none
    // of it does.
    if (step == 0) {
        if (start < lo || start >= hi) k1 = k0;
        return;
    }
    int64_t first, last;  // first and one past the last k
    if (step > 0) {
        // first is the least k with start + k * step >= lo, last the least with it >= hi. Example:
        // start 5, step 2, lo 0, hi 10 give first ceil(-5/2) = -2 and last ceil(5/2) = 3, so k in
        // [-2, 3) yields 1, 3, 5, 7, 9.
        first = ceilDiv(lo - start, step);
        last = ceilDiv(hi - start, step);
    } else {
        // With a negative step the value falls as k grows. Example: start 9, step -2, lo 0, hi 10
        // give first floorDiv(-1, 2) + 1 = 0 and last floorDiv(9, 2) + 1 = 5, so k in [0, 5)
        // yields 9 down to 1.
        first = floorDiv(start - hi, -step) + 1;
        last = floorDiv(start - lo, -step) + 1;
    }
    // Intersects with the range already narrowed, so the calls for u and then v combine; k1 may
    // end at or below k0, which callers read as empty.
    k0 = std::max(k0, first);
    k1 = std::min(k1, last);
}

// Per-thread work rows kept between calls, so that drawing a frame does not
// allocate. A draw takes a distinct slot for each buffer it holds at once.
enum ScratchSlot { kSamples, kLine, kColumns, kSourceRow, kMiddle, kScratchSlots };

// Each slot is its own thread_local vector that only grows. The pointer stays valid until the same
// slot is asked for again with a larger n on this thread, and contents left by earlier calls
// remain, so callers write before they read.
template <class T>
T* Scratch(ScratchSlot slot, size_t n) {
    // The buffers are uint32_t, so only 4-byte types such as int32_t may be handed out.
    static_assert(sizeof(T) == sizeof(uint32_t) && alignof(T) <= alignof(uint32_t));
    thread_local std::vector<uint32_t> buffers[kScratchSlots];
    std::vector<uint32_t>& b = buffers[slot];
    if (b.size() < n) b.resize(n);
    // int32_t and uint32_t may alias each other.
    return reinterpret_cast<T*>(b.data());
}

// Keeps far-off coordinates within ±1e7, so later int32_t conversions and edge products stay in
// range; NaN fails both comparisons and passes through unchanged.
double ClampCoord(double v) { return v < -1e7 ? -1e7 : v > 1e7 ? 1e7 : v; }

// Run classes: 0 transparent, 1 opaque, 2 partial.
inline int RunClass(uint32_t a) { return a == 0 ? 0 : a == 255 ? 1 : 2; }

// Each byte holds how many pixels from x rightward, x included, share x's class in that row,
// capped at 255. Walking right to left lets each count extend the one to its right; a row
// transparent, transparent, opaque gives 2, 1, 1.
template <typename ClassOf>
void BuildRuns(uint8_t* runs, int32_t w, int32_t h, ClassOf classOf) {
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* r = runs + size_t(y) * size_t(w);
        int32_t count = 0;
        // prev starts outside every class, so the rightmost pixel always begins a run of 1.
        int prev = -1;
        for (int32_t x = w - 1; x >= 0; --x) {
            int c = classOf(size_t(y) * size_t(w) + size_t(x));
            count = (c == prev) ? count + 1 : 1;
            prev = c;
            r[x] = uint8_t(count > 255 ? 255 : count);
        }
    }
}

}  // namespace

MemoryImage::MemoryImage() { Register(); }

// CopyPixelsFrom sizes its buffers from this image's width and height, so Image's part must be
// copied first; the copy joins the current registry as a new image.
MemoryImage::MemoryImage(const MemoryImage& other) : Image(other) {
    CopyPixelsFrom(other);
    Register();
}

// Assignment leaves registry membership as it was; only the pixels and flags change.
MemoryImage& MemoryImage::operator=(const MemoryImage& other) {
    if (this != &other) {
        Image::operator=(other);
        CopyPixelsFrom(other);
    }
    return *this;
}

MemoryImage::~MemoryImage() { Unregister(); }

// The registry is remembered, so the destructor leaves the one the image joined even if the
// current registry has since changed or been cleared.
void MemoryImage::Register() {
    registry = GetImageRegistry();
    if (registry) registry->AddMemoryImage(this);
}

void MemoryImage::Unregister() {
    if (registry) registry->RemoveMemoryImage(this);
}

// Every buffer is dropped first. Bits and the palette are copied when the other has them, display
// pixels only when they are the other's sole store, and run tables never; the change count
// restarts at zero.
void MemoryImage::CopyPixelsFrom(const MemoryImage& other) {
    // Negative sides count as zero.
    size_t n = size_t(std::max(0, width)) * size_t(std::max(0, height));
    bits.reset();
    colorTable.reset();
    colorIndices.reset();
    displayPixels.reset();
    alphaRuns.reset();
    additiveRuns.reset();
    if (other.bits) {
        bits.reset(new uint32_t[n]);
        std::memcpy(bits.get(), other.bits.get(), n * 4);
    }
    if (other.colorTable) {
        colorTable.reset(new uint32_t[256]);
        std::memcpy(colorTable.get(), other.colorTable.get(), 256 * 4);
        colorIndices.reset(new uint8_t[n]);
        std::memcpy(colorIndices.get(), other.colorIndices.get(), n);
    }
    if (!other.bits && !other.colorTable && other.displayPixels) {
        displayPixels.reset(new uint32_t[n]);
        std::memcpy(displayPixels.get(), other.displayPixels.get(), n * 4);
    }
    hasTransparentPixels = other.hasTransparentPixels;
    hasPartialAlpha = other.hasPartialAlpha;
    alphaForced = other.alphaForced;
    wantPalette = other.wantPalette;
    purgeBits = other.purgeBits;
    isVolatile = other.isVolatile;
    textureFlags = other.textureFlags;
    analysisPending = other.analysisPending;
    changeCount = 0;
}

// Returns straight ARGB from the first store found in the order bits, palette, unpremultiplied
// display pixels; outside the image or with no store it returns 0.
uint32_t MemoryImage::PixelAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    size_t i = size_t(y) * size_t(width) + size_t(x);
    if (bits) return bits[i];
    if (colorTable) return colorTable[colorIndices[i]];
    if (displayPixels) return Blend::Unpremultiply(displayPixels[i]);
    return 0;
}

// ---------------------------------------------------------------- storage

void MemoryImage::MarkBitsChanged() {
    // Every cache built from the pixels is discarded, so each writer must call this after changing
    // bits; the alpha flags are recomputed lazily by AnalyseAlpha.
    ++changeCount;
    analysisPending = true;
    displayPixels.reset();
    alphaRuns.reset();
    additiveRuns.reset();
}

// Does nothing while the flags are forced or when nothing has changed since the last analysis.
void MemoryImage::AnalyseAlpha() {
    if (!analysisPending || alphaForced) return;
    hasPartialAlpha = false;
    auto look = [this](uint32_t a) {
        if (a == 0)
            hasTransparentPixels = true;
        else if (a != 255)
            hasPartialAlpha = true;
    };
    // Bits are scanned pixel by pixel; a palette is judged by all 256 entries, so entries no pixel
    // uses can still set the flags.
    if (bits) {
        hasTransparentPixels = false;
        size_t n = size_t(width) * size_t(height);
        for (size_t i = 0; i < n; ++i) look(bits[i] >> 24);
    } else if (colorTable) {
        hasTransparentPixels = false;
        for (int i = 0; i < 256; ++i) look(colorTable[i] >> 24);
    } else {
        // With neither bits nor a palette, transparency is assumed while partial alpha stays
        // false.
        hasTransparentPixels = true;
    }
    analysisPending = false;
}

// From here on AnalyseAlpha leaves these flags as given, however the pixels change.
void MemoryImage::ForceAlphaMode(bool transparent, bool partial) {
    alphaForced = true;
    hasTransparentPixels = transparent;
    hasPartialAlpha = partial;
}

void MemoryImage::SetVolatile(bool v) { isVolatile = v; }

// Drops every store and only sets the size; pixels appear, zeroed, the first time GetBits runs. A
// size SizeAllowed refuses leaves a 0 x 0 image, and both alpha flags start true.
void MemoryImage::Create(int32_t w, int32_t h) {
    bits.reset();
    colorTable.reset();
    colorIndices.reset();
    if (!SizeAllowed(w, h)) w = h = 0;
    width = w;
    height = h;
    hasTransparentPixels = true;
    hasPartialAlpha = true;
    MarkBitsChanged();
}

// Copies w * h words from argb, or zeroes them when argb is null; a refused size becomes 0 x 0
// with no bits. analyseNow scans alpha at once instead of on first need.
void MemoryImage::SetBits(const uint32_t* argb, int32_t w, int32_t h, bool analyseNow) {
    bits.reset();
    colorTable.reset();
    colorIndices.reset();
    if (!SizeAllowed(w, h)) w = h = 0;
    width = w;
    height = h;
    size_t n = size_t(w) * size_t(h);
    if (n) {
        bits.reset(new uint32_t[n]);
        if (argb)
            std::memcpy(bits.get(), argb, n * 4);
        else
            std::memset(bits.get(), 0, n * 4);
    }
    MarkBitsChanged();
    if (analyseNow) AnalyseAlpha();
}

// Makes bits the store and returns it: a palette is expanded and then dropped, display pixels are
// unpremultiplied but kept, and with no store at all the pixels start at 0. Only an empty image
// gives null.
uint32_t* MemoryImage::GetBits() {
    if (bits) return bits.get();
    size_t n = size_t(std::max(0, width)) * size_t(std::max(0, height));
    if (n == 0) return nullptr;
    bits.reset(new uint32_t[n]);
    if (colorTable) {
        for (size_t i = 0; i < n; ++i) bits[i] = colorTable[colorIndices[i]];
        colorTable.reset();
        colorIndices.reset();
        displayPixels.reset();
    } else if (displayPixels) {
        for (size_t i = 0; i < n; ++i) bits[i] = Blend::Unpremultiply(displayPixels[i]);
    } else {
        std::memset(bits.get(), 0, n * 4);
    }
    return bits.get();
}

// A palette is left in place, with its 256 entries premultiplied once instead of every pixel;
// otherwise bits are made if needed and premultiplied row by row.
uint32_t* MemoryImage::GetDisplayPixels() {
    if (displayPixels) return displayPixels.get();
    size_t n = size_t(std::max(0, width)) * size_t(std::max(0, height));
    if (n == 0) return nullptr;
    displayPixels.reset(new uint32_t[n]);
    if (colorTable) {
        uint32_t table[256];
        Pixel::Active().premultiply(table, colorTable.get(), 256);
        for (size_t i = 0; i < n; ++i) displayPixels[i] = table[colorIndices[i]];
    } else {
        const uint32_t* src = GetBits();
        const Pixel::Kernels& k = Pixel::Active();
        // Row by row keeps the int count of the kernels in range.
        for (int32_t y = 0; y < height; ++y)
            k.premultiply(displayPixels.get() + size_t(y) * size_t(width), src + size_t(y) * size_t(width), width);
    }
    return displayPixels.get();
}

// Per-row run lengths of transparent, opaque and partial pixels, as BuildRuns lays them out; when
// there are neither bits nor a palette, bits are made from the display pixels first.
uint8_t* MemoryImage::GetAlphaRuns() {
    if (alphaRuns) return alphaRuns.get();
    if (width <= 0 || height <= 0) return nullptr;
    if (!bits && !colorTable) GetBits();
    alphaRuns.reset(new uint8_t[size_t(width) * size_t(height)]);
    if (bits) {
        const uint32_t* p = bits.get();
        BuildRuns(alphaRuns.get(), width, height, [p](size_t i) { return RunClass(p[i] >> 24); });
    } else {
        const uint32_t* t = colorTable.get();
        const uint8_t* ix = colorIndices.get();
        BuildRuns(alphaRuns.get(), width, height, [t, ix](size_t i) { return RunClass(t[ix[i]] >> 24); });
    }
    return alphaRuns.get();
}

// Each premultiplied pixel is classed by whether any colour channel is non-zero, whatever its
// alpha; built from display pixels, so it may create them.
uint8_t* MemoryImage::GetAdditiveRuns() {
    if (additiveRuns) return additiveRuns.get();
    const uint32_t* d = GetDisplayPixels();
    if (!d) return nullptr;
    additiveRuns.reset(new uint8_t[size_t(width) * size_t(height)]);
    BuildRuns(additiveRuns.get(), width, height, [d](size_t i) { return (d[i] & 0xFFFFFF) != 0 ? 1 : 0; });
    return additiveRuns.get();
}

// With texture data present every CPU store goes. Otherwise display pixels are made first so the
// image keeps its pixels, and only bits are dropped, leaving any palette. purgeBits is remembered
// so Reinit drops again.
void MemoryImage::DropBits() {
    purgeBits = true;
    if (textureData) {
        bits.reset();
        colorTable.reset();
        colorIndices.reset();
        return;
    }
    if (bits || colorTable) {
        GetDisplayPixels();
        bits.reset();
    }
}

void MemoryImage::DropDerivedBuffers() {
    alphaRuns.reset();
    additiveRuns.reset();
}

void MemoryImage::DropTextureData() { textureData = nullptr; }

// Display pixels are dropped only when bits or a palette can rebuild them.
void MemoryImage::DropExtraBuffers() {
    DropDerivedBuffers();
    if (bits || colorTable) displayPixels.reset();
}

// Palettising first means a later DropBits finds a palette to keep beside the display pixels
// rather than bits.
void MemoryImage::Reinit() {
    if (wantPalette) Palettize();
    if (purgeBits) DropBits();
}

void MemoryImage::DropDisplayPixels() {
    if (bits || colorTable) displayPixels.reset();
}

// Zeroes every pixel to transparent black, making bits the store.
void MemoryImage::Clear() {
    uint32_t* p = GetBits();
    if (p) std::memset(p, 0, size_t(width) * size_t(height) * 4);
    MarkBitsChanged();
}

// Builds a table of at most 256 distinct colours in order of first appearance and a byte index per
// pixel. A 257th distinct colour aborts with the bits untouched and clears wantPalette; an
// existing palette returns true at once.
bool MemoryImage::Palettize() {
    AnalyseAlpha();
    if (colorTable) return true;
    const uint32_t* p = GetBits();
    if (!p) return false;
    size_t n = size_t(width) * size_t(height);
    std::unique_ptr<uint8_t[]> indices(new uint8_t[n]);
    // Value-initialised, so entries no colour fills stay 0.
    std::unique_ptr<uint32_t[]> table(new uint32_t[256]());
    // Sorted (value, index) pairs for the binary search; the table keeps
    // the order of first appearance.
    std::vector<std::pair<uint32_t, uint8_t>> sorted;
    sorted.reserve(256);
    uint32_t lastValue = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = p[i];
        // A run of equal pixels reuses the last index without a search.
        if (haveLast && v == lastValue) {
            indices[i] = lastIndex;
            continue;
        }
        // The comparison looks only at the value, so the 0 index in the probe pair does not affect
        // where lower_bound lands.
        auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(v, uint8_t(0)),
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
        uint8_t index;
        if (it != sorted.end() && it->first == v) {
            index = it->second;
        } else {
            if (sorted.size() == 256) {
                wantPalette = false;
                return false;
            }
            // Indices are handed out in arrival order, the first colour 0, the next 1, while
            // sorted stays ordered by value for the search.
            index = uint8_t(sorted.size());
            table[index] = v;
            sorted.insert(it, std::make_pair(v, index));
        }
        indices[i] = index;
        lastValue = v;
        lastIndex = index;
        haveLast = true;
    }
    // Bits are dropped, so the palette is the only store until GetBits expands it again.
    colorTable = std::move(table);
    colorIndices = std::move(indices);
    bits.reset();
    displayPixels.reset();
    wantPalette = true;
    return true;
}

// ---------------------------------------------------------------- drawing

void MemoryImage::FillRect(const Rect& rect, const Color& color, int32_t) {
    // An invisible colour changes nothing; the blend would divide by zero
    // over a transparent pixel.
    if (color.alpha <= 0) return;
    // The draw mode is ignored; fills always follow the normal rules.
    Rect r = rect.Intersection(GetRect());
    if (r.IsEmpty()) return;
    uint32_t* p = GetBits();
    uint32_t c = color.ToInt();
    const Pixel::Kernels& k = Pixel::Active();
    // Whole rows are one run of memory.
    int32_t rows = r.height, run = r.width;
    // A 100 x 20 fill across a 100-wide image becomes a single run of 2000 pixels.
    if (r.width == width) {
        run = r.width * r.height;
        rows = 1;
    }
    for (int32_t y = r.y; y < r.y + rows; ++y) {
        uint32_t* row = p + size_t(y) * size_t(width) + size_t(r.x);
        // Full alpha writes the colour outright; lower alpha blends it with the destination.
        if (color.alpha >= 255)
            k.fillOpaque(row, run, c);
        else
            k.fillBlend(row, run, c);
    }
    MarkBitsChanged();
}

// Sets the covered pixels to 0, fully transparent, whatever was there.
void MemoryImage::ClearRect(const Rect& rect) {
    Rect r = rect.Intersection(GetRect());
    if (r.IsEmpty()) return;
    uint32_t* p = GetBits();
    for (int32_t y = r.y; y < r.y + r.height; ++y)
        std::memset(p + size_t(y) * size_t(width) + size_t(r.x), 0, size_t(r.width) * 4);
    MarkBitsChanged();
}

// After clipping, the end points lie inside the image, and truncating those non-negative values
// gives pixel indices.
void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t mode) {
    if (!ValidMode(mode) || color.alpha <= 0) return;
    if (!ClipLine(x1, y1, x2, y2, GetRect())) return;
    int32_t ix1 = int32_t(x1), iy1 = int32_t(y1), ix2 = int32_t(x2), iy2 = int32_t(y2);
    // Horizontal and vertical lines go through FillRect and its row kernels.
    if (iy1 == iy2) {
        FillRect(Rect(std::min(ix1, ix2), iy1, std::abs(ix2 - ix1) + 1, 1), color, mode);
        return;
    }
    if (ix1 == ix2) {
        FillRect(Rect(ix1, std::min(iy1, iy2), 1, std::abs(iy2 - iy1) + 1), color, mode);
        return;
    }
    uint32_t* p = GetBits();
    uint32_t c = color.ToInt();
    // k is the colour premultiplied by its alpha with alpha 0; red 200 at alpha 128 gives 200 *
    // 128 / 255 = 100.
    uint32_t ca = uint32_t(color.alpha);
    uint32_t k = Blend::Pack(0, uint32_t(color.red) * ca / 255, uint32_t(color.green) * ca / 255,
                             uint32_t(color.blue) * ca / 255);
    auto plot = [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint32_t& d = p[size_t(y) * size_t(width) + size_t(x)];
        if (mode == DrawMode::Additive)
            d = Blend::AddPlain(k | 0xFF000000u, d);
        else
            d = ca >= 255 ? c : Blend::FillBlend(c, d);
    };
    int32_t dx = std::abs(ix2 - ix1), dy = std::abs(iy2 - iy1);
    int32_t sx = ix1 < ix2 ? 1 : -1, sy = iy1 < iy2 ? 1 : -1;
    // Bresenham with one error term that starts at half the longer axis. From (0,0) to (4,2): dx
    // 4, dy 2, err 2, plotting (0,0), (1,0), (2,1), (3,1), (4,2).
    int32_t err = (dx > dy ? dx : -dy) / 2;
    int32_t x = ix1, y = iy1;
    for (;;) {
        plot(x, y);
        // Stops right after plotting the end point, so both ends are drawn.
        if (x == ix2 && y == iy2) break;
        int32_t e2 = err;
        if (e2 > -dx) {
            err -= dy;
            x += sx;
        }
        if (e2 < dy) {
            err += dx;
            y += sy;
        }
    }
    MarkBitsChanged();
}

// Copies srcRect 1:1 to (x, y), clipped to this image. A white normal draw onto an opaque
// destination at kernel level 0 follows the source's alpha runs; with kernels, an analysed-opaque
// source is copied row by row and an opaque destination uses one rectangle kernel; everything else
// uses the row kernel picked by mode, tint, destination opacity and source partial alpha.
void MemoryImage::Blit(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t mode) {
    MemoryImage* src = source ? source->AsMemoryImage() : nullptr;
    // Returns without drawing on a null or non-memory source, an invalid mode, or a source
    // rectangle that is empty or outside the source.
    if (!src || !ValidMode(mode) || srcRect.IsEmpty() || !SourceInside(src, srcRect)) return;
    Rect d = Rect(x, y, srcRect.width, srcRect.height).Intersection(GetRect());
    if (d.IsEmpty()) return;
    // The source origin moves as far as clipping moved the destination: drawing at x = -3 starts
    // sx 3 pixels into srcRect.
    const int32_t sx = int32_t(srcRect.x + (int64_t(d.x) - x));
    const int32_t sy = int32_t(srcRect.y + (int64_t(d.y) - y));
    SourceView view;
    if (!OpenSource(src, this, view)) return;
    uint32_t* p = GetBits();
    const Pixel::Kernels& k = Pixel::Active();
    const bool white = color.IsWhite();
    const uint32_t c = color.ToInt();
    const int32_t level = GetPixelKernelLevel();
    const bool destOpaque = !hasTransparentPixels && !hasPartialAlpha;
    // A palettised source is expanded a row at a time.
    uint32_t* tmp = view.bits ? nullptr : Scratch<uint32_t>(kSourceRow, size_t(d.width));

    if (mode == DrawMode::Normal && white && destOpaque && src != this && level == 0) {
        // The reference: the source's alpha runs drive the copy.
        const uint8_t* runs = src->GetAlphaRuns();
        for (int32_t row = 0; row < d.height; ++row) {
            const uint32_t* s = view.Row(sx, sy + row, d.width, tmp);
            const uint8_t* r = runs + size_t(sy + row) * size_t(src->width) + size_t(sx);
            uint32_t* out = p + size_t(d.y + row) * size_t(width) + size_t(d.x);
            int32_t i = 0;
            while (i < d.width) {
                // A run byte counts the pixels from i rightward sharing its class, so starting
                // mid-run at sx still gives a true length; it is capped at the row's end, and the
                // max with 1 guards a zero byte. Opaque runs are copied whole, transparent ones
                // skipped, partial ones blended pixel by pixel.
                int32_t len = std::max<int32_t>(1, std::min<int32_t>(r[i], d.width - i));
                uint32_t a = s[i] >> 24;
                if (a == 255)
                    std::memcpy(out + i, s + i, size_t(len) * 4);
                else if (a != 0)
                    for (int32_t j = i; j < i + len; ++j) out[j] = Blend::OverOpaque(s[j], out[j]);
                i += len;
            }
        }
        MarkBitsChanged();
        return;
    }

    if (mode == DrawMode::Normal && white && view.bits && level > 0) {
        // Every pixel of a source analysed as wholly opaque is copied by both
        // white paths (forced flags say nothing about the pixels).
        src->AnalyseAlpha();
        // An opaque source overwrites every destination pixel, so the destination's own flags do
        // not matter here.
        if (!src->alphaForced && !src->hasTransparentPixels && !src->hasPartialAlpha && src != this) {
            for (int32_t row = 0; row < d.height; ++row)
                std::memcpy(p + size_t(d.y + row) * size_t(width) + size_t(d.x),
                            view.bits + size_t(sy + row) * size_t(view.stride) + size_t(sx), size_t(d.width) * 4);
            MarkBitsChanged();
            return;
        }
        if (destOpaque) {
            // Whole rows of equal-width images are one run of memory.
            const bool oneRun = d.width == width && view.stride == width;
            k.overOpaqueRect(p + size_t(d.y) * size_t(width) + size_t(d.x), intptr_t(width),
                             view.bits + size_t(sy) * size_t(view.stride) + size_t(sx), intptr_t(view.stride),
                             oneRun ? d.width * d.height : d.width, oneRun ? 1 : d.height);
            MarkBitsChanged();
            return;
        }
    }
    bool partial = false;
    // Additive blends need to know whether the source has partial alpha; the analysis stays cached
    // until the source changes.
    if (mode == DrawMode::Additive) {
        src->AnalyseAlpha();
        partial = src->hasPartialAlpha;
    }
    // Analysed (not forced) as wholly opaque: a tint has one weight.
    bool sourceOpaque = false;
    if (mode == DrawMode::Normal && !white) {
        src->AnalyseAlpha();
        sourceOpaque = !src->alphaForced && !src->hasTransparentPixels && !src->hasPartialAlpha;
    }
    // Whole rows of equal-width images are one run of memory.
    int32_t rows = d.height, run = d.width;
    // Only for direct sources, since a palettised row would need more than the d.width words of
    // tmp.
    if (view.bits && d.width == width && src->width == width) {
        run = d.width * d.height;
        rows = 1;
    }
    // White additive drawing of a partially transparent direct source has a rectangle kernel;
    // palettised sources go through the row loop instead.
    if (mode == DrawMode::Additive && white && partial && view.bits) {
        k.addAlphaRect(p + size_t(d.y) * size_t(width) + size_t(d.x), intptr_t(width),
                       view.bits + size_t(sy) * size_t(view.stride) + size_t(sx), intptr_t(view.stride), run, rows);
        MarkBitsChanged();
        return;
    }
    for (int32_t row = 0; row < rows; ++row) {
        const uint32_t* s = view.Row(sx, sy + row, run, tmp);
        uint32_t* out = p + size_t(d.y + row) * size_t(width) + size_t(d.x);
        if (mode == DrawMode::Normal) {
            if (!white)
                (sourceOpaque ? k.overTintOpaqueSource : k.overTint)(out, s, run, c);
            else if (destOpaque)
                k.overOpaque(out, s, run);
            else
                k.overBlend(out, s, run);
        } else if (white) {
            if (partial)
                k.addAlpha(out, s, run);
            else
                k.addPlain(out, s, run);
        } else {
            if (partial)
                k.addTintAlpha(out, s, run, c);
            else
                k.addTintPlain(out, s, run, c);
        }
    }
    MarkBitsChanged();
}

// A rotation by angle 0 about the top-left corner, so a fractional x or y is still resampled
// bilinearly.
void MemoryImage::BlitSubpixel(Image* source, float x, float y, const Rect& srcRect, const Rect& clip,
                               const Color& color, int32_t mode) {
    BlitRotated(source, x, y, srcRect, clip, color, mode, 0.0, 0.0f, 0.0f);
}

// Draws srcRect turned by angle about (centerX, centerY), a point relative to the rectangle that
// lands at (x + centerX, y + centerY). The turned corners bound a box; each box row maps pixel
// centres back into source space in 16.16 fixed point and samples a 2 x 2 block.
void MemoryImage::BlitRotated(Image* source, float x, float y, const Rect& srcRect, const Rect& clip,
                              const Color& color, int32_t mode, double angle, float centerX, float centerY) {
    MemoryImage* src = source ? source->AsMemoryImage() : nullptr;
    if (!src || !ValidMode(mode) || srcRect.IsEmpty() || !SourceInside(src, srcRect)) return;
    if (!std::isfinite(angle) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(centerX) ||
        !std::isfinite(centerY))
        return;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const double px = double(x) + centerX, py = double(y) + centerY;
    const double w = srcRect.width, h = srcRect.height;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double cornersX[4] = {-double(centerX), w - centerX, -double(centerX), w - centerX};
    const double cornersY[4] = {-double(centerY), -double(centerY), h - centerY, h - centerY};
    for (int i = 0; i < 4; ++i) {
        // Counter-clockwise on screen, where y grows downward.
        double qx = ClampCoord(px + cornersX[i] * cs + cornersY[i] * sn);
        double qy = ClampCoord(py - cornersX[i] * sn + cornersY[i] * cs);
        minX = std::min(minX, qx);
        maxX = std::max(maxX, qx);
        minY = std::min(minY, qy);
        maxY = std::max(maxY, qy);
    }
    // The box spans floor of the least to ceil of the greatest corner; x between 2.3 and 7.6 gives
    // x 2 and width 6.
    Rect box(int32_t(std::floor(minX)), int32_t(std::floor(minY)), int32_t(std::ceil(maxX) - std::floor(minX)),
             int32_t(std::ceil(maxY) - std::floor(minY)));
    box = box.Intersection(clip).Intersection(GetRect());
    if (box.IsEmpty()) return;
    SourceView view;
    if (!OpenSource(src, this, view)) return;
    Compositor comp = MakeCompositor(this, src, color, mode);
    uint32_t* p = GetBits();
    const int64_t x0 = srcRect.x, y0 = srcRect.y;
    const int64_t x1 = x0 + srcRect.width, y1 = y0 + srcRect.height;
    // du and dv are cos and sin of the angle in 16.16, the source step for one pixel right; at
    // angle 0 du is 65536 and dv is 0.
    const int64_t du = std::llround(cs * 65536.0), dv = std::llround(sn * 65536.0);
    auto fixed = [](double v) {
        // Clamping before the rounding keeps the 16.16 value far from int64 overflow.
        v = v < -1e9 ? -1e9 : v > 1e9 ? 1e9 : v;
        return std::llround(v * 65536.0);
    };
    // The pixels of row qy whose 2 x 2 neighbourhood lies inside the source
    // rectangle form one span [k0, k1) of the box; u and v move linearly.
    auto span = [&](int32_t qy, int64_t& u, int64_t& v, int64_t& k0, int64_t& k1) {
        // X and Y are the pixel centre's offset from the pivot on screen; rotating back gives the
        // source position, less 0.5 so the integer part names the top-left of the 2 x 2 block.
        double X = box.x + 0.5 - px, Y = qy + 0.5 - py;
        u = fixed(double(srcRect.x) + centerX + X * cs - Y * sn - 0.5);
        v = fixed(double(srcRect.y) + centerY + X * sn + Y * cs - 0.5);
        k0 = 0, k1 = box.width;
        // The upper bounds use x1 - 1 and y1 - 1 so that ui + 1 and vi + 1 stay inside srcRect; a
        // source rectangle one pixel wide or high therefore gives an empty span and draws nothing.
        SpanInside(u, du, x0 * 65536, (x1 - 1) * 65536, k0, k1);
        SpanInside(v, dv, y0 * 65536, (y1 - 1) * 65536, k0, k1);
        // u and v advance to the first drawn pixel so the loops can start at k0.
        u += k0 * du;
        v += k0 * dv;
        return k0 < k1;
    };
    if (view.bits && GetPixelKernelLevel() > 0) {
        // A row of samples, then the row kernels blend it: a wholly
        // transparent sample (0) leaves the destination under every blend.
        const Pixel::Kernels& kern = Pixel::Active();
        uint32_t* s = Scratch<uint32_t>(kSamples, size_t(box.width));
        for (int32_t qy = box.y; qy < box.y + box.height; ++qy) {
            int64_t u, v, k0, k1;
            if (!span(qy, u, v, k0, k1)) continue;
            const int32_t n = int32_t(k1 - k0);
            kern.bilinearRow(s, view.bits, view.stride, u, v, du, dv, n);
            uint32_t* out = p + size_t(qy) * size_t(width) + size_t(box.x) + size_t(k0);
            switch (comp.kind) {
                case Compositor::OverOpaque: kern.overOpaque(out, s, n); break;
                case Compositor::OverBlend: kern.overBlend(out, s, n); break;
                case Compositor::OverTint: kern.overTint(out, s, n, comp.c); break;
                case Compositor::AddPlain: kern.addPlain(out, s, n); break;
                case Compositor::AddAlpha: kern.addAlpha(out, s, n); break;
                case Compositor::AddTintPlain: kern.addTintPlain(out, s, n, comp.c); break;
                case Compositor::AddTintAlpha: kern.addTintAlpha(out, s, n, comp.c); break;
            }
        }
        MarkBitsChanged();
        return;
    }
    // The reference: the loop is instantiated per blend so that the blend
    // inlines.
    auto draw = [&](auto composite) {
        for (int32_t qy = box.y; qy < box.y + box.height; ++qy) {
            int64_t u, v, k0, k1;
            if (!span(qy, u, v, k0, k1)) continue;
            uint32_t* out = p + size_t(qy) * size_t(width) + size_t(box.x);
            for (int64_t k = k0; k < k1; ++k, u += du, v += dv) {
                int32_t ui = int32_t(u >> 16), vi = int32_t(v >> 16);
                // The 16-bit fraction is cut to 8 bits with its low bit forced on, so fx runs 0 to
                // 255 and never reaches 256; 0x8000 gives 0x8001 >> 8 = 128.
                uint32_t fx = ((uint32_t(u & 0xFFFF) & 0xFFFE) | 1) >> 8;
                uint32_t fy = ((uint32_t(v & 0xFFFF) & 0xFFFE) | 1) >> 8;
                uint32_t p00, p10, p01, p11;
                if (view.bits) {
                    const uint32_t* r0 = view.bits + size_t(vi) * size_t(view.stride) + size_t(ui);
                    const uint32_t* r1 = r0 + view.stride;
                    p00 = r0[0], p10 = r0[1], p01 = r1[0], p11 = r1[1];
                } else {
                    p00 = view.At(ui, vi), p10 = view.At(ui + 1, vi), p01 = view.At(ui, vi + 1),
                    p11 = view.At(ui + 1, vi + 1);
                }
                // The four weights always sum to 256 * 256 = 65536, hence the >> 16 below.
                uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
                uint32_t a00 = p00 >> 24, a10 = p10 >> 24, a01 = p01 >> 24, a11 = p11 >> 24;
                uint32_t s;
                if (a00 == a10 && a00 == a01 && a00 == a11) {
                    // Equal alphas weigh out: the plain bilinear mix, exactly.
                    if (a00 == 0) continue;
                    auto channel = [&](int shift) {
                        return (w00 * ((p00 >> shift) & 0xFF) + w10 * ((p10 >> shift) & 0xFF) +
                                w01 * ((p01 >> shift) & 0xFF) + w11 * ((p11 >> shift) & 0xFF)) >>
                               16;
                    };
                    s = Blend::Pack(a00, channel(16), channel(8), channel(0));
                } else {
                    // With unequal alphas each colour is weighted by weight times alpha, so a
                    // transparent neighbour lends no colour; the result's alpha is the plain
                    // weighted mean.
                    uint32_t q00 = w00 * a00, q10 = w10 * a10, q01 = w01 * a01, q11 = w11 * a11;
                    uint32_t sum = q00 + q10 + q01 + q11;
                    uint32_t sa = sum >> 16;
                    if (sa == 0) continue;
                    // At most 65536 * 255 * 255: fits 32 bits.
                    auto channel = [&](int shift) {
                        uint32_t t = q00 * ((p00 >> shift) & 0xFF) + q10 * ((p10 >> shift) & 0xFF) +
                                     q01 * ((p01 >> shift) & 0xFF) + q11 * ((p11 >> shift) & 0xFF);
                        return t / sum;
                    };
                    s = Blend::Pack(sa, channel(16), channel(8), channel(0));
                }
                out[k] = composite(s, out[k]);
            }
        }
    };
    DispatchComposite(comp, draw);
    MarkBitsChanged();
}

namespace {

// One axis of the smooth stretch: for each destination pixel the source
// pixels it takes and their weights (in 256ths of a source pixel).
struct Taps {
    // For destination pixel k, entries first[k] up to first[k] + count[k] of index and weight
    // apply.
    std::vector<int32_t> first, count, index, weight;
};

// Makes taps for destination positions from..to of a destLen-long span mapped onto srcLen source
// pixels from srcStart. The positions count from the unclipped destination start, so clipping does
// not shift the sampling.
void MakeTaps(Taps& t, int64_t srcStart, int64_t srcLen, int64_t destLen, int64_t from, int64_t to) {
    t.first.clear();
    t.count.clear();
    t.index.clear();
    t.weight.clear();
    for (int64_t dpos = from; dpos < to; ++dpos) {
        t.first.push_back(int32_t(t.index.size()));
        if (destLen >= srcLen) {
            // Enlarging: linear between the two nearest source pixels.
            double pos = (double(dpos) + 0.5) * double(srcLen) / double(destLen) - 0.5;
            if (pos < 0) pos = 0;
            int64_t i0 = int64_t(pos);
            // Clamped so the last destination pixels repeat the edge pixel instead of reading past
            // it.
            if (i0 > srcLen - 1) i0 = srcLen - 1;
            int64_t i1 = std::min(i0 + 1, srcLen - 1);
            int32_t f = int32_t(std::lround((pos - double(i0)) * 256.0));
            f = std::clamp(f, 0, 256);
            t.index.push_back(int32_t(srcStart + i0));
            t.weight.push_back(256 - f);
            t.index.push_back(int32_t(srcStart + i1));
            t.weight.push_back(f);
        } else {
            // Shrinking: every source pixel adds in proportion to its overlap.
            double a = double(dpos) * double(srcLen) / double(destLen);
            double b = double(dpos + 1) * double(srcLen) / double(destLen);
            int64_t i0 = int64_t(a), i1 = std::min<int64_t>(int64_t(std::ceil(b)), srcLen);
            for (int64_t i = i0; i < i1; ++i) {
                double overlap = std::min(b, double(i + 1)) - std::max(a, double(i));
                int32_t wgt = int32_t(std::lround(overlap * 256.0));
                if (wgt <= 0) continue;
                t.index.push_back(int32_t(srcStart + i));
                t.weight.push_back(wgt);
            }
            // When every overlap rounds to zero, one tap of weight 1 keeps the pixel from having
            // none.
            if (int32_t(t.index.size()) == t.first.back()) {
                t.index.push_back(int32_t(srcStart + std::min(i0, srcLen - 1)));
                t.weight.push_back(1);
            }
        }
        t.count.push_back(int32_t(t.index.size()) - t.first.back());
    }
}

// Alpha-weighted resample of n pixels: colour channels are weighted by
// weight * alpha so that transparent pixels lend no colour.
template <typename Get>
uint32_t Resample(const Taps& t, size_t k, Get get) {
    // Sums run in 64 bits; colours divide by the alpha sum and alpha by the weight sum, each
    // rounded to nearest. Taps with no alpha at all give 0, transparent black.
    uint64_t wsum = 0, asum = 0, r = 0, g = 0, b = 0;
    for (int32_t j = t.first[k]; j < t.first[k] + t.count[k]; ++j) {
        uint32_t px = get(t.index[size_t(j)]);
        uint64_t wt = uint64_t(t.weight[size_t(j)]);
        uint64_t q = wt * (px >> 24);
        wsum += wt;
        asum += q;
        r += q * ((px >> 16) & 0xFF);
        g += q * ((px >> 8) & 0xFF);
        b += q * (px & 0xFF);
    }
    if (asum == 0 || wsum == 0) return 0;
    uint32_t a = uint32_t((asum + wsum / 2) / wsum);
    return Blend::Pack(a, uint32_t((r + asum / 2) / asum), uint32_t((g + asum / 2) / asum),
                       uint32_t((b + asum / 2) / asum));
}

}  // namespace

// Scales srcRect onto destRect, clipped by clip and this image; the mode is ignored. Both paths
// blend untinted with overBlend, and the fast path draws nothing for a non-white colour.
void MemoryImage::BlitStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                const Color& color, int32_t, bool fast) {
    MemoryImage* src = source ? source->AsMemoryImage() : nullptr;
    if (!src || srcRect.IsEmpty() || destRect.IsEmpty() || !SourceInside(src, srcRect)) return;
    if (fast && !color.IsWhite()) return;
    // Clipping picks only which destination pixels are drawn; the scale still comes from the full
    // destRect.
    Rect d = destRect.Intersection(clip).Intersection(GetRect());
    if (d.IsEmpty()) return;
    SourceView view;
    if (!OpenSource(src, this, view)) return;
    uint32_t* p = GetBits();
    const int64_t dw = destRect.width, dh = destRect.height, sw = srcRect.width, sh = srcRect.height;
    const int64_t offX = int64_t(d.x) - destRect.x, offY = int64_t(d.y) - destRect.y;
    const Pixel::Kernels& k = Pixel::Active();
    uint32_t* line = Scratch<uint32_t>(kLine, size_t(d.width));
    if (fast) {
        // Nearest source pixel by pixel centres, in exact integers.
        int32_t* column = Scratch<int32_t>(kColumns, size_t(d.width));
        // Column i maps its centre to source column (2i + 1) * sw / (2 * dw); stretching 2 columns
        // over 5, columns 0 to 4 take 0, 0, 1, 1, 1.
        for (int32_t i = 0; i < d.width; ++i) column[i] = int32_t(srcRect.x + ((2 * (offX + i) + 1) * sw) / (2 * dw));
        // A palettised source row is expanded at full width because gather picks columns anywhere
        // in it.
        uint32_t* srcRow = view.bits ? nullptr : Scratch<uint32_t>(kSourceRow, size_t(src->width));
        int64_t lastRow = -1;
        for (int32_t row = 0; row < d.height; ++row) {
            int64_t sy = srcRect.y + ((2 * (offY + row) + 1) * sh) / (2 * dh);
            // Consecutive destination rows landing on the same source row reuse the gathered line.
            if (sy != lastRow) {
                const uint32_t* s = view.Row(0, int32_t(sy), src->width, srcRow);
                k.gather(line, s, column, d.width);
                lastRow = sy;
            }
            k.overBlend(p + size_t(d.y + row) * size_t(width) + size_t(d.x), line, d.width);
        }
        MarkBitsChanged();
        return;
    }
    // thread_local so these vectors keep their capacity from call to call, as the scratch rows do.
    thread_local Taps tx, ty;
    MakeTaps(tx, srcRect.x, sw, dw, offX, offX + d.width);
    MakeTaps(ty, srcRect.y, sh, dh, offY, offY + d.height);
    // Horizontal pass over the source rows the vertical taps use.
    int32_t rowLo = *std::min_element(ty.index.begin(), ty.index.end());
    int32_t rowHi = *std::max_element(ty.index.begin(), ty.index.end());
    // kMiddle and kLine are separate slots because both buffers are in use during the vertical
    // pass.
    uint32_t* mid = Scratch<uint32_t>(kMiddle, size_t(rowHi - rowLo + 1) * size_t(d.width));
    for (int32_t sy = rowLo; sy <= rowHi; ++sy) {
        uint32_t* m = mid + size_t(sy - rowLo) * size_t(d.width);
        for (int32_t i = 0; i < d.width; ++i)
            m[i] = Resample(tx, size_t(i), [&](int32_t sx) { return view.At(sx, sy); });
    }
    for (int32_t row = 0; row < d.height; ++row) {
        for (int32_t i = 0; i < d.width; ++i)
            line[i] = Resample(ty, size_t(row),
                               [&](int32_t sy) { return mid[size_t(sy - rowLo) * size_t(d.width) + size_t(i)]; });
        k.overBlend(p + size_t(d.y + row) * size_t(width) + size_t(d.x), line, d.width);
    }
    MarkBitsChanged();
}

namespace {

// The textured-triangle rasteriser shared by BlitTransformed and
// BlitTriangles. Pixel centres inside the triangle (top-left fill rule) are
// drawn; texture positions are interpolated affinely and sampled inside
// bounds only.
struct TriangleRaster {
    uint32_t* dest;
    int32_t destWidth;
    Rect area;    // clip within the destination
    Rect bounds;  // where the texture may be read
    const SourceView* view;
    Compositor comp;
    Color color;
    bool smooth;
    // Set only when the destination's alpha flags are forced fully opaque; it lets a white normal
    // draw use the opaque blend.
    bool opaqueFormat;

    // Nearest sampling takes the texel holding (u, v). Smooth sampling centres texels on
    // half-integers and mixes the 2 x 2 block around the point, weighted by alpha. Positions are
    // clamped into bounds so edges repeat, and non-finite ones give 0.
    uint32_t Sample(double u, double v) const {
        if (!std::isfinite(u) || !std::isfinite(v)) return 0;
        if (!smooth) {
            double x = std::clamp(std::floor(u), double(bounds.x), double(bounds.x) + bounds.width - 1);
            double y = std::clamp(std::floor(v), double(bounds.y), double(bounds.y) + bounds.height - 1);
            return view->At(int32_t(x), int32_t(y));
        }
        double fu = u - 0.5, fv = v - 0.5;
        double bx = std::floor(fu), by = std::floor(fv);
        // Capped at 255 so 256 - fx stays at least 1.
        uint32_t fx = uint32_t(std::clamp((fu - bx) * 256.0, 0.0, 255.0));
        uint32_t fy = uint32_t(std::clamp((fv - by) * 256.0, 0.0, 255.0));
        auto cx = [&](double x) {
            return int32_t(std::clamp<double>(x, bounds.x, double(bounds.x) + bounds.width - 1));
        };
        auto cy = [&](double y) {
            return int32_t(std::clamp<double>(y, bounds.y, double(bounds.y) + bounds.height - 1));
        };
        uint32_t p00 = view->At(cx(bx), cy(by)), p10 = view->At(cx(bx + 1), cy(by));
        uint32_t p01 = view->At(cx(bx), cy(by + 1)), p11 = view->At(cx(bx + 1), cy(by + 1));
        uint32_t q00 = (256 - fx) * (256 - fy) * (p00 >> 24), q10 = fx * (256 - fy) * (p10 >> 24);
        uint32_t q01 = (256 - fx) * fy * (p01 >> 24), q11 = fx * fy * (p11 >> 24);
        uint32_t sum = q00 + q10 + q01 + q11;
        // An alpha below one step of 256 counts as fully transparent.
        if ((sum >> 16) == 0) return 0;
        auto ch = [&](int shift) {
            uint64_t t = uint64_t(q00) * ((p00 >> shift) & 0xFF) + uint64_t(q10) * ((p10 >> shift) & 0xFF) +
                         uint64_t(q01) * ((p01 >> shift) & 0xFF) + uint64_t(q11) * ((p11 >> shift) & 0xFF);
            return uint32_t(t / sum);
        };
        return Blend::Pack(sum >> 16, ch(16), ch(8), ch(0));
    }

    // Positions are clamped and every input checked finite, and a zero-area triangle draws
    // nothing. A negative area has b and c swapped together with their vertices, so DrawOrdered
    // always receives a positive area2.
    void Draw(const TriVertex& a, const TriVertex& b, const TriVertex& c, bool vertexColors) {
        double ax = ClampCoord(a.x), ay = ClampCoord(a.y), bx = ClampCoord(b.x), by = ClampCoord(b.y);
        double cx = ClampCoord(c.x), cy = ClampCoord(c.y);
        if (!std::isfinite(a.u) || !std::isfinite(a.v) || !std::isfinite(b.u) || !std::isfinite(b.v) ||
            !std::isfinite(c.u) || !std::isfinite(c.v) || !std::isfinite(ax + ay + bx + by + cx + cy))
            return;
        double area2 = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        if (area2 == 0 || !std::isfinite(area2)) return;
        if (area2 < 0) {
            std::swap(bx, cx);
            std::swap(by, cy);
            return DrawOrdered(ax, ay, cx, cy, bx, by, a, c, b, -area2, vertexColors);
        }
        DrawOrdered(ax, ay, bx, by, cx, cy, a, b, c, area2, vertexColors);
    }

    // (ax, ay), (bx, by), (cx, cy) are clockwise on screen; va, vb, vc the
    // vertices they came from (positions possibly swapped back).
    void DrawOrdered(double ax, double ay, double bx, double by, double cx, double cy, const TriVertex& va,
                     const TriVertex& vb, const TriVertex& vc, double area2, bool vertexColors) {
        double minX = std::floor(std::min({ax, bx, cx})), maxX = std::ceil(std::max({ax, bx, cx}));
        double minY = std::floor(std::min({ay, by, cy})), maxY = std::ceil(std::max({ay, by, cy}));
        // The box reaches one pixel past floor and ceil on the right and bottom; the edge tests
        // reject any pixel outside the triangle.
        Rect box(int32_t(minX), int32_t(minY), int32_t(maxX - minX + 1), int32_t(maxY - minY + 1));
        box = box.Intersection(area);
        if (box.IsEmpty()) return;
        // Edge functions; an edge is "top-left" when pixels exactly on it are drawn.
        auto edge = [](double x0, double y0, double x1, double y1, double px, double py) {
            return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
        };
        // With positive area, an edge counts when it is horizontal and runs right, or when it runs
        // upward; pixels exactly on other edges are left to the neighbouring triangle, so a shared
        // edge is drawn once.
        auto topLeft = [](double x0, double y0, double x1, double y1) { return (y0 == y1 && x1 > x0) || (y1 < y0); };
        bool tl0 = topLeft(bx, by, cx, cy), tl1 = topLeft(cx, cy, ax, ay), tl2 = topLeft(ax, ay, bx, by);
        for (int32_t y = box.y; y < box.y + box.height; ++y) {
            uint32_t* out = dest + size_t(y) * size_t(destWidth);
            for (int32_t x = box.x; x < box.x + box.width; ++x) {
                double px = x + 0.5, py = y + 0.5;
                double w0 = edge(bx, by, cx, cy, px, py), w1 = edge(cx, cy, ax, ay, px, py);
                double w2 = edge(ax, ay, bx, by, px, py);
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
                // Barycentric weights: w0 is measured from edge bc and so belongs to a, w1 to b,
                // w2 to c; the three sum to 1.
                double l0 = w0 / area2, l1 = w1 / area2, l2 = w2 / area2;
                double u = l0 * va.u + l1 * vb.u + l2 * vc.u;
                double v = l0 * va.v + l1 * vb.v + l2 * vc.v;
                uint32_t s = Sample(u, v);
                // The vertex colour is interpolated per pixel, each channel rounded and clamped to
                // 0..255.
                if (vertexColors) {
                    uint32_t vcol = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        double ch = l0 * ((va.color >> shift) & 0xFF) + l1 * ((vb.color >> shift) & 0xFF) +
                                    l2 * ((vc.color >> shift) & 0xFF);
                        vcol |= uint32_t(std::clamp(std::lround(ch), 0l, 255l)) << shift;
                    }
                    // The vertex colour multiplies the drawing colour.
                    uint32_t c = color.ToInt(), m = 0;
                    // Per channel c * vcol / 255, alpha included: drawing alpha 255 with
                    // interpolated vertex alpha 128 gives 128.
                    for (int shift = 0; shift < 32; shift += 8)
                        m |= (((c >> shift) & 0xFF) * ((vcol >> shift) & 0xFF) / 255) << shift;
                    Compositor k = comp;
                    // A non-white product needs a tinting kind, so the over kinds become OverTint
                    // and additive ones their tinted forms; tinted kinds keep their kind and take
                    // m as the tint.
                    if (m != 0xFFFFFFFFu) {
                        if (k.kind == Compositor::OverOpaque || k.kind == Compositor::OverBlend)
                            k.kind = Compositor::OverTint;
                        else if (k.kind == Compositor::AddPlain)
                            k.kind = Compositor::AddTintPlain;
                        else if (k.kind == Compositor::AddAlpha)
                            k.kind = Compositor::AddTintAlpha;
                    }
                    k.c = m;
                    out[x] = k(s, out[x]);
                } else {
                    out[x] = comp(s, out[x]);
                }
            }
        }
    }
};

}  // namespace

// Maps srcRect through the 2 x 3 part of the matrix as a quad centred on the origin, offset by (x,
// y), and draws it as triangles a-b-c and a-c-d. The corner texture coordinates are the edges of
// srcRect, and sampling stays inside srcRect.
void MemoryImage::BlitTransformed(Image* source, float x, float y, const Matrix3& m, const Rect& clip,
                                  const Color& color, int32_t mode, const Rect& srcRect, bool smooth) {
    MemoryImage* src = source ? source->AsMemoryImage() : nullptr;
    if (!src || !ValidMode(mode) || srcRect.IsEmpty() || !SourceInside(src, srcRect)) return;
    double hw = srcRect.width / 2.0, hh = srcRect.height / 2.0;
    // The corners sit half a pixel up and left of the centred rectangle; a 4 x 2 source gives
    // corners from (-2.5, -1.5) to (1.5, 0.5).
    const double cx[4] = {-hw - 0.5, hw - 0.5, hw - 0.5, -hw - 0.5};
    const double cy[4] = {-hh - 0.5, -hh - 0.5, hh - 0.5, hh - 0.5};
    const double us[4] = {double(srcRect.x), double(srcRect.x) + srcRect.width, double(srcRect.x) + srcRect.width,
                          double(srcRect.x)};
    const double vs[4] = {double(srcRect.y), double(srcRect.y), double(srcRect.y) + srcRect.height,
                          double(srcRect.y) + srcRect.height};
    TriVertex v[4];
    for (int i = 0; i < 4; ++i) {
        double tx = m.m[0][0] * cx[i] + m.m[0][1] * cy[i] + m.m[0][2];
        double ty = m.m[1][0] * cx[i] + m.m[1][1] * cy[i] + m.m[1][2];
        // Vertex colour 0, and Draw is called with colours off.
        v[i] = TriVertex{float(ClampCoord(tx + x)), float(ClampCoord(ty + y)), float(us[i]), float(vs[i]), 0};
    }
    // Fields fill in declaration order (dest, destWidth, area, bounds, view, comp, color, smooth,
    // opaqueFormat); dest, view and comp are set once the source opens.
    TriangleRaster r{nullptr, width,   clip.Intersection(GetRect()),
                     srcRect, nullptr, {},
                     color,   smooth,  alphaForced && !hasTransparentPixels && !hasPartialAlpha};
    if (r.area.IsEmpty()) return;
    SourceView view;
    if (!OpenSource(src, this, view)) return;
    r.view = &view;
    r.dest = GetBits();
    r.comp = MakeCompositor(this, src, color, mode);
    // A white normal draw takes the opaque blend only when the destination's alpha was forced
    // opaque, whatever MakeCompositor chose.
    if (mode == DrawMode::Normal && color.IsWhite())
        r.comp.kind = r.opaqueFormat ? Compositor::OverOpaque : Compositor::OverBlend;
    r.Draw(v[0], v[1], v[2], false);
    r.Draw(v[0], v[2], v[3], false);
    MarkBitsChanged();
}

// Draws count triangles from 3 * count vertices, each shifted by the offset; texture coordinates
// are source pixels and may fall anywhere in the source.
void MemoryImage::BlitTriangles(Image* source, const TriVertex* vertices, int32_t count, const Rect& clip,
                                const Color& color, int32_t mode, float offsetX, float offsetY, bool smooth) {
    MemoryImage* src = source ? source->AsMemoryImage() : nullptr;
    if (!src || !vertices || count <= 0 || !ValidMode(mode)) return;
    TriangleRaster r{nullptr,        width,   clip.Intersection(GetRect()),
                     src->GetRect(), nullptr, {},
                     color,          smooth,  alphaForced && !hasTransparentPixels && !hasPartialAlpha};
    if (r.area.IsEmpty() || r.bounds.IsEmpty()) return;
    SourceView view;
    if (!OpenSource(src, this, view)) return;
    r.view = &view;
    r.dest = GetBits();
    r.comp = MakeCompositor(this, src, color, mode);
    if (mode == DrawMode::Normal && color.IsWhite())
        r.comp.kind = r.opaqueFormat ? Compositor::OverOpaque : Compositor::OverBlend;
    for (int32_t t = 0; t < count; ++t) {
        TriVertex v[3];
        bool colors = false;
        for (int i = 0; i < 3; ++i) {
            v[i] = vertices[size_t(t) * 3 + size_t(i)];
            v[i].x += offsetX;
            v[i].y += offsetY;
            // Any non-zero vertex colour turns on per-pixel colour for the whole triangle, and a
            // vertex left at 0 then adds 0 to every channel, alpha included.
            colors = colors || v[i].color != 0;
        }
        r.Draw(v[0], v[1], v[2], colors);
    }
    MarkBitsChanged();
}

}  // namespace Zest
