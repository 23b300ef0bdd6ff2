// Board pictures: insect strips (idle, grabbed, flight frames), back tiles,
// bursts, the block cursor, the hint marker and the special-tile overlay.
#include "tools/datagen/Insects.h"
#include "tools/datagen/Inventory.h"

#include <cmath>

namespace Zest::DataGen {

namespace {

// These are parallel tables indexed by kind 0–9, and index 9 is the obstacle. Every kind-indexed
// helper here assumes that range.
const char* kKindName[10] = {"dragonfly", "ladybug",     "butterfly", "snail", "beetle",
                             "bee",       "grasshopper", "firefly",   "ant",   "obstacle"};
// Cel edge (the sprite is centred on its 60 px cell) and frame count per kind.
const int kCel[10] = {70, 100, 60, 60, 80, 60, 90, 60, 70, 60};
// Frame 0 is idle, frame 1 is grabbed, and the rest are flight poses. The obstacle has only the
// idle frame.
const int kFrames[10] = {6, 8, 6, 6, 6, 6, 7, 8, 5, 1};
// Flight loops that play back and forth need one sweep, the others a cycle.
const bool kPingPong[10] = {false, true, false, false, true, true, false, false, false, false};
constexpr double kInsectScale = 0.55;

// Pastel back of a kind: the body colour washed towards cream.
Rgb BackColor(int kind) {
    // Kind 7 starts from its own blue rather than kKindColor, and is washed harder towards cream
    // (85% against 68%).
    if (kind == 7) return Rgb::Hex(0x8e93c9).Mix(Palette::kCream, 0.85);
    return kKindColor[kind].Mix(Palette::kCream, 0.68);
}

}  // namespace

// Draws one 60 px tile cell at (x, y): a rounded 55 px square inset by 2.5 px with a diagonal
// gradient. The lit state gets a lighter gradient, a gold border and an inner pale line. The unlit
// state gets a darker outline and an edge highlight.
void DrawBack(cairo_t* cr, double x, double y, int kind, bool lit) {
    const Rgb c = BackColor(kind);
    RoundRect(cr, x + 2.5, y + 2.5, 55, 55, 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + 60, y + 60);
    const Rgb hi = c.Lighter(lit ? 0.55 : 0.35), lo = c.Darker(lit ? 0.0 : 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    // The path is kept so that the outline strokes the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (lit) {
        SetColor(cr, Rgb::Hex(0xffc933));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        // The inner line sits 3 px inside the gold border, with a correspondingly smaller corner
        // radius.
        RoundRect(cr, x + 5.5, y + 5.5, 49, 49, 9);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        SetColor(cr, c.Darker(0.32));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // Light catches the top-left edge.
        cairo_move_to(cr, x + 6, y + 44);
        cairo_line_to(cr, x + 6, y + 14);
        // The curve rounds the highlight's corner at (6, 6), so it follows the tile's rounded
        // corner.
        cairo_curve_to(cr, x + 6, y + 8, x + 8, y + 6, x + 14, y + 6);
        cairo_line_to(cr, x + 44, y + 6);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

namespace {

ImageDef InsectStrip(int kind) {
    ImageDef s;
    // The strip is one square cel per frame in a single row: the ladybug is 100 × 8 = 800 px wide
    // and 100 px tall.
    const int cel = kCel[kind], n = kFrames[kind];
    // Files are numbered from kind + 1, so kind 0 becomes tile-1-dragonfly.
    s.path = kind == 9 ? "images/tiles/tile-obstacle"
                       : "images/tiles/tile-" + std::to_string(kind + 1) + "-" + kKindName[kind];
    s.id = kind == 9 ? "HIVE_IMAGE_TILE_OBSTACLE" : "HIVE_IMAGE_TILE_" + std::to_string(kind + 1);
    s.group = "Hive";
    s.width = cel * n;
    s.height = cel;
    s.cols = n;
    s.draw = [kind, cel, n](Canvas& c) {
        for (int f = 0; f < n; ++f) {
            Pose pose;
            if (f == 1) pose.grab = true;
            if (f >= 2) {
                // Ping-pong strips spread their flight frames over half a wing cycle: with n = 8,
                // frames 2–7 get 0, 0.1 … 0.5. Other strips spread them over a whole cycle without
                // reaching 1: with n = 6 they get 0, 0.25, 0.5 and 0.75, so the loop does not
                // repeat a frame. The max keeps the divisor at least 1. For the obstacle (n = 1)
                // this branch never runs.
                const double phase = kPingPong[kind] ? (f - 2) / double(std::max(1, n - 3)) * 0.5
                                                     : (f - 2) / double(n - 2);
                pose.wing = phase;
                pose.open = 1;
            }
            // Each frame is drawn on its own cel-sized canvas and then pasted at f·cel. Anything
            // that overhangs the cel is cut off instead of bleeding into the neighbouring frame.
            Canvas frame(cel, cel);
            // The grabbed frame is drawn 8% larger and 2 px higher.
            const double scale = kInsectScale * (pose.grab ? 1.08 : 1.0);
            DrawInsectSprite(frame, cel / 2.0, cel / 2.0 - (pose.grab ? 2 : 0), scale, kind, pose);
            cairo_set_source_surface(c.cr(), frame.surface(), f * cel, 0);
            cairo_paint(c.cr());
        }
    };
    return s;
}

ImageDef BackStrip(int kind) {
    ImageDef s;
    s.path = "images/tiles/back-" + (kind == 9 ? std::string("obstacle") : std::to_string(kind + 1));
    s.id = "HIVE_IMAGE_TILE_BG_" + (kind == 9 ? std::string("OBSTACLE") : std::to_string(kind + 1));
    s.group = "Hive";
    s.width = 120;
    s.height = 60;
    s.cols = 2;
    // The unlit tile goes in the left cell and the lit tile in the right.
    s.draw = [kind](Canvas& c) {
        DrawBack(c.cr(), 0, 0, kind, false);
        DrawBack(c.cr(), 60, 0, kind, true);
    };
    return s;
}

// Twenty frames played once: the back tile puffs away in a ring of petals.
ImageDef BurstSheet(int kind) {
    // The sheet is 5 columns × 4 rows of 150 px cells, holding frames 0–19 in reading order.
    ImageDef s;
    s.path = "images/tiles/burst-" + (kind == 9 ? std::string("obstacle") : std::to_string(kind + 1));
    s.id = "HIVE_IMAGE_TILE_BGA_" + (kind == 9 ? std::string("OBSTACLE") : std::to_string(kind + 1));
    s.group = "Hive";
    s.width = 750;
    s.height = 600;
    s.rows = 4;
    s.cols = 5;
    s.draw = [kind](Canvas& c) {
        cairo_t* cr = c.cr();
        const Rgb col = kind == 7 ? Rgb::Hex(0xf0ff70) : kKindColor[kind].Lighter(0.2);
        // Seeding from the kind makes each sheet come out the same on every run.
        Rng rng("burst" + std::to_string(kind));
        struct Bit {
            double angle, speed, size, spin;
            int shape;
        };
        std::vector<Bit> bits;
        // Fourteen bits are spaced evenly round the circle with ±0.2 rad of jitter. `shape` cycles
        // through 0, 1, 2, so there are five sparkles and nine petals.
        for (int i = 0; i < 14; ++i)
            bits.push_back({i * 2 * M_PI / 14 + rng.Range(-0.2, 0.2), rng.Range(0.7, 1.0), rng.Range(4, 7),
                            rng.Range(-3, 3), i % 3});
        for (int f = 0; f < 20; ++f) {
            // t runs from 0 at frame 0 to exactly 1 at frame 19.
            const double t = f / 19.0;
            // Frame f sits in column f%5 and row f/5: frame 7 is at (100, 150) in cells, or (300,
            // 150) in pixels.
            const double ox = (f % 5) * 150, oy = (f / 5) * 150;
            cairo_save(cr);
            cairo_rectangle(cr, ox, oy, 150, 150);
            // The clip keeps the ring and the petals inside their own frame.
            cairo_clip(cr);
            const double cx = ox + 75, cy = oy + 75;
            // The back tile swells and fades in the first half.
            const double fade = std::max(0.0, 1 - t * 2.2);
            if (fade > 0) {
                // Drawing into a group and painting it with alpha fades the tile as a single
                // layer, so its overlapping strokes do not show through each other.
                cairo_push_group(cr);
                cairo_translate(cr, cx, cy);
                const double sc = 1 + 0.25 * t;
                cairo_scale(cr, sc, sc);
                // The offset of -30 centres the 60 px tile on the translated origin, so it scales
                // about the frame's centre.
                DrawBack(cr, -30, -30, kind, true);
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, fade);
            }
            // Expanding soft ring.
            const double ringR = 24 + 46 * std::pow(t, 0.6);
            Ellipse(cr, cx, cy, ringR, ringR);
            cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.8 * (1 - t));
            cairo_set_line_width(cr, 7 * (1 - t) + 0.5);
            cairo_stroke(cr);
            Ellipse(cr, cx, cy, ringR * 0.8, ringR * 0.8);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.6 * (1 - t) * (1 - t));
            cairo_set_line_width(cr, 3 * (1 - t) + 0.3);
            cairo_stroke(cr);
            // Petals and sparkles flying out, slowing down.
            for (const auto& b : bits) {
                // Each bit flies out from 18 px to 18 + 58·speed px, slowing as t approaches 1,
                // and a t² term makes it sink up to 10 px.
                const double d = 18 + 58 * b.speed * (1 - std::pow(1 - t, 2.2));
                const double x = cx + std::cos(b.angle) * d, y = cy + std::sin(b.angle) * d + 10 * t * t;
                // Bits are fully transparent at t = 1, so the last frame is empty.
                const double a = std::max(0.0, 1 - std::pow(t, 1.6));
                const double sz = b.size * (1 - 0.5 * t);
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, b.spin * t + b.angle);
                if (b.shape == 0) {
                    Sparkle(cr, 0, 0, sz * 1.3, Rgb{1, 1, 0.85, a});
                } else {
                    Ellipse(cr, 0, 0, sz, sz * 0.6);
                    // Shape 1 petals take the kind's colour, and shape 2 petals are white.
                    const Rgb pc = b.shape == 1 ? col : Rgb::Hex(0xffffff);
                    cairo_set_source_rgba(cr, pc.r, pc.g, pc.b, a);
                    cairo_fill_preserve(cr);
                    const Rgb ec = col.Darker(0.4);
                    cairo_set_source_rgba(cr, ec.r, ec.g, ec.b, a * 0.7);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                }
                cairo_restore(cr);
            }
            cairo_restore(cr);
        }
    };
    return s;
}

