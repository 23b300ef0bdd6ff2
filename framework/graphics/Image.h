#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Zest {

class MemoryImage;

// How images and lines are combined with what is already there. Stored as an
// int in the drawing state; any other value draws nothing.
struct DrawMode {
    enum : int32_t { Normal = 0, Additive = 1 };
};

enum class AnimationType : int32_t { None = 0, Once = 1, PingPong = 2, Loop = 3 };

// Animation record set up from the manifest and carried with the image. No
// drawing operation reads it.
class ImageAnimation {
public:
    AnimationType type = AnimationType::None;
    int32_t frameDelay = 1;
    int32_t numCels = 1;
    std::vector<int32_t> perFrameDelays;
    std::vector<int32_t> frameMap;
    int32_t totalTime = 0;

    // celCount is max(rows, cols) of the image; delays <= 0 are not applied.
    void Setup(int32_t celCount, int32_t beginDelay, int32_t endDelay);
    int32_t GetFrameCount() const { return frameMap.empty() ? numCels : int32_t(frameMap.size()); }
};

// A point of a polygon for the accelerated fill.
struct PolygonPoint {
    float x = 0, y = 0;
};

// One span of FillSpans: the row, its first column and its width.
struct Span {
    int32_t y = 0, x = 0, width = 0;
};

// A textured vertex: position, texture position in source pixels, packed
// ARGB colour (0 = no vertex colour).
struct TriVertex {
    float x = 0, y = 0, u = 0, v = 0;
    uint32_t color = 0;
};

// Row-major 3x3 transform; points are (x, y, 1) column vectors.
struct Matrix3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// A picture with a size, a cel grid and the drawing operations. The base
// draws nothing (except DrawRect and FillSpans, built on FillRect).
//
// Colour arguments of the blits modulate the source (white leaves it as is);
// clip rectangles are in destination pixels. Sources must be MemoryImages
// (anything else is ignored) and source rectangles must lie inside the source.
class Image {
public:
    int32_t width = 0, height = 0;
    int32_t numRows = 1, numCols = 1;
    std::unique_ptr<ImageAnimation> animation;

    Image() = default;
    Image(const Image& other);
    Image& operator=(const Image& other);
    virtual ~Image();

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    int32_t GetCelWidth() const { return numCols > 0 ? width / numCols : 0; }
    int32_t GetCelHeight() const { return numRows > 0 ? height / numRows : 0; }
    int32_t GetCelCount() const { return numRows * numCols; }
    Rect GetCelRect(int32_t column, int32_t row) const;
    Rect GetCelRect(int32_t celIndex) const;
    Rect GetRect() const { return Rect(0, 0, width, height); }

    // Lets drawing code read pixels without a dynamic_cast.
    virtual MemoryImage* AsMemoryImage() { return nullptr; }

    // --- drawing operations, in slot order ---
    virtual bool FillPolygonAccelerated(const PolygonPoint* vertices, int32_t count, const Rect& clip,
                                        const Color& color, int32_t mode, int32_t offsetX, int32_t offsetY,
                                        bool convex);
    virtual void FillRect(const Rect& rect, const Color& color, int32_t mode);
    virtual void DrawRect(const Rect& rect, const Color& color, int32_t mode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t mode);
    virtual void FillSpans(const Span* spans, int32_t count, const Color& color, int32_t mode);
    virtual void Blit(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color, int32_t mode);
    virtual void BlitSubpixel(Image* source, float x, float y, const Rect& srcRect, const Rect& clip,
                              const Color& color, int32_t mode);
    // angle in radians; positive turns counter-clockwise on screen. The
    // centre is relative to (x, y).
    virtual void BlitRotated(Image* source, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                             int32_t mode, double angle, float centerX, float centerY);
    virtual void BlitStretched(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                               const Color& color, int32_t mode, bool fast);
    virtual void BlitTransformed(Image* source, float x, float y, const Matrix3& matrix, const Rect& clip,
                                 const Color& color, int32_t mode, const Rect& srcRect, bool smooth);
    // vertices holds 3 * count vertices, three per triangle.
    virtual void BlitTriangles(Image* source, const TriVertex* vertices, int32_t count, const Rect& clip,
                               const Color& color, int32_t mode, float offsetX, float offsetY, bool smooth);
    virtual void BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& srcRect, const Color& color,
                              int32_t mode);
    virtual void BlitStretchedMirrored(Image* source, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                                       const Color& color, int32_t mode, bool fast);
};

}  // namespace Zest
