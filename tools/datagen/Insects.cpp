// The nine insects and the stone: each one drawn in a 100-unit box centred on
// the origin, head up. Silhouettes differ (long cross, disc, wide bow, shell
// on a foot, pincered oval, striped ball, diagonal hopper, glowing lantern,
// three-bead chain, lumpy stone) so the kinds read without colour.
#include "tools/datagen/Insects.h"

#include <algorithm>
#include <cmath>

namespace Zest::DataGen {

// Indexed by kind number as in DrawInsect. Each insect function takes its body colour from its own
// slot.
const Rgb kKindColor[10] = {
    Rgb::Hex(0x20b9c4), Rgb::Hex(0xe5383b), Rgb::Hex(0xa259d9), Rgb::Hex(0xf08a24), Rgb::Hex(0x3a5fd6),
    Rgb::Hex(0xffc62a), Rgb::Hex(0x73c23a), Rgb::Hex(0xd8f25a), Rgb::Hex(0x8a4a22), Rgb::Hex(0x9aa0a6),
};

namespace {

// One outline colour and stroke width shared by all the drawings, so every kind gets the same ink.
const Rgb kOutline = Rgb::Hex(0x2e1d10);
constexpr double kLine = 3.2;

// Draws three legs per side, mirrored by side = -1 / +1. Hips sit at (side * spread, ys[i]). Each
// leg bends at a knee and ends at a foot. Base angles are -0.65, 0 and +0.65 rad for front, middle
// and back. phase adds a swing of up to ±0.25 rad: legs are 2.1 rad apart, and the two sides half
// a cycle (π) apart. Each leg is stroked twice, wider in outline colour and then narrower in its
// own colour, so a dark rim shows around it.
void Legs(cairo_t* cr, const double ys[3], double spread, double len, double phase, const Rgb& c, double width = 3.0) {
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            const double swing = std::sin(phase * 2 * M_PI + i * 2.1 + (side > 0 ? M_PI : 0)) * 0.25;
            const double a = (i - 1) * 0.65 + swing;
            const double x0 = side * spread, y0 = ys[i];
            const double kx = x0 + side * len * 0.55 * std::cos(a), ky = y0 + len * 0.55 * std::sin(a) - 3;
            const double fx = kx + side * len * 0.35, fy = ky + len * 0.45 * (i - 1) + 4;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, kx, ky);
            cairo_line_to(cr, fx, fy);
            StrokeInk(cr, width + 2.2, kOutline);
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, kx, ky);
            cairo_line_to(cr, fx, fy);
            StrokeInk(cr, width, c);
        }
}

// Each side curves from (±x, y) up by len and out by spread. With knobs, a small shaded ball sits
// at each tip.
void Antennae(cairo_t* cr, double x, double y, double len, double spread, bool knobs, const Rgb& c) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * x, y);
        cairo_curve_to(cr, side * (x + spread * 0.3), y - len * 0.6, side * (x + spread * 0.8), y - len * 0.8,
                       side * (x + spread), y - len);
        StrokeInk(cr, 2.6, c);
        if (knobs) ShadedEllipse(cr, side * (x + spread), y - len, 3.4, 3.4, c, 1.4, kOutline);
    }
}

