/*
 * Opens a DejaVu face through FreeType when constructed, sets its size at 96 DPI, and keeps the
 * rounded ascent and line height. StringWidth and DrawString both treat each byte as a character
 * code and step the pen by each glyph's advance, rounded to whole pixels. DrawString blends grey
 * coverage into a memory image's 32-bit pixels inside the clip, and can slant glyphs and underline
 * them. Both methods hold the mutex because they share the face's glyph slot. If construction
 * fails, face stays null and both methods do nothing.
 */
#include "framework/fonts/SysFont.h"
#include <algorithm>
#include <mutex>
#include "framework/fonts/DescParser.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

namespace Zest {

namespace {
const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kDpi = 96;
}  // namespace

struct SysFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::mutex mutex;  // a face's glyph slot is shared state
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// The upper-cased name "COURIER NEW" or "COURIER" picks the mono face, and any other name gives
// the sans face; for example ("Arial", true) gives kFontDir + "DejaVuSans-Bold.ttf".
std::string SysFont::FacePath(const std::string& faceName, bool bold) {
    const std::string upper = UpperCase(faceName);
    const bool mono = upper == "COURIER NEW" || upper == "COURIER";
    return std::string(kFontDir) + (mono ? "DejaVuSansMono" : "DejaVuSans") + (bold ? "-Bold" : "") + ".ttf";
}

SysFont::SysFont(const std::string& name, int size, int set, bool b, bool i, bool u, bool devCaps)
    : impl(std::make_unique<Impl>()),
      faceName(name),
      pointSize(size),
      charSet(set),
      bold(b),
      italic(i),
      underline(u),
      useDevCaps(devCaps) {
    if (FT_Init_FreeType(&impl->library) != 0) return;
    // The face is reset to null on failure so that IsValid reports false and the destructor frees
    // nothing.
    if (FT_New_Face(impl->library, FacePath(name, bold).c_str(), 0, &impl->face) != 0) {
        impl->face = nullptr;
        return;
    }
    // The size is clamped to 1..1000 points and multiplied by 64 to give 26.6 fixed point; 12 pt
    // at 96 DPI is a 16-pixel em.
    if (FT_Set_Char_Size(impl->face, 0, FT_F26Dot6(std::clamp(size, 1, 1000)) * 64, kDpi, kDpi) != 0) {
        FT_Done_Face(impl->face);
        impl->face = nullptr;
        return;
    }
    const FT_Size_Metrics& m = impl->face->size->metrics;
    // Adding 32 and shifting right by 6 rounds 26.6 to the nearest pixel, so 800 (12.5 px) becomes
    // 13.
    ascent = int((m.ascender + 32) >> 6);
    height = int((m.height + 32) >> 6);
}

SysFont::~SysFont() = default;

bool SysFont::IsValid() const { return impl->face != nullptr; }

Font* SysFont::Duplicate() { return new SysFont(faceName, pointSize, charSet, bold, italic, underline, useDevCaps); }

int SysFont::StringWidth(const std::string& text) {
    if (!impl->face) return 0;
    std::lock_guard<std::mutex> lock(impl->mutex);
    int64_t width = 0;
    for (unsigned char c : text) {
        // A glyph that fails to load is skipped and adds no width.
        if (FT_Load_Char(impl->face, c, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) continue;
        width += (impl->face->glyph->advance.x + 32) >> 6;
    }
    return int(std::min<int64_t>(width, INT32_MAX));
}

void SysFont::DrawString(Graphics& g, int x, int y, const std::string& text, const Color& color, const Rect& clip) {
    if (!impl->face) return;
    MemoryImage* dest = g.GetDestImage() ? g.GetDestImage()->AsMemoryImage() : nullptr;
    if (!dest || !dest->GetBits()) return;
    const Rect area = clip.Intersection(dest->GetRect());
    if (area.width <= 0 || area.height <= 0) return;
    std::lock_guard<std::mutex> lock(impl->mutex);
    uint32_t* bits = dest->GetBits();
    const uint32_t rgb = (uint32_t(color.red & 0xFF) << 16) | (uint32_t(color.green & 0xFF) << 8) |
                         uint32_t(color.blue & 0xFF);
    // Blends each channel as d + (s - d) * coverage / 255 and forces alpha opaque; coverage 128
    // over a black pixel with s = 255 gives 128.
    auto plot = [&](int64_t px, int64_t py, int coverage) {
        if (coverage <= 0 || px < area.x || py < area.y || px >= area.x + area.width || py >= area.y + area.height)
            return;
        uint32_t& p = bits[py * dest->width + px];
        uint32_t out = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int d = int((p >> shift) & 0xFF), s = int((rgb >> shift) & 0xFF);
            out |= uint32_t(d + (s - d) * coverage / 255) << shift;
        }
        p = out;
    };
    int64_t pen = int64_t(g.TransX(x));
    // The text's top is at y - ascent + 1, so its baseline is one below y.
    const int64_t baseline = int64_t(g.TransY(y)) + 1;
    const int64_t start = pen;
    for (unsigned char c : text) {
        if (FT_Load_Char(impl->face, c, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) continue;
        FT_GlyphSlot slot = impl->face->glyph;
        // The slant is applied to the outline, so it has to come before rendering.
        if (italic) FT_GlyphSlot_Oblique(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) continue;
        const FT_Bitmap& bm = slot->bitmap;
        // Only grey bitmaps are drawn, but the pen still advances for other pixel modes.
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            for (unsigned row = 0; row < bm.rows; ++row)
                for (unsigned col = 0; col < bm.width; ++col)
                    plot(pen + slot->bitmap_left + col, baseline - slot->bitmap_top + row,
                         bm.buffer[int64_t(row) * bm.pitch + col]);
        }
        pen += (slot->advance.x + 32) >> 6;
    }
    if (underline) {
        // underline_position is in font units, and y_scale turns it into 26.6 pixels; a negative
        // position puts the line below the baseline.
        const FT_Pos position = FT_MulFix(impl->face->underline_position, impl->face->size->metrics.y_scale);
        const int64_t uy = baseline - ((position + 32) >> 6);
        for (int64_t px = start; px < pen; ++px) plot(px, uy, 255);
    }
    // Marks the image's bits as changed, even when clipping kept every pixel out.
    dest->MarkBitsChanged();
}

}  // namespace Zest
