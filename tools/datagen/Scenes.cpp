// Full-screen pictures and dialog backgrounds: meadow backdrops, splash and
// title screens, the logo, the help and credits pictures and the panels.
#include "tools/datagen/Insects.h"
#include "tools/datagen/Inventory.h"

#include <cmath>

namespace Zest::DataGen {

namespace {

// Colours for one backdrop: the two sky gradient ends, three hill tones from far to near, the
// field, and three petal colours picked from at random.
struct Sky {
    Rgb top, bottom, hillFar, hillNear, field;
    Rgb flowers[3];
};

// Indexed by Meadow's variant. In ScreenImages the game backgrounds use 0 to 4, and the loading,
// menu and credits pictures use 0 or 5; only variant 3 also gets the lavender rows.
const Sky kSkies[6] = {
    // Morning.
    {Rgb::Hex(0x8fd3ff),
     Rgb::Hex(0xfff2cf),
     Rgb::Hex(0x9fd37a),
     Rgb::Hex(0x6fbf4a),
     Rgb::Hex(0x5aa83a),
     {Rgb::Hex(0xffffff), Rgb::Hex(0xffd23f), Rgb::Hex(0xff8fb1)}},
    // Noon.
    {Rgb::Hex(0x5fb4f5),
     Rgb::Hex(0xd9f1ff),
     Rgb::Hex(0x8fcf6a),
     Rgb::Hex(0x5db43e),
     Rgb::Hex(0x4c9c33),
     {Rgb::Hex(0xffffff), Rgb::Hex(0xff6b5a), Rgb::Hex(0xffd23f)}},
    // Golden afternoon.
    {Rgb::Hex(0xffc27a),
     Rgb::Hex(0xfff0c8),
     Rgb::Hex(0xb9cf6a),
     Rgb::Hex(0x8cb845),
     Rgb::Hex(0x77a437),
     {Rgb::Hex(0xfff4d0), Rgb::Hex(0xff9a3c), Rgb::Hex(0xe8503a)}},
    // Lavender field.
    {Rgb::Hex(0xb9c8ff),
     Rgb::Hex(0xffe6f2),
     Rgb::Hex(0xa7c98a),
     Rgb::Hex(0x7ab65a),
     Rgb::Hex(0x8a7fc8),
     {Rgb::Hex(0xb08be0), Rgb::Hex(0xffffff), Rgb::Hex(0xd9a6ff)}},
    // Rosy evening.
    {Rgb::Hex(0xf5a3a8),
     Rgb::Hex(0xffe0b0),
     Rgb::Hex(0xa8b86a),
     Rgb::Hex(0x7aa24a),
     Rgb::Hex(0x62903c),
     {Rgb::Hex(0xfff0f0), Rgb::Hex(0xffc94a), Rgb::Hex(0xff7aa0)}},
    // Spring blossom (menus).
    {Rgb::Hex(0x9ed8ff),
     Rgb::Hex(0xfff6e0),
     Rgb::Hex(0xa9db83),
     Rgb::Hex(0x7cc653),
     Rgb::Hex(0x68b447),
     {Rgb::Hex(0xffffff), Rgb::Hex(0xffb7d0), Rgb::Hex(0xffe066)}},
};

// Five overlapping puffs, offset in units of 30 s, each an ellipse 28 by 24 times s and its own
// factor. They are gathered into one path and filled once, so overlaps keep the same alpha instead
// of building up.
void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    const double puffs[5][3] = {{0, 0, 1}, {0.9, -0.3, 1.2}, {1.9, 0, 0.95}, {0.5, 0.35, 0.9}, {1.4, 0.35, 0.9}};
    for (const auto& p : puffs) Ellipse(cr, x + p[0] * s * 30, y + p[1] * s * 30, p[2] * s * 28, p[2] * s * 24);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// Traces the ridge every 8 px and closes the shape down to the bottom corners, so everything below
// the ridge is filled.
void Hill(cairo_t* cr, double w, double h, double base, double amp, double phase, double freq, const Rgb& c,
          const Rgb& shade) {
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8) {
        // Two sines at freq and 2.3 freq, weighted 0.6 and 0.4, so the ridge never strays more
        // than amp from base.
        const double y = base - amp * (0.6 * std::sin(x * freq + phase) + 0.4 * std::sin(x * freq * 2.3 + phase * 1.7));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // The gradient runs from the highest possible ridge down to 120 px below base, lighter at the
    // top.
    cairo_pattern_t* g = VGradient(base - amp, base + 120, c.Lighter(0.15), shade);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Meadow(Canvas& canvas, int variant, bool quietMiddle) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.Width(), h = canvas.Height();
    const Sky& sky = kSkies[variant];
    // Seeding from the variant makes every render of that variant identical. The draws come in a
    // fixed order (clouds, hill phases, lavender, flowers, grass), so adding a draw early changes
    // everything after it.
    Rng rng("meadow" + std::to_string(variant));
    // The sky gradient ends at 0.6 h; the hills drawn later cover the lower part.
    cairo_pattern_t* g = VGradient(0, h * 0.6, sky.top, sky.bottom);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The sun at the top left: the one light of every picture.
    cairo_pattern_t* sun = cairo_pattern_create_radial(70, 60, 10, 70, 60, 320);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.9, 0.95);
    cairo_pattern_add_color_stop_rgba(sun, 0.12, 1, 0.96, 0.7, 0.7);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.95, 0.7, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, sun);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    // Twelve faint wedges, each 0.05 rad wide and 900 px long, at angles from 0.1 to 1.53 rad,
    // fanning from nearly rightward to nearly straight down.
    for (int i = 0; i < 12; ++i) {
        const double a = 0.1 + i * 0.13;
        cairo_move_to(cr, 70, 60);
        cairo_line_to(cr, 70 + 900 * std::cos(a - 0.025), 60 + 900 * std::sin(a - 0.025));
        cairo_line_to(cr, 70 + 900 * std::cos(a + 0.025), 60 + 900 * std::sin(a + 0.025));
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.07);
        cairo_fill(cr);
    }
    // Soft clouds.
    {
        // Clouds are drawn on a separate canvas of the same size, so BlurSurface softens only them
        // before they are painted over the sky.
        Canvas clouds(canvas.Width(), canvas.Height());
        for (int i = 0; i < 6; ++i)
            Cloud(clouds.cr(), rng.Range(120, w - 80), rng.Range(40, h * 0.32), rng.Range(0.7, 1.4), 0.85);
        BlurSurface(clouds.surface(), 3);
        cairo_set_source_surface(cr, clouds.surface(), 0, 0);
        cairo_paint(cr);
    }
    // Rolling hills, hazier with distance.
    Hill(cr, w, h, h * 0.52, 30, rng.Range(0, 6), 0.006, sky.hillFar.Mix(sky.bottom, 0.35), sky.hillFar);
    Hill(cr, w, h, h * 0.62, 26, rng.Range(0, 6), 0.009, sky.hillFar, sky.hillNear);
    Hill(cr, w, h, h * 0.74, 18, rng.Range(0, 6), 0.011, sky.hillNear, sky.field.Darker(0.15));
    if (variant == 3) {
        // Rows of lavender across the near field.
        for (int row = 0; row < 9; ++row) {
            // Row spacing grows with the square of the row, so rows spread out towards the viewer:
            // on a 600 px screen row 0 sits at 456 and row 4 at 521.6, and the stalks widen and
            // lengthen with each row.
            const double y = h * 0.76 + row * row * 2.6 + row * 6;
            for (double x = -20; x < w + 20; x += 10 + row * 1.5) {
                Ellipse(cr, x + rng.Range(-2, 2), y + rng.Range(-2, 2), 3 + row * 0.6, 6 + row * 1.2);
                const Rgb c = sky.field.Mix(Rgb::Hex(0xc9b0ff), rng.Range(0, 0.5));
                SetColor(cr, c);
                cairo_fill(cr);
            }
        }
    }
    // Flowers scattered in the field, larger towards the viewer.
    const int flowers = quietMiddle ? 70 : 110;
    for (int i = 0; i < flowers; ++i) {
        // One uniform t sets both depth and size. Squaring it crowds flowers near the horizon,
        // while r = 2.5 + 9 t grows towards the bottom; t = 0.5 on a 600 px screen gives y 474 and
        // r 7.
        const double t = rng.Unit();
        const double y = h * 0.72 + t * t * h * 0.28;
        const double x = rng.Range(0, w);
        // Fewer flowers where the board sits, so tiles stand out on smaller boards.
        if (quietMiddle && x > 150 && x < 740 && y < h - 40 && rng.Chance(0.6)) continue;
        const double r = 2.5 + t * 9;
        Flower(cr, x, y, r, sky.flowers[rng.Int(0, 2)], Rgb::Hex(0xffd84a), rng.Range(0, 6));
    }
    // Grass blades along the bottom edge.
    for (int i = 0; i < 220; ++i) {
        const double x = rng.Range(-10, w + 10), len = rng.Range(18, 46), lean = rng.Range(-12, 12);
        // Each blade is a curved sliver 6 px wide whose base lies 2 px below the bottom edge, so
        // no base line shows. It rises len px, and its tip leans sideways by lean.
        cairo_move_to(cr, x - 3, h + 2);
        cairo_curve_to(cr, x - 1, h - len * 0.5, x + lean * 0.6, h - len * 0.8, x + lean, h - len);
        cairo_curve_to(cr, x + lean * 0.5, h - len * 0.75, x + 2, h - len * 0.4, x + 3, h + 2);
        cairo_close_path(cr);
        SetColor(cr, sky.hillNear.Mix(sky.field.Darker(0.2), rng.Unit()));
        cairo_fill(cr);
    }
}