// A dark disc with a white catchlight up-left at 0.38 of its radius.
void Eye(cairo_t* cr, double x, double y, double r) {
    Ellipse(cr, x, y, r, r);
    SetColor(cr, Rgb::Hex(0x1b1410));
    cairo_fill(cr);
    Ellipse(cr, x - r * 0.3, y - r * 0.35, r * 0.38, r * 0.38);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

// The outline is built inside a rotated and flap-squashed frame, then the frame is restored before
// filling and stroking. The path keeps its shape, but the gradient and line widths are not
// squashed. flap is floored at 0.25 so the wing never collapses. Veins are rebuilt in the same
// frame and stroked together at 45% alpha. spot adds a dark mark near the tip.
void Wing(cairo_t* cr, double angle, double len, double width, double flap, const Rgb& tint, bool spot) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1, std::max(0.25, flap));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -width, len * 0.85, -width * 1.1, len, -width * 0.1);
    cairo_curve_to(cr, len * 0.95, width * 0.6, len * 0.4, width * 0.7, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -width, 0, width);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, tint.r, tint.g, tint.b, 0.6);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    StrokeInk(cr, 2.0, tint.Darker(0.55));
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1, std::max(0.25, flap));
    for (int v = 1; v <= 2; ++v) {
        cairo_move_to(cr, len * 0.1, 0);
        cairo_curve_to(cr, len * 0.4, -width * 0.3 * v, len * 0.7, -width * 0.3 * v, len * 0.92, -width * 0.2 * v + 1);
    }
    cairo_restore(cr);
    cairo_set_source_rgba(cr, tint.Darker(0.4).r, tint.Darker(0.4).g, tint.Darker(0.4).b, 0.45);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    if (spot) {
        cairo_save(cr);
        cairo_rotate(cr, angle);
        cairo_scale(cr, 1, std::max(0.25, flap));
        Ellipse(cr, len * 0.82, -width * 0.35, 3.2, 2.2);
        cairo_restore(cr);
        SetColor(cr, tint.Darker(0.6));
        cairo_fill(cr);
    }
}

void Dragonfly(cairo_t* cr, const Pose& p) {
    const Rgb body = kKindColor[0];
    // flap runs from 0.2 to 1.0 and lift by ±0.12 rad over one wing cycle.
    const double flap = 0.6 + 0.4 * std::cos(p.wing * 2 * M_PI);
    const double lift = std::sin(p.wing * 2 * M_PI) * 0.12;
    const Rgb tint = Rgb::Hex(0x9fe8ef);
    cairo_save(cr);
    cairo_translate(cr, 0, -8);
    // base 0 or π mirrors the two wing pairs. Wings are drawn before the body so the body covers
    // their roots.
    for (int side = -1; side <= 1; side += 2) {
        const double base = side > 0 ? 0 : M_PI;
        Wing(cr, base + side * (0.2 + lift), 44, 9, flap, tint, true);
        Wing(cr, base - side * (0.22 - lift), 48, 10, flap, tint, true);
    }
    cairo_restore(cr);
    // Abdomen: long, slender, ringed.
    cairo_move_to(cr, -5, -4);
    cairo_curve_to(cr, -5.5, 20, -3.5, 40, 0, 47);
    cairo_curve_to(cr, 3.5, 40, 5.5, 20, 5, -4);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(-6, 0, 6, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, body.Lighter(0.4).r, body.Lighter(0.4).g, body.Lighter(0.4).b);
    cairo_pattern_add_color_stop_rgb(g, 1, body.Darker(0.25).r, body.Darker(0.25).g, body.Darker(0.25).b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, kLine, kOutline);
    for (int i = 0; i < 6; ++i) {
        // Six rings, 7 px apart from y = 4, each a little narrower than the last.
        const double y = 4 + i * 7;
        cairo_move_to(cr, -4.5 + i * 0.4, y);
        cairo_line_to(cr, 4.5 - i * 0.4, y);
    }
    StrokeInk(cr, 1.4, body.Darker(0.55));
    ShadedEllipse(cr, 0, -10, 8.5, 10, body, kLine, kOutline);
    ShadedEllipse(cr, 0, -25, 10, 7, body.Darker(0.1), kLine, kOutline);
    for (int side = -1; side <= 1; side += 2) {
        ShadedEllipse(cr, side * 7, -28, 7.5, 7.5, Rgb::Hex(0x1f4f9a), 2.4, kOutline);
        Highlight(cr, side * 7 - 2, -31, 3.2, 3.2, 0.9);
    }
}

