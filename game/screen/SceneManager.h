#pragma once
#include <list>
#include "framework/widgets/Widget.h"

namespace Zest {

class Graphics;

// Something the scene manager updates and draws in layer order.
class SceneObject {
public:
    virtual ~SceneObject() = default;
    virtual void Update() {}
    virtual void UpdateF(float /*f*/) {}
    virtual void Draw(Graphics& /*g*/) {}
    int layer = 0;
    bool registered = false;
    bool visible = true;
};

// A see-through, mouse-transparent widget over the whole window that keeps
// scene objects sorted by ascending layer (equal layers in arrival order).
// Objects added during a pass wait in a pending list until the next update;
// removals are marked and swept by the passes.
class SceneManager : public Widget {
public:
    enum EntryState { Live = 0, Remove = 1, RemoveAndDelete = 2 };
    struct Entry {
        int state;
        SceneObject* object;
    };

    SceneManager();
    ~SceneManager() override;

    virtual void AddObject(SceneObject* obj);
    virtual void RemoveObject(SceneObject* obj);
    virtual void DeleteObject(SceneObject* obj);
    virtual void ShowLayer(int layer);
    virtual void HideLayer(int layer);
    virtual void ToggleLayer(int layer);
    virtual void SetLayer(SceneObject* obj, int layer);

    void Update() override;
    virtual void UpdateF(float f);
    void UpdateFraction(float f) override { UpdateF(f); }
    void Draw(Graphics& g) override;

    std::list<Entry> scene;
    std::list<Entry> pending;

private:
    void Unregister(SceneObject* obj, int state);
    void Sweep(bool live, float f, bool fraction);
};

}  // namespace Zest
