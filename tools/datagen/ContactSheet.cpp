#include "tools/datagen/ContactSheet.h"

#include <algorithm>
#include <cstdio>

namespace Zest::DataGen {

bool DrawContactSheet(const std::string& dataRoot, const std::vector<ImageSpec>& images, const std::string& outPng) {
    const int cellW = 300, cellH = 250, cols = 8, pad = 10;
    const int rows = static_cast<int>((images.size() + cols - 1) / cols);
    Canvas sheet(cols * cellW, rows * cellH);
    cairo_t* cr = sheet.cr();
    // A checkerboard shows where pictures are transparent.
    for (int y = 0; y < sheet.Height(); y += 12)
        for (int x = 0; x < sheet.Width(); x += 12) {
            const bool dark = ((x / 12) + (y / 12)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.86, dark ? 0.78 : 0.86, dark ? 0.8 : 0.88);
            cairo_rectangle(cr, x, y, 12, 12);
            cairo_fill(cr);
        }
    bool ok = true;
    for (size_t i = 0; i < images.size(); ++i) {
        const auto& im = images[i];
        const int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
        const std::string file = dataRoot + "/" + im.path + ".png";
        cairo_surface_t* pic = cairo_image_surface_create_from_png(file.c_str());
        if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "datagen: cannot read %s\n", file.c_str());
            ok = false;
        } else {
            const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            const double s = std::min({1.0, (cellW - 2 * pad) / w, (cellH - 2 * pad - 30) / h});
            cairo_save(cr);
            cairo_translate(cr, cx + (cellW - w * s) / 2, cy + pad);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            // Cel grid lines for strips.
            if (im.rows * im.cols > 1) {
                cairo_save(cr);
                cairo_translate(cr, cx + (cellW - w * s) / 2, cy + pad);
                cairo_set_source_rgba(cr, 1, 0, 0.4, 0.5);
                cairo_set_line_width(cr, 1);
                for (int c = 1; c < im.cols; ++c) {
                    cairo_move_to(cr, c * (w / im.cols) * s, 0);
                    cairo_line_to(cr, c * (w / im.cols) * s, h * s);
                }
                for (int r = 1; r < im.rows; ++r) {
                    cairo_move_to(cr, 0, r * (h / im.rows) * s);
                    cairo_line_to(cr, w * s, r * (h / im.rows) * s);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            }
        }
        cairo_surface_destroy(pic);
        std::string label = im.path.substr(im.path.rfind('/') + 1);
        char dims[64];
        std::snprintf(dims, sizeof dims, "%dx%d  %dx%d", im.width, im.height, im.cols, im.rows);
        TextStyle st;
        st.face = Face::Plain;
        st.size = 11;
        st.top = st.bottom = Rgb::Hex(0x202020);
        DrawText(cr, st, cx + pad, cy + cellH - 22, label);
        st.top = st.bottom = Rgb::Hex(0x606060);
        DrawText(cr, st, cx + pad, cy + cellH - 8, dims);
    }
    cairo_surface_write_to_png(sheet.surface(), outPng.c_str());
    return ok;
}

}  // namespace Zest::DataGen
