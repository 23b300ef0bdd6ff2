#pragma once
#include <cstdint>
#include <memory>
#include "framework/graphics/Image.h"

namespace Zest {

class ImageRegistry;

// Texture hint bits carried for the accelerated back-end.
enum TextureFlags : uint32_t {
    TEXTURE_MINSUBDIVIDE = 1,
    TEXTURE_A4R4G4B4 = 4,
    TEXTURE_A8R8G8B8 = 8,
};

// A picture in main memory: 0xAARRGGBB words row by row, or a 256-entry
// colour table with one index byte per pixel. The premultiplied display
// copy, alpha runs and additive runs are built on demand and dropped by
// MarkBitsChanged, which every write ends with.
//
// The display pixel format is ARGB8888: the display copy holds, per colour
// channel, channel * (alpha + 1) / 256 with the alpha byte kept.
class MemoryImage : public Image {
public:
    MemoryImage();
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage& other);
    ~MemoryImage() override;

    MemoryImage* AsMemoryImage() override { return this; }

    // --- drawing operations ---
    void FillRect(const Rect& rect, const Color& color, int32_t mode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t mode) override;
    void Blit(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t mode) override;
    void BlitSubpixel(Image* source, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                      int32_t mode) override;
    void BlitRotated(Image* source, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                     int32_t mode, double angle, float centerX, float centerY) override;
    void BlitStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip, const Color& color,
                       int32_t mode, bool fast) override;
    void BlitTransformed(Image* source, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                         int32_t mode, const Rect& srcRect, bool smooth) override;
    void BlitTriangles(Image* source, const TriVertex* vertices, int32_t count, const Rect& clip, const Color& color,
                       int32_t mode, float offsetX, float offsetY, bool smooth) override;

    // --- pixel storage ---
    // The display copy (ARGB8888, premultiplied), built on demand; null for an
    // image without pixels.
    virtual uint32_t* GetDisplayPixels();
    // One byte per pixel: the pixels left in the run of equal class (alpha 0,
    // 255, other) from this one, capped at 255.
    virtual uint8_t* GetAlphaRuns();
    // The same over the display copy, classing pixels by non-zero colour.
    virtual uint8_t* GetAdditiveRuns();
    virtual void DropBits();
    virtual void DropDerivedBuffers();
    virtual void DropTextureData();
    virtual void DropExtraBuffers();
    virtual void Reinit();
    virtual void MarkBitsChanged();
    virtual void AnalyseAlpha();
    virtual void DropDisplayPixels();
    virtual void Clear();
    virtual void SetBits(const uint32_t* argb, int32_t w, int32_t h, bool analyseNow = true);
    virtual void Create(int32_t w, int32_t h);
    // The ARGB words, rebuilt from whichever form exists. Null for 0 x 0.
    virtual uint32_t* GetBits();
    virtual void ForceAlphaMode(bool transparent, bool partial);
    virtual void SetVolatile(bool isVolatile);
    virtual bool Palettize();

    bool IsPalettized() const { return colorTable != nullptr; }
    bool HasBits() const { return bits != nullptr; }
    // The source pixel at (x, y) as ARGB from whichever form exists (no build).
    uint32_t PixelAt(int32_t x, int32_t y) const;

    // --- fields ---
    std::unique_ptr<uint32_t[]> bits;
    std::unique_ptr<uint32_t[]> colorTable;     // 256 entries when palettised
    std::unique_ptr<uint8_t[]> colorIndices;    // width * height when palettised
    std::unique_ptr<uint32_t[]> displayPixels;  // width * height, premultiplied
    std::unique_ptr<uint8_t[]> alphaRuns;
    std::unique_ptr<uint8_t[]> additiveRuns;
    bool hasTransparentPixels = false;
    bool hasPartialAlpha = false;
    bool alphaForced = false;
    bool wantPalette = false;
    bool purgeBits = false;
    bool isVolatile = false;
    uint32_t textureFlags = 0;
    int32_t changeCount = 0;
    bool analysisPending = true;
    void* textureData = nullptr;  // accelerated back-end's, not owned here
    // The registry this image joined when it was made (null: none).
    ImageRegistry* registry = nullptr;

private:
    void Register();
    void Unregister();
    void CopyPixelsFrom(const MemoryImage& other);
};

// Chooses the pixel kernels: 0 = plain reference code, 1 = SSE2, 2 = AVX2,
// 3 = AVX-512 (F and BW).
// The best level the processor has is used by default, or the lower level
// the environment's ZEST_PIXEL_LEVEL names (to see how the game runs on a
// processor without the best one); a higher request is lowered to what the
// processor has. Returns the level in effect.
int32_t SetPixelKernelLevel(int32_t level);
int32_t GetPixelKernelLevel();
int32_t GetBestPixelKernelLevel();
// The default level for a processor whose best is best, given the value of
// ZEST_PIXEL_LEVEL (null when unset): a digit 0-3 lowers it, anything else
// is ignored.
int32_t DefaultPixelKernelLevel(const char* environmentValue, int32_t best);

}  // namespace Zest
