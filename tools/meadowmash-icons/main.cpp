// meadowmash-icons: draws the desktop icons, the bee tile of the board, with the
// data generator's own painting code, so every size is drawn sharp rather than
// scaled from the 60 px tile.
//   meadowmash-icons OUTDIR
// writes OUTDIR/<n>x<n>/apps/meadowmash.png for the hicolor sizes and
// OUTDIR/scalable/apps/meadowmash.svg, laid out as the icon theme is.
#include <cairo-svg.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include "tools/datagen/Insects.h"

using namespace Zest::DataGen;

namespace {

constexpr int kBee = 5;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

bool WritePng(const std::filesystem::path& dir, int size) {
    std::filesystem::create_directories(dir);
    Canvas canvas(size, size);
    DrawTile(canvas, 0, 0, kBee, size / 60.0);
    return cairo_surface_write_to_png(canvas.surface(), (dir / "meadowmash.png").c_str()) == CAIRO_STATUS_SUCCESS;
}

// The vector icon: the tile's pastel back and the bee, in the 60-unit box of a
// board tile, without the bitmaps' blurred shadow (SVG viewers disagree on
// the masks it would take).
bool WriteSvg(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "meadowmash.svg").string();
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), 256, 256);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 256 / 60.0, 256 / 60.0);

    DrawBack(cr, 0, 0, kBee, false);

    constexpr double kInsectScale = 0.55;  // as on the board
    cairo_translate(cr, 30, 30);
    cairo_scale(cr, kInsectScale, kInsectScale);
    DrawInsect(cr, kBee, {});

    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: meadowmash-icons OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int size : kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        if (!WritePng(out / name / "apps", size)) {
            std::fprintf(stderr, "meadowmash-icons: cannot write the %s icon\n", name.c_str());
            return 1;
        }
    }
    if (!WriteSvg(out / "scalable" / "apps")) {
        std::fprintf(stderr, "meadowmash-icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
