/*
 * A test widget that appends each event it receives, prefixed with its name, to a log shared with
 * other widgets, skipping the write when the log is null. Update and the three-argument MouseDown
 * also run optional hooks after the base handling, letting a test act from inside the manager's
 * dispatch.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"

namespace Zest {

// A widget that writes every event it receives into a shared log, and can
// run a hook from its update or click handlers.
class LogWidget : public Widget {
public:
    // The log is not owned and must outlive the widget; the default size is zero.
    LogWidget(std::string name, std::vector<std::string>* log, int x_ = 0, int y_ = 0, int w = 0, int h = 0)
        : name(std::move(name)), log(log) {
        x = x_;
        y = y_;
        width = w;
        height = h;
    }
    void Add(const std::string& s) {
        if (log) log->push_back(name + ":" + s);
    }
    void Update() override {
        Widget::Update();
        Add("Update");
        // Runs after the log entry, so anything the hook triggers is logged after "Update".
        if (onUpdate) onUpdate();
    }
    void UpdateFraction(float) override { Add("Fraction"); }
    void Draw(Graphics& g) override {
        Add("Draw");
        if (fill) g.FillRect(0, 0, width, height);
    }
    void DrawOverlay(Graphics&) override { Add("Overlay"); }
    void MouseEnter() override { Add("Enter"); }
    void MouseLeave() override { Add("Leave"); }
    void MouseMove(int mx, int my) override {
        if (logMoves) Add("Move " + std::to_string(mx) + "," + std::to_string(my));
    }
    void MouseDrag(int mx, int my) override {
        if (logMoves) Add("Drag " + std::to_string(mx) + "," + std::to_string(my));
    }
    void MouseDown(int mx, int my, int clickCode) override {
        Add("Down " + std::to_string(mx) + "," + std::to_string(my) + " " + std::to_string(clickCode));
        // The base handler runs before the hook, so the hook sees its effects.
        Widget::MouseDown(mx, my, clickCode);
        if (onDown) onDown();
    }
    // Unlike the three-argument form, this one neither calls the base nor runs the hook.
    void MouseDown(int, int, int button, int clicks) override {
        Add("Button " + std::to_string(button) + "x" + std::to_string(clicks));
    }
    void MouseUp(int mx, int my, int clickCode) override {
        Add("Up " + std::to_string(mx) + "," + std::to_string(my) + " " + std::to_string(clickCode));
        Widget::MouseUp(mx, my, clickCode);
    }
    void MouseWheel(int d) override { Add("Wheel " + std::to_string(d)); }
    void KeyDown(int key) override {
        Add("KeyDown " + std::to_string(key));
        Widget::KeyDown(key);
    }
    void KeyUp(int key) override { Add("KeyUp " + std::to_string(key)); }
    void KeyChar(int ch) override { Add("Char " + std::to_string(ch)); }
    void GotFocus() override {
        Widget::GotFocus();
        Add("GotFocus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        Add("LostFocus");
    }
    // Returns the same answer at every point, so hit tests see the whole widget as opaque or
    // transparent.
    bool IsOpaqueAt(int, int) override { return opaque; }

    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onUpdate, onDown;
    // Off by default so moves and drags do not flood the log.
    bool logMoves = false;
    bool fill = false;
    bool opaque = true;
};

}  // namespace Zest