// Draws the two title words on separate lines, the second moved right and down, then three insect
// sprites around them. All offsets and sprite scales are proportional to size.
void Logo(Canvas& c, double cx, double cy, double size) {
    cairo_t* cr = c.cr();
    TextStyle st = TitleStyle(size);
    // Overrides TitleStyle's outline and shadow with plain proportions, without its 2 px floors.
    st.outlineWidth = size * 0.08;
    st.shadow = size * 0.06;
    st.top = Rgb::Hex(0xfffbd0);
    st.bottom = Rgb::Hex(0xffb326);
    DrawTextCentered(cr, st, cx - size * 0.35, cy, "Meadow");
    TextStyle st2 = st;
    st2.top = Rgb::Hex(0xe9ffb0);
    st2.bottom = Rgb::Hex(0x5fbf2c);
    DrawTextCentered(cr, st2, cx + size * 0.55, cy + size * 0.9, "Mash");
    // Two sprites use this open-winged pose; the third uses a default Pose.
    Pose flying;
    flying.open = 1;
    flying.wing = 0.15;
    DrawInsectSprite(c, cx + size * 1.6, cy - size * 0.75, size * 0.009, 2, flying);
    DrawInsectSprite(c, cx - size * 1.55, cy + size * 0.65, size * 0.008, 5, flying);
    DrawInsectSprite(c, cx - size * 0.55, cy + size * 0.78, size * 0.0065, 1, {});
}

