/*
 * Implements the base picture: animation timing, deep copying, cel-grid geometry and the drawing
 * operations, most of which draw nothing here. Setup works out the frame sequence and total time
 * from the cel count and optional first and last delays. DrawRect and FillSpans are built only
 * from FillRect calls, so a subclass that overrides FillRect gets both.
 */
#include "framework/graphics/Image.h"

namespace Zest {

void ImageAnimation::Setup(int32_t celCount, int32_t beginDelay, int32_t endDelay) {
    int32_t n = celCount <= 0 ? 1 : celCount;
    numCels = n;
    if (frameDelay <= 0) frameDelay = 1;
    // Ping-pong plays forward and then back without repeating the two ends: 4 cels give frameMap
    // 0,1,2,3,2,1, which is six frames. Other types keep whatever frameMap already holds.
    if (type == AnimationType::PingPong && n > 1) {
        frameMap.clear();
        for (int32_t i = 0; i < n; ++i) frameMap.push_back(i);
        for (int32_t i = n - 2; i >= 1; --i) frameMap.push_back(i);
    }
    int32_t frames = GetFrameCount();
    if (beginDelay > 0) {
        if (perFrameDelays.empty()) perFrameDelays.resize(1, 0);
        perFrameDelays[0] = beginDelay;
    }
    if (endDelay > 0) {
        size_t last = size_t(frames > 0 ? frames - 1 : 0);
        if (perFrameDelays.size() <= last) perFrameDelays.resize(last + 1, 0);
        perFrameDelays[last] = endDelay;
    }
    // Delays are padded or cut to the frame count, and every slot below 1 takes frameDelay. With
    // six frames, beginDelay 10, endDelay 20 and frameDelay 3, the delays become 10,3,3,3,3,20 and
    // totalTime is 42.
    if (!perFrameDelays.empty()) {
        perFrameDelays.resize(size_t(frames), 0);
        totalTime = 0;
        for (int32_t& d : perFrameDelays) {
            if (d < 1) d = frameDelay;
            totalTime += d;
        }
    } else {
        totalTime = frames * frameDelay;
    }
}

// The animation record is duplicated, not shared, so each copy owns its own frame data.
Image::Image(const Image& other)
    : width(other.width),
      height(other.height),
      numRows(other.numRows),
      numCols(other.numCols),
      animation(other.animation ? std::make_unique<ImageAnimation>(*other.animation) : nullptr) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        width = other.width;
        height = other.height;
        numRows = other.numRows;
        numCols = other.numCols;
        animation = other.animation ? std::make_unique<ImageAnimation>(*other.animation) : nullptr;
    }
    return *this;
}

Image::~Image() = default;

// Cel size comes from integer division, so leftover pixels at the right or bottom edge belong to
// no cel. For example, 64 pixels in 3 columns gives 21-pixel cels.
Rect Image::GetCelRect(int32_t column, int32_t row) const {
    int32_t cw = GetCelWidth(), ch = GetCelHeight();
    return Rect(cw * column, ch * row, cw, ch);
}

// Cels are numbered row by row: with 4 columns, index 6 is column 2, row 1.
Rect Image::GetCelRect(int32_t celIndex) const {
    int32_t cols = numCols > 0 ? numCols : 1;
    return GetCelRect(celIndex % cols, celIndex / cols);
}

bool Image::FillPolygonAccelerated(const PolygonPoint*, int32_t, const Rect&, const Color&, int32_t, int32_t, int32_t,
                                   bool) {
    return false;
}

void Image::FillRect(const Rect&, const Color&, int32_t) {}

void Image::DrawRect(const Rect& r, const Color& color, int32_t mode) {
    // Built in 64 bits and clamped so that a hostile rectangle cannot overflow.
    auto clampi = [](int64_t v) { return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); };
    // The outline includes the pixels at x + width and y + height. For (0,0,10,5), the 11-pixel
    // top and bottom bars sit at y 0 and y 5, and the 4-pixel sides start at y 1 at x 0 and x 10.
    int32_t w1 = clampi(int64_t(r.width) + 1), hm1 = clampi(int64_t(r.height) - 1);
    FillRect(Rect(r.x, r.y, w1, 1), color, mode);
    FillRect(Rect(r.x, clampi(int64_t(r.y) + r.height), w1, 1), color, mode);
    FillRect(Rect(r.x, clampi(int64_t(r.y) + 1), 1, hm1), color, mode);
    FillRect(Rect(clampi(int64_t(r.x) + r.width), clampi(int64_t(r.y) + 1), 1, hm1), color, mode);
}

void Image::ClearRect(const Rect&) {}
void Image::DrawLine(double, double, double, double, const Color&, int32_t) {}

void Image::FillSpans(const Span* spans, int32_t count, const Color& color, int32_t mode) {
    if (!spans) return;
    // Each span becomes a one-pixel-high FillRect. A count of zero or less draws nothing.
    for (int32_t i = 0; i < count; ++i) FillRect(Rect(spans[i].x, spans[i].y, spans[i].width, 1), color, mode);
}

void Image::Blit(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}
void Image::BlitSubpixel(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t) {}
void Image::BlitRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int32_t, double, float, float) {}
void Image::BlitStretched(Image*, const Rect&, const Rect&, const Rect&, const Color&, int32_t, bool) {}
void Image::BlitTransformed(Image*, float, float, const Matrix3&, const Rect&, const Color&, int32_t, const Rect&,
                            bool) {}
void Image::BlitTriangles(Image*, const TriVertex*, int32_t, const Rect&, const Color&, int32_t, float, float, bool) {}
void Image::BlitMirrored(Image*, int32_t, int32_t, const Rect&, const Color&, int32_t) {}
void Image::BlitStretchedMirrored(Image*, const Rect&, const Rect&, const Rect&, const Color&, int32_t, bool) {}

}  // namespace Zest
