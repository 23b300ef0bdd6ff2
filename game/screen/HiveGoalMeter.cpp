/*
 * Goal bar that grows from the bottom. Update turns value over the maximum of 20 into fill, and
 * Draw copies only the image's lowest filled rows, at the place they occupy in the image.
 */
#include "game/screen/HiveGoalMeter.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Zest {

HiveGoalMeter::HiveGoalMeter(Image* bar, int x, int y)
    : Meter(x, y, bar ? bar->GetWidth() : 0, bar ? bar->GetHeight() : 0), bar(bar) {
    maximum = 20;
}

void HiveGoalMeter::Update() { fill = Ratio(); }

void HiveGoalMeter::Draw(Graphics& g) {
    if (!visible || !bar) return;
    const int h = height;
    const int filled = Filled(h, fill);
    if (filled <= 0) return;
    g.DrawImage(bar, x, y + h - filled, Rect(0, h - filled, width, filled));
}

}  // namespace Zest
