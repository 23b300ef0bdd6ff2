#include "framework/widgets/WidgetManager.h"

namespace Zest {

WidgetManager::WidgetManager(ZestAppBase* app) : app(app) { manager = this; }
WidgetManager::~WidgetManager() = default;

bool WidgetManager::UpdateFrame() {
    ++updateCount;
    for (Widget* c : children) c->Update();
    return dirty;
}

void WidgetManager::UpdateFrameFraction(float fraction) {
    for (Widget* c : children) c->UpdateFraction(fraction);
}

bool WidgetManager::DrawScreen() {
    bool drew = dirty;
    for (Widget* c : children) drew |= c->dirty;
    dirty = false;
    for (Widget* c : children) c->dirty = false;
    return drew;
}

void WidgetManager::MouseMove(int x, int y) { mouseX = x; mouseY = y; }
void WidgetManager::MouseDown(int x, int y, int clickCode) {
    mouseX = x; mouseY = y;
    int bit = clickCode == 3 ? 4 : clickCode < 0 ? 2 : 1;
    actualDownButtons |= bit;
    downButtons |= bit;
}
void WidgetManager::MouseUp(int x, int y, int clickCode) {
    mouseX = x; mouseY = y;
    int bit = clickCode == 3 ? 4 : clickCode < 0 ? 2 : 1;
    actualDownButtons &= ~bit;
    downButtons &= ~bit;
}
void WidgetManager::MouseWheel(int) {}
void WidgetManager::MouseExit(int x, int y) { mouseX = x; mouseY = y; }
bool WidgetManager::KeyDown(int key) { if (key > 0 && key < 255) keyDown[key] = true; return false; }
bool WidgetManager::KeyUp(int key) { if (key > 0 && key < 255) keyDown[key] = false; return false; }
bool WidgetManager::KeyChar(int) { return false; }
void WidgetManager::GotFocus() { appHasFocus = true; }
void WidgetManager::LostFocus() { appHasFocus = false; }
void WidgetManager::ReleaseHeldButtons() {
    for (int bit : {1, 2, 4})
        if (actualDownButtons & bit) MouseUp(mouseX, mouseY, bit == 4 ? 3 : bit == 2 ? -1 : 1);
    actualDownButtons = downButtons = 0;
}
void WidgetManager::ClearKeyTable() { for (bool& k : keyDown) k = false; }

}  // namespace Zest
