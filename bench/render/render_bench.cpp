// Our renderer against pixman and SDL2's software blitter, doing the same
// drawing on the same pictures. Names: BM_<Case>_<Zest_L<level>|Pixman|Sdl>.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

using namespace Zest;

namespace {

// Screen size shared by every case: 800 by 600, 480000 pixels.
constexpr int kW = 800, kH = 600;

// --- test pictures -----------------------------------------------------------

std::vector<uint32_t> Background(int w, int h) {
    // Opaque gradient: red climbs with x and green with y (x = 400 of 800 gives red 127), and blue
    // is the low byte of (x + y) * 3.
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y) * w + x] = 0xFF000000u | uint32_t((x * 255 / w) << 16) | uint32_t((y * 255 / h) << 8) |
                                    uint32_t(((x + y) * 3) & 0xFF);
    return px;
}

// Partial alpha everywhere, varying along both axes.
std::vector<uint32_t> Overlay(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // (x + 2y) % 254 spans 0 to 253, so alpha is 1 to 254. It is never 0 or 255, so every
            // overlay pixel needs a real blend.
            uint32_t a = 1 + uint32_t((x + 2 * y) % 254);
            px[size_t(y) * w + x] = (a << 24) | uint32_t(((x * 7) & 0xFF) << 16) | uint32_t(((y * 5) & 0xFF) << 8) |
                                    0x40;
        }
    return px;
}

// A tile: opaque body, soft round edge, transparent corners.
std::vector<uint32_t> Tile(int size, uint32_t rgb) {
    std::vector<uint32_t> px(size_t(size) * size);
    // For size 60, c = 29.5 and r = 29. Alpha ramps from 0 to 1 over the 3 pixels inside r, so the
    // centre is opaque and a corner, at distance about 41.7, gets 0.
    double c = (size - 1) / 2.0, r = size / 2.0 - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c);
            double a = std::clamp((r - d) / 3.0, 0.0, 1.0);
            // x + y is at most 118 for a 60-pixel tile, so shade stays between 82 and 200; only
            // its low 6 bits are XORed into the colour.
            uint32_t shade = uint32_t(200 - (x + y));
            px[size_t(y) * size + x] = (uint32_t(a * 255) << 24) | ((rgb & 0xFFFFFF) ^ (shade & 0x3F));
        }
    return px;
}

std::vector<uint32_t> Particle(int size) {
    std::vector<uint32_t> px(size_t(size) * size);
    double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Alpha falls linearly from 1 at the centre to 0 at distance c, over the same
            // orange-yellow colour.
            double a = std::clamp(1.0 - std::hypot(x - c, y - c) / c, 0.0, 1.0);
            px[size_t(y) * size + x] = (uint32_t(a * 255) << 24) | 0xFFC060;
        }
    return px;
}

// Scales each colour channel by alpha / 255, rounding to nearest through the +127; pixman's
// a8r8g8b8 pictures expect this form. Alpha 128 with a channel of 255 gives (32640 + 127) / 255 =
// 128.
std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& px) {
    std::vector<uint32_t> out(px.size());
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t a = px[i] >> 24;
        auto ch = [&](int s) { return (((px[i] >> s) & 0xFF) * a + 127) / 255; };
        out[i] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
    return out;
}

// The board's cell positions: 10 x 9 cells of 60 pixels.
std::vector<std::pair<int, int>> Cells() {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c) cells.push_back({100 + c * 60, 40 + r * 60});
    return cells;
}

// --- the three implementations' set-ups ------------------------------------

