/*
 * Builds one review PNG from a list of generated images. At the top are two 800 x 600 mock-ups of
 * the game screen, one in colour and one in grey. Below them is a grid of every image, each with
 * its name and sizes. DrawContactSheet sizes the sheet, paints the checkerboard, turns each
 * ImageDef into a SheetCell for DrawSheetCells, then builds the mock-up on its own canvas with
 * BoardPreview. The grey copy is made by rewriting that canvas's pixels in place, so it must come
 * after the colour copy has been painted onto the sheet.
 */
#include "tools/datagen/ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Zest::DataGen {

namespace {

// Loads pictures as root + "/" + path + ".png" and owns every surface it returns. Each Get loads
// the file again, even for a path already asked for. The destructor destroys them all, so pointers
// from Get are valid only while this object lives.
struct Pictures {
    std::string root;
    std::vector<cairo_surface_t*> loaded;
    ~Pictures() {
        for (auto* s : loaded) cairo_surface_destroy(s);
    }
    cairo_surface_t* Get(const std::string& path) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((root + "/" + path + ".png").c_str());
        loaded.push_back(s);
        return s;
    }
};

// Draws cel `cel` of a strip of `cols` x `rows` cels at (x, y).
void Cel(cairo_t* cr, cairo_surface_t* s, int cols, int rows, int cel, double x, double y) {
    // A picture that failed to load draws nothing, leaving a gap instead of stopping the preview.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return;
    // Cel size comes from integer division, e.g. a 600 px wide strip with cols = 6 gives cw = 100.
    const int cw = cairo_image_surface_get_width(s) / cols, ch = cairo_image_surface_get_height(s) / rows;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, cw, ch);
    cairo_clip(cr);
    // Shifts the whole strip so the wanted cel lands on (x, y), and the clip hides the rest. For
    // cel 7 of a 4-column strip, the strip is shifted by 3 cels left and 1 cel up.
    cairo_set_source_surface(cr, s, x - (cel % cols) * cw, y - (cel / cols) * ch);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A mock-up of the game screen with a 10 x 9 board, built from the files
