/*
 * Moves a keyboard focus through a list of widgets, turns Tab, arrow, Enter and Space keys into
 * what the mouse would do, and draws the focus frame. HandleKey acts on the focused widget; Step
 * rebuilds the reading order from the usable items on every move; Mark sets the widget's
 * keyFocused flag and hover look, then marks it dirty so it redraws. The index points into items
 * rather than into the sorted order, so the focus follows the control when controls move.
 */
#include "framework/widgets/KeyFocusRing.h"
#include <algorithm>
#include "framework/graphics/Graphics.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"

namespace Zest {

namespace {

// Zero-sized widgets count as unusable, so they are never focused.
bool Usable(const Widget* w) { return w && w->visible && !w->disabled && w->width > 0 && w->height > 0; }

}  // namespace

Widget* KeyFocusRing::Focused() const {
    // A stale index, from a shrunk list or a control now hidden or disabled, reads as no focus
    // rather than failing.
    if (index < 0 || index >= int(items.size())) return nullptr;
    Widget* w = items[size_t(index)];
    return Usable(w) ? w : nullptr;
}

void KeyFocusRing::Mark(Widget* w, bool on) {
    if (!w) return;
    w->keyFocused = on;
    // A button with a hover look shows it, as under the mouse.
    if (auto* b = dynamic_cast<ButtonWidget*>(w); b && (b->HasHoverLook() || dynamic_cast<HyperlinkWidget*>(b)))
        b->isOver = on;
    w->MarkDirty();
}

void KeyFocusRing::Clear() {
    Mark(Focused(), false);
    index = -1;
}

void KeyFocusRing::Step(int direction) {
    // Reading order: top to bottom, then left to right.
    std::vector<int> order;
    for (int i = 0; i < int(items.size()); ++i)
        if (Usable(items[size_t(i)])) order.push_back(i);
    if (order.empty()) return;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const Widget* wa = items[size_t(a)];
        const Widget* wb = items[size_t(b)];
        return wa->y != wb->y ? wa->y < wb->y : wa->x < wb->x;
    });
    Widget* old = Focused();
    auto at = std::find(order.begin(), order.end(), index);
    int pos;
    // With no usable focus, Tab starts at the first control and Shift+Tab at the last.
    if (!old || at == order.end())
        pos = direction > 0 ? 0 : int(order.size()) - 1;
    else
        pos = (int(at - order.begin()) + direction + int(order.size())) % int(order.size());
    Mark(old, false);
    index = order[size_t(pos)];
    Mark(Focused(), true);
}

bool KeyFocusRing::HandleKey(int key, bool shift) {
    Widget* w = Focused();
    if (key == Key::Tab) {
        Step(shift ? -1 : 1);
        return true;
    }
    auto* slider = dynamic_cast<Slider*>(w);
    if (slider && (key == Key::Left || key == Key::Right)) {
        // Steps of a tenth, clamped to the range: 0.95 with Right gives 1.0.
        const double v = std::clamp(slider->value + (key == Key::Right ? 0.1 : -0.1), 0.0, 1.0);
        slider->SetValue(v);
        if (slider->listener) slider->listener->SliderVal(slider->id, v);
        slider->MarkDirty();
        return true;
    }
    if (arrows && (key == Key::Left || key == Key::Up || key == Key::Right || key == Key::Down)) {
        Step(key == Key::Left || key == Key::Up ? -1 : 1);
        return true;
    }
    // Enter or Space with no focused control falls through, so the screen keeps its own meaning
    // for them.
    if (!w || (key != Key::Enter && key != Key::Space)) return false;
    if (auto* box = dynamic_cast<Checkbox*>(w)) {
        box->SetChecked(!box->checked, true);
        box->MarkDirty();
        return true;
    }
    if (auto* b = dynamic_cast<ButtonWidget*>(w); b && b->listener) {
        // What a click gives the listener: the press, then the release over it.
        const int id = b->id;
        ButtonListener* listener = b->listener;
        listener->ButtonPress(id, 1);
        listener->ButtonDepress(id);
        return true;
    }
    return false;
}

void DrawKeyFocusFrame(Graphics& g, const Widget& w, int alpha) {
    // Controls smaller than 8 px either way get no frame.
    if (!w.keyFocused || w.width < 8 || w.height < 8) return;
    g.SetColor(Color(255, 196, 40, std::clamp(alpha, 0, 255)));
    // The corner cut is a third of the shorter side: a 30 by 60 control cuts 10 px.
    const int c = std::min(w.width, w.height) / 3;
    for (int t = 0; t < 3; ++t) {
        // Each pass draws the octagon one pixel further in, giving a band three pixels wide.
        const int x0 = t, y0 = t, x1 = w.width - 1 - t, y1 = w.height - 1 - t;
        const int pts[8][2] = {{x0 + c, y0}, {x1 - c, y0}, {x1, y0 + c}, {x1, y1 - c},
                               {x1 - c, y1}, {x0 + c, y1}, {x0, y1 - c}, {x0, y0 + c}};
        for (int i = 0; i < 8; ++i) g.DrawLine(pts[i][0], pts[i][1], pts[(i + 1) % 8][0], pts[(i + 1) % 8][1]);
    }
}

}  // namespace Zest
