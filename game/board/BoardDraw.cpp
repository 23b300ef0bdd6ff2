// Everything the board draws, kept apart from its rules.
#include <algorithm>
#include <cmath>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/board/Animator.h"
#include "game/board/HiveBoardHost.h"
#include "game/board/HiveClassic.h"
#include "game/board/HiveTile.h"

namespace Zest {

// --- Animator ---

void Animator::SetImage(Image* img) {
    // The frame count is the larger of the image's row and column counts, not their product. A 1
    // by 8 strip and an 8 by 1 strip both give 8, while a 3 by 4 grid gives 4. With a null image
    // only the frame and image are cleared and the old frame count stays.
    frame = 0;
    if (img) {
        SetFrameCount(std::max(img->numRows, img->numCols));
        image = img;
    } else {
        image = nullptr;
    }
}

template <class F>
void Animator::WithGlow(Graphics& g, F&& draw) {
    // Without a glow colour the draw runs with the graphics state untouched. With one, the draw
    // runs in additive mode with tinting on. Afterwards the mode is set back to Normal and tinting
    // is turned off, whatever they were before, and the glow colour is left set on the graphics.
    if (!colorOn) {
        draw();
        return;
    }
    g.SetDrawMode(DrawMode::Additive);
    g.SetColor(Color(color[0], color[1], color[2], color[3]));
    g.SetTintImages(true);
    draw();
    g.SetDrawMode(DrawMode::Normal);
    g.SetTintImages(false);
}

void Animator::DrawAt(Graphics& g, float x, float y, bool subpixel) {
    // Each draw method checks Visible() first and returns before touching image or its cel rect.
    if (!Visible()) return;
    WithGlow(g, [&] {
        if (subpixel)
            g.DrawImageSubpixel(image, x + offsetX, y + offsetY, image->GetCelRect(CelToDraw()));
        else
            g.DrawCel(image, int(x + offsetX), int(y + offsetY), CelToDraw());
    });
}

void Animator::Draw(Graphics& g, int x, int y) {
    if (!Visible()) return;
    // x is made a float before the offset is added, so the sum is truncated once: x 10 with an
    // offset of 0.6 draws at 10.
    WithGlow(g, [&] { g.DrawCel(image, int(float(x) + offsetX), int(float(y) + offsetY), CelToDraw()); });
}

void Animator::DrawStretched(Graphics& g, float x, float y, int w, int h) {
    if (!Visible()) return;
    WithGlow(g, [&] { g.DrawCel(image, Rect(int(x + offsetX), int(y + offsetY), w, h), CelToDraw()); });
}

void Animator::DrawScaled(Graphics& g, float x, float y, float scale) {
    if (!Visible()) return;
    // The destination size is the cel size times scale, truncated. A 64 by 64 cel at scale 1.5 is
    // drawn 96 by 96 from the cel's own source rect.
    const Rect cel = image->GetCelRect(CelToDraw());
    WithGlow(g, [&] {
        g.DrawImage(image,
                    Rect(int(x + offsetX), int(y + offsetY), int(float(cel.width) * scale),
                         int(float(cel.height) * scale)),
                    cel);
    });
}

void Animator::DrawRotated(Graphics& g, float x, float y, float angle, bool subpixel, int centreX, int centreY) {
    if (!Visible()) return;
    const Rect cel = image->GetCelRect(CelToDraw());
    WithGlow(g, [&] {
        // The rotation centre is passed unchanged in both paths. Only the subpixel path keeps
        // float coordinates; the other truncates position and centre to ints.
        if (subpixel)
            g.DrawImageRotated(image, x + offsetX, y + offsetY, angle, float(centreX), float(centreY), cel);
        else
            g.DrawImageRotated(image, int(x + offsetX), int(y + offsetY), angle, centreX, centreY, cel);
    });
}

void ColorInterp2::Apply(Graphics& g) const {
    g.SetColor(Color(current[0], current[1], current[2], current[3]));
    g.SetTintImages(true);
}

// --- Tiles ---

void HiveTile::SetImage(Image* img) {
    // Unlike Animator::SetImage, the frame count here is rows times columns, so a 3 by 4 grid
    // gives 12 frames. A null image keeps the previous frame count.
    frame = 0;
    image = img;
    // Tiles step their frames by time, so no per-frame delays are kept.
    if (img) frameCount = img->numRows * img->numCols;
}

void HiveTile::DrawCel(Graphics& g) {
    if (!image || stopped || finished) return;
    const int cel = frameCount == 1 ? 0 : frame;
    // Position and offset are truncated separately: x 10.6 with offset 0.6 draws at 10, where
    // truncating their sum would give 11.
    g.DrawCel(image, int(x) + int(offsetX), int(y) + int(offsetY), cel);
}

void HiveTile::Draw(Graphics& g) {
    if (tinted) fader.Apply(g);
    DrawCel(g);
    if (tinted) g.SetTintImages(false);
}

void PulseTile::Draw(Graphics& g) {
    // The pulse colour is set first; when the tile is tinted, HiveTile::Draw replaces it with the
    // fader colour. The last call turns tinting off for the untinted case too.
    pulse.Apply(g);
    HiveTile::Draw(g);
    g.SetTintImages(false);
}

// --- Board ---

void HiveGrid::DrawCursor(Graphics& g) {
    if (!cursorVisible || !cursorImage) return;
    int cel;
    // The cursor cel follows the state: idle 0, dragging 1, turning back 3. In any other state no
    // cursor is drawn.
    if (state == kStateIdle)
        cel = 0;
    else if (state == kStateDragging)
        cel = 1;
    else if (state == kStateTurningBack)
        cel = 3;
    else
        return;
    // The cell pitch is gap plus cell size, with 5 pixels inset. For example, gap 2, width 50,
    // column 3 and boardX 100 give 100 + 52 * 3 + 5 = 261.
    g.DrawCel(cursorImage, (gap + cellWidth) * cursorCol + boardX + 5, (gap + cellHeight) * cursorRow + boardY + 5,
              cel);
}

void HiveGrid::DrawGridTiles(Graphics& g) {
    for (int i = 0; i < count; ++i) {
        // For each cell the back tile is drawn first, then the overlay for a tile marked 999, then
        // the tile itself, so the overlay sits between them.
        if (backLayer[i]) backLayer[i]->Draw(g);
        HiveTile* t = tileLayer[i];
        if (!t) continue;
        if (t->specialMark == 999 && overlayTile) {
            overlayTile->x = std::trunc(t->x);
            overlayTile->y = std::trunc(t->y);
            overlayTile->Draw(g);
        }
        t->Draw(g);
    }
}

void HiveGrid::Draw(Graphics& g) { DrawGridTiles(g); }

void HiveClassic::Draw(Graphics& g) {
    DrawCursor(g);
    DrawGridTiles(g);
    for (HiveTile* t : fallList) {
        // A falling tile gets cel 0 of its kind's back image drawn under it when that image
        // exists.
        if (Image* back = backImages[t->kind]) g.DrawCel(back, int(t->x), int(t->y), 0);
        t->Draw(g);
    }
    backFx.Draw(g);
    tileFx.Draw(g);
    endFx.Draw(g);
    // The hint shows only on an idle board with a hint chosen and placed. It covers the 2 by 2
    // block whose top-left cell is the hint cell, and if any of the four cells is empty nothing is
    // drawn.
    if (state != kStateIdle || !hintShown || hintCol == -1 || hintRow == -1) return;
    HiveTile* block[4] = {TileAt(hintCol, hintRow), TileAt(hintCol + 1, hintRow), TileAt(hintCol + 1, hintRow + 1),
                          TileAt(hintCol, hintRow + 1)};
    for (HiveTile* t : block)
        if (!t) return;
    for (HiveTile* t : block) {
        hintMarker.x = std::trunc(t->x);
        hintMarker.y = std::trunc(t->y);
        hintMarker.Draw(g);
    }
    // The panel is drawn only until the player's hint-panel-seen flag is set. A click while a hint
    // shows sets that flag (see MouseDown).
    if (owner->GetTipFlag() || !panelImage) return;
    const auto [px, py] = PanelPosition(int(block[0]->x), int(block[0]->y), panelImage->width, panelImage->height);
    g.DrawImage(panelImage, px, py);
}

}  // namespace Zest