void Ladybug(cairo_t* cr, const Pose& p) {
    const Rgb red = kKindColor[1];
    const double legsY[3] = {-8, 4, 16};
    // Any open above 0 counts as flying. It adds the flight wings, swings the shell apart and
    // hides the dot where the closed halves meet.
    const bool flying = p.open > 0;
    Legs(cr, legsY, 22, 18, p.wing, Rgb::Hex(0x2a2020));
    if (flying) {
        // Clear flight wings unfold from under the shell.
        const double flap = 0.55 + 0.45 * std::cos(p.wing * 2 * M_PI);
        for (int side = -1; side <= 1; side += 2)
            Wing(cr, side > 0 ? -0.15 - 0.35 * p.open : M_PI + 0.15 + 0.35 * p.open, 40 + 8 * p.open, 16, flap,
                 Rgb::Hex(0xd8c6a6), false);
    }
    ShadedEllipse(cr, 0, -27, 15, 11, Rgb::Hex(0x2b2424), kLine, kOutline);
    Ellipse(cr, -7, -30, 3.2, 3.6);
    Ellipse(cr, 7, -30, 3.2, 3.6);
    cairo_set_source_rgb(cr, 1, 0.98, 0.92);
    cairo_fill(cr);
    // The two shell halves, swung apart when flying.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 0, -18);
        // Each half turns by ±0.55 * open rad about (0, -18), near its front.
        cairo_rotate(cr, side * 0.55 * p.open);
        cairo_translate(cr, 0, 18);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 4, 31, side > 0 ? -M_PI / 2 : M_PI / 2, side > 0 ? M_PI / 2 : 3 * M_PI / 2);
        cairo_close_path(cr);
        // The path is copied because filling consumes it. It is needed again to clip the spots and
        // to stroke the outline.
        cairo_path_t* half = cairo_copy_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(-11, -9, 3, 0, 4, 34);
        const Rgb hi = red.Lighter(0.4), lo = red.Darker(0.3);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 0.6, red.r, red.g, red.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        const double spots[4][3] = {{13, -8, 5.5}, {18, 12, 5}, {8, 24, 4.5}, {6, 6, 4}};
        cairo_save(cr);
        cairo_append_path(cr, half);
        cairo_clip(cr);
        for (const auto& s : spots) {
            // The spot table is mirrored by side, so both halves match.
            Ellipse(cr, side * s[0], s[1], s[2], s[2]);
            SetColor(cr, Rgb::Hex(0x241c1c));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_append_path(cr, half);
        StrokeInk(cr, kLine, kOutline);
        cairo_path_destroy(half);
        cairo_restore(cr);
    }
    if (!flying) {
        Ellipse(cr, 0, -12, 4.5, 4.5);
        SetColor(cr, Rgb::Hex(0x241c1c));
        cairo_fill(cr);
    }
    Highlight(cr, -12, -10, 10, 7, 0.6);
}

