/*
 * Keeps rising, fading texts: large ones fade 1 per update and last 255 updates, while small ones
 * fade 2 and go at the 128th.
 */
#include "game/screen/FloatingTextList.h"
#include "framework/graphics/Graphics.h"

namespace Zest {

void FloatingTextList::AddText(const std::string& text, float x, float y) {
    entries.push_back(Entry{0, 255, x, y, speedBonus, 1, text});
}

void FloatingTextList::AddSmallText(const std::string& text, float x, float y) {
    entries.push_back(Entry{4, 255, x, y, speedPoints, 2, text});
}

void FloatingTextList::UpdateF(float f) {
    for (Entry& e : entries) e.y -= f * e.riseSpeed;
}

void FloatingTextList::Update() {
    size_t keep = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        e.alpha -= e.fadeStep;
        if (e.alpha > 0) {
            // Compacts survivors in place, keeping their order.
            if (keep != i) entries[keep] = std::move(e);
            ++keep;
        }
    }
    entries.resize(keep);
}

void FloatingTextList::Draw(Graphics& g) {
    if (!renderer) return;
    g.SetTintImages(true);
    g.SetFont(font);
    const int h = renderer->Height(font);
    for (const Entry& e : entries) {
        g.SetColor(Color(255, 255, 255, e.alpha));
        // Large and small texts are centred on x by half their width (integer halves). The y
        // position moves down by half the font height.
        const int w = (e.kind == 0 || e.kind == 4) ? renderer->Width(font, e.text) : 0;
        const int x = int(e.x - float(w / 2));
        const int y = int(e.y + float(h / 2));
        renderer->DrawString(g, font, e.text, x, y);
    }
    g.SetTintImages(false);
}

}  // namespace Zest