struct ZestScene {
    MemoryImage screen, overlay, tile, backTile, particle, half, dialog;
    ZestScene() {
        auto bg = Background(kW, kH);
        screen.SetBits(bg.data(), kW, kH);
        screen.ForceAlphaMode(false, false);  // the screen is opaque
        auto ov = Overlay(kW, kH);
        overlay.SetBits(ov.data(), kW, kH);
        auto t = Tile(60, 0x3080E0);
        tile.SetBits(t.data(), 60, 60);
        auto b = Tile(60, 0x202020);
        backTile.SetBits(b.data(), 60, 60);
        auto p = Particle(12);
        particle.SetBits(p.data(), 12, 12);
        auto h = Background(400, 300);
        half.SetBits(h.data(), 400, 300);
        auto d = Overlay(600, 500);
        // The dialog gets the overlay's pattern with alpha forced to 255, so it is fully opaque.
        for (auto& v : d) v |= 0xFF000000;
        dialog.SetBits(d.data(), 600, 500);
    }
};

// The vectors hold the pixels that the pixman images point into, so they must outlive the images.
// Being members, they are destroyed only after the destructor body has released the images.
struct PixmanScene {
    std::vector<uint32_t> screenPx, overlayPx, tilePx, halfPx;
    pixman_image_t *screen, *overlay, *tile, *half, *halfMask;
    PixmanScene() {
        screenPx = Background(kW, kH);
        overlayPx = Premultiplied(Overlay(kW, kH));
        tilePx = Premultiplied(Tile(60, 0x3080E0));
        // 400 by 300, the source for the 2x stretch.
        halfPx = Background(200 * 2, 300);
        // Stride is in bytes: four per pixel. x8r8g8b8 makes pixman ignore the screen's alpha
        // byte.
        screen = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, screenPx.data(), kW * 4);
        overlay = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, overlayPx.data(), kW * 4);
        tile = pixman_image_create_bits(PIXMAN_a8r8g8b8, 60, 60, tilePx.data(), 60 * 4);
        half = pixman_image_create_bits(PIXMAN_a8r8g8b8, 400, 300, halfPx.data(), 400 * 4);
        // A solid mask of half alpha, 0x8080 on pixman's 16-bit scale, used by the tint case.
        pixman_color_t c{0, 0, 0, 0x8080};
        halfMask = pixman_image_create_solid_fill(&c);
    }
    ~PixmanScene() {
        for (auto* i : {screen, overlay, tile, half, halfMask}) pixman_image_unref(i);
    }
};

struct SdlScene {
    SDL_Surface *screen, *overlay, *tile, *half, *colour;
    std::vector<uint32_t> overlayPx, tilePx, halfPx;
    SdlScene() {
        // An RGB888 screen has no alpha. Rows are copied one by one because the surface pitch need
        // not equal width times four.
        screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        auto bg = Background(kW, kH);
        for (int y = 0; y < kH; ++y)
            std::memcpy(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch, bg.data() + size_t(y) * kW, kW * 4);
        overlay = Make(Overlay(kW, kH), kW, kH);
        tile = Make(Tile(60, 0x3080E0), 60, 60);
        half = Make(Background(400, 300), 400, 300);
        colour = Make(std::vector<uint32_t>(size_t(kW) * kH, 0x80285090), kW, kH);
    }
    static SDL_Surface* Make(const std::vector<uint32_t>& px, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, px.data() + size_t(y) * w, size_t(w) * 4);
        // Blend mode makes later blits composite with per-pixel alpha instead of copying.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        return s;
    }
    ~SdlScene() {
        for (auto* s : {screen, overlay, tile, half, colour}) SDL_FreeSurface(s);
    }
};

// Reports pixels per second: items processed are iterations times the pixels one iteration
// touches.
void Pixels(benchmark::State& state, int64_t perIteration) {
    state.SetItemsProcessed(state.iterations() * perIteration);
}

// --- FillOpaque ---------------------------------------------------------------

