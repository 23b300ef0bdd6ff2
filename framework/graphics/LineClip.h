#pragma once
#include <algorithm>
#include <cmath>
#include <utility>
#include "framework/graphics/Rect.h"

namespace Zest {

// Clips a line to r in doubles: x first (points ordered by x), then y.
// False when nothing of the line remains.
inline bool ClipLine(double& x1, double& y1, double& x2, double& y2, const Rect& r) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    if (r.IsEmpty()) return false;
    double left = r.x, right = double(r.x) + r.width, top = r.y, bottom = double(r.y) + r.height;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 < left) {
        if (x2 < left) return false;
        y1 += (left - x1) * (y2 - y1) / (x2 - x1);
        x1 = left;
    }
    if (x2 >= right) {
        if (x1 >= right) return false;
        if (x2 != x1) y2 += (right - 1 - x2) * (y2 - y1) / (x2 - x1);
        x2 = right - 1;
    }
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < top) {
        if (y2 < top) return false;
        x1 += (top - y1) * (x2 - x1) / (y2 - y1);
        y1 = top;
    }
    if (y2 >= bottom) {
        if (y1 >= bottom) return false;
        if (y2 != y1) x2 += (bottom - 1 - y2) * (x2 - x1) / (y2 - y1);
        y2 = bottom - 1;
    }
    // The end points are inside in exact arithmetic; rounding in the
    // interpolation must not push one out by a hair.
    x1 = std::clamp(x1, left, right - 1);
    x2 = std::clamp(x2, left, right - 1);
    y1 = std::clamp(y1, top, bottom - 1);
    y2 = std::clamp(y2, top, bottom - 1);
    return true;
}

}  // namespace Zest
