// Image fonts: glyph sheets rendered with FreeType (white, alpha = coverage,
// so the game's text colours come out exactly) and their descriptors.
#include "tools/datagen/Fonts.h"

#include "tools/datagen/Inventory.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Zest::DataGen {

// Each entry gives the name, face, pixel size and shadow flag that RenderFont reads. The last
// entry adds a fifth value, which RenderFont uses as the space advance when it is nonzero.
std::vector<FontStyle> AllFonts() {
    // The file names are the ones the game asks for; the faces are our own picks.
    return {
        {"CooperBlack16", Face::Display, 24, true},
        {"CooperBlack18", Face::Display, 27, true},
        {"MaiandraGD10", Face::Rounded, 15, false},
        {"MaiandraGD11", Face::Rounded, 14, false},
        {"MaiandraGD19", Face::Rounded, 21, false},
        {"MaiandraGD22", Face::Rounded, 24, false},
        {"MaiandraGD28", Face::Rounded, 30, false},
        // The welcome line pads with 23 spaces that must span about 127 px.
        {"Default14", Face::Rounded, 16, true, 6},
    };
}

// Each entry gives an id, a resource group and a descriptor path. Manifest writes an entry only
// inside its matching group, and two ids here share one file.
std::vector<ManifestFont> ManifestFonts() {
    return {
        {"FONT_DEFAULT", "Init", "fonts/Default14.txt"},
        {"HIVE_FONT_LEVEL", "Hive", "fonts/CooperBlack18.txt"},
        {"HIVE_FONT_SCORE", "Hive", "fonts/CooperBlack18.txt"},
        {"HIVE_FONT_TEXT1", "Hive", "fonts/CooperBlack16.txt"},
    };
}

// A quote character is wrapped in double quotes, a backslash is doubled inside single quotes, and
// anything else is single-quoted, e.g. 'A'.
std::string QuoteChar(char c) {
    if (c == '\'') return "\"'\"";
    if (c == '\\') return "'\\\\'";
    return std::string("'") + c + "'";
}

namespace {

// Metrics are in whole pixels. Coverage is row-major, w x h bytes.
struct Glyph {
    int advance = 0, left = 0, top = 0, w = 0, h = 0;
    std::vector<std::uint8_t> coverage;
    int x = 0, y = 0;  // place on the sheet
};

}  // namespace