// themselves, to judge the tiles where players will see them.
void BoardPreview(cairo_t* cr, Pictures& pics) {
    // kCels[k] is the cel count of tiles[k]'s strip. kOffset[k] is added to both x and y of that
    // kind's tile inside its 60 px square.
    const int kCels[9] = {6, 8, 6, 6, 6, 6, 7, 8, 5};
    const int kOffset[9] = {-5, -20, 0, 0, -10, 0, -15, 0, -5};
    Cel(cr, pics.Get("images/mdw/MDW_screen_game_BG02"), 1, 1, 0, 0, 0);
    Cel(cr, pics.Get("images/mdw/MDW_game_timer-ui"), 1, 1, 0, 610, 232);
    Cel(cr, pics.Get("images/mdw/MDW_game_main-ui"), 1, 1, 0, 0, 0);
    cairo_surface_t* goal = pics.Get("images/hud/goal-meter");
    cairo_save(cr);
    // The clip starts 140 px below the meter's top and is 100 px tall, so only rows 140 to 240 of
    // the meter picture show.
    cairo_rectangle(cr, 24, 170 + 140, 96, 100);
    cairo_clip(cr);
    cairo_set_source_surface(cr, goal, 24, 170);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_t* life = pics.Get("images/hud/life");
    for (int i = 0; i < 5; ++i) Cel(cr, life, 1, 1, 0, 196 + i * 21, 5);
    cairo_surface_t* digits = pics.Get("images/hud/digits-score");
    // Indexes into the 11-cel digit strip, one cel per position, 9 px apart; 10 selects its last
    // cel.
    const int score[] = {1, 2, 10, 3, 4, 0};
    for (int i = 0; i < 6; ++i) Cel(cr, digits, 11, 1, score[i], 46 + i * 9, 133);
    cairo_surface_t* level = pics.Get("images/hud/digits-level");
    Cel(cr, level, 10, 1, 1, 75, 23);
    Cel(cr, level, 10, 1, 2, 87, 23);
    Cel(cr, pics.Get("images/ui/menu-button-strip"), 3, 1, 0, 56, 424);
    cairo_surface_t* timeBar = pics.Get("images/hud/time-meter");
    cairo_save(cr);
    // Same trick as the goal meter: only rows 90 to 270 of the time meter picture show.
    cairo_rectangle(cr, 761, 246 + 90, 32, 180);
    cairo_clip(cr);
    cairo_set_source_surface(cr, timeBar, 761, 246);
    cairo_paint(cr);
    cairo_restore(cr);
    // Seeded with a fixed string rather than anything that changes between runs.
    Rng rng(std::string_view("preview"));
    cairo_surface_t* backs[9];
    cairo_surface_t* tiles[9];
    for (int k = 0; k < 9; ++k) {
        backs[k] = pics.Get("images/tiles/back-" + std::to_string(k + 1));
        static const char* names[9] = {"dragonfly", "ladybug",     "butterfly", "snail", "beetle",
                                       "bee",       "grasshopper", "firefly",   "ant"};
        tiles[k] = pics.Get("images/tiles/tile-" + std::to_string(k + 1) + "-" + names[k]);
    }
    // The board has 10 columns by 9 rows. Cell i sits at column i % 10, row i / 10, in 60 px
    // squares from (146, 26); e.g. i = 23 is at (326, 146). Each kinds[i] indexes backs and tiles,
    // so it must lie in 0..8.
    int kinds[90];
    for (int i = 0; i < 90; ++i) kinds[i] = rng.Int(0, 8);
    // Backs go down in a pass of their own, before any tile, so a tile shifted up-left by kOffset
    // is not covered by a later neighbour's back. Cells 23, 24, 33 and 34 form a 2 x 2 block drawn
    // with cel 1.
    for (int i = 0; i < 90; ++i)
        Cel(cr, backs[kinds[i]], 2, 1, (i == 23 || i == 24 || i == 33 || i == 34) ? 1 : 0, 146 + (i % 10) * 60,
            26 + (i / 10) * 60);
    for (int i = 0; i < 90; ++i) {
        const int k = kinds[i];
        const bool grabbed = i == 23 || i == 24 || i == 33 || i == 34;
        Cel(cr, tiles[k], kCels[k], 1, grabbed ? 1 : 0, 146 + (i % 10) * 60 + kOffset[k],
            26 + (i / 10) * 60 + kOffset[k]);
    }
    // Column 3, row 2 is cell 23, the top-left of the highlighted block, inset 5 px.
    Cel(cr, pics.Get("images/tiles/cursor"), 4, 1, 1, 146 + 3 * 60 + 5, 26 + 2 * 60 + 5);
    cairo_surface_t* hint = pics.Get("images/tiles/hint");
    // Cells 66, 67, 76 and 77 form a 2 x 2 block at columns 6 to 7, rows 6 to 7.
    for (int i : {66, 67, 76, 77}) Cel(cr, hint, 8, 1, 2, 146 + (i % 10) * 60 - 5, 26 + (i / 10) * 60 - 5);
    Cel(cr, pics.Get("images/tiles/overlay-remove-all"), 6, 2, 3, 146 + 8 * 60 - 5, 26 + 1 * 60 - 5);
    // Placed at column 1, row 6, pulled 45 px up-left.
    Cel(cr, pics.Get("images/tiles/burst-3"), 5, 4, 4, 146 + 1 * 60 - 45, 26 + 6 * 60 - 45);
}

}  // namespace

// Squares are 12 px. A square is dark when its column plus row is odd. Squares running past the
// right or bottom edge are simply cut off by the canvas.
void DrawCheckerboard(Canvas& sheet) {
    cairo_t* cr = sheet.cr();
    for (int y = 0; y < sheet.Height(); y += 12)
        for (int x = 0; x < sheet.Width(); x += 12) {
            const bool dark = ((x / 12) + (y / 12)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.78 : 0.86, dark ? 0.78 : 0.86, dark ? 0.8 : 0.88);
            cairo_rectangle(cr, x, y, 12, 12);
            cairo_fill(cr);
        }
}

