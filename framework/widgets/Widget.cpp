#include "framework/widgets/Widget.h"
#include <algorithm>

namespace Zest {

void WidgetContainer::AddWidget(Widget* w) {
    if (HasWidget(w)) return;
    children.push_back(w);
    w->parent = this;
    w->manager = manager;
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* w) {
    auto it = std::find(children.begin(), children.end(), w);
    if (it == children.end()) return;
    children.erase(it);
    w->parent = nullptr;
    w->manager = nullptr;
    MarkDirty();
}

bool WidgetContainer::HasWidget(const Widget* w) const {
    return std::find(children.begin(), children.end(), w) != children.end();
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* c : children) c->MarkAllDirty();
}

}  // namespace Zest