void BM_FillOpaque_Zest(benchmark::State& state, int32_t level) {
    // Each Zest case first sets the kernel level it was registered with, because several levels
    // run in one process and the setting would otherwise carry over from the last case.
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    g.SetColor(Color(40, 80, 160, 255));
    for (auto _ : state) g.FillRect(0, 0, kW, kH);
    Pixels(state, kW * kH);
}
void BM_FillOpaque_Pixman(benchmark::State& state) {
    PixmanScene s;
    // Pixman colours use 16 bits per channel, the 8-bit value times 257: 40 becomes 0x2828, 80
    // becomes 0x5050, 160 becomes 0xA0A0.
    pixman_color_t c{0x2828, 0x5050, 0xA0A0, 0xFFFF};
    pixman_rectangle16_t r{0, 0, kW, kH};
    // SRC replaces the pixels outright, matching the opaque fill of the other two.
    for (auto _ : state) pixman_image_fill_rectangles(PIXMAN_OP_SRC, s.screen, &c, 1, &r);
    Pixels(state, kW * kH);
}
void BM_FillOpaque_Sdl(benchmark::State& state) {
    SdlScene s;
    // The fill colour is mapped into the screen's own pixel format.
    Uint32 c = SDL_MapRGB(s.screen->format, 40, 80, 160);
    for (auto _ : state) SDL_FillRect(s.screen, nullptr, c);
    Pixels(state, kW * kH);
}

// --- FillTranslucent (colour alpha 128) --------------------------------------

void BM_FillTranslucent_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    g.SetColor(Color(40, 80, 160, 128));
    for (auto _ : state) g.FillRect(0, 0, kW, kH);
    Pixels(state, kW * kH);
}
void BM_FillTranslucent_Pixman(benchmark::State& state) {
    PixmanScene s;
    // Each channel is premultiplied by half alpha: 40 * 128 / 255 is about 20, giving 0x1414.
    pixman_color_t c{0x1414, 0x2828, 0x5050, 0x8080};  // premultiplied
    pixman_rectangle16_t r{0, 0, kW, kH};
    for (auto _ : state) pixman_image_fill_rectangles(PIXMAN_OP_OVER, s.screen, &c, 1, &r);
    Pixels(state, kW * kH);
}
void BM_FillTranslucent_Sdl(benchmark::State& state) {
    // SDL cannot blend a fill; the nearest is blending a surface of the colour.
    SdlScene s;
    for (auto _ : state) SDL_BlitSurface(s.colour, nullptr, s.screen, nullptr);
    Pixels(state, kW * kH);
}

// --- OverFrame, AddFrame, TintFrame ---------------------------------------------

void BM_OverFrame_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    for (auto _ : state) g.DrawImage(&s.overlay, 0, 0);
    Pixels(state, kW * kH);
}
void BM_OverFrame_Pixman(benchmark::State& state) {
    PixmanScene s;
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, s.overlay, nullptr, s.screen, 0, 0, 0, 0, 0, 0, kW, kH);
    Pixels(state, kW * kH);
}
void BM_OverFrame_Sdl(benchmark::State& state) {
    SdlScene s;
    for (auto _ : state) SDL_BlitSurface(s.overlay, nullptr, s.screen, nullptr);
    Pixels(state, kW * kH);
}

void BM_AddFrame_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    // Additive mode is compared against pixman's ADD and SDL's additive blend.
    g.SetDrawMode(DrawMode::Additive);
    for (auto _ : state) g.DrawImage(&s.overlay, 0, 0);
    Pixels(state, kW * kH);
}
void BM_AddFrame_Pixman(benchmark::State& state) {
    PixmanScene s;
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_ADD, s.overlay, nullptr, s.screen, 0, 0, 0, 0, 0, 0, kW, kH);
    Pixels(state, kW * kH);
}
void BM_AddFrame_Sdl(benchmark::State& state) {
    SdlScene s;
    SDL_SetSurfaceBlendMode(s.overlay, SDL_BLENDMODE_ADD);
    for (auto _ : state) SDL_BlitSurface(s.overlay, nullptr, s.screen, nullptr);
    Pixels(state, kW * kH);
}

