/*
 * Decides what part of the game screen needs redrawing by hashing what it shows: one digest for
 * the whole look, one for the clock and one for the hint. MarkChanges compares these with the last
 * update's values. It then marks either the whole screen, or only the clock or hint rectangle,
 * dirty. A look digest of 0 means something is moving by itself, which forces a full redraw every
 * update.
 */
#include "game/screen/ScreenLook.h"
#include <algorithm>
#include <climits>
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "game/board/HiveClassic.h"
#include "game/screen/FloatingTextList.h"
#include "game/screen/HiveTimeMeter.h"

namespace Zest {

namespace {

// FNV-1a over the bytes of each value mixed in.
struct Digest {
    // This is the FNV-1a 64-bit offset basis; Mix multiplies by the FNV prime.
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Mix(const T& v) {
        // Hashes the value's raw bytes, so pointers mix in by address and floats by bit pattern.
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void MixTile(const HiveTile* t) {
        // The pointer itself is mixed first, so an empty slot and a different tile object hash
        // differently.
        Mix(t);
        if (!t) return;
        Mix(t->x), Mix(t->y), Mix(t->offsetX), Mix(t->offsetY), Mix(t->frame), Mix(t->image);
        Mix(t->stopped), Mix(t->finished), Mix(t->tinted), Mix(t->colorOn), Mix(t->specialMark);
        for (int c : t->fader.current) Mix(c);
        for (int c : t->color) Mix(c);
    }
    void MixMeter(const Meter& m) { Mix(m.x), Mix(m.y), Mix(m.value), Mix(m.maximum), Mix(m.fill), Mix(m.visible); }
};

}  // namespace

void ScreenLook::MarkChanges(Widget& screen, const ScreenView& v) {
    const uint64_t nowLook = LookDigest(v), nowClock = ClockDigest(v.clock), nowHint = HintDigest(v.board);
    // A look of 0 never counts as unchanged, so animating screens are redrawn whole each time.
    if (nowLook == 0 || nowLook != look) {
        screen.MarkDirty();
    } else {
        if (nowClock != clock) screen.MarkDirtyRect(ClockArea(v.clock));
        if (nowHint != hint) screen.MarkDirtyRect(HintArea(v));
    }
    look = nowLook;
    clock = nowClock;
    hint = nowHint;
}

uint64_t ScreenLook::LookDigest(const ScreenView& v) {
    const HiveClassic& b = v.board;
    // Effects, falls and rising texts move by themselves.
    if (!b.tileFx.Finished() || !b.backFx.Finished() || !b.endFx.Finished() || !b.fallList.empty() ||
        !v.texts.entries.empty() || (b.state != kStateIdle && b.state != kStateLevelDone))
        return 0;
    Digest d;
    d.Mix(v.paused), d.Mix(b.state), d.Mix(b.cursorVisible), d.Mix(b.cursorCol), d.Mix(b.cursorRow);
    d.Mix(b.hintShown), d.Mix(b.hintCol), d.Mix(b.hintRow), d.Mix(v.tipSeen);
    // The hint's pulse is digested apart; the special tiles' overlay
    // animates only where it is drawn.
    bool overlayShown = false;
    for (const HiveTile* t : b.tileLayer) {
        d.MixTile(t);
        overlayShown = overlayShown || (t && t->specialMark == 999);
    }
    if (overlayShown) d.MixTile(b.overlayTile);
    for (const HiveTile* t : b.backLayer) d.MixTile(t);
    d.Mix(b.hudX), d.Mix(b.hudY), d.Mix(v.clock.x), d.Mix(v.clock.y), d.Mix(v.clock.visible);
    for (const Meter* m : v.meters) d.MixMeter(*m);
    // A real digest that lands on 0 becomes 1, keeping 0 reserved for the moving case.
    return d.h == 0 ? 1 : d.h;
}

uint64_t ScreenLook::HintDigest(const HiveClassic& b) {
    Digest d;
    // With no hint shown, the digest is the bare offset basis, which stays the same from update to
    // update.
    if (b.hintShown && b.hintCol >= 0 && b.hintRow >= 0) {
        d.MixTile(&b.hintMarker);
        for (int c : b.hintMarker.pulse.current) d.Mix(c);
    }
    return d.h;
}

Rect ScreenLook::HintArea(const ScreenView& v) {
    // The marker over each tile of the hinted block, and the tip's panel.
    const HiveClassic& b = v.board;
    const Image* marker = b.hintMarker.image;
    // Without a marker image or a hint position, the whole screen is the area.
    if (!marker || b.hintCol < 0 || b.hintRow < 0) return Rect(0, 0, v.width, v.height);
    const int mw = marker->GetCelWidth(), mh = marker->GetCelHeight();
    int l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, bottom = INT32_MIN;
    auto add = [&](int x, int y, int w, int h) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + w), bottom = std::max(bottom, y + h);
    };
    HiveTile* first = b.TileAt(b.hintCol, b.hintRow);
    // The hint covers the 2 by 2 block starting at hintCol, hintRow. Any missing tile falls back
    // to the whole screen.
    for (const HiveTile* tile : {first, b.TileAt(b.hintCol + 1, b.hintRow), b.TileAt(b.hintCol + 1, b.hintRow + 1),
                                 b.TileAt(b.hintCol, b.hintRow + 1)}) {
        if (!tile) return Rect(0, 0, v.width, v.height);
        // Each marker rectangle grows by one pixel on every side.
        add(int(tile->x) + int(b.hintMarker.offsetX) - 1, int(tile->y) + int(b.hintMarker.offsetY) - 1, mw + 2, mh + 2);
    }
    if (b.panelImage) {
        const auto [px, py] = b.PanelPosition(int(first->x), int(first->y), b.panelImage->width, b.panelImage->height);
        add(px, py, b.panelImage->width, b.panelImage->height);
    }
    return Rect(l, t, r - l, bottom - t);
}

uint64_t ScreenLook::ClockDigest(const HiveTimeMeter& tm) {
    Digest d;
    d.MixMeter(tm);
    d.Mix(tm.running), d.Mix(tm.alertAnim.frame), d.Mix(tm.alertAnim.stopped), d.Mix(tm.alertAnim.finished);
    d.Mix(tm.alertAnim.loopsDone), d.Mix(tm.alertAnim.maxLoops);
    return d.h;
}

Rect ScreenLook::ClockArea(const HiveTimeMeter& tm) {
    // Everything the time meter draws: its frame, the bar and the alert.
    int l = tm.x + 151, t = tm.y + 14, r = l + tm.width, bottom = t + tm.height;
    auto add = [&](int x, int y, int w, int h) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + w), bottom = std::max(bottom, y + h);
    };
    if (tm.looks.frame) add(tm.x, tm.y, tm.looks.frame->width, tm.looks.frame->height);
    if (tm.looks.plate) add(tm.x + 151, tm.y + 11, tm.looks.plate->width, tm.looks.plate->height);
    if (Image* a = tm.looks.alert)
        add(tm.x + 157 + int(tm.alertAnim.offsetX), tm.y + 294 + int(tm.alertAnim.offsetY), a->width, a->height);
    return Rect(l, t, r - l, bottom - t);
}

}  // namespace Zest