ImageDef Pic(std::string path, int w, int h, std::function<void(Canvas&)> draw) {
    ImageDef s;
    s.path = std::move(path);
    s.width = w;
    s.height = h;
    s.draw = std::move(draw);
    return s;
}

// A dialog background: the panel fills the picture, leaving room for its shadow.
std::function<void(Canvas&)> Dialog(bool decorate) {
    return [=](Canvas& c) {
        // Seeding with the size gives every dialog of the same dimensions the same decoration.
        Rng rng("dialog" + std::to_string(c.Width()) + "x" + std::to_string(c.Height()));
        // The panel is inset 4 px at the top and left and ends 10 px short of the right and bottom
        // edges.
        Panel(c.cr(), 4, 4, c.Width() - 14, c.Height() - 14, 30, decorate, rng);
    };
}

// Wraps text to width and advances each line by size times lineGap, 20.8 px for size 16. The
// colour is the same value as Palette::kInk.
void Paragraph(cairo_t* cr, double x, double y, double width, double size, const std::string& text,
               double lineGap = 1.3) {
    TextStyle st = LabelStyle(size);
    st.face = Face::RoundedMedium;
    st.top = st.bottom = Rgb::Hex(0x4a2f18);
    for (const auto& line : WrapText(cr, st.face, size, text, width)) {
        DrawText(cr, st, x, y, line);
        y += size * lineGap;
    }
}

