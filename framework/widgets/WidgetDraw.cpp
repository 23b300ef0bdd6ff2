// The draw traversal, overlays and the text and digit helpers.
#include <algorithm>
#include <climits>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WidgetText.h"

namespace Zest {

void WidgetContainer::DrawTree(FlagsMod& mod, Graphics& g) {
    // Overlays at levels below this container's priority are drawn first, so they end up beneath
    // it.
    if (manager && manager->minOverlayPriority < priority) manager->FlushOverlays(priority);
    auto saved = ApplyMasks(mod);
    int32_t f = mod.Current();
    // g is already translated, so this clips to the container's own rectangle.
    if (clip && (f & FlagClip)) g.IntersectClip(0, 0, width, height);
    if (!children.empty()) {
        if (f & FlagDraw) {
            // Saved by value: the state stack would allocate on every frame.
            GraphicsState saved = g;
            Draw(g);
            // Assigning to the GraphicsState base restores only that part of g, so state changed
            // by Draw does not reach the children.
            static_cast<GraphicsState&>(g) = saved;
        }
        for (Widget* c : children) {
            if (manager && c == manager->baseModal) mod.aboveModal = true;
            if (!c->visible) continue;
            // A fresh copy per child keeps translation and clipping from piling up across
            // siblings; children are drawn whether or not they are flagged.
            Graphics copy(g);
            copy.Translate(float(c->x), float(c->y));
            c->DrawTree(mod, copy);
            c->dirty = false;
        }
    } else if (f & FlagDraw) {
        Draw(g);
    }
    mod.normalFlags = saved.first;
    mod.belowModalFlags = saved.second;
}

void WidgetManager::AddDamage(const Rect& r) {
    Rect on = r.Intersection(Rect(0, 0, width, height));
    if (on.IsEmpty()) return;
    if (damage.IsEmpty()) {
        damage = on;
        return;
    }
    // Damage is one bounding rectangle: (0,0,10,10) plus (20,0,5,5) becomes (0,0,25,10).
    int32_t l = std::min(damage.x, on.x), t = std::min(damage.y, on.y);
    int32_t r2 = std::max(damage.x + damage.width, on.x + on.width);
    int32_t b = std::max(damage.y + damage.height, on.y + on.height);
    damage = Rect(l, t, r2 - l, b - t);
}

bool WidgetManager::DrawScreen() {
    FlagsMod mod = MakeFlagsMod();
    // Widgets flagged without any damage (set by hand) count all of themselves.
    if (damage.IsEmpty())
        for (Widget* c : children)
            if (c->dirty && c->visible) AddDamage(c->DrawBounds());
    // Damage is taken and reset before drawing, so marks made during drawing go to the next frame.
    const Rect area = damage;
    damage = Rect();
    drawnArea = Rect();
    minOverlayPriority = INT32_MAX;
    overlays.clear();
    Graphics g(screenImage);
    currentGraphics = &g;
    bool drew = false;
    if (!area.IsEmpty()) {
        // The marks flagged every widget that must be drawn again for its
        // whole rectangle; those that reach the damaged area are drawn there.
        g.IntersectClip(area);
        for (Widget* c : children) {
            if (c == baseModal) mod.aboveModal = true;
            if (!c->dirty || !c->visible) continue;
            // The flag is cleared before the bounds test, so a flagged widget whose bounds miss
            // the area is dropped without drawing.
            c->dirty = false;
            if (!c->DrawBounds().Intersects(area)) continue;
            Graphics copy(g);
            copy.SetFastStretch(!displayAccelerated);
            copy.Translate(float(c->x), float(c->y));
            c->DrawTree(mod, copy);
            drew = true;
        }
        // drawnArea stays empty unless some widget was drawn.
        if (drew) drawnArea = area;
    }
    // Every remaining overlay level is drawn over all widgets.
    FlushOverlays(INT32_MAX);
    currentGraphics = nullptr;
    return drew;
}

void WidgetManager::FlushOverlays(int32_t maxPriority) {
    while (!overlays.empty()) {
        // Each pass draws one priority level, lowest first.
        int32_t current = minOverlayPriority;
        // Indexing, not iterators: an overlay may request another one.
        for (size_t i = 0; i < overlays.size(); ++i) {
            if (overlays[i].done || overlays[i].priority != current) continue;
            overlays[i].done = true;
            // Outside a draw, requests are only marked done.
            if (!currentGraphics) continue;
            Widget* w = overlays[i].widget;
            Graphics copy(*currentGraphics);
            copy.Translate(float(w->x), float(w->y));
            w->DrawOverlay(copy);
        }
        int32_t next = INT32_MAX;
        bool pending = false;
        for (const OverlayRequest& r : overlays) {
            if (r.done) continue;
            pending = true;
            if (r.priority < next) next = r.priority;
        }
        if (!pending) {
            overlays.clear();
            minOverlayPriority = INT32_MAX;
            return;
        }
        minOverlayPriority = next;
        // Levels at or above the limit stay pending: with levels 1, 1 and 5 and a limit of 3,
        // level 1 is drawn and 5 waits.
        if (next >= maxPriority) return;
    }
}

Rect Widget::DrawCenteredText(Graphics& g, int ty, const std::string& text, const Color& color,
                              const Color& shadowColor, int shadowOffset) {
    Font* font = g.GetFont();
    int w = Text::Width(font, text);
    // A 200-wide widget and 80-wide text give tx = 60.
    int tx = (width - w) / 2;
    WidgetText* t = GetWidgetText();
    if (t && font) {
        // The shadow is drawn first, at the offset, so the text lies over it.
        g.SetColor(shadowColor);
        t->DrawString(g, text, tx + shadowOffset, ty + shadowOffset);
        g.SetColor(color);
        t->DrawString(g, text, tx, ty);
    }
    // ty is the baseline, so the top is one ascent above it; the rectangle is returned even when
    // nothing was drawn.
    int top = ty - Text::Ascent(font);
    return Rect(tx, top, w + shadowOffset, Text::Height(font) + shadowOffset);
}

Rect Widget::DrawCenteredText(Graphics& g, int ty, const std::string& text) {
    Font* font = g.GetFont();
    int w = Text::Width(font, text);
    int tx = (width - w) / 2;
    if (WidgetText* t = GetWidgetText(); t && font) t->DrawString(g, text, tx, ty);
    return Rect(tx, ty - Text::Ascent(font), w, Text::Height(font));
}

int Widget::DrawTextLine(Graphics& g, const std::string& text, int tx, int ty, int w, int justification, bool draw,
                         int offset, int length) {
    WidgetText* t = GetWidgetText();
    if (!t || !g.GetFont()) return 0;
    // The caller's colour-code setting is saved, forced on for the run and restored.
    bool codes = g.GetColorCodes();
    g.SetColorCodes(true);
    int result = t->DrawTextRun(g, text, tx, ty, w, justification, draw, offset, length);
    g.SetColorCodes(codes);
    return result;
}

int Widget::DrawWrappedText(Graphics& g, const Rect& rect, const std::string& text, int lineSpacing,
                            int justification) {
    WidgetText* t = GetWidgetText();
    if (!t || !g.GetFont()) return 0;
    bool codes = g.GetColorCodes();
    g.SetColorCodes(true);
    int result = t->DrawWrappedText(g, rect, text, lineSpacing, justification);
    g.SetColorCodes(codes);
    return result;
}

int Widget::GetWrappedTextHeight(Graphics& g, int w, const std::string& text, int lineSpacing) {
    // A context without an image measures without drawing.
    Graphics measure;
    measure.SetFont(g.GetFont());
    // The rectangle's height is 0 and justification -1; the returned height is whatever
    // DrawWrappedText reports.
    return DrawWrappedText(measure, Rect(0, 0, w, 0), text, lineSpacing, -1);
}

void Widget::DrawNumberFromDigitStrip(Graphics& g, int n, int dx, int dy, Image* strip, int spacing) {
    if (!strip) return;
    // The strip holds ten equal cells, digit d at d * cel.
    int cel = strip->width / 10;
    int digits = CountDigits(n);
    // Unsigned negation keeps the magnitude of INT_MIN from overflowing.
    unsigned value = n < 0 ? 0u - unsigned(n) : unsigned(n);
    int divisor = 1;
    for (int i = 1; i < digits; ++i) divisor *= 10;
    for (int i = 0; i < digits; ++i) {
        int digit = int(value / unsigned(divisor) % 10);
        // A 100-wide strip gives cel 10; n = 472 with spacing 2 draws 4, 7 and 2 at dx, dx+12 and
        // dx+24.
        g.DrawImage(strip, dx + i * (cel + spacing), dy, Rect(digit * cel, 0, cel, strip->height));
        divisor /= 10;
    }
}

}  // namespace Zest
