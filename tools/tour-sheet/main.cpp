// The screenshot tour's helper.
//
//   tour-sheet compare GOLDEN PICTURE [X,Y,W,H]...
//       compares the two pictures pixel for pixel (colour only: a capture of
//       a window has no alpha), outside the given rectangles; exit 0 when
//       they match, 1 when they differ (the count and the first differing
//       pixel are printed), 2 when one cannot be read or the sizes differ.
//   tour-sheet sheet OUT.png PICTURE...
//       one labelled sheet of every picture, four to a row, in the order
//       given, labelled with the file names.
#include "tools/datagen/ContactSheet.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Zest::DataGen;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class Picture {
public:
    explicit Picture(const std::string& file) : surface(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }
    // The colour at (x, y), as 0xRRGGBB. Both pictures are opaque, so
    // cairo's premultiplied form is the colour itself.
    std::uint32_t Rgb(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
    }

private:
    cairo_surface_t* surface;
};

int Compare(int argc, char** argv) {
    const Picture golden(argv[2]), picture(argv[3]);
    if (!golden.Ok() || !picture.Ok()) {
        std::fprintf(stderr, "cannot read %s\n", golden.Ok() ? argv[3] : argv[2]);
        return 2;
    }
    if (golden.Width() != picture.Width() || golden.Height() != picture.Height()) {
        std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", argv[2], golden.Width(), golden.Height(), argv[3],
                     picture.Width(), picture.Height());
        return 2;
    }
    std::vector<Rect> masks;
    for (int i = 4; i < argc; ++i) {
        Rect r;
        if (std::sscanf(argv[i], "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4) {
            std::fprintf(stderr, "not a rectangle X,Y,W,H: %s\n", argv[i]);
            return 2;
        }
        masks.push_back(r);
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < golden.Height(); ++y)
        for (int x = 0; x < golden.Width(); ++x) {
            bool masked = false;
            for (const Rect& r : masks) masked = masked || r.Holds(x, y);
            if (masked || golden.Rgb(x, y) == picture.Rgb(x, y)) continue;
            if (differing++ == 0) firstX = x, firstY = y;
        }
    if (differing == 0) return 0;
    std::printf("%ld pixels differ, the first at (%d, %d): #%06X in %s, #%06X in %s\n", differing, firstX, firstY,
                unsigned(golden.Rgb(firstX, firstY)), argv[2], unsigned(picture.Rgb(firstX, firstY)), argv[3]);
    return 1;
}

int Sheet(int argc, char** argv) {
    const int cellW = 420, cellH = 350, perRow = 4;
    std::vector<SheetCell> cells;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path file(argv[i]);
        cells.push_back({file.string(), file.stem().string(), "800 x 600", 1, 1});
    }
    const int rows = static_cast<int>((cells.size() + perRow - 1) / perRow);
    Canvas sheet(perRow * cellW, rows * cellH);
    DrawCheckerboard(sheet);
    const bool ok = DrawSheetCells(sheet, cells, cellW, cellH, perRow, 0);
    if (cairo_surface_write_to_png(sheet.surface(), argv[2]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 2;
    }
    return ok ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "compare" && argc >= 4) return Compare(argc, argv);
    if (command == "sheet" && argc >= 4) return Sheet(argc, argv);
    std::fprintf(stderr,
                 "usage: tour-sheet compare GOLDEN PICTURE [X,Y,W,H]...\n"
                 "       tour-sheet sheet OUT.png PICTURE...\n");
    return 2;
}