// Draws left-aligned at (x, y); callers that want it centred measure the width themselves, as
// CreditsPicture does.
void Heading(cairo_t* cr, double x, double y, double size, const std::string& text) {
    TextStyle st = LabelStyle(size);
    st.top = Rgb::Hex(0xb65a12);
    st.bottom = Rgb::Hex(0x8a3f08);
    DrawText(cr, st, x, y, text);
}

void CurvedArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1) {
    // Each arc starts a new path so cairo_arc does not join it to a leftover current point. The
    // dark 6 px stroke under the 3.5 px coloured one outlines the band.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    StrokeInk(cr, 6);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    StrokeInk(cr, 3.5, Rgb::Hex(0xffb326));
    // The angle a1 plus pi/2 is the direction in which the arc is traced. The head's tip lies 9 px
    // ahead of the arc's end, and its back corners lie 8 px away at 2.3 rad to either side.
    const double tx = cx + r * std::cos(a1), ty = cy + r * std::sin(a1), tang = a1 + M_PI / 2;
    cairo_move_to(cr, tx + 9 * std::cos(tang), ty + 9 * std::sin(tang));
    cairo_line_to(cr, tx + 8 * std::cos(tang + 2.3), ty + 8 * std::sin(tang + 2.3));
    cairo_line_to(cr, tx + 8 * std::cos(tang - 2.3), ty + 8 * std::sin(tang - 2.3));
    cairo_close_path(cr);
    SetColor(cr, Rgb::Hex(0xffb326));
    cairo_fill_preserve(cr);
    StrokeInk(cr, 1.5);
}

