/*
 * Turns caller coordinates into destination pixels, clips them against clipRect and hands each
 * drawing call to the destination Image, which does the pixel work with the draw mode and a
 * colour: the state colour for shapes, and for images white unless tinting is on. The state lives
 * in the GraphicsState base, and PushState and PopState save and restore it on a stack. Integer
 * positions go through TransX and TransY, while the subpixel, rotated and transformed draws get
 * the float translation unrounded. Source rectangles must lie inside their image before any blit.
 * DrawTiledBox assembles a nine-part box from unscaled corners and tiled strips, each drawn
 * through a copy of the context with a narrowed clip.
 */
#include "framework/graphics/Graphics.h"
#include <cmath>
#include "framework/graphics/LineClip.h"

namespace Zest {

namespace {

// A function-local static, so it is built on first use and shared by every context made without an
// image.
Image& SharedEmptyImage() {
    static Image empty;
    return empty;
}

// float -> int truncation toward zero, kept in range so that hostile
// translations cannot make the conversion undefined.
int32_t TruncToInt(float v) {
    // NaN is the only value not equal to itself, and it maps to 0.
    if (!(v == v)) return 0;
    // 2147483520 is the largest float below 2^31, so the bound itself converts exactly.
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return int32_t(v);
}

// Saturates 64-bit arithmetic to int32; for example, w = INT32_MAX gives a width of w + 1 =
// INT32_MAX instead of wrapping negative.
int32_t Clamp32(int64_t v) { return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

// The source rectangle must lie inside the image.
bool SourceInside(const Image* image, const Rect& src) {
    // Widened to int64 so that x + width cannot overflow; a negative size fails, and a zero-sized
    // rectangle at the edge passes.
    return src.x >= 0 && src.y >= 0 && src.width >= 0 && src.height >= 0 &&
           int64_t(src.x) + src.width <= image->width && int64_t(src.y) + src.height <= image->height;
}

}  // namespace

Graphics::Graphics() : Graphics(nullptr) {}

Graphics::Graphics(Image* dest) {
    // A null destination never leaves destImage null, so later calls can read its size without
    // checking.
    destImage = dest ? dest : &SharedEmptyImage();
    clipRect = Rect(0, 0, destImage->width, destImage->height);
}

// Copies only the base state; the new stack is empty, so PopState on the copy does nothing until
// it pushes.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics& Graphics::operator=(const Graphics& other) {
    if (this != &other) {
        // Assigns only the base part, and the stack is cleared rather than copied, so earlier
        // pushes on this context are dropped.
        static_cast<GraphicsState&>(*this) = other;
        stateStack.clear();
    }
    return *this;
}

Graphics::~Graphics() = default;

// Slices *this down to its GraphicsState, saving every state field: target, translation, clip,
// colour, font, mode and flags.
void Graphics::PushState() { stateStack.push_back(static_cast<const GraphicsState&>(*this)); }

void Graphics::PopState() {
    // A pop with nothing pushed is ignored.
    if (stateStack.empty()) return;
    static_cast<GraphicsState&>(*this) = stateStack.back();
    stateStack.pop_back();
}

// Adds in float and truncates toward zero rather than flooring: x = 3 with transX = -0.5 gives 2,
// while x = 0 gives -0.5, truncated to 0.
int32_t Graphics::TransX(int32_t x) const { return TruncToInt(float(x) + transX); }
int32_t Graphics::TransY(int32_t y) const { return TruncToInt(float(y) + transY); }

void Graphics::IntersectClip(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Only the position is translated, not the size; intersecting can never grow the clip, so
    // nested calls only narrow it.
    clipRect = clipRect.Intersection(Rect(TransX(x), TransY(y), w, h));
}

void Graphics::SetClipRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Unlike IntersectClip, this discards the current clip and is bounded only by the destination
    // image.
    clipRect = Rect(TransX(x), TransY(y), w, h).Intersection(Rect(0, 0, destImage->width, destImage->height));
}

void Graphics::ClearClipRect() { clipRect = Rect(0, 0, destImage->width, destImage->height); }

void Graphics::FillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // A fully transparent colour returns before the draw mode is consulted.
    if (color.alpha == 0) return;
    Rect r = Rect(TransX(x), TransY(y), w, h).Intersection(clipRect);
    if (r.IsEmpty()) return;
    destImage->FillRect(r, color, drawMode);
}

