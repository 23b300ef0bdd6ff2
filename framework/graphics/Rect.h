#pragma once
#include <algorithm>
#include <cstdint>

namespace Zest {

// Integer rectangle. An empty overlap is always (0, 0, 0, 0) so that callers
// can compare against it.
class Rect {
public:
    int32_t x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(int32_t x_, int32_t y_, int32_t w, int32_t h) : x(x_), y(y_), width(w), height(h) {}

    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    // Computed in 64 bits so huge rectangles cannot overflow.
    constexpr Rect Intersection(const Rect& o) const {
        int64_t l = std::max<int64_t>(x, o.x);
        int64_t t = std::max<int64_t>(y, o.y);
        int64_t r = std::min<int64_t>(int64_t(x) + width, int64_t(o.x) + o.width);
        int64_t b = std::min<int64_t>(int64_t(y) + height, int64_t(o.y) + o.height);
        if (r <= l || b <= t) return Rect();
        return Rect(int32_t(l), int32_t(t), int32_t(r - l), int32_t(b - t));
    }
    constexpr bool Intersects(const Rect& o) const { return !Intersection(o).IsEmpty(); }
    constexpr bool Contains(int32_t px, int32_t py) const {
        return px >= x && py >= y && int64_t(px) < int64_t(x) + width && int64_t(py) < int64_t(y) + height;
    }
    // True when o lies wholly inside this rectangle (an empty o only when its
    // corner is inside too).
    constexpr bool ContainsRect(const Rect& o) const {
        return o.width >= 0 && o.height >= 0 && o.x >= x && o.y >= y && int64_t(o.x) + o.width <= int64_t(x) + width &&
               int64_t(o.y) + o.height <= int64_t(y) + height;
    }
    constexpr Rect Offset(int32_t dx, int32_t dy) const {
        return Rect(int32_t(uint32_t(x) + uint32_t(dx)), int32_t(uint32_t(y) + uint32_t(dy)), width, height);
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Zest
