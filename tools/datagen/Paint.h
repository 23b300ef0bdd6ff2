// Shared painting vocabulary of the game's look: one light from the top
// left, soft shading, clean dark outlines, warm meadow palette.
#pragma once

#include "tools/datagen/Canvas.h"
#include "tools/datagen/Common.h"

namespace Zest::DataGen {

namespace Palette {
inline const Rgb kInk = Rgb::Hex(0x4a2f18);    // outlines and dark text
inline const Rgb kCream = Rgb::Hex(0xfff6dc);  // panels
inline const Rgb kParchment = Rgb::Hex(0xf7e6b5);
inline const Rgb kHoney = Rgb::Hex(0xf4b136);
inline const Rgb kHoneyLight = Rgb::Hex(0xffdf7a);
inline const Rgb kWood = Rgb::Hex(0xb9773a);
inline const Rgb kLeaf = Rgb::Hex(0x6cbf45);
inline const Rgb kLeafDark = Rgb::Hex(0x3f8a2a);
inline const Rgb kSky = Rgb::Hex(0x9fd8ff);
}  // namespace Palette

// Ellipse shaded as a lit ball: bright towards the top left, darker rim.
void ShadedEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Rgb& base, double outline = 0,
                   const Rgb& ink = Palette::kInk);
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void StrokeInk(cairo_t* cr, double width, const Rgb& ink = Palette::kInk);
// A five-petal flower.
void Flower(cairo_t* cr, double cx, double cy, double r, const Rgb& petal, const Rgb& centre, double turn = 0);
// A leaf pointing along `angle`.
void Leaf(cairo_t* cr, double x, double y, double len, double angle, const Rgb& c);
// A four-point sparkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, const Rgb& c);

// A rounded panel: drop shadow, wooden honey rim, cream body. Used by every dialog.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, bool decorate, Rng& rng);

// The candy-like text of titles and button labels.
TextStyle TitleStyle(double size);
TextStyle LabelStyle(double size);

// Button looks: 0 normal, 1 highlighted, 2 pressed.
void Button(cairo_t* cr, double x, double y, double w, double h, int look, const std::string& label, double textSize,
            const Rgb& base = Palette::kHoney);

}  // namespace Zest::DataGen