// Lays cell i out at column i % perRow, row i / perRow. A picture that cannot be read is reported
// on stderr and its cell is left without an image, but its two text lines are still drawn. The
// loop keeps going, and the return value is false if any picture failed.
bool DrawSheetCells(Canvas& sheet, const std::vector<SheetCell>& cells, int cellW, int cellH, int perRow, int top) {
    const int pad = 10;
    cairo_t* cr = sheet.cr();
    bool ok = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& cell = cells[i];
        const int cx = static_cast<int>(i % perRow) * cellW, cy = top + static_cast<int>(i / perRow) * cellH;
        cairo_surface_t* pic = cairo_image_surface_create_from_png(cell.file.c_str());
        if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot read %s\n", cell.file.c_str());
            ok = false;
        } else {
            const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            // Never enlarges. It keeps a 10 px pad on each side and 30 px more at the bottom for
            // text. For a 560 x 200 picture in a 300 x 250 cell: min(1, 280/560, 200/200) = 0.5.
            const double s = std::min({1.0, (cellW - 2 * pad) / w, (cellH - 2 * pad - 30) / h});
            cairo_save(cr);
            cairo_translate(cr, cx + (cellW - w * s) / 2, cy + pad);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic, 0, 0);
            // Smooths downscaled pictures instead of sampling nearest pixels.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            // Cel grid lines for strips.
            if (cell.rows * cell.cols > 1) {
                cairo_save(cr);
                cairo_translate(cr, cx + (cellW - w * s) / 2, cy + pad);
                cairo_set_source_rgba(cr, 1, 0, 0.4, 0.5);
                cairo_set_line_width(cr, 1);
                for (int c = 1; c < cell.cols; ++c) {
                    // Lines fall on cel borders of the scaled picture; e.g. 4 columns of a 400 px
                    // wide picture at s = 0.5 give lines at x = 50, 100 and 150.
                    cairo_move_to(cr, c * (w / cell.cols) * s, 0);
                    cairo_line_to(cr, c * (w / cell.cols) * s, h * s);
                }
                for (int r = 1; r < cell.rows; ++r) {
                    cairo_move_to(cr, 0, r * (h / cell.rows) * s);
                    cairo_line_to(cr, w * s, r * (h / cell.rows) * s);
                }
                cairo_stroke(cr);
                cairo_restore(cr);
            }
        }
        // Runs for failed loads too, so the error surface is released as well.
        cairo_surface_destroy(pic);
        TextStyle st;
        st.face = Face::Plain;
        st.size = 11;
        st.top = st.bottom = Rgb::Hex(0x202020);
        // The label sits 22 px and the note 8 px above the cell's bottom edge, inside the 30 px
        // kept free by the scale.
        DrawText(cr, st, cx + pad, cy + cellH - 22, cell.label);
        st.top = st.bottom = Rgb::Hex(0x606060);
        DrawText(cr, st, cx + pad, cy + cellH - 8, cell.note);
    }
    return ok;
}

// Always writes the sheet, and returns false only if some picture could not be read.
bool DrawContactSheet(const std::string& dataRoot, const std::vector<ImageDef>& images, const std::string& outPng) {
    const int cellW = 300, cellH = 250, cols = 8;
    // Rounds up: 17 images at 8 per row give 3 rows, so the sheet is 2400 x 1370.
    const int rows = static_cast<int>((images.size() + cols - 1) / cols);
    // Reserves the band above the grid for the two 800 x 600 previews painted at y = 10.
    const int top = 620;
    Canvas sheet(cols * cellW, top + rows * cellH);
    cairo_t* cr = sheet.cr();
    DrawCheckerboard(sheet);
    std::vector<SheetCell> cells;
    for (const auto& im : images) {
        char dims[64];
        std::snprintf(dims, sizeof dims, "%dx%d  %dx%d", im.width, im.height, im.cols, im.rows);
        // The label is the text after the last '/', or the whole path if there is none, since npos
        // + 1 wraps to 0. The note reads, for example, "64x64  4x1".
        cells.push_back({dataRoot + "/" + im.path + ".png", im.path.substr(im.path.rfind('/') + 1), dims, im.cols,
                         im.rows});
    }
    const bool ok = DrawSheetCells(sheet, cells, cellW, cellH, cols, top);
    Pictures pics{dataRoot, {}};
    Canvas board(800, 600);
    BoardPreview(board.cr(), pics);
    cairo_set_source_surface(cr, board.surface(), 10, 10);
    cairo_paint(cr);
    // The same board in grey: every kind must still be told apart by shape.
    cairo_surface_flush(board.surface());
    unsigned char* px = cairo_image_surface_get_data(board.surface());
    const int stride = cairo_image_surface_get_stride(board.surface());
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            auto* p = reinterpret_cast<std::uint32_t*>(px + y * stride) + x;
            const std::uint32_t v = *p;
            // The weights 77 + 150 + 29 sum to 256, so >> 8 gives a weighted average. Alpha is
            // kept. For 0xffff0000, l = 255 * 77 >> 8 = 76.
            const std::uint32_t l = (((v >> 16) & 255) * 77 + ((v >> 8) & 255) * 150 + (v & 255) * 29) >> 8;
            *p = (v & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    cairo_surface_mark_dirty(board.surface());
    cairo_set_source_surface(cr, board.surface(), 830, 10);
    cairo_paint(cr);
    cairo_surface_write_to_png(sheet.surface(), outPng.c_str());
    return ok;
}

}  // namespace Zest::DataGen
