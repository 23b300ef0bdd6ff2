#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>
#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Zest {

class WidgetManager;
class Widget;
class Graphics;
class Image;

// Widget-flag bits, combined in the manager's widgetFlags and changed per
// subtree through flagsAdd / flagsRemove.
enum WidgetFlag : int32_t {
    FlagUpdate = 1,
    FlagMarkDirty = 2,
    FlagDraw = 4,
    FlagClip = 8,
    FlagAllowMouse = 16,
    FlagAllowFocus = 32,
};
constexpr int32_t DefaultWidgetFlags = FlagUpdate | FlagDraw | FlagClip | FlagAllowMouse | FlagAllowFocus;

// Layout bits of Widget::Layout.
enum LayoutFlag : int32_t {
    LaySameWidth = 1,
    LaySameHeight = 2,
    LaySetLeft = 16,
    LaySetTop = 32,
    LaySetWidth = 64,
    LaySetHeight = 128,
    LayAbove = 256,
    LayBelow = 512,
    LayRight = 1024,
    LayLeft = 2048,
    LaySameLeft = 4096,
    LaySameRight = 8192,
    LaySameTop = 16384,
    LaySameBottom = 32768,
    LayGrowToRight = 65536,
    LayGrowToLeft = 131072,
    LayGrowToTop = 262144,
    LayGrowToBottom = 524288,
    LaySetCenterX = 1048576,
    LaySetCenterY = 2097152,
};

// Passed down every traversal. Everything before the modal base in a child
// list sees the below-modal word.
struct FlagsMod {
    int32_t normalFlags = DefaultWidgetFlags;
    int32_t belowModalFlags = DefaultWidgetFlags;
    bool aboveModal = true;
    int32_t Current() const { return aboveModal ? normalFlags : belowModalFlags; }
};

// A rectangle with an ordered list of children (first = bottom), dirty
// marking and the update and draw traversals. Children are not owned.
class WidgetContainer {
public:
    using ChildList = std::list<Widget*>;

    WidgetContainer() = default;
    virtual ~WidgetContainer() = default;
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    ChildList children;
    WidgetManager* manager = nullptr;
    WidgetContainer* parent = nullptr;
    // The cursors of the walks over children in progress, innermost last: a
    // walk may run inside another (a modal wait inside an update), and a
    // child removed under any of them moves that cursor on.
    struct Cursor {
        ChildList::iterator at;
        bool moved = false;
    };
    std::vector<Cursor*> cursors;
    int32_t lastUpdateCount = 0;
    int32_t updateCount = 0;
    bool dirty = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool hasAlpha = false;
    bool clip = true;
    int32_t flagsAdd = 0, flagsRemove = 0;
    int32_t priority = 0;

    virtual Rect GetRect() const { return Rect(x, y, width, height); }
    // Strict: rectangles that only touch do not overlap.
    virtual bool Intersects(const WidgetContainer* other) const;
    virtual void MarkDirty(WidgetContainer* child);
    // A widget inside another one repaints only its own part of the screen
    // (as far as its drawing can reach); a top-level widget all of itself.
    virtual void MarkDirty();
    // Only the part r (in this widget's coordinates) changed: that part is
    // drawn again, with whatever lies over it.
    void MarkDirtyRect(const Rect& r);
    // Where this widget's drawing can reach on the screen: its rectangle,
    // or that of the nearest ancestor that clips (the screen when none does).
    Rect DrawBounds() const;
    virtual void MarkDirtyAndBelow(WidgetContainer* child);
    virtual void MarkDirtyAndBelow();
    virtual void OnAddedToManager(WidgetManager* mgr);
    virtual void OnRemovedFromManager(WidgetManager* mgr);
    virtual void Update() { ++updateCount; }
    virtual void UpdateTree(FlagsMod& mod);
    virtual void UpdateFraction(float /*fraction*/) {}
    virtual void UpdateFractionTree(FlagsMod& mod, float fraction);
    virtual void Draw(Graphics& /*g*/) {}
    virtual void DrawTree(FlagsMod& mod, Graphics& g);
    virtual void OnZOrderChanged() {}