ImageDef Cursor() {
    // Four 110 px frames sit in one row.
    ImageDef s{"images/tiles/cursor", 440, 110, 1, 4, "HIVE_IMAGE_TILE_CURSOR", "Hive", {}};
    s.draw = [](Canvas& c) {
        cairo_t* cr = c.cr();
        for (int f = 0; f < 4; ++f) {
            const double ox = f * 110;
            // 0 hover, 1 dragging, 2 (unused) like hover, 3 turning back.
            const Rgb col = f == 1 ? Rgb::Hex(0xfff27a) : f == 3 ? Rgb::Hex(0xff8a5c) : Rgb::Hex(0xffc933);
            const double w = f == 1 ? 5 : 4;
            // The board draws the cursor under the tiles: only the gaps
            // between the block's four tiles show it, so it fills them boldly.
            RoundRect(cr, ox + 4, 4, 102, 102, 16);
            cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.9);
            cairo_fill_preserve(cr);
            // The dark outline is wider than the coloured stroke drawn next, so it shows as a dark
            // edge on both sides.
            cairo_set_source_rgba(cr, 0.3, 0.18, 0.05, 0.55);
            cairo_set_line_width(cr, w + 3);
            cairo_stroke(cr);
            RoundRect(cr, ox + 4, 4, 102, 102, 16);
            SetColor(cr, col);
            cairo_set_line_width(cr, w);
            cairo_stroke(cr);
            // Corner brackets make the 2x2 block obvious.
            for (int k = 0; k < 4; ++k) {
                // k = 0–3 places the sparkles at the top-left, top-right, bottom-left and
                // bottom-right corners of the inset square.
                const double x = ox + (k % 2 ? 106 : 4), y = k / 2 ? 106 : 4;
                Sparkle(cr, x, y, f == 1 ? 9 : 7, col);
            }
            if (f == 1 || f == 3) {
                // Turning arrows round the centre.
                const double cx = ox + 55, cy = 55;
                // Cairo's y axis points down, so increasing angles run clockwise: frame 1 turns
                // clockwise and frame 3 counter-clockwise.
                const double dir = f == 1 ? 1 : -1;
                for (int k = 0; k < 2; ++k) {
                    // Two arcs of 1.9 rad each start opposite one another, at 0.3 rad and π + 0.3
                    // rad.
                    const double a0 = k * M_PI + 0.3, a1 = a0 + 1.9;
                    cairo_new_path(cr);
                    if (dir > 0)
                        cairo_arc(cr, cx, cy, 20, a0, a1);
                    else
                        cairo_arc_negative(cr, cx, cy, 20, a1, a0);
                    cairo_set_source_rgba(cr, 0.3, 0.18, 0.05, 0.6);
                    cairo_set_line_width(cr, 6);
                    cairo_stroke(cr);
                    cairo_new_path(cr);
                    if (dir > 0)
                        cairo_arc(cr, cx, cy, 20, a0, a1);
                    else
                        cairo_arc_negative(cr, cx, cy, 20, a1, a0);
                    SetColor(cr, col);
                    cairo_set_line_width(cr, 3.5);
                    cairo_stroke(cr);
                    // The arrowhead sits at the arc's leading end: a1 when turning clockwise, a0
                    // otherwise.
                    const double ae = dir > 0 ? a1 : a0;
                    const double tx = cx + 20 * std::cos(ae), ty = cy + 20 * std::sin(ae);
                    // The triangle's tip is 7 px ahead along the direction of travel, and its back
                    // corners are 6 px away at ±2.3 rad from that direction.
                    const double tang = ae + dir * M_PI / 2;
                    cairo_move_to(cr, tx + 7 * std::cos(tang), ty + 7 * std::sin(tang));
                    cairo_line_to(cr, tx + 6 * std::cos(tang + 2.3), ty + 6 * std::sin(tang + 2.3));
                    cairo_line_to(cr, tx + 6 * std::cos(tang - 2.3), ty + 6 * std::sin(tang - 2.3));
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
            }
        }
    };
    return s;
}

