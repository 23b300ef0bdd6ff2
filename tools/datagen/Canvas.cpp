/*
 * Wraps cairo to draw the generator's pictures: shapes, gradients, blurred shadows and text in
 * cached per-thread FreeType faces. Drawing happens on cairo's premultiplied ARGB32 surfaces.
 * StraightRgba then turns a surface into straight-alpha RGBA bytes, and EncodePngRgba packs those
 * bytes into a PNG in memory. Text goes through UseFont, which sets the face and the unhinted
 * options, so TextWidth, WrapText and DrawText all measure the same way.
 */
#include "tools/datagen/Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace Zest::DataGen {

// Every canvas is ARGB32, which StraightRgba's pixel unpacking assumes.
Canvas::Canvas(int w, int h) : width(w), height(h) {
    surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    context = cairo_create(surf);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    // The context refers to the surface, so it is destroyed first.
    cairo_destroy(context);
    cairo_surface_destroy(surf);
}

void SetColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side: r = 10 on a 12-wide box becomes 6, so the
    // corner arcs never cross.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Four quarter arcs run clockwise from the top right corner; cairo joins each arc to the
    // previous one with a straight edge.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* VGradient(double y0, double y1, const Rgb& top, const Rgb& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    return p;
}

void BlurSurface(cairo_surface_t* s, int radius, int passes) {
    if (radius <= 0) return;
    // Flushing before touching the raw bytes, and marking the surface dirty at the end, keeps
    // cairo's view of the pixels in step with the edits.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Each row or column is first copied here, because the in-place writes would otherwise feed
    // blurred values back into the window.
    std::vector<int> line(static_cast<size_t>(std::max(w, h)) * 4);
    // Blurs one row or column of count pixels spaced step bytes apart. All four bytes are blurred
    // alike, which keeps the premultiplied colour and the alpha together.
    auto blurLine = [&](unsigned char* start, int count, int step) {
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c)
                line[static_cast<size_t>(i) * 4 + c] = start[static_cast<ptrdiff_t>(i) * step + c];
        const int span = 2 * radius + 1;
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            // Positions outside the line repeat the edge pixel. With radius 2 the first sum is
            // line[0] × 3 + line[1] + line[2], divided by the span of 5.
            for (int k = -radius; k <= radius; ++k)
                sum += line[static_cast<size_t>(std::clamp(k, 0, count - 1)) * 4 + c];
            for (int i = 0; i < count; ++i) {
                start[static_cast<ptrdiff_t>(i) * step + c] = static_cast<unsigned char>(sum / span);
                // Slides the window one pixel on: adds the pixel at i + radius + 1 and drops the
                // one at i − radius, with both indices clamped to the line.
                sum += line[static_cast<size_t>(std::min(i + radius + 1, count - 1)) * 4 + c];
                sum -= line[static_cast<size_t>(std::max(i - radius, 0)) * 4 + c];
            }
        }
    };
    // Each pass is a horizontal box blur then a vertical one; repeating passes (three by default)
    // softens the box into a bell-shaped falloff.
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y) blurLine(data + static_cast<ptrdiff_t>(y) * stride, w, 4);
        for (int x = 0; x < w; ++x) blurLine(data + static_cast<ptrdiff_t>(x) * 4, h, stride);
    }
    cairo_surface_mark_dirty(s);
}