// Every position is laid out for the 754 by 578 help picture; nothing scales with the canvas.
void HelpPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(std::string_view("help"));
    Panel(cr, 4, 4, c.Width() - 14, c.Height() - 14, 30, true, rng);
    TextStyle title = TitleStyle(46);
    DrawTextCentered(cr, title, 370, 58, "How to Play");
    const double s = 0.6;  // diagram tiles are 36 px
    // 1. Turning a block.
    Heading(cr, 40, 100, 21, "Turn a block");
    // Grids are row-major, with index i at column i % 2 and row i / 2. The after grid is the
    // before grid turned a quarter clockwise: [0 1; 5 0] becomes [5 0; 0 1].
    const int before[4] = {0, 1, 5, 0};
    const int after[4] = {5, 0, 0, 1};
    for (int i = 0; i < 4; ++i) DrawTile(c, 44 + (i % 2) * 36, 112 + (i / 2) * 36, before[i], s);
    // The 78 px frame encloses the 72 px grid with 3 px to spare on each side.
    RoundRect(cr, 41, 109, 78, 78, 10);
    StrokeInk(cr, 3, Rgb::Hex(0xffffff));
    // The arrow sweeps 3 rad in the space between the two grids, ending with its head pointing
    // clockwise.
    CurvedArrow(cr, 150, 148, 20, -2.4, 0.6);
    for (int i = 0; i < 4; ++i) DrawTile(c, 186 + (i % 2) * 36, 112 + (i / 2) * 36, after[i], s);
    Paragraph(cr, 40, 212, 300, 16,
              "Press the mouse on any 2 x 2 block of tiles, drag round its centre and let go: the block turns "
              "a quarter turn.");
    // 2. Lines of three.
    Heading(cr, 390, 100, 21, "Line up three");
    // Three tiles of kind 2 are followed by one of kind 3, so the 110 px frame covers just the
    // matching three.
    for (int i = 0; i < 4; ++i) DrawTile(c, 394 + i * 36, 112, i < 3 ? 2 : 3, s);
    RoundRect(cr, 392, 110, 110, 40, 10);
    StrokeInk(cr, 3, Rgb::Hex(0xffd23f));
    for (int i = 0; i < 3; ++i) Sparkle(cr, 410 + i * 36, 118, 6, Rgb::Hex(0xffffff));
    Paragraph(cr, 390, 176, 320, 16,
              "A turn must make a row or column of three or more alike. Those tiles clear; a turn that makes "
              "no line turns back.");
    // 3. Falling, cascades and bonuses.
    Heading(cr, 40, 284, 21, "Cascades and bonuses");
    Paragraph(cr, 40, 308, 320, 16,
              "Tiles above fall into the gaps and new ones drop in. Lines made by falling tiles clear too for "
              "a Cascade Bonus; clear four or more at once for a Swarm Bonus!");
    // 4. Special tiles.
    Heading(cr, 390, 284, 21, "Rainbow tiles");
    for (int k = 0; k < 24; ++k) {
        // Each of the 24 segments overlaps the next by 0.02 rad so no hairline gaps show between
        // the fills.
        const double a0 = k * 2 * M_PI / 24, a1 = a0 + 2 * M_PI / 24 + 0.02, hue = k / 24.0;
        cairo_new_path(cr);
        cairo_arc(cr, 412, 327, 24, a0, a1);
        cairo_arc_negative(cr, 412, 327, 19, a1, a0);
        cairo_close_path(cr);
        // Each channel is a cosine of the hue, the three a third of a turn apart and kept within
        // 0.2 to 1.0, so the colours cycle once round the ring.
        cairo_set_source_rgb(cr, 0.6 + 0.4 * std::cos(2 * M_PI * hue), 0.6 + 0.4 * std::cos(2 * M_PI * (hue - 0.33)),
                             0.6 + 0.4 * std::cos(2 * M_PI * (hue - 0.67)));
        cairo_fill(cr);
    }
    // The 36 px tile at (394, 309) is centred on the ring's centre at (412, 327).
    DrawTile(c, 394, 309, 4, s);
    Paragraph(cr, 450, 314, 260, 16, "A tile in a rainbow ring clears every tile of its kind when it is matched.");
    // 5. Modes.
    Heading(cr, 40, 392, 21, "Classic and Relaxed");
    Paragraph(cr, 40, 416, 680, 16,
              "Classic: fill the goal jar before the clock runs out. Running out of time costs a life. "
              "Relaxed: no clock at all, just play.");
    // The keys, right of the Done button (it stands at x 309 to about 500).
    Paragraph(cr, 528, 474, 186, 16,
              "Keys: the arrows move the block, X turns it clockwise and Z the other way; P pauses.");
    TextStyle note = LabelStyle(16);
    // Two short lines: the Done button stands at x 309, right of the box.
    DrawText(cr, note, 92, 516, "Show this help at the");
    DrawText(cr, note, 92, 536, "start of a game");
}