ImageDef Hint() {
    // Eight 70 px frames sit in one row.
    ImageDef s{"images/tiles/hint", 560, 70, 1, 8, "HIVE_IMAGE_TILE_HINT", "Hive", {}};
    s.draw = [](Canvas& c) {
        cairo_t* cr = c.cr();
        for (int f = 0; f < 8; ++f) {
            const double ox = f * 70 + 35, oy = 35;
            const double t = f / 8.0;
            // The pulse completes one sine cycle over the eight frames: 0.5 at frame 0, 1 at frame
            // 2, 0 at frame 6. That lets the loop close.
            const double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
            // The radial glow is transparent at radius 18 and at 35 and strongest at 55% of the
            // way between them.
            cairo_pattern_t* g = cairo_pattern_create_radial(ox, oy, 18, ox, oy, 35);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 0.9, 0.35, 0.35 + 0.35 * pulse);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
            cairo_rectangle(cr, ox - 35, 0, 70, 70);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            // At full pulse the frame shrinks by 2 px on each side.
            RoundRect(cr, ox - 30 + 2 * pulse, oy - 30 + 2 * pulse, 60 - 4 * pulse, 60 - 4 * pulse, 12);
            cairo_set_source_rgba(cr, 1, 0.97, 0.7, 0.9);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            for (int k = 0; k < 3; ++k) {
                // The three sparkles make one full turn over the eight frames.
                const double a = t * 2 * M_PI + k * 2 * M_PI / 3;
                Sparkle(cr, ox + 27 * std::cos(a), oy + 27 * std::sin(a), 4 + 2 * pulse, Rgb{1, 1, 0.9, 0.95});
            }
        }
    };
    return s;
}