void Butterfly(cairo_t* cr, const Pose& p) {
    const Rgb c = kKindColor[2];
    const double flap = std::max(0.18, 0.6 + 0.4 * std::cos(p.wing * 2 * M_PI));
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        // The horizontal factor mirrors the left wings (side = -1) and narrows them with flap,
        // floored at 0.18. While grabbed, the wings are 6% wider.
        cairo_scale(cr, side * flap * (p.grab ? 1.06 : 1.0), 1);
        // Forewing.
        cairo_move_to(cr, 2, -6);
        cairo_curve_to(cr, 14, -40, 40, -46, 46, -30);
        cairo_curve_to(cr, 50, -16, 34, -4, 3, 0);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(8, -12, 4, 20, -20, 34);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.8, 0.95);
        cairo_pattern_add_color_stop_rgb(g, 0.5, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 1, c.Darker(0.45).r, c.Darker(0.45).g, c.Darker(0.45).b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, kLine, kOutline);
        // Hindwing.
        cairo_move_to(cr, 3, 2);
        cairo_curve_to(cr, 30, 4, 40, 22, 30, 34);
        cairo_curve_to(cr, 20, 44, 6, 30, 2, 10);
        cairo_close_path(cr);
        cairo_pattern_t* h = cairo_pattern_create_radial(8, 10, 3, 18, 18, 28);
        cairo_pattern_add_color_stop_rgb(h, 0, 1.0, 0.75, 0.85);
        cairo_pattern_add_color_stop_rgb(h, 1, Rgb::Hex(0xe0559a).r, Rgb::Hex(0xe0559a).g, Rgb::Hex(0xe0559a).b);
        cairo_set_source(cr, h);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(h);
        StrokeInk(cr, kLine, kOutline);
        // Eye spots and edge dots.
        Ellipse(cr, 30, -26, 7, 7);
        SetColor(cr, Rgb::Hex(0xffd84a));
        cairo_fill_preserve(cr);
        StrokeInk(cr, 2, kOutline);
        Ellipse(cr, 30, -26, 3, 3);
        SetColor(cr, Rgb::Hex(0x2a1838));
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            Ellipse(cr, 40 - i * 9, -39 + i * 2.5, 2, 2);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_fill(cr);
        }
        Ellipse(cr, 22, 24, 4, 4);
        SetColor(cr, Rgb::Hex(0xfff1a8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Antennae(cr, 2, -18, 22, 10, true, Rgb::Hex(0x2e1d2e));
    ShadedEllipse(cr, 0, 4, 4.5, 24, Rgb::Hex(0x3d2a3d), 2.4, kOutline);
    ShadedEllipse(cr, 0, -20, 6, 6, Rgb::Hex(0x3d2a3d), 2.4, kOutline);
    Eye(cr, -2.5, -21, 1.8);
    Eye(cr, 2.5, -21, 1.8);
}

void Snail(cairo_t* cr, const Pose& p) {
    const Rgb shell = kKindColor[3];
    const Rgb skin = Rgb::Hex(0xf3dc9c);
    cairo_save(cr);
    // The whole snail rocks by up to ±0.18 rad with the phase. While grabbed, the head end reaches
    // 4 px further left.
    cairo_rotate(cr, std::sin(p.wing * 2 * M_PI) * 0.18);
    const double stretch = p.grab ? 4 : 0;
    // Foot and head.
    cairo_move_to(cr, 40, 34);
    cairo_curve_to(cr, 20, 38, -20, 38, -36 - stretch, 32);
    cairo_curve_to(cr, -44 - stretch, 28, -44 - stretch, 6, -36 - stretch, 2);
    cairo_curve_to(cr, -28, 0, -22, 14, -16, 22);
    cairo_line_to(cr, 30, 24);
    cairo_curve_to(cr, 40, 26, 46, 32, 40, 34);
    cairo_close_path(cr);
    cairo_pattern_t* g = VGradient(0, 38, skin.Lighter(0.3), skin.Darker(0.12));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, kLine, kOutline);
    // Eye stalks.
    const double retract = p.open * 6;
    for (int i = 0; i < 2; ++i) {
        // The two stalks start 8 px apart, and their tips spread 12 px apart and 3 px lower for
        // the second.
        const double bx = -36 - stretch + i * 8, tx = -44 - stretch + i * 12, ty = -22 + i * 3 + retract;
        cairo_move_to(cr, bx, 6);
        cairo_curve_to(cr, bx - 2, -4, tx, ty + 8, tx, ty);
        StrokeInk(cr, 6.5, kOutline);
        cairo_move_to(cr, bx, 6);
        cairo_curve_to(cr, bx - 2, -4, tx, ty + 8, tx, ty);
        StrokeInk(cr, 3.8, skin.Darker(0.05));
        ShadedEllipse(cr, tx, ty, 4.2, 4.2, Rgb::Hex(0xfffbf0), 2, kOutline);
        Ellipse(cr, tx - 1, ty, 1.8, 1.8);
        SetColor(cr, Rgb::Hex(0x1b1410));
        cairo_fill(cr);
    }
    Ellipse(cr, -33 - stretch, 18, 5, 3.5);
    cairo_set_source_rgba(cr, 1, 0.5, 0.5, 0.45);
    cairo_fill(cr);
    cairo_move_to(cr, -41 - stretch, 22);
    cairo_curve_to(cr, -38, 26, -34, 26, -31, 23);
    StrokeInk(cr, 2, kOutline);
    // Shell with its spiral.
    ShadedEllipse(cr, 8, 2, 29, 28, shell, kLine, kOutline);
    cairo_new_path(cr);
    for (int i = 0; i <= 120; ++i) {
        // 121 points turn through 4.2π (2.1 turns) while the radius shrinks from 25 to 3. At i =
        // 60 the radius is 14.
        const double a = -M_PI * 0.5 + i * (4.2 * M_PI / 120);
        const double r = 25 - i * (22.0 / 120);
        const double x = 10 + r * std::cos(a) * 0.95, y = 3 + r * std::sin(a) * 0.95;
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    StrokeInk(cr, 2.8, shell.Darker(0.5));
    Highlight(cr, -4, -12, 11, 7, 0.65);
    cairo_restore(cr);
}

void Beetle(cairo_t* cr, const Pose& p) {
    const Rgb c = kKindColor[4];
    const double legsY[3] = {-12, 2, 16};
    // Legs and pincers come first, so the body covers their roots.
    Legs(cr, legsY, 18, 20, p.wing, Rgb::Hex(0x1d2450));
    // Pincers.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 6, -32);
        cairo_curve_to(cr, side * 14, -40, side * 16, -48, side * 6, -52);
        cairo_curve_to(cr, side * 12, -46, side * 9, -40, side * 3, -36);
        cairo_close_path(cr);
        SetColor(cr, Rgb::Hex(0x3b2a20));
        cairo_fill_preserve(cr);
        StrokeInk(cr, 2.4, kOutline);
    }
    if (p.open > 0) {
        const double flap = 0.55 + 0.45 * std::cos(p.wing * 2 * M_PI);
        for (int side = -1; side <= 1; side += 2)
            Wing(cr, side > 0 ? -0.05 - 0.3 * p.open : M_PI + 0.05 + 0.3 * p.open, 40, 14, flap, Rgb::Hex(0xc9c2b0),
                 false);
    }
    ShadedEllipse(cr, 0, -29, 11, 8, c.Darker(0.35), kLine, kOutline);
    ShadedEllipse(cr, 0, -17, 17, 9.5, c.Darker(0.15), kLine, kOutline);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 1, -9);
        // Each wing case turns by ±0.5 * open rad about (±1, -9), exposing the flight wings drawn
        // beneath.
        cairo_rotate(cr, side * 0.5 * p.open);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 26, 0, side * 26, 30, side * 18, 38);
        cairo_curve_to(cr, side * 12, 44, 0, 44, 0, 42);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(side * 6, 8, 2, side * 10, 18, 30);
        const Rgb hi = c.Lighter(0.55), lo = c.Darker(0.45);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, kLine, kOutline);
        // Metallic glint along the shell.
        cairo_move_to(cr, side * 8, 6);
        cairo_curve_to(cr, side * 15, 10, side * 17, 20, side * 14, 30);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Highlight(cr, -6, -20, 6, 3, 0.7);
}