// The meadow fills the screen first, then a panel spanning x 196 to 788; its centre, 492, is the
// axis for all centred text.
void CreditsPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    Meadow(c, 5, false);
    Rng rng(std::string_view("credits"));
    // The panel leaves the bottom-left corner to the Done button and keeps the
    // game's version line (drawn at 363,508) on cream.
    Panel(cr, 196, 14, 592, 540, 30, true, rng);
    const double cx = 492;
    TextStyle title = TitleStyle(54);
    DrawTextCentered(cr, title, cx, 86, "Credits");
    // An empty first entry continues the previous section: it gets no heading and no extra gap.
    const char* lines[][2] = {
        {"Game design and programming", "The Meadow Mash team"},
        {"Pictures, music and sounds", "Drawn, composed and played by our own generator"},
        {"Game framework", "Zest"},
        {"Typefaces", "Quicksand and Lobster Two (SIL Open Font License),"},
        {"", "DejaVu Sans (DejaVu fonts licence)"},
        {"Published by", "Larkfield"},
    };
    double y = 132;
    // A section adds 8 px, a 24 px heading line and 24 px per text line, so the first heading
    // lands at 140 and its line at 164.
    for (const auto& l : lines) {
        if (l[0][0]) {
            y += 8;
            // Heading draws from the left, so it is centred by subtracting half its width measured
            // in the same face and size.
            Heading(cr, cx - TextWidth(cr, Face::Rounded, 19, l[0]) / 2, y, 19, l[0]);
            y += 24;
        }
        TextStyle st = LabelStyle(17);
        st.face = Face::RoundedMedium;
        DrawTextCentered(cr, st, cx, y, l[1]);
        y += 24;
    }
    TextStyle thanks = TitleStyle(30);
    DrawTextCentered(cr, thanks, cx, 466, "Thank you for playing!");
}

