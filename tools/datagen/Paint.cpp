/*
 * Draws the shared cairo shapes and widgets of the generated pictures: shaded balls, glints,
 * flowers, leaves, sparkles, dialog panels, text styles and buttons. Most helpers build a path on
 * the caller's context and finish it themselves. They fill with a gradient that is made per call
 * and destroyed once used, then often end with StrokeInk, which consumes the path. Ellipse alone
 * only adds a sub-path, so callers can gather several shapes into one path or fill it their own
 * way. Panel and Button combine these pieces with RoundRect, SoftShadow, VGradient and the text
 * helpers, in a fixed back-to-front order.
 */
#include "tools/datagen/Paint.h"

#include <cmath>

namespace Zest::DataGen {

// Scales a unit circle by rx and ry. cairo_new_sub_path keeps the arc from being joined by a line
// to any current point, so several ellipses can collect in one path; nothing is filled or stroked
// here.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives cairo_restore, which only undoes the translate and scale, so a later
    // stroke has an even width rather than one stretched by rx and ry.
    cairo_restore(cr);
}

// cairo_stroke consumes the path, so callers that also fill use cairo_fill_preserve first.
void StrokeInk(cairo_t* cr, double width, const Rgb& ink) {
    SetColor(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void ShadedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& base, double outline,
                   const Rgb& ink) {
    Ellipse(cr, cx, cy, rx, ry);
    // The gradient is sized by the larger radius so it covers the whole ellipse. With rx = ry =
    // 110, the bright spot sits 38.5 px left of the centre and 44 px above it with radius 11, and
    // the outer circle has radius 115.5.
    const double r = std::max(rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.4, r * 0.1, cx, cy, r * 1.05);
    const Rgb hi = base.Lighter(0.35), lo = base.Darker(0.3);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, base.a);
    cairo_set_source(cr, p);
    // A zero or negative outline means fill only. Otherwise the path is preserved for StrokeInk,
    // whose colour replaces the gradient as source.
    if (outline > 0) {
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        StrokeInk(cr, outline, ink);
    } else {
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// White fading from alpha at the centre to transparent at the larger radius, with no outline, laid
// over whatever is already painted.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    Ellipse(cr, cx, cy, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Flower(cairo_t* cr, double cx, double cy, double r, const Rgb& petal, const Rgb& centre, double turn) {
    for (int i = 0; i < 5; ++i) {
        // Petals sit 72 degrees apart, starting at turn. Each is an ellipse centred 0.55 r out and
        // rotated to point away from the centre.
        const double a = turn + i * 2 * M_PI / 5;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55);
        cairo_rotate(cr, a);
        Ellipse(cr, 0, 0, r * 0.5, r * 0.33);
        cairo_restore(cr);
        // Fill and stroke happen after cairo_restore, in the caller's space. Each petal is
        // outlined on its own, so a later petal covers part of the previous one's outline.
        SetColor(cr, petal);
        cairo_fill_preserve(cr);
        // The 0.6 floor keeps small flowers outlined: at r = 2.5 the 6% width would be 0.15.
        StrokeInk(cr, std::max(0.6, r * 0.06), petal.Darker(0.35));
    }
    // The centre disc, of radius 0.3 r, is drawn last so it covers the inner petal ends.
    ShadedEllipse(cr, cx, cy, r * 0.3, r * 0.3, centre, std::max(0.6, r * 0.06), centre.Darker(0.4));
}

void Leaf(cairo_t* cr, double x, double y, double len, double angle, const Rgb& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    // Two mirrored cubic curves run from the origin to the tip at (len, 0) and back, giving a
    // pointed lens about 0.3 len off the axis at its widest; the rotation turns it towards angle.
    cairo_curve_to(cr, len * 0.3, -len * 0.32, len * 0.75, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.32, 0, 0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -len * 0.3, 0, len * 0.3);
    const Rgb hi = c.Lighter(0.25), lo = c.Darker(0.15);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    StrokeInk(cr, std::max(0.8, len * 0.04), c.Darker(0.45));
    cairo_move_to(cr, len * 0.08, 0);
    cairo_line_to(cr, len * 0.85, 0);
    StrokeInk(cr, std::max(0.6, len * 0.025), c.Darker(0.3));
    cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
    // Each curve joins two tips at distance r on the axes, with both control points at 0.12 r on
    // the diagonal. This pinches the sides into a thin four-point star, which is filled without an
    // outline.
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
}