void Bee(cairo_t* cr, const Pose& p) {
    const Rgb c = kKindColor[5];
    // flap runs from 0 to 1. It turns each wing between ±0.9 and ±0.3 rad off vertical and scales
    // its width from 0.4 to 1.
    const double flap = 0.5 + 0.5 * std::cos(p.wing * 2 * M_PI);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 8, -10);
        cairo_rotate(cr, side * (0.9 - 0.6 * flap) - M_PI / 2);
        cairo_scale(cr, 1, 0.4 + 0.6 * flap);
        Ellipse(cr, 18, 0, 18, 10);
        cairo_restore(cr);
        cairo_pattern_t* g = VGradient(-40, 0, Rgb{1, 1, 1, 0.95}, Rgb{0.75, 0.9, 1, 0.7});
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, 2.2, Rgb::Hex(0x52657a));
    }
    // Stinger.
    cairo_move_to(cr, -4, 30);
    cairo_line_to(cr, 0, 40);
    cairo_line_to(cr, 4, 30);
    cairo_close_path(cr);
    SetColor(cr, Rgb::Hex(0x2a1c0c));
    cairo_fill_preserve(cr);
    StrokeInk(cr, 2, kOutline);
    ShadedEllipse(cr, 0, 8, 24, 26, c);
    cairo_save(cr);
    Ellipse(cr, 0, 8, 24, 26);
    // The stripes are clipped to the body so their ends follow its curve. The outline is stroked
    // after the clip is restored so the stripes do not cover it.
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -30, -2 + i * 12, 60, 6.5);
        SetColor(cr, Rgb::Hex(0x2a1c0c).Alpha(0.92));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Ellipse(cr, 0, 8, 24, 26);
    StrokeInk(cr, kLine, kOutline);
    Highlight(cr, -9, -4, 9, 7, 0.6);
    Antennae(cr, 4, -26, 14, 8, true, Rgb::Hex(0x2a1c0c));
    ShadedEllipse(cr, 0, -22, 12, 10.5, Rgb::Hex(0x4a3218), kLine, kOutline);
    Eye(cr, -5, -24, 3);
    Eye(cr, 5, -24, 3);
}