ImageDef Overlay() {
    // Twelve 70 px frames are laid out in 2 rows of 6.
    ImageDef s{"images/tiles/overlay-remove-all", 420, 140, 2, 6, "HIVE_IMAGE_OVERLAY_REMOVE_ALL", "Hive", {}};
    s.draw = [](Canvas& c) {
        cairo_t* cr = c.cr();
        for (int f = 0; f < 12; ++f) {
            const double cx = (f % 6) * 70 + 35, cy = (f / 6) * 70 + 35;
            // The halo turns 30° per frame, which is a full turn over the 12 frames.
            const double turn = f * 2 * M_PI / 12;
            // A rainbow halo that turns: a special tile clears all of its kind.
            for (int k = 0; k < 24; ++k) {
                // The extra 0.02 rad overlaps neighbouring segments so no seams show between them.
                const double a0 = turn + k * 2 * M_PI / 24, a1 = a0 + 2 * M_PI / 24 + 0.02;
                const double hue = k / 24.0;
                const double r = 0.5 + 0.5 * std::cos(2 * M_PI * hue),
                             g = 0.5 + 0.5 * std::cos(2 * M_PI * (hue - 1 / 3.0)),
                             b = 0.5 + 0.5 * std::cos(2 * M_PI * (hue - 2 / 3.0));
                cairo_new_path(cr);
                // The outer arc runs forwards and the inner arc backwards, closing a ring segment
                // between radius 24 and radius 31.
                cairo_arc(cr, cx, cy, 31, a0, a1);
                cairo_arc_negative(cr, cx, cy, 24, a1, a0);
                cairo_close_path(cr);
                cairo_set_source_rgba(cr, 0.55 + 0.45 * r, 0.55 + 0.45 * g, 0.55 + 0.45 * b, 0.85);
                cairo_fill(cr);
            }
            cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 34);
            cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.85, 0.75);
            cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.85, 0);
            Ellipse(cr, cx, cy, 34, 34);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
            for (int k = 0; k < 4; ++k) {
                // The sparkles turn the opposite way at 1.5 times the speed. Four of them sit at
                // right angles and alternate between sizes 5 and 7. The step from frame 11 back to
                // frame 0 is 45°, the same as every other step: the next step would land on -3π,
                // which the quarter-turn symmetry makes look like 0, so the loop is seamless.
                const double a = -turn * 1.5 + k * M_PI / 2;
                Sparkle(cr, cx + 30 * std::cos(a), cy + 30 * std::sin(a), 5 + (k % 2) * 2, Rgb{1, 1, 1, 0.95});
            }
        }
    };
    return s;
}