void Graphics::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    if (color.alpha == 0) return;
    // The outline covers (w + 1) by (h + 1) pixels; Clamp32 keeps w + 1 from overflowing at
    // INT32_MAX.
    Rect box(TransX(x), TransY(y), Clamp32(int64_t(w) + 1), Clamp32(int64_t(h) + 1));
    // When the whole outline fits inside the clip, the image draws it in one call with the
    // original w and h.
    if (clipRect.ContainsRect(box)) {
        destImage->DrawRect(Rect(box.x, box.y, w, h), color, drawMode);
        return;
    }
    int32_t tx = box.x, ty = box.y;
    // The top and bottom rows span w + 1 pixels, and the side columns span the h - 1 pixels
    // between them, so each corner is filled once. For x = 0, y = 0, w = 4, h = 3, the parts are
    // (0,0,5,1), (0,3,5,1), (0,1,1,2) and (4,1,1,2).
    int32_t w1 = box.width, hm1 = Clamp32(int64_t(h) - 1);
    const Rect parts[4] = {Rect(tx, ty, w1, 1), Rect(tx, Clamp32(int64_t(ty) + h), w1, 1),
                           Rect(tx, Clamp32(int64_t(ty) + 1), 1, hm1),
                           Rect(Clamp32(int64_t(tx) + w), Clamp32(int64_t(ty) + 1), 1, hm1)};
    for (const Rect& p : parts) {
        Rect r = p.Intersection(clipRect);
        // Each edge is clipped on its own, and edges wholly outside the clip are skipped.
        if (!r.IsEmpty()) destImage->FillRect(r, color, drawMode);
    }
}

void Graphics::ClearRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Clears regardless of colour and draw mode, with no early return on alpha.
    Rect r = Rect(TransX(x), TransY(y), w, h).Intersection(clipRect);
    if (!r.IsEmpty()) destImage->ClearRect(r);
}

void Graphics::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The endpoints keep the fractional translation in double rather than truncating as TransX
    // does; a false result from ClipLine draws nothing.
    double fx1 = double(x1) + transX, fy1 = double(y1) + transY;
    double fx2 = double(x2) + transX, fy2 = double(y2) + transY;
    if (!ClipLine(fx1, fy1, fx2, fy2, clipRect)) return;
    destImage->DrawLine(fx1, fy1, fx2, fy2, color, drawMode);
}

void Graphics::DrawImage(Image* image, int32_t x, int32_t y) {
    if (!image) return;
    int32_t tx = TransX(x), ty = TransY(y);
    Rect d = Rect(tx, ty, image->width, image->height).Intersection(clipRect);
    if (d.IsEmpty()) return;
    // The source offset is how far clipping moved the corner: tx = -3 with the clip starting at x
    // 0 gives d.x = 0 and a source x of 3.
    Rect src(int32_t(int64_t(d.x) - tx), int32_t(int64_t(d.y) - ty), d.width, d.height);
    destImage->Blit(image, d.x, d.y, src, ImageColor(), drawMode);
}

void Graphics::DrawImage(Image* image, int32_t x, int32_t y, const Rect& srcRect) {
    // A source rectangle that leaves the image draws nothing rather than being trimmed.
    if (!image || !SourceInside(image, srcRect)) return;
    int32_t tx = TransX(x), ty = TransY(y);
    Rect d = Rect(tx, ty, srcRect.width, srcRect.height).Intersection(clipRect);
    if (d.IsEmpty()) return;
    // The source origin shifts by the same amount that clipping moved the destination corner.
    Rect src(int32_t(srcRect.x + (int64_t(d.x) - tx)), int32_t(srcRect.y + (int64_t(d.y) - ty)), d.width, d.height);
    destImage->Blit(image, d.x, d.y, src, ImageColor(), drawMode);
}

void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& srcRect) {
    if (!image || !SourceInside(image, srcRect)) return;
    Rect d(TransX(destRect.x), TransY(destRect.y), destRect.width, destRect.height);
    // Only the destination origin is translated here, and clipping against clipRect is left to
    // BlitStretched.
    destImage->BlitStretched(image, d, srcRect, clipRect, ImageColor(), drawMode, fastStretch);
}