// Draws one of three splash screens chosen by which (1, 2 or anything else), each at fixed
// coordinates for an 800 by 600 canvas.
void Splash(Canvas& c, int which) {
    cairo_t* cr = c.cr();
    if (which == 1) {
        // Sunvale, the studio: a sun rising over a green valley.
        cairo_pattern_t* g = VGradient(0, 600, Rgb::Hex(0xffe9b0), Rgb::Hex(0xffb870));
        cairo_rectangle(cr, 0, 0, 800, 600);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Sixteen wedges pi/8 apart, each 0.16 rad wide, radiate from the centre. The disc drawn
        // next covers the point where they meet, and the hills then cover its lower part.
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            cairo_move_to(cr, 400, 300);
            cairo_line_to(cr, 400 + 600 * std::cos(a - 0.08), 300 + 600 * std::sin(a - 0.08));
            cairo_line_to(cr, 400 + 600 * std::cos(a + 0.08), 300 + 600 * std::sin(a + 0.08));
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
        }
        ShadedEllipse(cr, 400, 300, 110, 110, Rgb::Hex(0xffc933), 5);
        Hill(cr, 800, 600, 380, 40, 1.0, 0.008, Rgb::Hex(0x8fd05a), Rgb::Hex(0x4f9a2e));
        Hill(cr, 800, 600, 440, 30, 2.5, 0.011, Rgb::Hex(0x6fbf45), Rgb::Hex(0x3f8a2a));
        TextStyle st = TitleStyle(80);
        DrawTextCentered(cr, st, 400, 520, "Sunvale");
        TextStyle sub = LabelStyle(26);
        sub.top = sub.bottom = Palette::kCream;
        DrawTextCentered(cr, sub, 400, 565, "G A M E S");
    } else if (which == 2) {
        // Larkfield, the publisher.
        cairo_pattern_t* g = VGradient(0, 600, Rgb::Hex(0xcfeaff), Rgb::Hex(0xf4fbff));
        cairo_rectangle(cr, 0, 0, 800, 600);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        Hill(cr, 800, 600, 470, 20, 0.3, 0.01, Rgb::Hex(0xc9e59a), Rgb::Hex(0x9ccc6a));
        // A lark in flight, made of curves.
        cairo_save(cr);
        cairo_translate(cr, 400, 240);
        cairo_move_to(cr, -150, -20);
        cairo_curve_to(cr, -80, -90, -20, -40, 0, 0);
        cairo_curve_to(cr, 20, -40, 80, -90, 150, -20);
        cairo_curve_to(cr, 80, -50, 30, -10, 10, 20);
        cairo_curve_to(cr, 30, 30, 20, 60, 0, 70);
        cairo_curve_to(cr, -20, 60, -30, 30, -10, 20);
        cairo_curve_to(cr, -30, -10, -80, -50, -150, -20);
        cairo_close_path(cr);
        // The gradient is set while the translation is active, so its -90 to 70 span is measured
        // in the bird's own coordinates and roughly matches its height.
        cairo_pattern_t* bg = VGradient(-90, 70, Rgb::Hex(0xa0683a), Rgb::Hex(0x5a3414));
        cairo_set_source(cr, bg);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(bg);
        StrokeInk(cr, 4);
        cairo_restore(cr);
        TextStyle st = TitleStyle(76);
        st.top = Rgb::Hex(0xfff1c0);
        st.bottom = Rgb::Hex(0xe0902a);
        DrawTextCentered(cr, st, 400, 420, "Larkfield");
        TextStyle sub = LabelStyle(26);
        DrawTextCentered(cr, sub, 400, 470, "presents");
    } else {
        // Made with Zest: a lemon slice.
        cairo_pattern_t* g = VGradient(0, 600, Rgb::Hex(0xfffbe0), Rgb::Hex(0xfff0a0));
        cairo_rectangle(cr, 0, 0, 800, 600);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // A shaded disc of radius 120 with a pale disc of radius 100 over it leaves a 20 px rim.
        ShadedEllipse(cr, 400, 250, 120, 120, Rgb::Hex(0xffe14a), 5);
        Ellipse(cr, 400, 250, 100, 100);
        SetColor(cr, Rgb::Hex(0xfffbe0));
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            // Eight 45-degree wedges, each narrowed by 0.06 rad on both sides, start 8 px out from
            // the centre along their middle angle and reach radius 90, so pale gaps separate them.
            const double a0 = i * M_PI / 4 + 0.06, a1 = (i + 1) * M_PI / 4 - 0.06;
            cairo_move_to(cr, 400 + 8 * std::cos((a0 + a1) / 2), 250 + 8 * std::sin((a0 + a1) / 2));
            cairo_arc(cr, 400, 250, 90, a0, a1);
            cairo_close_path(cr);
            SetColor(cr, Rgb::Hex(0xfff07a));
            cairo_fill_preserve(cr);
            StrokeInk(cr, 2, Rgb::Hex(0xe0b020));
        }
        Leaf(cr, 470, 140, 70, -0.6, Palette::kLeaf);
        TextStyle sub = LabelStyle(28);
        DrawTextCentered(cr, sub, 400, 440, "made with");
        TextStyle st = TitleStyle(84);
        DrawTextCentered(cr, st, 400, 530, "Zest");
    }
}

// Draws a translucent framed card 432 by 112 on the 440 by 120 picture. It holds a 3 by 2 grid of
// tiles 42 px apart at scale 0.7, with the mode's heading and text beside it.
void Preview(Canvas& c, bool relaxed) {
    cairo_t* cr = c.cr();
    RoundRect(cr, 4, 4, 432, 112, 16);
    SetColor(cr, Rgb::Hex(0xffffff).Alpha(0.5));
    cairo_fill_preserve(cr);
    StrokeInk(cr, 2, Palette::kWood);
    const int kinds[6] = {0, 1, 2, 5, 3, 4};
    // The relaxed card shows the same six kinds in reverse order, through kinds[5 - i].
    for (int i = 0; i < 6; ++i) DrawTile(c, 14 + (i % 3) * 42, 16 + (i / 3) * 42, kinds[relaxed ? 5 - i : i], 0.7);
    if (relaxed) {
        Heading(cr, 150, 40, 20, "Relaxed");
        Paragraph(cr, 150, 64, 280, 15, "No clock and no lives: turn and match at your own pace.");
    } else {
        Heading(cr, 150, 40, 20, "Classic");
        Paragraph(cr, 150, 64, 280, 15, "Race the clock through 120 levels. Fill the goal jar to go on!");
    }
}

}  // namespace

