/*
 * Keeps scene objects in a layer-sorted list. AddObject parks each object in pending; Update moves
 * it into place with SetLayer and then sweeps. Removals only mark an entry until a sweep erases
 * it, and the sweep also deletes the object for DeleteObject. The registered flag stops an object
 * being added twice or unregistered twice.
 */
#include "game/screen/SceneManager.h"

namespace Zest {

SceneManager::SceneManager() {
    Resize(0, 0, 800, 600);
    visible = true;
    hasAlpha = true;
    hasTransparencies = true;
    mouseVisible = false;
}

SceneManager::~SceneManager() {
    // Objects still marked for deletion are ours to delete; live ones are not.
    for (Entry& e : scene)
        if (e.state == RemoveAndDelete) delete e.object;
}

void SceneManager::AddObject(SceneObject* obj) {
    if (!obj || obj->registered) return;
    pending.push_back(Entry{Live, obj});
    obj->registered = true;
}

void SceneManager::Unregister(SceneObject* obj, int state) {
    if (!obj || !obj->registered) return;
    obj->registered = false;
    for (Entry& e : scene)
        if (e.object == obj) {
            e.state = state;
            return;
        }
    // Still pending: it must not go live after all.
    for (auto it = pending.begin(); it != pending.end(); ++it)
        if (it->object == obj) {
            pending.erase(it);
            // A pending object was never live, so it is deleted here rather than by a sweep.
            if (state == RemoveAndDelete) delete obj;
            return;
        }
}

void SceneManager::RemoveObject(SceneObject* obj) { Unregister(obj, Remove); }
void SceneManager::DeleteObject(SceneObject* obj) { Unregister(obj, RemoveAndDelete); }

// Layer switches touch only live-list entries; pending objects keep their own visible flag.
void SceneManager::ShowLayer(int layer) {
    for (Entry& e : scene)
        if (e.object->layer == layer) e.object->visible = true;
}
void SceneManager::HideLayer(int layer) {
    for (Entry& e : scene)
        if (e.object->layer == layer) e.object->visible = false;
}
void SceneManager::ToggleLayer(int layer) {
    for (Entry& e : scene)
        if (e.object->layer == layer) e.object->visible = !e.object->visible;
}

void SceneManager::SetLayer(SceneObject* obj, int layer) {
    auto it = scene.begin();
    for (; it != scene.end(); ++it)
        if (it->object == obj && it->state == Live) break;
    // An object still pending only records its layer; Update places it when it goes live.
    if (it == scene.end()) {
        for (Entry& e : pending)
            if (e.object == obj) {
                obj->layer = layer;
                return;
            }
        return;
    }
    auto before = scene.begin();
    while (before != scene.end() && (before == it || before->object->layer <= layer)) ++before;
    // splice keeps the entry (and any walk's position on it) valid.
    scene.splice(before, scene, it);
    obj->layer = layer;
}

// Erases marked entries and, when live, updates the rest with Update or UpdateF(f).
void SceneManager::Sweep(bool live, float f, bool fraction) {
    for (auto it = scene.begin(); it != scene.end();) {
        if (it->state == Remove) {
            it = scene.erase(it);
        } else if (it->state == RemoveAndDelete) {
            delete it->object;
            it = scene.erase(it);
        } else {
            if (live) {
                if (fraction)
                    it->object->UpdateF(f);
                else
                    it->object->Update();
            }
            ++it;
        }
    }
}

void SceneManager::Update() {
    Widget::Update();
    // An empty scene draws nothing: it is drawn again only while it holds
    // objects, and once more after the last one leaves.
    const bool had = !scene.empty() || !pending.empty();
    while (!pending.empty()) {
        // Each pending entry goes to the front, and SetLayer then moves it behind every entry of
        // its own layer or lower.
        scene.splice(scene.begin(), pending, pending.begin());
        SetLayer(scene.front().object, scene.front().object->layer);
    }
    Sweep(true, 0, false);
    // had covers the pass in which the last object leaves, so its picture gets cleared once.
    if (had || !scene.empty()) MarkDirty();
}

void SceneManager::UpdateF(float f) { Sweep(true, f, true); }

void SceneManager::Draw(Graphics& g) {
    for (Entry& e : scene)
        if (e.object->visible) e.object->Draw(g);
}

}  // namespace Zest