void Graphics::DrawImageSubpixel(Image* image, float x, float y, const Rect& srcRect) {
    if (!image || !SourceInside(image, srcRect)) return;
    // The float position plus translation is passed on without truncating, so the subpixel offset
    // is kept.
    destImage->BlitSubpixel(image, x + transX, y + transY, srcRect, clipRect, ImageColor(), drawMode);
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY) {
    if (!image) return;
    // Uses the whole image as the source.
    DrawImageRotated(image, x, y, angle, centerX, centerY, image->GetRect());
}

void Graphics::DrawImageRotated(Image* image, float x, float y, double angle, float centerX, float centerY,
                                const Rect& srcRect) {
    if (!image || !SourceInside(image, srcRect)) return;
    destImage->BlitRotated(image, x + transX, y + transY, srcRect, clipRect, ImageColor(), drawMode, angle, centerX,
                           centerY);
}

void Graphics::DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t centerX, int32_t centerY) {
    // The integer overloads convert to float and take the float path.
    DrawImageRotated(image, float(x), float(y), angle, float(centerX), float(centerY));
}

void Graphics::DrawImageRotated(Image* image, int32_t x, int32_t y, double angle, int32_t centerX, int32_t centerY,
                                const Rect& srcRect) {
    DrawImageRotated(image, float(x), float(y), angle, float(centerX), float(centerY), srcRect);
}

void Graphics::DrawImageTransformed(Image* image, float x, float y, const Matrix3& matrix, const Rect& srcRect,
                                    bool smooth) {
    if (!image || !SourceInside(image, srcRect)) return;
    destImage->BlitTransformed(image, x + transX, y + transY, matrix, clipRect, ImageColor(), drawMode, srcRect,
                               smooth);
}

void Graphics::DrawTriangles(Image* image, const TriVertex* vertices, int32_t count, bool smooth) {
    if (!image || !vertices || count <= 0) return;
    // The translation is passed separately, and the vertices are not offset here.
    destImage->BlitTriangles(image, vertices, count, clipRect, ImageColor(), drawMode, transX, transY, smooth);
}

void Graphics::DrawCel(Image* image, int32_t x, int32_t y, int32_t column, int32_t row) {
    // An out-of-range column or row draws nothing, so GetCelRect is only asked for valid cells.
    if (!image || column < 0 || row < 0 || column >= image->numCols || row >= image->numRows) return;
    DrawImage(image, x, y, image->GetCelRect(column, row));
}

void Graphics::DrawCel(Image* image, const Rect& destRect, int32_t column, int32_t row) {
    if (!image || column < 0 || row < 0 || column >= image->numCols || row >= image->numRows) return;
    DrawImage(image, destRect, image->GetCelRect(column, row));
}

void Graphics::DrawCel(Image* image, int32_t x, int32_t y, int32_t celIndex) {
    if (!image || image->numCols <= 0 || celIndex < 0) return;
    // Cells are numbered row by row, so with 4 columns index 9 is column 1, row 2; the numCols
    // check keeps the division off zero.
    DrawCel(image, x, y, celIndex % image->numCols, celIndex / image->numCols);
}

void Graphics::DrawCel(Image* image, const Rect& destRect, int32_t celIndex) {
    if (!image || image->numCols <= 0 || celIndex < 0) return;
    DrawCel(image, destRect, celIndex % image->numCols, celIndex / image->numCols);
}

void Graphics::DrawTiledBox(const Rect& destRect, Image* image) {
    if (image) DrawTiledBox(destRect, image, image->GetRect());
}