void BM_TintFrame_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    // The three tint cases scale the overlay's alpha by about half: Zest tints with white at alpha
    // 128, pixman uses the 0x8080 solid mask, and SDL applies an alpha modulation of 128.
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, 128));
    for (auto _ : state) g.DrawImage(&s.overlay, 0, 0);
    Pixels(state, kW * kH);
}
void BM_TintFrame_Pixman(benchmark::State& state) {
    PixmanScene s;
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, s.overlay, s.halfMask, s.screen, 0, 0, 0, 0, 0, 0, kW, kH);
    Pixels(state, kW * kH);
}
void BM_TintFrame_Sdl(benchmark::State& state) {
    SdlScene s;
    SDL_SetSurfaceAlphaMod(s.overlay, 128);
    for (auto _ : state) SDL_BlitSurface(s.overlay, nullptr, s.screen, nullptr);
    Pixels(state, kW * kH);
}

// --- OverSprites: 180 tiles at the board's cells ------------------------------

void BM_OverSprites_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    auto cells = Cells();
    for (auto _ : state)
        for (int pass = 0; pass < 2; ++pass)
            for (auto [x, y] : cells) g.DrawImage(&s.tile, x, y);
    // Two passes over 90 cells of 60 by 60: 180 * 3600 = 648000 pixels.
    Pixels(state, 180 * 3600);
}
void BM_OverSprites_Pixman(benchmark::State& state) {
    PixmanScene s;
    auto cells = Cells();
    for (auto _ : state)
        for (int pass = 0; pass < 2; ++pass)
            for (auto [x, y] : cells)
                pixman_image_composite32(PIXMAN_OP_OVER, s.tile, nullptr, s.screen, 0, 0, 0, 0, x, y, 60, 60);
    Pixels(state, 180 * 3600);
}
void BM_OverSprites_Sdl(benchmark::State& state) {
    SdlScene s;
    auto cells = Cells();
    for (auto _ : state)
        for (int pass = 0; pass < 2; ++pass)
            for (auto [x, y] : cells) {
                SDL_Rect d{x, y, 60, 60};
                SDL_BlitSurface(s.tile, nullptr, s.screen, &d);
            }
    Pixels(state, 180 * 3600);
}

// --- StretchFast2x: 400 x 300 to the full screen, nearest neighbour -----------

void BM_StretchFast2x_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    // Fast stretch is compared against nearest-neighbour scaling in pixman and SDL.
    g.SetFastStretch(true);
    for (auto _ : state) g.DrawImage(&s.half, Rect(0, 0, kW, kH), Rect(0, 0, 400, 300));
    Pixels(state, kW * kH);
}
void BM_StretchFast2x_Pixman(benchmark::State& state) {
    PixmanScene s;
    pixman_transform_t t;
    // Pixman's transform maps destination to source, so a 0.5 scale sends destination x 799 to
    // source x 399.5, within the 400-pixel picture.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(s.half, &t);
    pixman_image_set_filter(s.half, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) pixman_image_composite32(PIXMAN_OP_OVER, s.half, nullptr, s.screen, 0, 0, 0, 0, 0, 0, kW, kH);
    Pixels(state, kW * kH);
}
void BM_StretchFast2x_Sdl(benchmark::State& state) {
    SdlScene s;
    SDL_Rect d{0, 0, kW, kH};
    // SDL scales the whole 400 by 300 surface to the full-screen rectangle.
    for (auto _ : state) SDL_BlitScaled(s.half, nullptr, s.screen, &d);
    Pixels(state, kW * kH);
}

// --- Rotated: four 60 x 60 tiles at 30 degrees, bilinear ----------------------

const std::pair<int, int> kTurning[4] = {{300, 200}, {360, 200}, {300, 260}, {360, 260}};

