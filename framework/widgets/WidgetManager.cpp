/*
 * Routes the application's input into the widget tree. Mouse events go to the topmost widget under
 * the pointer, which FindWidgetIn finds. Key events go to the focus widget. Hover, capture and
 * focus are raw pointers kept on the manager. A widget that gets a button press captures the mouse
 * until every captured button is up, and only it receives the drags. Modal layers are a stack of
 * PreModalInfo snapshots, and widgets drawn before the base modal get the below-modal flag masks.
 * DetachWidget ends hover, capture and focus on a widget, calling its handlers.
 */
#include "framework/widgets/WidgetManager.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/WidgetHost.h"

namespace Zest {

namespace {

// Maps a click code to its bit in downButtons: negative codes give 2, code 3 gives 4, and any
// other code gives 1, so codes 1 and 2 share a bit. ReleaseButtonsOn maps these bits back.
int32_t ButtonBit(int clickCode) { return clickCode < 0 ? 2 : clickCode == 3 ? 4 : 1; }

}  // namespace

WidgetManager::WidgetManager(WidgetHost* widgetHost) : host(widgetHost) {
    manager = this;
    widgetFlags = DefaultWidgetFlags;
}

// Touches no child: owners may have deleted their widgets already.
WidgetManager::~WidgetManager() = default;

int32_t WidgetManager::StartFlags() const {
    if (appHasFocus) return widgetFlags;
    // Applies only while the application lacks focus. The add mask goes first, so a bit that is in
    // both masks ends up cleared.
    return (widgetFlags | lostFocusAdd) & ~lostFocusRemove;
}

FlagsMod WidgetManager::MakeFlagsMod() const {
    FlagsMod mod;
    mod.normalFlags = StartFlags();
    // Derived from the start flags rather than the raw widget flags, so the lost-focus masks carry
    // into the below-modal flags too.
    mod.belowModalFlags = (mod.normalFlags | belowModalAdd) & ~belowModalRemove;
    mod.aboveModal = baseModal == nullptr;
    return mod;
}

void WidgetManager::SetCursorKind(int kind) {
    if (host) host->SetCursorKind(kind);
}

bool WidgetManager::UpdateFrame() {
    FlagsMod mod = MakeFlagsMod();
    // Only full updates advance updateCount. The input handlers stamp lastInputUpdateCount with
    // its current value.
    ++updateCount;
    lastUpdateCount = updateCount;
    UpdateTree(mod);
    return dirty;
}

// Leaves updateCount alone, so fractional steps are not counted as frames.
void WidgetManager::UpdateFrameFraction(float fraction) {
    FlagsMod mod = MakeFlagsMod();
    UpdateFractionTree(mod, fraction);
}

// --- hit testing ---

Widget* WidgetManager::FindWidgetIn(WidgetContainer* c, int px, int py, int32_t flags, int* lx, int* ly) {
    // A container's own masks adjust the flags that all its children inherit.
    int32_t g = (flags | c->flagsAdd) & ~c->flagsRemove;
    // Children are tried last to first, so the one drawn on top wins, and a child's descendants
    // are tried before the child itself.
    for (auto it = c->children.rbegin(); it != c->children.rend(); ++it) {
        Widget* child = *it;
        if ((g & FlagAllowMouse) && child->visible) {
            // The point moves into the child's space by subtracting its offset. lx and ly are
            // written only on a hit.
            if (Widget* hit = FindWidgetIn(child, px - child->x, py - child->y, g, lx, ly)) return hit;
            if (child->mouseVisible && child->GetHitRect().Contains(px, py) &&
                child->IsOpaqueAt(px - child->x, py - child->y)) {
                if (lx) *lx = px - child->x;
                if (ly) *ly = py - child->y;
                return child;
            }
        }
        // Once the walk passes the base modal, every child drawn before it is tested with the
        // below-modal masks, while the modal itself used the unmasked flags. Example: with
        // children [a, M, b] and M as the base, b and M use g, but a uses the masked flags, so
        // removing FlagAllowMouse makes a unreachable.
        if (child == baseModal) g = (g | belowModalAdd) & ~belowModalRemove;
    }
    return nullptr;
}

Widget* WidgetManager::GetWidgetAt(int px, int py, int* localX, int* localY) {
    return FindWidgetIn(this, px, py, StartFlags(), localX, localY);
}

// --- mouse ---

void WidgetManager::LeaveOverWidget() {
    // overWidget is cleared before MouseLeave runs, so a handler that hovers another widget leaves
    // that choice in place for the caller to detect.
    Widget* over = overWidget;
    if (!over) return;
    overWidget = nullptr;
    over->isOver = false;
    over->MouseLeave();
    if (over->doFinger) over->SetHandCursor(false);
}

void WidgetManager::SetMousePosition(int px, int py) {
    int oldX = mouseX, oldY = mouseY;
    mouseX = px;
    mouseY = py;
    int lx = 0, ly = 0;
    Widget* w = GetWidgetAt(px, py, &lx, &ly);
    // A disabled widget still blocks the hit but receives nothing, so the pointer counts as over
    // no widget.
    if (w && w->disabled) w = nullptr;
    // When the widget is unchanged, only a real change of position sends MouseMove.
    if (w == overWidget) {
        if (w && (oldX != px || oldY != py)) w->MouseMove(lx, ly);
        return;
    }
    LeaveOverWidget();
    if (overWidget) return;  // a leave handler hovered something else
    overWidget = w;
    if (!w) return;
    w->isOver = true;
    w->MouseEnter();
    if (w->doFinger) w->SetHandCursor(true);
    // If the enter handler moved the hover elsewhere, the first MouseMove is not sent.
    if (overWidget == w) w->MouseMove(lx, ly);
}

void WidgetManager::MouseMove(int px, int py) {
    lastInputUpdateCount = updateCount;
    // While a captured button is down, motion is treated as a drag, and hover is handled by
    // MouseDrag instead.
    if (downButtons != 0) {
        MouseDrag(px, py);
        return;
    }
    mouseIn = true;
    // The check runs before SetMousePosition stores the new point, so only real motion takes key
    // focus from the focus widget.
    if (focusWidget && (px != mouseX || py != mouseY)) focusWidget->DropKeyFocus();
    SetMousePosition(px, py);
}

void WidgetManager::MouseDown(int px, int py, int clickCode) {
    lastInputUpdateCount = updateCount;
    int32_t bit = ButtonBit(clickCode);
    // actualDownButtons follows the physical buttons. downButtons holds only those delivered to
    // the captured widget.
    actualDownButtons |= bit;
    SetMousePosition(px, py);
    // A press outside the open popup removes the popup before the hit test, so the press can land
    // on whatever lay beneath it.
    if (popupWidget && !popupWidget->Contains(px, py)) {
        Widget* popup = popupWidget;
        popupWidget = nullptr;
        RemoveWidget(popup);
    }
    int lx = px, ly = py;
    Widget* w = GetWidgetAt(px, py, &lx, &ly);
    if (w && w->disabled) w = nullptr;
    // With no target, the point falls back to screen space, discarding what GetWidgetAt wrote for
    // a disabled hit.
    if (!w) {
        lx = px;
        ly = py;
    }
    // The widget that got the first button keeps the mouse until all are up.
    if (lastDownWidget) w = lastDownWidget;
    // The recorded id is -1 for negative codes, 2 for code 3 and 1 for any other code.
    lastDownButtonId = clickCode < 0 ? -1 : clickCode == 3 ? 2 : 1;
    downButtons |= bit;
    lastDownWidget = w;
    if (!w) return;
    if (w->WantsFocus()) SetFocus(w);
    w->isDown = true;
    w->MouseDown(lx, ly, clickCode);
}

void WidgetManager::MouseUp(int px, int py, int clickCode) {
    lastInputUpdateCount = updateCount;
    int32_t bit = ButtonBit(clickCode);
    actualDownButtons &= ~bit;
    // A release is delivered only for a bit that went to the captured widget. The capture ends
    // when its last button is up: press 1, press 3, release 1 keeps the capture, and release 3
    // ends it.
    if (lastDownWidget && (downButtons & bit)) {
        Widget* w = lastDownWidget;
        downButtons &= ~bit;
        if (downButtons == 0) lastDownWidget = nullptr;
        w->isDown = false;
        w->MouseUp(px - w->x, py - w->y, clickCode);
    } else {
        downButtons &= ~bit;
    }
    // Hover is recomputed afterwards, since the capture may have ended over another widget.
    SetMousePosition(px, py);
}

void WidgetManager::MouseDrag(int px, int py) {
    mouseIn = true;
    mouseX = px;
    mouseY = py;
    // During a drag, only the captured widget may stay hovered.
    if (overWidget && overWidget != lastDownWidget) LeaveOverWidget();
    Widget* d = lastDownWidget;
    if (!d) return;
    int ax, ay;
    // The drag point is made local through the widget's absolute position.
    d->GetAbsolutePos(ax, ay);
    d->MouseDrag(px - ax, py - ay);
    if (lastDownWidget != d) return;  // the drag handler let go of it
    Widget* w = GetWidgetAt(px, py);
    if (w && w->disabled) w = nullptr;
    // The captured widget stays hovered only while the pointer is over it. Leaving drops the
    // hover, and coming back re-enters it without a MouseMove.
    if (w != d) {
        LeaveOverWidget();
    } else if (!overWidget) {
        overWidget = d;
        d->isOver = true;
        d->MouseEnter();
        if (d->doFinger) d->SetHandCursor(true);
    }
}

void WidgetManager::MouseWheel(int delta) {
    lastInputUpdateCount = updateCount;
    // The wheel goes to the focus widget, not to the widget under the pointer, and nothing happens
    // without focus.
    if (focusWidget) focusWidget->MouseWheel(delta);
}

void WidgetManager::MouseExit(int /*x*/, int /*y*/) {
    lastInputUpdateCount = updateCount;
    // Once mouseIn is false, RecheckMouse stops re-hovering at the stale position.
    mouseIn = false;
    LeaveOverWidget();
}

// Runs after the tree has changed. During a capture it can only drop the hover; otherwise it
// re-runs hover at the last pointer position if the pointer is in the window.
void WidgetManager::RecheckMouse() {
    if (lastDownWidget) {
        if (!overWidget) return;
        Widget* w = GetWidgetAt(mouseX, mouseY);
        if (w && w->disabled) w = nullptr;
        if (w != lastDownWidget) LeaveOverWidget();
    } else if (mouseIn) {
        SetMousePosition(mouseX, mouseY);
    }
}

void WidgetManager::ReleaseButtonsOn(Widget* w, int32_t bits) {
    // These parallel tables undo ButtonBit. For example, bits 5 sends MouseUp with code 1 and then
    // with code 3.
    static const int32_t kBits[3] = {1, 2, 4};
    static const int kCodes[3] = {1, -1, 3};
    for (int i = 0; i < 3; ++i) {
        if (!(bits & kBits[i])) continue;
        w->isDown = false;
        w->MouseUp(mouseX - w->x, mouseY - w->y, kCodes[i]);
    }
}

void WidgetManager::ReleaseAllButtons() {
    Widget* w = lastDownWidget;
    int32_t bits = downButtons;
    // The state is cleared before any MouseUp runs, so handlers see no capture and a re-entrant
    // release finds nothing left. actualDownButtons is untouched.
    downButtons = 0;
    lastDownWidget = nullptr;
    if (w) ReleaseButtonsOn(w, bits);
}

// Works in this order: leave the hover, force-release captured buttons with MouseUp, take focus,
// then clear the modal base. The preModalStack entry stays until RemoveBaseModal pops it.
void WidgetManager::DetachWidget(Widget* w) {
    if (!w) return;
    if (w == overWidget) LeaveOverWidget();
    if (w == lastDownWidget) {
        int32_t bits = downButtons;
        downButtons = 0;
        lastDownWidget = nullptr;
        ReleaseButtonsOn(w, bits);
    }
    if (w == focusWidget) {
        focusWidget = nullptr;
        w->LostFocus();
    }
    if (w == baseModal) baseModal = nullptr;
}

// --- keyboard and focus ---

void WidgetManager::KeyDown(int key) {
    lastInputUpdateCount = updateCount;
    // Only codes 0 to 254 are recorded in keyDown, but any key is still delivered.
    if (key >= 0 && key < 255) keyDown[key] = true;
    // NavigateKey sees the key first, and when it reports the key as handled, KeyDown is not sent.
    if (focusWidget && focusWidget->NavigateKey(key, IsShiftDown())) return;
    if (focusWidget) focusWidget->KeyDown(key);
}

bool WidgetManager::IsShiftDown() const { return keyDown[Key::Shift]; }
bool WidgetManager::IsCtrlDown() const { return keyDown[Key::Control]; }
bool WidgetManager::IsAltDown() const { return keyDown[Key::Alt]; }

void WidgetManager::KeyUp(int key) {
    lastInputUpdateCount = updateCount;
    if (key >= 0 && key < 255) keyDown[key] = false;
    // The release of Tab while Ctrl is held is swallowed, matching KeyChar, which sends Ctrl+Tab
    // to defaultTab instead of the focus widget.
    if (key == Key::Tab && IsCtrlDown()) return;
    if (focusWidget) focusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(int ch) {
    lastInputUpdateCount = updateCount;
    if (ch == '\t' && IsCtrlDown()) {
        if (defaultTab) defaultTab->KeyChar('\t');
        return;
    }
    if (focusWidget) focusWidget->KeyChar(ch);
}

void WidgetManager::SetFocus(Widget* w) {
    // focusWidget is null while the old widget's LostFocus runs. A widget of another manager is
    // refused, leaving no focus. GotFocus waits while the application is unfocused, and the
    // manager's GotFocus delivers it later.
    if (w == focusWidget) return;
    Widget* old = focusWidget;
    focusWidget = nullptr;
    if (old) old->LostFocus();
    if (w && w->manager == this) {
        focusWidget = w;
        if (appHasFocus) w->GotFocus();
    }
}

void WidgetManager::GotFocus() {
    // Both application-focus handlers are guarded, so a repeated notification does nothing.
    if (appHasFocus) return;
    appHasFocus = true;
    if (focusWidget) focusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
    if (!appHasFocus) return;
    actualDownButtons = 0;
    // Every held key gets a KeyUp before focus goes, so no widget sees a key stuck down.
    // downButtons and the capture stay as they are.
    for (int key = 0; key < 255; ++key) {
        if (!keyDown[key]) continue;
        keyDown[key] = false;
        if (key == Key::Tab && IsCtrlDown()) continue;
        if (focusWidget) focusWidget->KeyUp(key);
    }
    appHasFocus = false;
    if (focusWidget) focusWidget->LostFocus();
}

void WidgetManager::ClearKeyTable() {
    for (bool& k : keyDown) k = false;
}

// --- modal layers ---

bool WidgetManager::IsBelow(const Widget* w, const Widget* modal) const {
    // Climbs from w to its ancestor among modal's siblings. The modal itself, a widget inside it,
    // or one outside that list is never below. The scan then follows draw order: [a, M, b] gives
    // true for a and false for b.
    if (!w || !modal || !modal->parent) return false;
    const WidgetContainer* ancestor = w;
    while (ancestor && ancestor->parent != modal->parent) ancestor = ancestor->parent;
    if (!ancestor || ancestor == modal) return false;
    for (const Widget* c : modal->parent->children) {
        if (c == modal) return false;
        if (c == ancestor) return true;
    }
    return false;
}

void WidgetManager::AddBaseModal(Widget* w) { AddBaseModal(w, defaultBelowModalAdd, defaultBelowModalRemove); }

// Saves what the new layer replaces, including the focus widget, which SetBaseModal may then
// clear.
void WidgetManager::AddBaseModal(Widget* w, int32_t add, int32_t remove) {
    PreModalInfo info;
    info.modalWidget = w;
    info.prevBaseModal = baseModal;
    info.prevFocus = focusWidget;
    info.prevBelowModalAdd = belowModalAdd;
    info.prevBelowModalRemove = belowModalRemove;
    preModalStack.push_back(info);
    SetBaseModal(w, add, remove);
}

void WidgetManager::SetBaseModal(Widget* w, int32_t add, int32_t remove) {
    baseModal = w;
    belowModalAdd = add;
    belowModalRemove = remove;
    // Hover and capture below the modal are ended only when the layer denies the mouse there, and
    // the capture is released with MouseUp.
    if (remove & FlagAllowMouse) {
        if (overWidget && IsBelow(overWidget, w)) LeaveOverWidget();
        if (lastDownWidget && IsBelow(lastDownWidget, w)) ReleaseAllButtons();
    }
    if ((remove & FlagAllowFocus) && focusWidget && IsBelow(focusWidget, w)) SetFocus(nullptr);
}

void WidgetManager::RemoveBaseModal(Widget* w) {
    // Only the topmost layer can be removed, and any other widget is ignored. Focus is restored
    // only if nothing took it meanwhile. Example: A is added, A is detached, then C is added; C
    // recorded a null previous base, so removing C also pops A's layer.
    if (preModalStack.empty() || preModalStack.back().modalWidget != w) return;
    while (!preModalStack.empty()) {
        PreModalInfo info = preModalStack.back();
        preModalStack.pop_back();
        baseModal = info.prevBaseModal;
        belowModalAdd = info.prevBelowModalAdd;
        belowModalRemove = info.prevBelowModalRemove;
        if (!focusWidget && info.prevFocus) SetFocus(info.prevFocus);
        // Layers whose base has gone since are skipped.
        if (info.prevBaseModal) break;
    }
}

}  // namespace Zest