// Fills the path on a blank surface the size of the target and blurs it there, so the shadow does
// not touch what is already drawn. The result is then painted under the caller's current contents.
void SoftShadow(cairo_t* cr, cairo_path_t* path, double dx, double dy, double blur, double alpha) {
    // Only image surfaces have a width and height to read, so the target must be one.
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* t = cairo_create(tmp);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The caller's transform is copied so the path lands where it would on the target.
    cairo_set_matrix(t, &m);
    cairo_append_path(t, path);
    // The shadow is always this dark warm brown; only its opacity comes from the caller.
    cairo_set_source_rgba(t, 0.18, 0.12, 0.04, alpha);
    cairo_fill(t);
    cairo_destroy(t);
    // The blur value is halved and rounded to give the box radius: a blur of 3.4 gives radius 2.
    BlurSurface(tmp, static_cast<int>(std::lround(blur / 2)));
    cairo_save(cr);
    // The identity matrix makes dx and dy offsets in pixels, whatever transform the caller has
    // set.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp, dx, dy);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

// Returns the preferred file when it exists, otherwise the fallback. When neither exists it
// throws, naming the preferred file. Plain has the same file for both.
std::string FontPath(Face face) {
    const char* preferred = nullptr;
    const char* fallback = nullptr;
    switch (face) {
        case Face::Display:
            preferred = "/usr/share/fonts/opentype/lobstertwo/LobsterTwo-Bold.otf";
            fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
            break;
        case Face::Rounded:
            preferred = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
            fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
            break;
        case Face::RoundedMedium:
            preferred = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
            fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
            break;
        case Face::Plain:
            preferred = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
            fallback = preferred;
            break;
    }
    if (std::filesystem::exists(preferred)) return preferred;
    if (std::filesystem::exists(fallback)) return fallback;
    throw std::runtime_error(std::string("no font file for ") + preferred);
}

namespace {

// FreeType faces are not shareable across threads, so each worker opens its own.
struct ThreadFonts {
    FT_Library lib = nullptr;
    std::map<Face, std::pair<FT_Face, cairo_font_face_t*>> faces;
    // Each cairo face is made from its FreeType face, so it is destroyed before that face, and the
    // library goes last.
    ~ThreadFonts() {
        for (auto& [k, v] : faces) {
            cairo_font_face_destroy(v.second);
            FT_Done_Face(v.first);
        }
        if (lib) FT_Done_FreeType(lib);
    }
    // Starts FreeType on first use. Each face is opened once per thread and kept until the thread
    // ends.
    cairo_font_face_t* Get(Face face) {
        if (!lib && FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType failed to start");
        auto it = faces.find(face);
        if (it != faces.end()) return it->second.second;
        FT_Face ft = nullptr;
        if (FT_New_Face(lib, FontPath(face).c_str(), 0, &ft)) throw std::runtime_error("cannot open " + FontPath(face));
        // Hinting is turned off at load as well as in UseFont's options, so glyph outlines are not
        // snapped to the pixel grid.
        cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_NO_HINTING);
        faces[face] = {ft, cf};
        return cf;
    }
};
// Each thread that draws text gets its own copy, built on first use and torn down when the thread
// exits.
thread_local ThreadFonts threadFonts;

}  // namespace

// Grey antialiasing with hinting and hinted metrics off makes glyph positions and advances scale
// smoothly with size. This is why measuring and drawing agree.
void UseFont(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, threadFonts.Get(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opt);
    // cairo keeps its own copy of the options, so this object can be freed at once.
    cairo_font_options_destroy(opt);
}

double TextWidth(cairo_t* cr, Face face, double size, std::string_view text) {
    // Save and restore keep the font change from leaking into the caller's context.
    cairo_save(cr);
    UseFont(cr, face, size);
    cairo_text_extents_t ext;
    const std::string s(text);
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_restore(cr);
    // Returns the pen advance, not the inked width, so a trailing space still counts.
    return ext.x_advance;
}

void DrawText(cairo_t* cr, const TextStyle& st, double x, double y, std::string_view text) {
    const std::string s(text);
    cairo_save(cr);
    UseFont(cr, st.face, st.size);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // The text is turned into a path once and copied, so shadow, outline and fill all use exactly
    // the same outline.
    cairo_text_path(cr, s.c_str());
    cairo_path_t* path = cairo_copy_path(cr);
    // Layers are drawn bottom to top: shadow, outline, then fill. A size of 20 gives a shadow blur
    // of 20 × 0.12 + 1 = 3.4.
    if (st.shadow > 0) SoftShadow(cr, path, st.shadow, st.shadow, st.size * 0.12 + 1, 0.45);
    if (st.outlineWidth > 0) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        SetColor(cr, st.outline);
        // The stroke is centred on the edge and the fill later covers its inner half, so twice the
        // width leaves outlineWidth showing outside the glyphs.
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    // The gradient runs from three quarters of the ascent above the baseline down to the baseline.
    // Parts of glyphs above or below that range take the end colours.
    cairo_pattern_t* g = VGradient(y - fe.ascent * 0.75, y, st.top, st.bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

void DrawTextCentered(cairo_t* cr, const TextStyle& st, double cx, double y, std::string_view text) {
    // Moves the start left by half the measured advance.
    DrawText(cr, st, cx - TextWidth(cr, st.face, st.size, text) / 2, y, text);
}

// Splits on single spaces and adds words while the line stays within maxWidth. A word that is
// wider than maxWidth on its own still gets a whole line and is never broken. For example, if "aa
// bb" fits but "aa bb cc" does not, the result is "aa bb" and "cc". Empty text gives no lines.
std::vector<std::string> WrapText(cairo_t* cr, Face face, double size, std::string_view text, double maxWidth) {
    std::vector<std::string> lines;
    std::string current;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = text.find(' ', i);
        if (j == std::string_view::npos) j = text.size();
        const std::string word(text.substr(i, j - i));
        const std::string trial = current.empty() ? word : current + " " + word;
        // A first word on a line is always accepted, so every word lands somewhere.
        if (!current.empty() && TextWidth(cr, face, size, trial) > maxWidth) {
            lines.push_back(current);
            current = word;
        } else {
            current = trial;
        }
        i = j + 1;
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// cairo stores each pixel as one native-endian 32-bit ARGB value with colour premultiplied by
// alpha. This undoes the premultiplying with rounding and writes bytes in R, G, B, A order.
std::vector<std::uint8_t> StraightRgba(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                // Rounded division by alpha: a = 128 with stored red 64 gives (16320 + 64) / 128 =
                // 128. The result is capped at 255.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                // A fully transparent pixel gets zero colour.
                r = g = b = 0;
            }
            std::uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            o[0] = static_cast<std::uint8_t>(r);
            o[1] = static_cast<std::uint8_t>(g);
            o[2] = static_cast<std::uint8_t>(b);
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodePng(cairo_surface_t* s) {
    return EncodePngRgba(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), StraightRgba(s));
}

// rgba must hold width × height × 4 bytes in rows of width × 4, as StraightRgba produces them.
std::vector<std::uint8_t> EncodePngRgba(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (!png || !info) throw std::runtime_error("libpng failed to start");
    // libpng reports errors by jumping back here. The structures are freed and the error becomes
    // an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    // The write callback appends each chunk of output to out, so the PNG is built in memory
    // instead of a file.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t len) {
            auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + len);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A fixed compression level, with no time chunk written, keeps the output bytes the same for
    // the same pixels.
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * w * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace Zest::DataGen