void BM_Rotated_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    Graphics g(&s.screen);
    // Pi / 6 radians, turned about the tile's centre at 30, 30.
    const double angle = M_PI / 6;
    for (auto _ : state)
        for (auto [x, y] : kTurning) g.DrawImageRotated(&s.tile, float(x), float(y), angle, 30.0f, 30.0f);
    Pixels(state, 4 * 3600);
}
void BM_Rotated_Pixman(benchmark::State& state) {
    PixmanScene s;
    pixman_image_set_filter(s.tile, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Destination box around each tile; the transform maps it back into the tile.
    const double angle = M_PI / 6, c = std::cos(angle), sn = std::sin(angle);
    // The destination is an 84 by 84 box per tile, half = 42, so the turned tile's corners have
    // room.
    const int box = 84, half = box / 2;
    pixman_transform_t t;
    pixman_f_transform_t f;
    // Built as destination to source: shift the box centre to the origin, rotate, then shift to
    // the tile centre at 30, 30.
    pixman_f_transform_init_identity(&f);
    pixman_f_transform_translate(&f, nullptr, -half, -half);
    pixman_f_transform_rotate(&f, nullptr, c, sn);
    pixman_f_transform_translate(&f, nullptr, 30, 30);
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(s.tile, &t);
    // Each box starts at x + 30 - 42, so box and tile share a centre: for x = 300 the box spans
    // 288 to 372 around 330. Only the tile's 3600 pixels are counted, not the box's 7056.
    for (auto _ : state)
        for (auto [x, y] : kTurning)
            pixman_image_composite32(PIXMAN_OP_OVER, s.tile, nullptr, s.screen, 0, 0, 0, 0, x + 30 - half,
                                     y + 30 - half, box, box);
    Pixels(state, 4 * 3600);
}
void BM_Rotated_Sdl(benchmark::State& state) {
    SdlScene s;
    // Hint "1" asks SDL for linear filtering when scaling textures, the bilinear match.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.screen);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s.tile);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        for (auto [x, y] : kTurning) {
            SDL_Rect d{x, y, 60, 60};
            SDL_RenderCopyEx(r, tex, nullptr, &d, -30.0, nullptr, SDL_FLIP_NONE);
        }
        // The flush makes queued draws finish inside the timed pass rather than later.
        SDL_RenderFlush(r);
    }
    // Texture before renderer, both released after the loop.
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    Pixels(state, 4 * 3600);
}

// --- Frame_Zest: a typical game frame ------------------------------------------

void BM_Frame_Zest(benchmark::State& state, int32_t level) {
    SetPixelKernelLevel(level);
    ZestScene s;
    MemoryImage background;
    auto bg = Background(kW, kH);
    background.SetBits(bg.data(), kW, kH);
    auto cells = Cells();
    // Spark spots come from a generator seeded with 7, so each run draws the same 200. Coordinates
    // below 780 and 580 keep a 12-pixel particle on the 800 by 600 screen.
    std::mt19937 rng(7);
    std::vector<std::pair<float, float>> sparks(200);
    for (auto& p : sparks) p = {float(rng() % 780), float(rng() % 580)};
    for (auto _ : state) {
        // A fresh Graphics each pass, so the draw mode, colour and tint set late in one pass do
        // not carry into the next.
        Graphics g(&s.screen);
        g.DrawImage(&background, 0, 0);
        for (auto [x, y] : cells) g.DrawImage(&s.backTile, x, y);
        for (size_t i = 0; i < cells.size(); ++i) {
            auto [x, y] = cells[i];
            // Cells 40 to 43, the first four of the fifth row, are drawn turned by 0.5 radians;
            // the rest are drawn plain.
            if (i >= 40 && i < 44)
                g.DrawImageRotated(&s.tile, float(x), float(y), 0.5, 30.0f, 30.0f);
            else
                g.DrawImage(&s.tile, x, y);
        }
        g.SetDrawMode(DrawMode::Additive);
        for (auto [x, y] : sparks) g.DrawImage(&s.particle, int(x), int(y));
        g.SetDrawMode(DrawMode::Normal);
        // A half-transparent black wash over the whole screen, then the 600 by 500 dialog tinted
        // at half alpha on top.
        g.SetColor(Color(0, 0, 0, 128));
        g.FillRect(0, 0, kW, kH);
        g.SetTintImages(true);
        g.SetColor(Color(255, 255, 255, 128));
        g.DrawImage(&s.dialog, 100, 50);
    }
    // Counted as one screen of pixels per frame, though the frame touches many more.
    Pixels(state, kW * kH);
}

}  // namespace

