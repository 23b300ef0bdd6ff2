#pragma once
#include <climits>
#include <cstdint>
#include <list>
#include <vector>
#include "framework/widgets/Widget.h"

namespace Zest {

class WidgetHost;
class Image;
class Graphics;

// One modal layer: what AddBaseModal replaced, so RemoveBaseModal can give
// it back.
struct PreModalInfo {
    Widget* modalWidget = nullptr;
    Widget* prevBaseModal = nullptr;
    Widget* prevFocus = nullptr;
    int32_t prevBelowModalAdd = 0;
    int32_t prevBelowModalRemove = 0;
};

struct OverlayRequest {
    Widget* widget = nullptr;
    int32_t priority = 0;
    bool done = false;
};

// Root of the widget tree. The application feeds it updates, draws and
// input; it owns focus, mouse capture, hover, modal layering and overlays.
// It never owns the widgets it holds pointers to: DetachWidget forgets a
// widget whenever it leaves the tree or is disabled.
class WidgetManager : public Widget {
public:
    // The host gets the cursor changes; null: nobody shows a cursor.
    explicit WidgetManager(WidgetHost* host);
    ~WidgetManager() override;

    using Widget::Resize;
    // Stores the screen size.
    void Resize(int w, int h) {
        width = w;
        height = h;
    }
    void SetScreenImage(Image* image) { screenImage = image; }
    Image* GetScreenImage() const { return screenImage; }

    // Returns the manager's own dirty flag, which nothing clears.
    bool UpdateFrame();
    void UpdateFrameFraction(float fraction);
    // Redraws the damaged part of the screen: every top-level widget over
    // it, from the highest opaque one that covers it all, clipped to it.
    // True when anything was drawn; drawnArea tells where.
    bool DrawScreen();
    // The screen rectangle the last DrawScreen drew (empty when nothing).
    Rect drawnArea;
    // The part of the screen to draw again, as one rectangle.
    Rect damage;
    void AddDamage(const Rect& r);
    // While a mark travels up from a nested widget, the widgets it flags on
    // the way add no damage of their own: the origin's part was added when
    // it started, and whatever lies over it is drawn again there.
    class NestedDamage {
    public:
        NestedDamage(WidgetManager* mgr, const WidgetContainer* origin, bool suppress) : m(suppress ? mgr : nullptr) {
            if (mgr && origin && mgr->nestedDepth == 0) mgr->AddDamage(origin->DrawBounds());
            if (m) ++m->nestedDepth;
        }
        ~NestedDamage() {
            if (m) --m->nestedDepth;
        }
        NestedDamage(const NestedDamage&) = delete;
        NestedDamage& operator=(const NestedDamage&) = delete;

    private:
        WidgetManager* m;
    };
    int32_t nestedDepth = 0;
    void FlushOverlays(int32_t maxPriority);

    // The input entry points share their names with the Widget handlers
    // (the manager is never a focus or mouse target itself).
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseUp(int x, int y, int clickCode) override;
    void MouseWheel(int delta) override;
    void MouseExit(int x, int y);
    void MouseDrag(int x, int y) override;
    void KeyDown(int key) override;
    void KeyUp(int key) override;
    void KeyChar(int ch) override;
    void GotFocus() override;
    void LostFocus() override;
    void ReleaseAllButtons();
    // The application's name for the same: every held mouse button is let go.
    void ReleaseHeldButtons() { ReleaseAllButtons(); }
    void ClearKeyTable();

    void SetFocus(Widget* w);
    void DetachWidget(Widget* w);
    void RecheckMouse();
    void SetMousePosition(int x, int y);
    // The topmost widget under (x, y) that takes the mouse, with the point
    // in its own coordinates; null when none.
    Widget* GetWidgetAt(int x, int y, int* localX = nullptr, int* localY = nullptr);
    void AddBaseModal(Widget* w);
    void AddBaseModal(Widget* w, int32_t add, int32_t remove);
    void RemoveBaseModal(Widget* w);
    // Whether w is drawn before `modal` in the child list holding `modal`.
    bool IsBelow(const Widget* w, const Widget* modal) const;

    bool IsShiftDown() const;
    bool IsCtrlDown() const;
    bool IsAltDown() const;
    // The flags a traversal starts from (the lost-focus masks applied).
    int32_t StartFlags() const;
    FlagsMod MakeFlagsMod() const;
    // Sets the host's cursor kind (pointer 0, hand 1, dragging 2).
    void SetCursorKind(int kind);

    Widget* defaultTab = nullptr;
    Graphics* currentGraphics = nullptr;
    WidgetHost* host;
    Image* screenImage = nullptr;
    Widget* popupWidget = nullptr;
    std::vector<OverlayRequest> overlays;
    int32_t minOverlayPriority = INT32_MAX;
    bool appHasFocus = true;
    Widget* focusWidget = nullptr;
    Widget* lastDownWidget = nullptr;
    Widget* overWidget = nullptr;
    Widget* baseModal = nullptr;
    int32_t lostFocusAdd = 0, lostFocusRemove = 0;
    int32_t belowModalAdd = 0, belowModalRemove = 0;
    int32_t defaultBelowModalAdd = 0, defaultBelowModalRemove = FlagAllowMouse | FlagAllowFocus;
    std::list<PreModalInfo> preModalStack;
    bool mouseIn = false;
    int32_t mouseX = 0, mouseY = 0;
    int32_t downButtons = 0;
    int32_t actualDownButtons = 0;
    int32_t lastInputUpdateCount = 0;
    bool keyDown[255] = {};
    int32_t lastDownButtonId = 0;
    int32_t widgetFlags = DefaultWidgetFlags;
    // Stretched draws use nearest-neighbour sampling unless the display is
    // hardware accelerated.
    bool displayAccelerated = false;

private:
    void SetBaseModal(Widget* w, int32_t add, int32_t remove);
    void LeaveOverWidget();
    void ReleaseButtonsOn(Widget* w, int32_t bits);
    Widget* FindWidgetIn(WidgetContainer* c, int x, int y, int32_t flags, int* lx, int* ly);
};

// The application's cursor kinds the widgets switch between.
enum CursorKind : int32_t { CursorPointer = 0, CursorHand = 1, CursorDragging = 2 };

}  // namespace Zest