FontSheet RenderFont(const FontStyle& font) {
    FT_Library lib;
    // Failures throw. If the face cannot be opened, the library is released first.
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType failed to start");
    FT_Face face;
    if (FT_New_Face(lib, FontPath(font.face).c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        throw std::runtime_error("cannot open " + FontPath(font.face));
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.pixelSize));
    // FreeType metrics are 26.6 fixed point, so they are divided by 64 and rounded, e.g. 1216
    // becomes 19.
    const int ascent = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));

    // One glyph for each printable ASCII code 32 to 126, stored at index c - 32.
    std::vector<Glyph> glyphs(95);
    for (int c = 32; c < 127; ++c) {
        Glyph& g = glyphs[static_cast<size_t>(c - 32)];
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT))
            throw std::runtime_error("glyph missing in " + FontPath(font.face));
        const FT_GlyphSlot slot = face->glyph;
        g.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.w = static_cast<int>(slot->bitmap.width);
        g.h = static_cast<int>(slot->bitmap.rows);
        g.coverage.resize(static_cast<size_t>(g.w) * g.h);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                g.coverage[static_cast<size_t>(y) * g.w + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
        if (c == ' ' && font.spaceWidth) g.advance = font.spaceWidth;
    }
    FontSheet out;
    // Only pairs among codes 33 to 126 are tried, so space never kerns. Zero values are dropped
    // and the rest are clamped to ±127.
    if (FT_HAS_KERNING(face)) {
        for (int a = 33; a < 127; ++a)
            for (int b = 33; b < 127; ++b) {
                FT_Vector k;
                FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(a)),
                               FT_Get_Char_Index(face, static_cast<FT_ULong>(b)), FT_KERNING_DEFAULT, &k);
                const int v = static_cast<int>(std::lround(k.x / 64.0));
                if (v != 0)
                    out.kerning.push_back({static_cast<char>(a), static_cast<char>(b), std::clamp(v, -127, 127)});
            }
    }
    // Freed only after kerning is read. The glyph bitmaps were already copied into coverage.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    // Shelf packing into a sheet 512 px wide, one pixel apart so smoothing
    // never bleeds a neighbour in.
    const int sheetW = 512;
    // Glyphs go left to right in code order. When the next one plus its 1 px gap would pass 512, a
    // new shelf starts below the tallest glyph so far. Empty glyphs such as space still take 1 x
    // 1. Example: at x = 1, a 20 px glyph moves x to 22.
    int x = 1, y = 1, shelf = 0;
    for (auto& g : glyphs) {
        const int w = std::max(g.w, 1), h = std::max(g.h, 1);
        if (x + w + 1 > sheetW) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.x = x, g.y = y;
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    const int sheetH = y + shelf + 1;
    out.width = sheetW;
    out.height = sheetH;
    out.rgba.assign(static_cast<size_t>(sheetW) * sheetH * 4, 0);
    // Every pixel starts white with alpha 0. Only alpha is then set from coverage.
    for (size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    for (const auto& g : glyphs)
        for (int gy = 0; gy < g.h; ++gy)
            for (int gx = 0; gx < g.w; ++gx)
                out.rgba[(static_cast<size_t>(g.y + gy) * sheetW + g.x + gx) * 4 + 3] =
                    g.coverage[static_cast<size_t>(gy) * g.w + gx];

    std::string chars, widths, offsets, rects;
    for (int c = 32; c < 127; ++c) {
        const Glyph& g = glyphs[static_cast<size_t>(c - 32)];
        const std::string sep = c == 32 ? "" : ", ";
        chars += sep + QuoteChar(static_cast<char>(c));
        widths += sep + std::to_string(g.advance);
        // The y offset is the distance from the line top to the bitmap top, e.g. ascent 19 and top
        // 14 give 5.
        offsets += sep + "(" + std::to_string(g.left) + ", " + std::to_string(ascent - g.top) + ")";
        rects += sep + "(" + std::to_string(g.x) + ", " + std::to_string(g.y) + ", " +
                 std::to_string(std::max(g.w, 1)) + ", " + std::to_string(std::max(g.h, 1)) + ")";
    }
    std::string d;
    d += "# " + font.name + ": printable ASCII, white glyphs with alpha coverage\n";
    d += "SetDefaultPointSize " + std::to_string(font.pixelSize) + ";\n";
    d += "CreateLayer Main;\n";
    d += "LayerSetImage Main '" + font.name + ".png';\n";
    d += "LayerSetAscent Main " + std::to_string(ascent) + ";\n";
    d += "LayerSetAscentPadding Main 0;\n";
    d += "LayerSetLineSpacingOffset Main 0;\n";
    d += "LayerSetPointSize Main " + std::to_string(font.pixelSize) + ";\n";
    d += "LayerSetCharWidths Main (" + chars + ") (" + widths + ");\n";
    // Offsets before the map, so that they count in the font's height.
    d += "LayerSetCharOffsets Main (" + chars + ") (" + offsets + ");\n";
    d += "LayerSetImageMap Main (" + chars + ") (" + rects + ");\n";
    std::string pairs, values;
    for (const auto& k : out.kerning) {
        // Quote and backslash pairs would need escapes the reader treats oddly; they never kern visibly.
        if (k.first == '\'' || k.first == '"' || k.first == '\\' || k.second == '\'' || k.second == '"' ||
            k.second == '\\')
            continue;
        // Each pair is written as one two-character quoted word, with its value at the same
        // position in the second list.
        pairs += (pairs.empty() ? "'" : ", '") + std::string{k.first, k.second} + "'";
        values += (values.empty() ? "" : ", ") + std::to_string(k.value);
    }
    // The line is left out when every pair was skipped or none existed.
    if (!pairs.empty()) d += "LayerSetKerningPairs Main (" + pairs + ") (" + values + ");\n";
    if (font.shadow) {
        // Lower orders draw first: a soft dark copy behind the white glyphs.
        d += "CreateLayerFrom Shadow Main;\n";
        d += "LayerSetOffset Shadow (1, 2);\n";
        d += "LayerSetColorMult Shadow (0.15, 0.1, 0.0, 0.55);\n";
        d += "LayerSetBaseOrder Shadow -1;\n";
    }
    out.descriptor = d;
    return out;
}

}  // namespace Zest::DataGen