namespace {

// One comparison: a Zest function takes the kernel level as an argument. Pixman or SDL is null
// when a case has no counterpart.
struct Case {
    const char* name;
    void (*zest)(benchmark::State&, int32_t);
    void (*pixman)(benchmark::State&);
    void (*sdl)(benchmark::State&);
};

// Frame has only the Zest version, so only its level variants are registered.
const Case kCases[] = {
    {"FillOpaque", BM_FillOpaque_Zest, BM_FillOpaque_Pixman, BM_FillOpaque_Sdl},
    {"FillTranslucent", BM_FillTranslucent_Zest, BM_FillTranslucent_Pixman, BM_FillTranslucent_Sdl},
    {"OverFrame", BM_OverFrame_Zest, BM_OverFrame_Pixman, BM_OverFrame_Sdl},
    {"AddFrame", BM_AddFrame_Zest, BM_AddFrame_Pixman, BM_AddFrame_Sdl},
    {"TintFrame", BM_TintFrame_Zest, BM_TintFrame_Pixman, BM_TintFrame_Sdl},
    {"OverSprites", BM_OverSprites_Zest, BM_OverSprites_Pixman, BM_OverSprites_Sdl},
    {"StretchFast2x", BM_StretchFast2x_Zest, BM_StretchFast2x_Pixman, BM_StretchFast2x_Sdl},
    {"Rotated", BM_Rotated_Zest, BM_Rotated_Pixman, BM_Rotated_Sdl},
    {"Frame", BM_Frame_Zest, nullptr, nullptr},
};

}  // namespace

// Our renderer runs at kernel levels 2 (AVX2) and 3 (AVX-512) in the same
// process, BM_<Case>_Zest_L2 and _L3, so that one interleaved run compares
// them; levels the processor lacks are left out (with neither, its best
// level). ZEST_PIXEL_LEVEL=0..3 (0 reference, 1 SSE2, 2 AVX2, 3 AVX-512)
// runs that one level instead.
int main(int argc, char** argv) {
    std::vector<int32_t> levels;
    if (const char* level = std::getenv("ZEST_PIXEL_LEVEL")) {
        // Records whatever level SetPixelKernelLevel returns for the requested number, and that
        // one level is the only one run.
        levels.push_back(SetPixelKernelLevel(std::atoi(level)));
    } else {
        // Keeps 2 and 3 only if the processor's best level reaches them: a best of 2 runs only
        // level 2, a best of 3 runs both.
        for (int32_t level : {2, 3})
            if (level <= GetBestPixelKernelLevel()) levels.push_back(level);
        if (levels.empty()) levels.push_back(GetBestPixelKernelLevel());
    }
    std::string names;
    // Comma-joined for the report, for example "2,3".
    for (int32_t level : levels) names += (names.empty() ? "" : ",") + std::to_string(level);
    benchmark::AddCustomContext("zest_pixel_levels", names);
    for (const Case& c : kCases) {
        // Registered case by case, so each case's Zest levels, pixman and SDL runs sit next to
        // each other. For example, level 2 of FillOpaque is named BM_FillOpaque_Zest_L2 and
        // receives 2 as its argument.
        for (int32_t level : levels)
            benchmark::RegisterBenchmark(("BM_" + std::string(c.name) + "_Zest_L" + std::to_string(level)).c_str(),
                                         c.zest, level);
        if (c.pixman) benchmark::RegisterBenchmark(("BM_" + std::string(c.name) + "_Pixman").c_str(), c.pixman);
        if (c.sdl) benchmark::RegisterBenchmark(("BM_" + std::string(c.name) + "_Sdl").c_str(), c.sdl);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
