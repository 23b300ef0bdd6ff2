/*
 * Shows the level number as digit cels from a strip, centred in a fixed box. SetLevel stores both
 * the value and its text, and Draw lays that text out.
 */
#include "game/screen/HiveLevelMeter.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Zest {

HiveLevelMeter::HiveLevelMeter(Image* strip, int x, int y, int boxWidth, int boxHeight)
    : Meter(x, y, boxWidth, boxHeight), strip(strip) {}

void HiveLevelMeter::SetLevel(int n) {
    SetValue(n);
    text = std::to_string(n);
}

void HiveLevelMeter::Draw(Graphics& g) {
    if (!visible || !strip) return;
    const int cw = strip->GetCelWidth(), ch = strip->GetCelHeight();
    // Centres by cel count: a 60-wide box holding two 10-pixel cels starts drawing 20 pixels in.
    const int left = x + (width - int(text.size()) * cw) / 2;
    const int top = y + (height - ch) / 2 + 2;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') g.DrawCel(strip, left + int(i) * cw, top, text[i] - '0');
}

}  // namespace Zest