// Paints back to front: shadow, rim, body, a light line inside the rim, then optional decoration,
// each layer covering part of the one before.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, bool decorate, Rng& rng) {
    RoundRect(cr, x, y, w, h, radius);
    cairo_path_t* path = cairo_copy_path(cr);
    SoftShadow(cr, path, 4, 6, 10, 0.45);
    cairo_path_destroy(path);
    // Honey-wood rim.
    RoundRect(cr, x, y, w, h, radius);
    cairo_pattern_t* rim = VGradient(y, y + h, Rgb::Hex(0xf8c25a), Rgb::Hex(0xc97c2c));
    cairo_set_source(cr, rim);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rim);
    StrokeInk(cr, 3);
    // Cream body with a soft inner glow.
    const double b = 12;
    RoundRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, radius - b * 0.6);
    cairo_pattern_t* body = cairo_pattern_create_radial(x + w * 0.35, y + h * 0.25, 10, x + w / 2, y + h / 2,
                                                        std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgb(body, 0, 1.0, 0.99, 0.93);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.96, 0.88, 0.68);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    StrokeInk(cr, 2, Rgb::Hex(0x9a5a22));
    // A light line along the top of the rim, where the light falls.
    RoundRect(cr, x + 3, y + 3, w - 6, h - 6, radius - 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (!decorate) return;
    // Leaves and blossoms on two corners.
    auto corner = [&](double cx, double cy, double dir) {
        Leaf(cr, cx, cy, 34, dir, Palette::kLeaf);
        Leaf(cr, cx, cy, 28, dir + 1.1, Palette::kLeaf.Darker(0.1));
        Leaf(cr, cx, cy, 24, dir - 1.0, Palette::kLeaf.Lighter(0.1));
        Flower(cr, cx, cy, 13, Rgb::Hex(0xffffff), Rgb::Hex(0xf6c22c), rng.Range(0, 1));
        Flower(cr, cx + 16 * std::cos(dir + 0.5), cy + 16 * std::sin(dir + 0.5), 8, Rgb::Hex(0xff9db8),
               Rgb::Hex(0xffe066), rng.Range(0, 1));
    };
    corner(x + 14, y + 14, 0.4);
    corner(x + w - 14, y + h - 14, 0.4 + M_PI);
}

TextStyle TitleStyle(double size) {
    TextStyle st;
    st.face = Face::Display;
    st.size = size;
    st.top = Rgb::Hex(0xfff3b0);
    st.bottom = Rgb::Hex(0xf7a41c);
    st.outline = Palette::kInk;
    // Outline and shadow scale with size but never fall below 2 px: size 30 gives an outline of
    // 2.1 and a shadow of 2 where 5% would be 1.5.
    st.outlineWidth = std::max(2.0, size * 0.07);
    st.shadow = std::max(2.0, size * 0.05);
    return st;
}

TextStyle LabelStyle(double size) {
    TextStyle st;
    st.face = Face::Rounded;
    st.size = size;
    st.top = Rgb::Hex(0x6b3f16);
    st.bottom = Rgb::Hex(0x4a2a0c);
    st.outline = Rgb::Hex(0xfff4d0);
    st.outlineWidth = 0;
    return st;
}

void Button(cairo_t* cr, double x, double y, double w, double h, int look, const std::string& label, double textSize,
            const Rgb& base) {
    // A pressed button moves its body 2 px down and loses the drop shadow. The body is 4 px
    // shorter than h, leaving room below for that shift and the shadow.
    const double press = look == 2 ? 2 : 0;
    const double r = h / 2;
    RoundRect(cr, x + 1, y + 1 + press, w - 2, h - 4, r);
    cairo_path_t* path = cairo_copy_path(cr);
    if (look != 2) SoftShadow(cr, path, 2, 3, 6, 0.5);
    cairo_path_destroy(path);
    if (look == 1) {
        // A warm halo when the pointer is over it.
        RoundRect(cr, x - 1, y - 1, w + 2, h - 0, r);
        cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    const Rgb body = look == 1 ? base.Lighter(0.22) : look == 2 ? base.Darker(0.12) : base;
    RoundRect(cr, x + 1, y + 1 + press, w - 2, h - 4, r);
    cairo_pattern_t* g = VGradient(y + press, y + h - 4 + press, body.Lighter(0.45), body.Darker(0.12));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, 2.5);
    // Glossy upper half.
    RoundRect(cr, x + 8, y + 4 + press, w - 16, (h - 4) * 0.42, r * 0.7);
    cairo_pattern_t* gloss = VGradient(y + 4 + press, y + 4 + press + (h - 4) * 0.42, Rgb{1, 1, 1, 0.6},
                                       Rgb{1, 1, 1, 0.05});
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    if (!label.empty()) {
        TextStyle st = LabelStyle(textSize);
        double size = textSize;
        while (TextWidth(cr, st.face, size, label) > w - 24 && size > 8) size -= 1;
        st.size = size;
        // Embossed: a light line under the dark letters.
        TextStyle emboss = st;
        emboss.top = emboss.bottom = Rgb{1, 0.97, 0.85, 0.8};
        // The baseline sits 0.36 of the text size below the body's vertical middle: for y 0, h 50,
        // no press and size 20 that is 23 + 7.2 = 30.2.
        const double baseline = y + press + (h - 4) / 2 + size * 0.36;
        DrawTextCentered(cr, emboss, x + w / 2, baseline + 1.2, label);
        DrawTextCentered(cr, st, x + w / 2, baseline, label);
    }
}

}  // namespace Zest::DataGen