ImageDef AllOfKind(int kind) {
    // A single 60 px frame: the lit back tile with the insect at scale 0.46. TileImages builds
    // this only for kinds 0–2.
    ImageDef s;
    s.path = "images/tiles/tile-" + std::to_string(kind + 1) + "-all";
    s.id = "HIVE_IMAGE_TILE_" + std::to_string(kind + 1) + "_ALL";
    s.group = "Hive";
    s.width = s.height = 60;
    s.draw = [kind](Canvas& c) {
        DrawBack(c.cr(), 0, 0, kind, true);
        DrawInsectSprite(c, 30, 30, 0.46, kind, {});
    };
    return s;
}

}  // namespace

std::vector<ImageDef> TileImages() {
    std::vector<ImageDef> v;
    // The list is built in this order: the insect strips, all-of-kind tiles for the first three
    // kinds, the backs, the bursts, then the cursor, hint and overlay.
    for (int k = 0; k < 10; ++k) v.push_back(InsectStrip(k));
    for (int k = 0; k < 3; ++k) v.push_back(AllOfKind(k));
    for (int k = 0; k < 10; ++k) v.push_back(BackStrip(k));
    for (int k = 0; k < 10; ++k) v.push_back(BurstSheet(k));
    v.push_back(Cursor());
    v.push_back(Hint());
    v.push_back(Overlay());
    return v;
}

// Used by the help picture, the previews and the logo.
void DrawTile(Canvas& c, double x, double y, int kind, double scale) {
    // The back tile is drawn under a scaling transform. The insect is placed in canvas coordinates
    // after the restore, with its centre 30·scale from (x, y): at scale 2 the tile is 120 px and
    // the insect's centre is at x + 60.
    cairo_save(c.cr());
    cairo_translate(c.cr(), x, y);
    cairo_scale(c.cr(), scale, scale);
    DrawBack(c.cr(), 0, 0, kind, false);
    cairo_restore(c.cr());
    DrawInsectSprite(c, x + 30 * scale, y + 30 * scale, kInsectScale * scale, kind, {});
}

}  // namespace Zest::DataGen
