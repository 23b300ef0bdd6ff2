// Drawing helpers over cairo: pictures, colours, shapes and text in the
// game's typefaces, and the PNG encoder the data set is written with.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zest::DataGen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    static Rgb Hex(std::uint32_t rgb, double a = 1) {
        return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
    }
    Rgb Mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
    Rgb Darker(double t) const { return Mix({0, 0, 0, a}, t); }
    Rgb Alpha(double na) const { return {r, g, b, na}; }
};

// An ARGB32 cairo picture with its drawing context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return surf; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width, height;
    cairo_surface_t* surf;
    cairo_t* context;
};

void SetColor(cairo_t* cr, const Rgb& c);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Linear gradient from top colour to bottom colour over [y0, y1].
cairo_pattern_t* VGradient(double y0, double y1, const Rgb& top, const Rgb& bottom);
// Fills the current path with a soft blurred shadow offset by (dx, dy).
void SoftShadow(cairo_t* cr, cairo_path_t* path, double dx, double dy, double blur, double alpha);
// A simple box blur of a whole surface region (in place), repeated for a Gaussian look.
void BlurSurface(cairo_surface_t* s, int radius, int passes = 3);

enum class Face { Display, Rounded, RoundedMedium, Plain };

// The font file of a face; falls back to DejaVu when the preferred family is
// not installed, so the generator still runs (with plainer looks).
std::string FontPath(Face face);
void UseFont(cairo_t* cr, Face face, double size);
double TextWidth(cairo_t* cr, Face face, double size, std::string_view text);

struct TextStyle {
    Face face = Face::Rounded;
    double size = 20;
    Rgb top = Rgb::Hex(0xffffff);
    Rgb bottom = Rgb::Hex(0xffffff);
    Rgb outline = Rgb::Hex(0x5b3a1e);
    double outlineWidth = 0;
    double shadow = 0;  // drop-shadow distance, down and right (light from the top left)
};
// Draws text with its left end at x and baseline at y.
void DrawText(cairo_t* cr, const TextStyle& st, double x, double y, std::string_view text);
// Centred on cx.
void DrawTextCentered(cairo_t* cr, const TextStyle& st, double cx, double y, std::string_view text);
// Wraps `text` into lines no wider than maxWidth; returns the lines.
std::vector<std::string> WrapText(cairo_t* cr, Face face, double size, std::string_view text, double maxWidth);

// 8-bit RGBA, non-interlaced PNG without time stamps.
std::vector<std::uint8_t> EncodePng(cairo_surface_t* s);
std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::vector<std::uint8_t>& rgba);
// Straight-alpha RGBA pixels of a surface (row-major, 4 bytes per pixel).
std::vector<std::uint8_t> StraightRgba(cairo_surface_t* s);

}  // namespace Zest::DataGen