    void AddWidget(Widget* w);
    void RemoveWidget(Widget* w);
    bool HasWidget(const Widget* w) const;
    // Moves the child w to just above ref (to the top when ref is not a child).
    void PutInFront(Widget* w, Widget* ref);
    void GetAbsolutePos(int& ax, int& ay) const;
    void MarkAllDirty();

protected:
    // Calls visit on each child in order, safe against children removed on
    // the way and against walks nested inside it.
    template <typename Visit>
    void WalkChildren(Visit visit);
    // Applies this container's masks to both words; returns the saved words.
    std::pair<int32_t, int32_t> ApplyMasks(FlagsMod& mod) const;
};

// A container that can be shown, hidden, disabled, focused and clicked.
class Widget : public WidgetContainer {
public:
    Widget() = default;
    ~Widget() override = default;

    bool visible = true;
    bool mouseVisible = true;
    bool disabled = false;
    bool hasFocus = false;
    bool isDown = false;
    bool isOver = false;
    bool hasTransparencies = false;
    std::vector<Color> colors;
    int32_t insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
    bool doFinger = false;
    bool wantsFocus = false;
    // The keyboard's focus is on this control (see KeyFocusRing).
    bool keyFocused = false;
    Widget* tabPrev = nullptr;
    Widget* tabNext = nullptr;

    virtual void SetVisible(bool v);
    virtual void SetColors(const int32_t quads[][4], int n);
    virtual void SetColors(const int32_t triples[][3], int n);
    virtual void SetColor(int i, const Color& color);
    virtual Color GetColor(int i, const Color& fallback) const;
    virtual Color GetColor(int i) const;
    virtual void SetDisabled(bool d);
    virtual void SetHandCursor(bool on);
    virtual void Resize(const Rect& r) { Resize(r.x, r.y, r.width, r.height); }
    virtual void Resize(int nx, int ny, int w, int h);
    virtual void Move(int nx, int ny) { Resize(nx, ny, width, height); }
    virtual bool WantsFocus() { return wantsFocus; }
    virtual void DrawOverlay(Graphics& /*g*/) {}
    virtual void GotFocus() { hasFocus = true; }
    virtual void LostFocus() { hasFocus = false; }
    virtual void KeyChar(int /*ch*/) {}
    virtual void KeyDown(int key);
    // Offered each key before KeyDown, for moving the keyboard's focus among
    // the widget's controls; true when the key was used.
    virtual bool NavigateKey(int /*key*/, bool /*shift*/) { return false; }
    // The mouse moved: the keyboard's focus, if any, goes.
    virtual void DropKeyFocus() {}
    virtual void KeyUp(int /*key*/) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int /*x*/, int /*y*/) {}
    // button: 0 left, 1 right, 2 middle.
    virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {}
    // clickCode: 1 left, 2 left double, -1 right, -2 right double, 3 middle.
    virtual void MouseDown(int x, int y, int clickCode);
    virtual void MouseUp(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) {}
    virtual void MouseUp(int x, int y, int clickCode);
    virtual void MouseUp(int /*x*/, int /*y*/) {}
    virtual void MouseDrag(int /*x*/, int /*y*/) {}
    virtual void MouseWheel(int /*delta*/) {}
    virtual bool IsOpaqueAt(int /*x*/, int /*y*/) { return true; }
    virtual Rect DrawCenteredText(Graphics& g, int y, const std::string& text, const Color& color,
                                  const Color& shadowColor, int shadowOffset);
    virtual Rect DrawCenteredText(Graphics& g, int y, const std::string& text);
    virtual int DrawTextLine(Graphics& g, const std::string& text, int x, int y, int width, int justification,
                             bool draw, int offset, int length);
    virtual int DrawWrappedText(Graphics& g, const Rect& rect, const std::string& text, int lineSpacing,
                                int justification);
    virtual int GetWrappedTextHeight(Graphics& g, int width, const std::string& text, int lineSpacing);
    virtual int CountDigits(int n) const;
    virtual void DrawNumberFromDigitStrip(Graphics& g, int n, int x, int y, Image* strip, int spacing);
    // The point, in parent coordinates, lies in [x, x + width) x [y, y + height).
    virtual bool Contains(int px, int py) const;
    virtual Rect GetHitRect() const;

    // Sets this widget's rectangle from another's (the parent when
    // relativeTo is the parent or null).
    void Layout(int32_t flags, const WidgetContainer* relativeTo, int left, int top, int w, int h);
    void RequestOverlay(int32_t overlayPriority);
};

}  // namespace Zest
