// The insect kinds, drawn by code.
#pragma once

#include "tools/datagen/Paint.h"

namespace Zest::DataGen {

// Body colours, by tile kind (0 dragonfly … 8 ant, 9 stone).
extern const Rgb kKindColor[10];

struct Pose {
    double wing = 0;  // flap phase 0..1
    double open = 0;  // 0 at rest, 1 shell open / legs stretched (flight)
    bool grab = false;
};

// Draws kind `kind` centred on the origin, in a 100-unit box.
void DrawInsect(cairo_t* cr, int kind, const Pose& pose);
// Draws it at (cx, cy) with a soft shadow from the top-left light.
void DrawInsectSprite(Canvas& canvas, double cx, double cy, double scale, int kind, const Pose& pose);
// A tile's back, unlit or lit (the grabbed look), top-left at (x, y), 60 units.
void DrawBack(cairo_t* cr, double x, double y, int kind, bool lit);
// A board tile (back and insect) with its top-left at (x, y), 60 px times scale.
void DrawTile(Canvas& canvas, double x, double y, int kind, double scale);

}  // namespace Zest::DataGen
