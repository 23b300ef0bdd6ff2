/*
 * Implements the widget tree: each container keeps an ordered child list, bottom first, and a mark
 * on a widget travels up through its parents to the top-level child of the manager, where visible
 * siblings it overlaps are flagged too so the next draw repaints them. Each marking call holds a
 * scoped NestedDamage object for its duration. The update traversals walk children through
 * registered cursors, so a child removed mid-walk moves those cursors on, and each subtree's flag
 * masks are applied on entry and restored on exit. Widget adds showing, colours, disabling,
 * resizing, Tab navigation, click-code translation and flag-driven layout.
 */
#include "framework/widgets/Widget.h"
#include <algorithm>
#include <cstdlib>
#include "framework/platform/Keys.h"
#include "framework/widgets/WidgetManager.h"

namespace Zest {

// --- WidgetContainer ---

bool WidgetContainer::Intersects(const WidgetContainer* other) const {
    return other->x < x + width && other->x + other->width > x && other->y < y + height && other->y + other->height > y;
}

void WidgetContainer::MarkDirty(WidgetContainer* child) {
    // At the top level all of the child's part of the screen is damaged (and
    // so are the siblings flagged below), unless a nested widget's mark is
    // passing through.
    WidgetManager::NestedDamage top(!parent && manager == this ? manager : nullptr, child, false);
    // The guard is built before this return, so it exists even for an already flagged child; the
    // dirty flag also ends the chain when overlapping siblings would mark each other again.
    if (child->dirty) return;
    // The container is flagged up through its own ancestors before the child is flagged.
    MarkDirty();
    child->dirty = true;
    if (parent) return;  // only the top level keeps overlapping widgets consistent
    // A translucent child shows what lies beneath it, so siblings below are handled as well as
    // those above.
    if (child->hasAlpha) {
        MarkDirtyAndBelow(child);
        return;
    }
    // Only later siblings, which are drawn over the child, are scanned; each one marked recurses
    // here, so overlaps chain: with [A, B, C], marking B flags C if it overlaps B, then whatever
    // follows C and overlaps C.
    auto it = std::find(children.begin(), children.end(), child);
    if (it == children.end()) return;
    for (++it; it != children.end(); ++it) {
        Widget* above = *it;
        if (above->visible && child->Intersects(above)) MarkDirty(above);
    }
}

void WidgetContainer::MarkDirty() {
    // Nested: its own part of the screen is damaged, and the ancestors are
    // flagged without damaging all of themselves.
    const bool nestedWidget = parent && parent->parent;
    WidgetManager::NestedDamage nested(manager, nestedWidget ? this : nullptr, nestedWidget);
    // A root container only sets its own flag.
    if (parent)
        parent->MarkDirty(this);
    else
        dirty = true;
}

void WidgetContainer::MarkDirtyRect(const Rect& r) {
    // Without a manager there is nowhere to record damage.
    if (!manager || r.IsEmpty()) return;
    int ax = 0, ay = 0;
    GetAbsolutePos(ax, ay);
    WidgetManager::NestedDamage nested(manager, nullptr, true);
    // The rectangle moves from local to screen coordinates and is cut to where this widget's
    // drawing can reach.
    manager->AddDamage(r.Offset(ax, ay).Intersection(DrawBounds()));
    // The parent is flagged so the top-level widget is drawn again; a root only records damage.
    if (parent) parent->MarkDirty(this);
}

Rect WidgetContainer::DrawBounds() const {
    int32_t flags = manager ? manager->widgetFlags : DefaultWidgetFlags;
    // The loop starts at this widget itself and stops before the root; only the nearest clipping
    // container counts, intersected with the screen but not with further ancestors.
    for (const WidgetContainer* c = this; c && c->parent; c = c->parent)
        if ((flags & FlagClip) && c->clip && !(c->flagsRemove & FlagClip)) {
            int ax = 0, ay = 0;
            c->GetAbsolutePos(ax, ay);
            Rect r(ax, ay, c->width, c->height);
            return manager ? r.Intersection(Rect(0, 0, manager->width, manager->height)) : r;
        }
    return manager ? Rect(0, 0, manager->width, manager->height) : Rect(0, 0, width, height);
}

void WidgetContainer::MarkDirtyAndBelow(WidgetContainer* child) {
    WidgetManager::NestedDamage top(!parent && manager == this ? manager : nullptr, child, false);
    MarkDirtyAndBelow();
    // Unlike MarkDirty(child) there is no early return, so an already flagged child still flags
    // its siblings.
    child->dirty = true;
    if (parent) return;
    auto pos = std::find(children.begin(), children.end(), child);
    if (pos == children.end()) return;
    // The part of the child that is on the screen; an opaque sibling covering
    // it hides everything further down.
    Rect onScreen = child->GetRect().Intersection(Rect(0, 0, width, height));
    // Walks downward from just below the child; an onScreen that is empty (child entirely off the
    // container) skips the cover test, so every overlapping lower sibling is marked.
    for (auto it = pos; it != children.begin();) {
        --it;
        Widget* below = *it;
        if (!below->visible) continue;
        // A lower sibling that is opaque and holds both corners covers the child; e.g. onScreen
        // (10,10,20,20) checks (10,10) and (29,29). Calling its MarkDirty also scans the siblings
        // above it.
        if (!below->hasTransparencies && !below->hasAlpha && !onScreen.IsEmpty() &&
            below->Contains(onScreen.x, onScreen.y) &&
            below->Contains(onScreen.x + onScreen.width - 1, onScreen.y + onScreen.height - 1)) {
            below->MarkDirty();
            break;
        }
        if (child->Intersects(below)) below->MarkDirty();
    }
    // Siblings above overlap the old area too and are drawn again.
    for (auto it = std::next(pos); it != children.end(); ++it) {
        Widget* above = *it;
        if (above->visible && child->Intersects(above)) above->MarkDirty();
    }
}

void WidgetContainer::MarkDirtyAndBelow() {
    const bool nestedWidget = parent && parent->parent;
    WidgetManager::NestedDamage nested(manager, nestedWidget ? this : nullptr, nestedWidget);
    if (parent)
        parent->MarkDirtyAndBelow(this);
    else
        dirty = true;
}

void WidgetContainer::OnAddedToManager(WidgetManager* mgr) {
    for (Widget* c : children) {
        // The manager is set before recursing, so each descendant's own OnAddedToManager and
        // MarkDirty see it.
        c->manager = mgr;
        c->OnAddedToManager(mgr);
        c->MarkDirty();
    }
}

void WidgetContainer::OnRemovedFromManager(WidgetManager* mgr) {
    for (Widget* c : children) {
        // Each child is detached from the manager's state before its subtree is processed, and
        // loses its manager pointer only afterwards.
        mgr->DetachWidget(c);
        c->OnRemovedFromManager(mgr);
        c->manager = nullptr;
    }
    if (mgr->popupWidget == this) mgr->popupWidget = nullptr;
}

template <typename Visit>
void WidgetContainer::WalkChildren(Visit visit) {
    // Each walk has its own cursor; RemoveWidget moves on every cursor that
    // stands on the removed child.
    Cursor cursor{children.begin(), false};
    cursors.push_back(&cursor);
    // When RemoveWidget has already moved the cursor to the next child, it must not advance again
    // or that child would be skipped.
    while (cursor.at != children.end()) {
        cursor.moved = false;
        visit(*cursor.at);
        if (!cursor.moved) ++cursor.at;
    }
    // Walks nest strictly, so the last cursor is this walk's own.
    cursors.pop_back();
}

std::pair<int32_t, int32_t> WidgetContainer::ApplyMasks(FlagsMod& mod) const {
    std::pair<int32_t, int32_t> saved(mod.normalFlags, mod.belowModalFlags);
    // Bits are added before being removed, so a bit in both masks ends up cleared; e.g. 61 with
    // flagsAdd 2 and flagsRemove 4 gives (61|2)&~4 = 59.
    mod.normalFlags = (mod.normalFlags | flagsAdd) & ~flagsRemove;
    mod.belowModalFlags = (mod.belowModalFlags | flagsAdd) & ~flagsRemove;
    return saved;
}

void WidgetContainer::UpdateTree(FlagsMod& mod) {
    auto saved = ApplyMasks(mod);
    int32_t f = mod.Current();
    // This mark happens even when the widget has no manager.
    if (f & FlagMarkDirty) MarkDirty();
    // Without a manager neither Update nor the children run, but the words must still be restored
    // for the siblings.
    if (!manager) {
        mod.normalFlags = saved.first;
        mod.belowModalFlags = saved.second;
        return;
    }
    // Update runs at most once per manager update count, however often the widget is reached.
    if ((f & FlagUpdate) && lastUpdateCount != manager->updateCount) {
        lastUpdateCount = manager->updateCount;
        Update();
    }
    WalkChildren([&](Widget* c) {
        // Once the modal base is reached, it and everything after it for the rest of this
        // traversal use the normal word.
        if (manager && c == manager->baseModal) mod.aboveModal = true;
        c->UpdateTree(mod);
    });
    // Restoring keeps this subtree's masks from reaching its later siblings.
    mod.normalFlags = saved.first;
    mod.belowModalFlags = saved.second;
}

void WidgetContainer::UpdateFractionTree(FlagsMod& mod, float fraction) {
    auto saved = ApplyMasks(mod);
    // Unlike UpdateTree there is no manager check and no once-per-count guard.
    if (mod.Current() & FlagUpdate) UpdateFraction(fraction);
    WalkChildren([&](Widget* c) {
        if (manager && c == manager->baseModal) mod.aboveModal = true;
        c->UpdateFractionTree(mod, fraction);
    });
    mod.normalFlags = saved.first;
    mod.belowModalFlags = saved.second;
}

void WidgetContainer::AddWidget(Widget* w) {
    // Null and duplicate children are ignored.
    if (!w || HasWidget(w)) return;
    children.push_back(w);
    w->manager = manager;
    w->parent = this;
    if (manager) {
        w->OnAddedToManager(manager);
        // Marking below covers widgets showing through a translucent new child as well as those it
        // covers.
        w->MarkDirtyAndBelow();
        // The new child may now be under the pointer.
        manager->RecheckMouse();
    }
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* w) {
    auto it = std::find(children.begin(), children.end(), w);
    if (it == children.end()) return;
    if (WidgetManager* mgr = manager) {
        // The manager drops its references to the child before any removal handlers run.
        mgr->DetachWidget(w);
        // Saved modal states forget the child so restoring them cannot reach it.
        for (PreModalInfo& info : mgr->preModalStack) {
            if (info.prevBaseModal == w) info.prevBaseModal = nullptr;
            if (info.prevFocus == w) info.prevFocus = nullptr;
        }
        w->OnRemovedFromManager(mgr);
        // The child is still in the list here, so the siblings around its old area can be found
        // and repainted.
        MarkDirtyAndBelow(w);
    }
    w->manager = nullptr;
    w->parent = nullptr;
    // Handlers above may have reordered the list: look the child up again.
    it = std::find(children.begin(), children.end(), w);
    if (it == children.end()) return;
    auto after = std::next(it);
    // Every walk standing on the child moves to the next one before the erase would invalidate its
    // iterator.
    for (Cursor* cursor : cursors) {
        if (cursor->at != it) continue;
        cursor->at = after;
        cursor->moved = true;
    }
    children.erase(it);
}

bool WidgetContainer::HasWidget(const Widget* w) const {
    return std::find(children.begin(), children.end(), w) != children.end();
}

void WidgetContainer::PutInFront(Widget* w, Widget* ref) {
    auto it = std::find(children.begin(), children.end(), w);
    if (it == children.end()) return;
    auto target = children.end();
    // A ref equal to w, or not a child, leaves the target at the end: the top.
    if (ref != w) {
        auto r = std::find(children.begin(), children.end(), ref);
        if (r != children.end()) target = std::next(r);
    }
    // splice keeps every iterator valid, the traversal cursor included.
    if (target != it) children.splice(target, children, it);
    // The hook runs even when nothing moved.
    w->OnZOrderChanged();
}

void WidgetContainer::GetAbsolutePos(int& ax, int& ay) const {
    ax = 0;
    ay = 0;
    // The root container's own x and y are included.
    for (const WidgetContainer* c = this; c; c = c->parent) {
        ax += c->x;
        ay += c->y;
    }
}

void WidgetContainer::MarkAllDirty() {
    // Only the root that is the manager itself damages the whole screen.
    if (manager == this) manager->AddDamage(Rect(0, 0, width, height));
    MarkDirty();
    for (Widget* c : children) {
        // Flagging first makes the child's own MarkDirty hit the early return in MarkDirty(child),
        // skipping sibling scans while every descendant is flagged anyway.
        c->dirty = true;
        c->MarkAllDirty();
    }
}

// --- Widget ---

void Widget::SetVisible(bool v) {
    if (visible == v) return;
    visible = v;
    // Hiding uncovers whatever was beneath, so it marks below; showing only marks the widget and
    // what overlaps it.
    if (v)
        MarkDirty();
    else
        MarkDirtyAndBelow();
    if (manager) manager->RecheckMouse();
}

void Widget::SetColors(const int32_t quads[][4], int n) {
    colors.clear();
    for (int i = 0; i < n; ++i) colors.emplace_back(quads[i][0], quads[i][1], quads[i][2], quads[i][3]);
}

void Widget::SetColors(const int32_t triples[][3], int n) {
    colors.clear();
    // Triples get alpha 255.
    for (int i = 0; i < n; ++i) colors.emplace_back(triples[i][0], triples[i][1], triples[i][2], 255);
}

void Widget::SetColor(int i, const Color& color) {
    if (i < 0) return;
    // Gaps are filled with opaque black: with 2 colours, SetColor(4, c) leaves size 5 with slots 2
    // and 3 black.
    if (size_t(i) >= colors.size()) colors.resize(size_t(i) + 1, Color(0, 0, 0, 255));
    colors[size_t(i)] = color;
    MarkDirty();
}

Color Widget::GetColor(int i, const Color& fallback) const {
    if (i < 0 || size_t(i) >= colors.size()) return fallback;
    return colors[size_t(i)];
}

Color Widget::GetColor(int i) const { return GetColor(i, Color(0, 0, 0, 255)); }

void Widget::SetDisabled(bool d) {
    if (disabled == d) return;
    disabled = d;
    // A disabled widget is detached from the manager's state.
    if (d && manager) manager->DetachWidget(this);
    MarkDirty();
    if (!d && manager) {
        int ax, ay;
        GetAbsolutePos(ax, ay);
        // The mouse is rechecked only when the pointer lies inside the widget's absolute
        // rectangle.
        if (Rect(ax, ay, width, height).Contains(manager->mouseX, manager->mouseY)) manager->RecheckMouse();
    }
}

void Widget::SetHandCursor(bool on) {
    if (manager) manager->SetCursorKind(on ? CursorHand : CursorPointer);
}

void Widget::Resize(int nx, int ny, int w, int h) {
    // An unchanged rectangle causes no repaint.
    if (x == nx && y == ny && width == w && height == h) return;
    // The old area is marked before the geometry changes, and the new area after.
    MarkDirtyAndBelow();
    x = nx;
    y = ny;
    width = w;
    height = h;
    MarkDirty();
    if (manager) manager->RecheckMouse();
}

void Widget::KeyDown(int key) {
    if (key != Key::Tab || !manager) return;
    // Shift+Tab goes to tabPrev, Tab to tabNext; a null link does nothing.
    Widget* target = manager->IsShiftDown() ? tabPrev : tabNext;
    if (target) manager->SetFocus(target);
}

void Widget::MouseDown(int px, int py, int clickCode) {
    // Code 3 maps to button 2 with one click; otherwise the sign picks right (1) or left (0) and
    // the size is the click count, so -2 gives right button, 2 clicks.
    if (clickCode == 3)
        MouseDown(px, py, 2, 1);
    else
        MouseDown(px, py, clickCode < 0 ? 1 : 0, std::abs(clickCode));
}

void Widget::MouseUp(int px, int py, int clickCode) {
    // The two-argument form runs first, then the button form.
    MouseUp(px, py);
    if (clickCode == 3)
        MouseUp(px, py, 2, 1);
    else
        MouseUp(px, py, clickCode < 0 ? 1 : 0, std::abs(clickCode));
}

int Widget::CountDigits(int n) const {
    int digits = 1;
    // Any n below 10, negatives included, gives 1; 12345 gives 5.
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

bool Widget::Contains(int px, int py) const { return GetRect().Contains(px, py); }

Rect Widget::GetHitRect() const {
    // A 100x50 widget at (0,0) with every inset 5 hits in (5,5,90,40).
    return Rect(x + insetLeft, y + insetTop, width - insetLeft - insetRight, height - insetTop - insetBottom);
}

void Widget::Layout(int32_t flags, const WidgetContainer* relativeTo, int left, int top, int w, int h) {
    int rx = 0, ry = 0;
    // A sibling's position lies in the same parent space and is added; the parent's own position
    // is not, as this widget is already placed in it.
    if (relativeTo && relativeTo != parent) {
        rx = relativeTo->x;
        ry = relativeTo->y;
    }
    const WidgetContainer* ref = relativeTo ? relativeTo : parent;
    // With no reference the reference size is 0x0.
    int rw = ref ? ref->width : 0, rh = ref ? ref->height : 0;
    int nx = x, ny = y, nw = width, nh = height;
    // Bits run from low to high, so later cases use earlier results; e.g. a sibling at
    // (10,20,100,30) with LaySameWidth|LayBelow, w 0 and top 5 gives width 100 and y 20+30+5 = 55.
    // The bit > 0 test stops the shift from overflowing.
    for (int32_t bit = 1; bit <= LaySetCenterY && bit > 0; bit <<= 1) {
        if (!(flags & bit)) continue;
        switch (bit) {
            case LaySameWidth: nw = rw + w; break;
            case LaySameHeight: nh = rh + h; break;
            case LaySetLeft: nx = left; break;
            case LaySetTop: ny = top; break;
            case LaySetWidth: nw = w; break;
            case LaySetHeight: nh = h; break;
            case LayAbove: ny = ry + top - nh; break;
            case LayBelow: ny = ry + rh + top; break;
            case LayRight: nx = rx + rw + left; break;
            case LayLeft: nx = rx + left - nw; break;
            case LaySameLeft: nx = rx + left; break;
            case LaySameRight: nx = rx + rw + left - nw; break;
            case LaySameTop: ny = ry + top; break;
            case LaySameBottom: ny = ry + rh + top - nh; break;
            case LayGrowToRight: nw = rx + rw + w - nx; break;
            case LayGrowToLeft: nw = rx + w - nx; break;
            case LayGrowToTop: nh = ry + h - ny; break;
            case LayGrowToBottom: nh = ry + rh + h - ny; break;
            // rw 200, nw 50 and left 0 give nx = rx + 75.
            case LaySetCenterX: nx = rx + left + (rw - nw) / 2; break;
            case LaySetCenterY: ny = ry + top + (rh - nh) / 2; break;
            default: break;  // bits 4 and 8 mean nothing
        }
    }
    Resize(nx, ny, nw, nh);
}

void Widget::RequestOverlay(int32_t overlayPriority) {
    if (!manager) return;
    manager->overlays.push_back(OverlayRequest{this, overlayPriority, false});
    // The lowest pending priority is tracked so DrawTree knows when pending overlays must be
    // flushed.
    if (overlayPriority < manager->minOverlayPriority) manager->minOverlayPriority = overlayPriority;
}

}  // namespace Zest