void Grasshopper(cairo_t* cr, const Pose& p) {
    const Rgb c = kKindColor[6];
    // At jump = 1 the hind knee moves 10 left and 14 down, and the foot 6 left and 8 down.
    const double jump = p.open;  // hind legs stretch out as it leaps
    cairo_save(cr);
    // The whole drawing is enlarged 12% and tilted about -0.38 rad inside one save/restore.
    cairo_scale(cr, 1.12, 1.12);
    cairo_rotate(cr, -0.38);
    cairo_translate(cr, -2, 4);
    // Far hind leg, darker.
    auto hindLeg = [&](double dx, double dy, const Rgb& col) {
        const double kx = -22 + dx - jump * 10, ky = -18 + dy + jump * 14;
        const double fx = -44 + dx - jump * 6, fy = 18 + dy + jump * 8;
        cairo_move_to(cr, 0 + dx, 6 + dy);
        cairo_curve_to(cr, -8 + dx, -6 + dy, kx + 4, ky, kx, ky);
        StrokeInk(cr, 11, kOutline);
        cairo_move_to(cr, 0 + dx, 6 + dy);
        cairo_curve_to(cr, -8 + dx, -6 + dy, kx + 4, ky, kx, ky);
        StrokeInk(cr, 7, col);
        cairo_move_to(cr, kx, ky);
        cairo_line_to(cr, fx, fy);
        StrokeInk(cr, 5.5, kOutline);
        cairo_move_to(cr, kx, ky);
        cairo_line_to(cr, fx, fy);
        StrokeInk(cr, 2.8, col.Darker(0.1));
    };
    // The far leg is drawn before the body, darker and offset by (6, -2). The near leg is drawn
    // after the body so it overlaps it.
    hindLeg(6, -2, c.Darker(0.25));
    if (p.open > 0) {
        const double flap = 0.5 + 0.5 * std::cos(p.wing * 2 * M_PI);
        Wing(cr, -M_PI + 0.5, 40, 12 * (0.5 + flap), 1.0, Rgb::Hex(0xf4a6b8), false);
    }
    // Body.
    cairo_move_to(cr, 34, -6);
    cairo_curve_to(cr, 20, -16, -20, -12, -40, 4);
    cairo_curve_to(cr, -30, 14, 10, 16, 30, 8);
    cairo_close_path(cr);
    cairo_pattern_t* g = VGradient(-16, 16, c.Lighter(0.35), c.Darker(0.2));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, kLine, kOutline);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -30 + i * 8, -2 - i * 1.6);
        cairo_line_to(cr, -27 + i * 8, 9 - i * 0.8);
    }
    StrokeInk(cr, 1.4, c.Darker(0.45));
    // Front legs.
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 18 - i * 9, 8);
        cairo_line_to(cr, 24 - i * 9, 20);
        cairo_line_to(cr, 30 - i * 9, 22);
        StrokeInk(cr, 5, kOutline);
        cairo_move_to(cr, 18 - i * 9, 8);
        cairo_line_to(cr, 24 - i * 9, 20);
        cairo_line_to(cr, 30 - i * 9, 22);
        StrokeInk(cr, 2.6, c.Darker(0.1));
    }
    hindLeg(0, 0, c);
    // Head, eye, antennae.
    ShadedEllipse(cr, 35, -6, 11, 12, c.Lighter(0.05), kLine, kOutline);
    Eye(cr, 38, -9, 3.6);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, 32 + i * 3, -16);
        cairo_curve_to(cr, 30, -36, 10, -44, -8 + i * 6, -46);
        StrokeInk(cr, 2.2, c.Darker(0.5));
    }
    Highlight(cr, 0, -8, 14, 3, 0.55);
    cairo_restore(cr);
}

