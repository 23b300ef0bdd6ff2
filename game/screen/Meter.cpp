/*
 * Shared value handling for the HUD meters, plus the thousands formatter the score texts use.
 */
#include "game/screen/Meter.h"
#include <algorithm>
#include <string>

namespace Zest {

void Meter::Add(int delta) {
    if (delta == 0) return;
    // A negative maximum is treated as 0, so std::clamp never gets a low bound above its high one.
    value = std::clamp(value + delta, 0, std::max(maximum, 0));
    Update();
}

void Meter::SetValue(int v) {
    value = v;
    Update();
}

int Meter::Filled(int h, float fill) {
    // The negated test also sends NaN to 0.
    if (!(fill > 0)) return 0;
    return std::min(h, int(float(h) * std::min(fill, 1.0f)));
}

std::string ThousandsText(int value) {
    const bool negative = value < 0;
    // Widening to long long before negating keeps the most negative int from overflowing.
    std::string digits = std::to_string(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
    std::string out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[size_t(i)];
    }
    return negative ? "-" + out : out;
}

}  // namespace Zest
