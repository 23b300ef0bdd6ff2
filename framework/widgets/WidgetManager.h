#pragma once
#include <cstdint>
#include "framework/widgets/Widget.h"

namespace Zest {

class ZestAppBase;
class Image;

// Root of the widget tree. The application feeds it updates, draws and input.
class WidgetManager : public Widget {
public:
    explicit WidgetManager(ZestAppBase* app);
    ~WidgetManager() override;

    void Resize(int w, int h) { width = w; height = h; }
    void SetScreenImage(Image* image) { screenImage = image; }
    Image* GetScreenImage() const { return screenImage; }
    // Returns whether anything is dirty after the step.
    bool UpdateFrame();
    void UpdateFrameFraction(float fraction);
    // Draws the dirty parts of the screen; true when anything was drawn.
    bool DrawScreen();

    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int clickCode);
    void MouseUp(int x, int y, int clickCode);
    void MouseWheel(int delta);
    void MouseExit(int x, int y);
    bool KeyDown(int key);
    bool KeyUp(int key);
    bool KeyChar(int ch);
    void GotFocus();
    void LostFocus();
    // Tells the tree that every held mouse button is up.
    void ReleaseHeldButtons();
    void ClearKeyTable();

    ZestAppBase* app;
    Image* screenImage = nullptr;
    int32_t updateCount = 0;
    int32_t mouseX = 0, mouseY = 0;
    int32_t downButtons = 0;
    int32_t actualDownButtons = 0;
    bool keyDown[255] = {};
    bool appHasFocus = true;
};

}  // namespace Zest
