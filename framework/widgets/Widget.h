#pragma once
#include <cstdint>
#include <list>

namespace Zest {

class WidgetManager;
class Graphics;

// Seed of the widget tree: what the application frame needs today. The full
// container, dirty marking and input dispatch grow here.
class WidgetContainer {
public:
    virtual ~WidgetContainer() = default;
    std::list<class Widget*> children;
    WidgetManager* manager = nullptr;
    WidgetContainer* parent = nullptr;
    bool dirty = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t priority = 0;

    void AddWidget(Widget* w);
    void RemoveWidget(Widget* w);
    bool HasWidget(const Widget* w) const;
    virtual void MarkDirty() { dirty = true; }
    void MarkAllDirty();
    virtual void Update() {}
    virtual void UpdateFraction(float) {}
    virtual void Draw(Graphics*) {}
};

class Widget : public WidgetContainer {
public:
    bool visible = true;
};

}  // namespace Zest