// Builds the ordered list of screen and dialog pictures, each with a path given without an
// extension and a size in pixels.
std::vector<ImageDef> ScreenImages() {
    std::vector<ImageDef> v;
    for (int i = 1; i <= 5; ++i)
        v.push_back(Pic("images/mdw/MDW_screen_game_BG0" + std::to_string(i), 800, 600,
                        [i](Canvas& c) { Meadow(c, i - 1, true); }));
    v.push_back(Pic("images/mdw/MDW_screen_Loading", 800, 600, [](Canvas& c) {
        Meadow(c, 0, false);
        Logo(c, 400, 230, 110);
    }));
    v.push_back(Pic("images/mdw/MDW_screen_Main-menu-bg", 800, 600, [](Canvas& c) { Meadow(c, 5, false); }));
    v.push_back(Pic("images/mdw/MDW_screen_Main-menu_Title", 370, 300, [](Canvas& c) { Logo(c, 172, 120, 84); }));
    v.push_back(Pic("images/mdw/MDW_pop-up_menu", 380, 510, Dialog(true)));
    v.push_back(Pic("images/brand/Sunvale/Logo_sun-vale", 160, 90, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // Ten rays pi/5 apart, from radius 20 to 28, are stroked in one go. The sun disc of radius
        // 17 is then drawn inside their inner ends.
        for (int i = 0; i < 10; ++i) {
            const double a = i * M_PI / 5;
            cairo_move_to(cr, 34 + 20 * std::cos(a), 44 + 20 * std::sin(a));
            cairo_line_to(cr, 34 + 28 * std::cos(a), 44 + 28 * std::sin(a));
        }
        StrokeInk(cr, 3.5, Rgb::Hex(0xffc933));
        ShadedEllipse(cr, 34, 44, 17, 17, Rgb::Hex(0xffc933), 2.5);
        TextStyle st = TitleStyle(30);
        DrawText(cr, st, 66, 54, "Sunvale");
    }));
    for (int i = 1; i <= 3; ++i)
        v.push_back(Pic("images/brand/Sunvale/splash" + std::to_string(i), 800, 600, [i](Canvas& c) { Splash(c, i); }));
    v.push_back(Pic("images/mdw/MDW_pop-up_large", 690, 560, Dialog(true)));
    // This and the paused dialog share the size 444 by 404 and Dialog(false), so the two come out
    // identical.
    v.push_back(Pic("images/mdw/MDW_pop-up_small", 444, 404, Dialog(false)));
    v.push_back(Pic("images/mdw/MDW_pop-up_high-scores", 692, 520, Dialog(true)));
    v.push_back(Pic("images/mdw/MDW_pop-up_choose-player", 690, 518, Dialog(true)));
    v.push_back(Pic("HiveData/images/HIVE_GamePausedDialog", 444, 404, Dialog(false)));
    v.push_back(Pic("images/help/MDW_pop-up_help", 754, 578, HelpPicture));
    v.push_back(Pic("images/mdw/MDW_screen_credits", 800, 600, CreditsPicture));
    v.push_back(Pic("images/mdw/MDW_button_choose-game_classic-preview", 440, 120,
                    [](Canvas& c) { Preview(c, false); }));
    v.push_back(Pic("images/mdw/MDW_button_choose-game_relaxed-preview", 440, 120,
                    [](Canvas& c) { Preview(c, true); }));
    return v;
}

}  // namespace Zest::DataGen