void Graphics::DrawTiledBox(const Rect& D, Image* image, const Rect& S) {
    // An empty source has no pieces to tile.
    if (!image || S.IsEmpty() || !SourceInside(image, S)) return;
    // The source is split in thirds, with the middle taking the remainder: a width of 10 gives
    // corners 3 wide and a middle 4 wide.
    const int64_t cw = S.width / 3, ch = S.height / 3;
    const int64_t mw = S.width - 2 * cw, mh = S.height - 2 * ch;
    const int64_t dx = D.x, dy = D.y, dw = D.width, dh = D.height;
    // Draws one source piece at a 64-bit destination position, skipping positions outside int32
    // instead of wrapping them.
    auto piece = [&](Graphics& g, int64_t sx, int64_t sy, int64_t w, int64_t h, int64_t x, int64_t y) {
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
        g.DrawImage(image, int32_t(x), int32_t(y), Rect(int32_t(sx), int32_t(sy), int32_t(w), int32_t(h)));
    };
    // The four corners are drawn unscaled with this context's clip; in a box narrower than two
    // corners they overlap.
    piece(*this, S.x, S.y, cw, ch, dx, dy);
    piece(*this, S.x + cw + mw, S.y, cw, ch, dx + dw - cw, dy);
    piece(*this, S.x, S.y + ch + mh, cw, ch, dx, dy + dh - ch);
    piece(*this, S.x + cw + mw, S.y + ch + mh, cw, ch, dx + dw - cw, dy + dh - ch);

    // Tile counts round up, so the last tile may overhang and is cut by its strip's clip; a gap of
    // 10 with a middle 4 wide gives 3 tiles.
    const int64_t countX = dw - 2 * cw > 0 ? (dw - 2 * cw + mw - 1) / mw : 0;
    const int64_t countY = dh - 2 * ch > 0 ? (dh - 2 * ch + mh - 1) / mh : 0;
    // Only the tiles that can reach the clip are drawn; the rest would be cut
    // away entirely, so the picture is the same and a huge box stays cheap.
    auto range = [](int64_t origin, int64_t step, int64_t count, int64_t lo, int64_t hi, int64_t& first,
                    int64_t& last) {
        // Starts from the full run 0..count-1 and narrows each end toward the clip, keeping one
        // extra tile on each side as margin for the truncating division. When count is 0 or less,
        // last stays below first and the loops are skipped.
        first = 0;
        last = count - 1;
        if (count <= 0) return;
        if (lo > origin) first = std::max<int64_t>(0, (lo - origin) / step - 1);
        if (hi < origin + count * step) last = std::min<int64_t>(count - 1, (hi - origin) / step + 1);
    };
    auto sub = [&](int64_t x, int64_t y, int64_t w, int64_t h) {
        // A copy of this context whose clip is narrowed to the strip; the clip rectangle goes
        // through IntersectClip, which translates it.
        Graphics g(*this);
        g.IntersectClip(Clamp32(x), Clamp32(y), Clamp32(w), Clamp32(h));
        return g;
    };
    // Tile origins in destination pixels, so they can be compared with the clip, which is already
    // translated.
    const int64_t tx0 = TransX(0), ty0 = TransY(0);
    int64_t i0 = 0, i1 = -1, j0 = 0, j1 = -1;
    {
        // The top and bottom edges are tiled horizontally, clipped to the space between the
        // corners.
        Graphics g = sub(dx + cw, dy, dw - 2 * cw, dh);
        if (!g.clipRect.IsEmpty()) {
            range(tx0 + dx + cw, mw, countX, g.clipRect.x, int64_t(g.clipRect.x) + g.clipRect.width, i0, i1);
            for (int64_t i = i0; i <= i1; ++i) {
                piece(g, S.x + cw, S.y, mw, ch, dx + cw + i * mw, dy);
                piece(g, S.x + cw, S.y + ch + mh, mw, ch, dx + cw + i * mw, dy + dh - ch);
            }
        }
    }
    {
        // The left and right edges are tiled vertically, clipped to the space between the corners.
        Graphics g = sub(dx, dy + ch, dw, dh - 2 * ch);
        if (!g.clipRect.IsEmpty()) {
            range(ty0 + dy + ch, mh, countY, g.clipRect.y, int64_t(g.clipRect.y) + g.clipRect.height, j0, j1);
            for (int64_t j = j0; j <= j1; ++j) {
                piece(g, S.x, S.y + ch, cw, mh, dx, dy + ch + j * mh);
                piece(g, S.x + cw + mw, S.y + ch, cw, mh, dx + dw - cw, dy + ch + j * mh);
            }
        }
    }
    {
        // The centre is tiled both ways, clipped inside all four edges, and both ranges are
        // recomputed for this narrower clip.
        Graphics g = sub(dx + cw, dy + ch, dw - 2 * cw, dh - 2 * ch);
        if (!g.clipRect.IsEmpty()) {
            range(tx0 + dx + cw, mw, countX, g.clipRect.x, int64_t(g.clipRect.x) + g.clipRect.width, i0, i1);
            range(ty0 + dy + ch, mh, countY, g.clipRect.y, int64_t(g.clipRect.y) + g.clipRect.height, j0, j1);
            for (int64_t j = j0; j <= j1; ++j)
                for (int64_t i = i0; i <= i1; ++i)
                    piece(g, S.x + cw, S.y + ch, mw, mh, dx + cw + i * mw, dy + ch + j * mh);
        }
    }
}

}  // namespace Zest