void Firefly(cairo_t* cr, const Pose& p) {
    // glow runs from 0.6 to 1.0 and scales the halo's alpha and how far the tail pales towards
    // white.
    const double glow = 0.8 + 0.2 * std::cos(p.wing * 2 * M_PI);
    // A big bright lantern is the firefly's signature: a glowing disc with a
    // small dark beetle on top, unlike any other kind even in grey.
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 14, 6, 0, 14, 40);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 0.75, 1.0 * glow);
    cairo_pattern_add_color_stop_rgba(halo, 0.45, 0.92, 1, 0.4, 0.75 * glow);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.85, 1, 0.3, 0);
    Ellipse(cr, 0, 14, 40, 40);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    if (p.open > 0) {
        // The extra factor of 2 makes the firefly's wings beat twice per phase cycle.
        const double flap = 0.5 + 0.5 * std::cos(p.wing * 2 * M_PI * 2);
        for (int side = -1; side <= 1; side += 2)
            Wing(cr, side > 0 ? -0.35 : M_PI + 0.35, 34, 10, flap, Rgb::Hex(0xbfc8e8), false);
    }
    // Glowing tail.
    ShadedEllipse(cr, 0, 20, 17, 17, Rgb::Hex(0xf6ff9a).Mix(Rgb::Hex(0xffffff), 0.35 * glow), kLine, kOutline);
    Highlight(cr, -5, 14, 8, 7, 0.95);
    // Wing cases, parted in a V over the lantern.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, -14);
        cairo_curve_to(cr, side * 13, -13, side * 14, 0, side * 9, 8);
        cairo_line_to(cr, side * 2, 4);
        cairo_close_path(cr);
        cairo_pattern_t* g = VGradient(-14, 8, Rgb::Hex(0x4b4f8a), Rgb::Hex(0x22244a));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, kLine, kOutline);
    }
    // Orange head shield with a dark spot.
    ShadedEllipse(cr, 0, -18, 11, 7.5, Rgb::Hex(0xff8a3c), kLine, kOutline);
    Ellipse(cr, 0, -18, 3.6, 3);
    SetColor(cr, Rgb::Hex(0x2a1a10));
    cairo_fill(cr);
    Antennae(cr, 3, -23, 12, 9, false, Rgb::Hex(0x1e1b30));
}

void Ant(cairo_t* cr, const Pose& p) {
    const Rgb c = kKindColor[8];
    const double legsY[3] = {-13, -9, -5};
    // All six legs start almost at the centre line (spread 5) from one short span, so they splay
    // from the waist.
    Legs(cr, legsY, 5, 30, p.wing, Rgb::Hex(0x4a2410), 2.8);
    // Elbowed antennae and mandibles.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 5, -32);
        cairo_line_to(cr, side * 12, -44);
        // The antenna tips bob by ±3 px, with the sides offset by 2 rad in phase.
        cairo_line_to(cr, side * 22, -44 + std::sin(p.wing * 2 * M_PI + side) * 3);
        StrokeInk(cr, 4.6, kOutline);
        cairo_move_to(cr, side * 5, -32);
        cairo_line_to(cr, side * 12, -44);
        cairo_line_to(cr, side * 22, -44 + std::sin(p.wing * 2 * M_PI + side) * 3);
        StrokeInk(cr, 2.2, c.Darker(0.2));
        cairo_move_to(cr, side * 4, -38);
        cairo_curve_to(cr, side * 8, -42, side * 4, -45, side * 1, -43);
        StrokeInk(cr, 2.6, kOutline);
    }
    ShadedEllipse(cr, 0, 20, 16, 19, c, kLine, kOutline);
    ShadedEllipse(cr, 0, 0, 4.5, 4, c.Darker(0.15), 2.2, kOutline);
    ShadedEllipse(cr, 0, -10, 7.5, 9, c, kLine, kOutline);
    ShadedEllipse(cr, 0, -30, 11, 10, c.Darker(0.05), kLine, kOutline);
    Eye(cr, -6, -31, 2.8);
    Eye(cr, 6, -31, 2.8);
    Highlight(cr, -5, 12, 6, 6, 0.6);
    Highlight(cr, -3, -13, 3, 3, 0.5);
}

