/*
 * Draws one life icon per point of value, starting at 5 of 5. Nothing is drawn at zero lives.
 */
#include "game/screen/HiveLivesMeter.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Zest {

HiveLivesMeter::HiveLivesMeter(Image* icon, int x, int y)
    : Meter(x, y, icon ? icon->GetWidth() : 0, icon ? icon->GetHeight() : 0), icon(icon) {
    maximum = 5;
    value = 5;
}

void HiveLivesMeter::Draw(Graphics& g) {
    if (!visible || value <= 0 || !icon) return;
    // Icons step by width plus 1, so a 20-wide icon is drawn at x, x+21 and x+42.
    for (int i = 0; i < value; ++i) g.DrawImage(icon, x + i * (width + 1), y);
}

}  // namespace Zest