void Stone(cairo_t* cr, const Pose&) {
    // Seeded with the same fixed string on every call, and the pose is ignored.
    Rng rng(std::string_view("stone"));
    cairo_new_path(cr);
    const int n = 11;
    double px[n], py[n];
    for (int i = 0; i < n; ++i) {
        // Eleven points around a radius of 38 ± 4, with y squashed to 0.85 and moved 4 px down.
        const double a = i * 2 * M_PI / n, r = 38 + rng.Range(-4, 4);
        px[i] = std::cos(a) * r;
        py[i] = std::sin(a) * r * 0.85 + 4;
    }
    cairo_move_to(cr, (px[0] + px[1]) / 2, (py[0] + py[1]) / 2);
    for (int i = 1; i <= n; ++i) {
        const int a = i % n, b = (i + 1) % n;
        // Each curve runs from midpoint to midpoint with the corner point as both control points.
        // This rounds every corner, so the outline closes smoothly at the midpoint it started
        // from.
        cairo_curve_to(cr, px[a], py[a], px[a], py[a], (px[a] + px[b]) / 2, (py[a] + py[b]) / 2);
    }
    cairo_close_path(cr);
    // Kept to clip the moss and crack inside the stone and to stroke the outline last.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-14, -14, 4, 0, 4, 46);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.87, 0.88);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.6, 0.62, 0.64);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.38, 0.39, 0.42);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {
        Ellipse(cr, rng.Range(-30, 30), rng.Range(-34, -14), rng.Range(6, 12), rng.Range(4, 8));
        SetColor(cr, Palette::kLeaf.Mix(Palette::kLeafDark, rng.Unit()));
        cairo_fill(cr);
    }
    cairo_move_to(cr, -6, 4);
    cairo_line_to(cr, 4, 14);
    cairo_line_to(cr, 2, 26);
    cairo_move_to(cr, 4, 14);
    cairo_line_to(cr, 16, 18);
    StrokeInk(cr, 2.2, Rgb::Hex(0x3a3a40));
    cairo_restore(cr);
    cairo_append_path(cr, path);
    StrokeInk(cr, kLine, kOutline);
    cairo_path_destroy(path);
    Highlight(cr, -14, -8, 10, 6, 0.5);
}

}  // namespace

// Kinds 0 to 8 are the insects. Any other value, negative included, draws the stone.
void DrawInsect(cairo_t* cr, int kind, const Pose& pose) {
    switch (kind) {
        case 0: Dragonfly(cr, pose); break;
        case 1: Ladybug(cr, pose); break;
        case 2: Butterfly(cr, pose); break;
        case 3: Snail(cr, pose); break;
        case 4: Beetle(cr, pose); break;
        case 5: Bee(cr, pose); break;
        case 6: Grasshopper(cr, pose); break;
        case 7: Firefly(cr, pose); break;
        case 8: Ant(cr, pose); break;
        default: Stone(cr, pose); break;
    }
}

// Draws kind at (cx, cy) and scale onto canvas, with a soft shadow below. Both layers are the size
// of the canvas with the same origin, so painting them at offset 0 lines them up.
void DrawInsectSprite(Canvas& canvas, double cx, double cy, double scale, int kind, const Pose& pose) {
    // Drawn on its own layer first, so the shadow follows the true silhouette.
    Canvas layer(canvas.Width(), canvas.Height());
    cairo_t* l = layer.cr();
    cairo_translate(l, cx, cy);
    cairo_scale(l, scale, scale);
    DrawInsect(l, kind, pose);
    Canvas shadow(canvas.Width(), canvas.Height());
    cairo_set_source_rgba(shadow.cr(), 0.15, 0.1, 0.02, pose.grab ? 0.45 : 0.38);
    // Only the shape is taken from the insect layer: its alpha masks a flat brown.
    cairo_mask_surface(shadow.cr(), layer.surface(), 0, 0);
    BlurSurface(shadow.surface(), pose.grab ? 3 : 2);
    cairo_t* cr = canvas.cr();
    const double off = pose.grab ? 5 : 2.5;
    // The shadow falls down-right by (0.7 * off, off), e.g. (3.5, 5) while grabbed, and the insect
    // is painted over it.
    cairo_set_source_surface(cr, shadow.surface(), off * 0.7, off);
    cairo_paint(cr);
    cairo_set_source_surface(cr, layer.surface(), 0, 0);
    cairo_paint(cr);
}

}  // namespace Zest::DataGen
