// The HUD (frame, meters, digits, hint panel), every button strip, check
// box, slider, cursor and dialog title.
#include "tools/datagen/Insects.h"
#include "tools/datagen/Inventory.h"

#include <cmath>

namespace Zest::DataGen {

namespace {

// Builds an ImageDef from just an output path, a pixel size and a draw callback; every other field
// keeps whatever ImageDef's own default is, so these pictures have no id or group.
ImageDef Pic(std::string path, int w, int h, std::function<void(Canvas&)> draw) {
    ImageDef s;
    s.path = std::move(path);
    s.width = w;
    s.height = h;
    s.draw = std::move(draw);
    return s;
}

// Adds an id, a group and a rows by cols cel grid on top of Pic. The size covers the whole grid,
// so one cel is w/cols by h/rows: KorButton's 540x90 strip with 1 row and 3 cols gives 180x90
// cels, which is the cel size it hands to ButtonCels.
ImageDef Managed(std::string id, std::string group, std::string path, int w, int h, int rows, int cols,
                 std::function<void(Canvas&)> draw) {
    ImageDef s = Pic(std::move(path), w, h, std::move(draw));
    s.id = std::move(id);
    s.group = std::move(group);
    s.rows = rows;
    s.cols = cols;
    return s;
}

// A button strip: one cel per look, laid out in a row. `looks` lists the look
// of each cel (0 normal, 1 highlighted, 2 pressed).
std::function<void(Canvas&)> ButtonCels(int celW, int celH, std::vector<int> looks, std::string label, double text,
                                        Rgb base = Palette::kHoney) {
    // The closure captures by value, so it holds its own copies of looks and label and can run
    // long after ButtonCels has returned.
    return [=](Canvas& c) {
        // Cel i starts at i*celW. The button keeps a 6px margin on the left and right and sits 6px
        // down with 4px left below it: with celW 180 and celH 90, cel 1's button spans x 186..354
        // and y 6..86.
        for (size_t i = 0; i < looks.size(); ++i)
            Button(c.cr(), i * celW + 6, 6, celW - 12, celH - 10, looks[i], label, text, base);
    };
}

// Three 180x90 cels (normal, highlighted, pressed) in one 540x90 strip with 30pt text, all in the
// "Game" group.
ImageDef KorButton(const std::string& id, const std::string& file, const std::string& label) {
    return Managed(id, "Game", "images/ui/" + file, 540, 90, 1, 3, ButtonCels(180, 90, {0, 1, 2}, label, 30));
}

ImageDef PathButton(const std::string& name, int celW, int celH, const std::string& label, double text, int cels = 3,
                    Rgb base = Palette::kHoney) {
    // A cels value of 3 gives normal, highlighted and pressed; any other value draws only normal
    // and highlighted. The callers here pass 3 or 2.
    std::vector<int> looks = cels == 3 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1};
    // The strip is celW*cels wide, so "Try Again" at 220 by 3 cels is 660x90 and the 2-cel "Click
    // to Play!" is 500x70.
    return Pic("images/mdw/" + name, celW * cels, celH, ButtonCels(celW, celH, looks, label, text, base));
}

// A picture of heading text, centred in its box.
ImageDef Title(const std::string& name, int w, int h, const std::string& text, double size) {
    // The caller's size is only the starting point. The text is drawn in the largest whole size
    // that fits, with 8px spare on each side.
    return Pic("images/mdw/" + name, w, h, [=](Canvas& c) {
        TextStyle st = TitleStyle(size);
        double s = size;
        while (TextWidth(c.cr(), st.face, s, text) > w - 16 && s > 10) s -= 1;
        st.size = s;
        // The outline and shadow scale with the final size but never go below 2. At 60pt they are
        // 4.2 and 3. At 30pt the outline is 2.1 and the shadow is held at 2, since 30*0.05 is only
        // 1.5.
        st.outlineWidth = std::max(2.0, s * 0.07);
        st.shadow = std::max(2.0, s * 0.05);
        // The baseline sits 0.32 of the size below the middle so the letters look vertically
        // centred. For a box 80 high with 60pt text, the baseline is 40+19.2 = 59.2.
        DrawTextCentered(c.cr(), st, w / 2.0, h / 2.0 + s * 0.32, text);
    });
}

// A label for an option row, left aligned like the text beside a control.
// `baseline` 0 centres the text; the check-box labels sit higher, level with
// the boxes beside them.
ImageDef OptionLabel(const std::string& name, int w, int h, const std::string& text, double baseline = 0) {
    // Shrinks the text the same way Title does, but against w-6, because the text starts at x=2
    // rather than being centred.
    return Pic("images/mdw/" + name, w, h, [=](Canvas& c) {
        TextStyle st = LabelStyle(24);
        double s = 24;
        while (TextWidth(c.cr(), st.face, s, text) > w - 6 && s > 10) s -= 1;
        st.size = s;
        // Any baseline above 0 is used as given. Otherwise the baseline is h/2 + 0.35*s: for the
        // 50-high labels at 24pt, that is 25+8.4 = 33.4.
        DrawText(c.cr(), st, 2, baseline > 0 ? baseline : h / 2.0 + s * 0.35, text);
    });
}

// Builds a triangle that points along angle, with its tip r ahead of the centre and its back
// corners 0.6r behind and 0.8r to each side. A cairo path is not part of the saved state, so the
// path keeps its rotated position after the restore. The fill and ink outline then run in
// untransformed space.
void Arrow(cairo_t* cr, double cx, double cy, double r, double angle, const Rgb& c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, r, 0);
    cairo_line_to(cr, -r * 0.6, -r * 0.8);
    cairo_line_to(cr, -r * 0.6, r * 0.8);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColor(cr, c);
    // fill_preserve keeps the triangle as the current path so that StrokeInk can outline the same
    // shape.
    cairo_fill_preserve(cr);
    StrokeInk(cr, 2);
}

// Draws three square cel-by-cel cels in a row (normal, highlighted, pressed). Callers size the
// picture as three cels wide and one cel high.
std::function<void(Canvas&)> RoundArrowButton(int cel, double angle) {
    return [=](Canvas& c) {
        for (int look = 0; look < 3; ++look) {
            cairo_t* cr = c.cr();
            // The pressed cel (look 2) drops 1.5px and also skips the soft shadow further down,
            // which makes it look pushed in.
            const double cx = look * cel + cel / 2.0, cy = cel / 2.0 + (look == 2 ? 1.5 : 0);
            // The disc leaves 5px around it inside its cel: a 60 cel gives radius 25 and a 50 cel
            // gives radius 20.
            const double r = cel / 2.0 - 5;
            Ellipse(cr, cx, cy, r, r);
            // SoftShadow is given a copy of the disc path, and the copy is freed straight away.
            // ShadedEllipse is then called with the same centre and radius.
            cairo_path_t* p = cairo_copy_path(cr);
            if (look != 2) SoftShadow(cr, p, 2, 3, 5, 0.45);
            cairo_path_destroy(p);
            const Rgb base = look == 1   ? Palette::kHoney.Lighter(0.25)
                             : look == 2 ? Palette::kHoney.Darker(0.1)
                                         : Palette::kHoney;
            ShadedEllipse(cr, cx, cy, r, r, base, 2.5);
            // The arrowhead is half the disc radius and is moved 2px in the direction it points.
            // For the up arrow (angle -π/2), that moves it 2px higher.
            Arrow(cr, cx + std::cos(angle) * 2, cy + std::sin(angle) * 2, r * 0.5, angle, Palette::kCream);
        }
    };
}

// Cel i holds the digit i. Index 10 is the one exception: it holds a comma. Callers pass 10
// (digits only) or 11 (digits plus comma), and the picture width is count*celW.
void DigitStrip(Canvas& c, int celW, int celH, int count, double size) {
    cairo_t* cr = c.cr();
    TextStyle st;
    st.face = Face::Rounded;
    st.size = size;
    st.top = Rgb::Hex(0xffffff);
    st.bottom = Rgb::Hex(0xffe48a);
    st.outline = Rgb::Hex(0x3a2206);
    st.outlineWidth = 1.4;
    for (int i = 0; i < count; ++i) {
        const std::string d = i == 10 ? "," : std::string(1, char('0' + i));
        // Digits get the same centring rule as titles, but with 0.36. Level digits (celH 13, size
        // 13) sit on baseline 6.5+4.68 = 11.18. The comma is set at celH-2 so it hangs low, like
        // punctuation.
        const double baseline = i == 10 ? celH - 2.0 : celH / 2.0 + size * 0.36;
        DrawTextCentered(cr, st, i * celW + celW / 2.0, baseline, d);
    }
}

// Builds the heart path only; the caller sets the fill. The bottom point is 0.85*s below the
// centre and the top dip is 0.35*s above it, and the two Bezier lobes mirror each other. The lives
// image uses s=8.5 at y 10.5, so the point lands near y 17.7 inside its 20px canvas.
void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.85);
    cairo_curve_to(cr, cx - s * 1.25, cy, cx - s * 0.7, cy - s * 0.95, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 0.95, cx + s * 1.25, cy, cx, cy + s * 0.85);
    cairo_close_path(cr);
}

// The HUD frame: a wooden board on the left holding the level and score
// boxes, the goal jar and the menu button, and a little tray for the lives.
void MainUi(Canvas& c) {
    cairo_t* cr = c.cr();
    // The grain generator is built from a fixed string, not from any changing input.
    Rng rng(std::string_view("main-ui"));
    // Lives tray above the board.
    RoundRect(cr, 186, -12, 124, 38, 12);
    // The outline is built twice: once as a copy for the shadow, and again after it so the
    // gradient fill has a fresh current path.
    cairo_path_t* tp = cairo_copy_path(cr);
    SoftShadow(cr, tp, 2, 3, 6, 0.4);
    cairo_path_destroy(tp);
    RoundRect(cr, 186, -12, 124, 38, 12);
    cairo_pattern_t* tg = VGradient(0, 26, Rgb::Hex(0xd48a3e), Rgb::Hex(0xa2602a));
    cairo_set_source(cr, tg);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(tg);
    StrokeInk(cr, 2.5);
    // The dark recess sits 6px inside the tray on every side except the bottom: 192 = 186+6 and
    // 112 = 124-12.
    RoundRect(cr, 192, 2, 112, 22, 8);
    SetColor(cr, Rgb::Hex(0x5a3414).Alpha(0.6));
    cairo_fill(cr);
    // The side board.
    RoundRect(cr, 4, -20, 136, 530, 22);
    cairo_path_t* bp = cairo_copy_path(cr);
    SoftShadow(cr, bp, 3, 5, 10, 0.45);
    cairo_path_destroy(bp);
    RoundRect(cr, 4, -20, 136, 530, 22);
    // The horizontal gradient spans exactly the board's width (x 4 to 140), running lighter on the
    // left to darker on the right.
    cairo_pattern_t* wood = cairo_pattern_create_linear(4, 0, 140, 0);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.9, 0.62, 0.3);
    cairo_pattern_add_color_stop_rgb(wood, 0.5, 0.82, 0.53, 0.24);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.68, 0.42, 0.18);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    StrokeInk(cr, 3);
    // The grain lines run from y -20 to 520, past the board's rounded bottom at 510. The clip
    // keeps them inside the board outline, and the restore removes the clip before the later
    // drawing.
    cairo_save(cr);
    RoundRect(cr, 4, -20, 136, 530, 22);
    cairo_clip(cr);
    for (int i = 0; i < 14; ++i) {
        // Each line starts somewhere in x 10..134, and its control points drift up to 6px
        // sideways, so no two lines are straight or parallel.
        const double x = 10 + rng.Range(0, 124);
        cairo_move_to(cr, x, -20);
        cairo_curve_to(cr, x + rng.Range(-6, 6), 150, x + rng.Range(-6, 6), 350, x + rng.Range(-4, 4), 520);
        cairo_set_source_rgba(cr, 0.45, 0.25, 0.08, 0.18);
        cairo_set_line_width(cr, rng.Range(0.8, 2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // A pale line just inside the left edge, from y 490 up to the top.
    cairo_move_to(cr, 9, 490);
    cairo_line_to(cr, 9, 0);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.4);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle label = LabelStyle(15);
    label.top = label.bottom = Palette::kCream;
    label.outline = Palette::kInk;
    label.outlineWidth = 1.6;
    // Level box (41x17 at 66,21) with its label.
    DrawText(cr, label, 14, 35, "Level");
    auto inset = [&](double x, double y, double w, double h) {
        RoundRect(cr, x, y, w, h, 6);
        cairo_pattern_t* g = VGradient(y, y + h, Rgb::Hex(0x3f2410), Rgb::Hex(0x6a3f1c));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, 1.5, Rgb::Hex(0x2a170a));
        cairo_move_to(cr, x + 4, y + h + 1);
        cairo_line_to(cr, x + w - 4, y + h + 1);
        cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.5);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    // The recess is larger than the stated box by 3px on each side: 63+3 = 66, 18+3 = 21, 47-6 =
    // 41, 23-6 = 17.
    inset(63, 18, 47, 23);
    // Score box (93x17 at 26,131).
    DrawTextCentered(cr, label, 72, 124, "Score");
    // The score recess has 4px on each side horizontally and 3px vertically: 22+4 = 26, 101-8 =
    // 93, 128+3 = 131.
    inset(22, 128, 101, 23);
    // Goal jar slot (96x240 at 24,170).
    DrawTextCentered(cr, label, 72, 166 + 260, "Goal");
    // The outer frame sits 5px around the 96x240 slot (19+5 = 24, 106-10 = 96). That is the same
    // size as the goal-meter image made in HudImages.
    RoundRect(cr, 19, 165, 106, 250, 18);
    SetColor(cr, Rgb::Hex(0x4a2c12));
    cairo_fill_preserve(cr);
    StrokeInk(cr, 2.5);
    RoundRect(cr, 24, 170, 96, 240, 14);
    // Both colour stops are at alpha 0.55, so the slot stays see-through.
    cairo_pattern_t* glass = cairo_pattern_create_linear(24, 0, 120, 0);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0.95, 0.92, 0.85, 0.55);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.75, 0.7, 0.6, 0.55);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    // Tick marks on the jar.
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, 26, 170 + i * 60);
        cairo_line_to(cr, 36, 170 + i * 60);
        cairo_set_source_rgba(cr, 0.4, 0.25, 0.1, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Bee badge above the score, leaves at the foot of the board.
    DrawInsectSprite(c, 72, 78, 0.42, 5, {});
    Leaf(cr, 10, 500, 40, -0.5, Palette::kLeaf);
    Leaf(cr, 130, 505, 36, -2.5, Palette::kLeaf.Darker(0.1));
    Flower(cr, 24, 488, 10, Rgb::Hex(0xffffff), Rgb::Hex(0xf6c22c), 0.3);
}

void TimerUi(Canvas& c) {
    cairo_t* cr = c.cr();
    // Only the part right of the board shows; the board covers the rest.
    RoundRect(cr, 142, 0, 48, 334, 16);
    cairo_path_t* p = cairo_copy_path(cr);
    SoftShadow(cr, p, 2, 4, 8, 0.45);
    cairo_path_destroy(p);
    RoundRect(cr, 142, 0, 48, 334, 16);
    cairo_pattern_t* wood = cairo_pattern_create_linear(142, 0, 190, 0);
    cairo_pattern_add_color_stop_rgb(wood, 0, 0.9, 0.62, 0.3);
    cairo_pattern_add_color_stop_rgb(wood, 1, 0.68, 0.42, 0.18);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    StrokeInk(cr, 2.5);
    // The bar slot (32x270 at 151,14).
    RoundRect(cr, 148, 10, 40, 278, 12);
    SetColor(cr, Rgb::Hex(0x4a2c12));
    cairo_fill_preserve(cr);
    StrokeInk(cr, 2);
    // The inner slot is 32x270, the same size as the time-meter image in HudImages.
    RoundRect(cr, 151, 14, 32, 270, 10);
    SetColor(cr, Rgb::Hex(0xe9dcc0).Alpha(0.6));
    cairo_fill(cr);
    // A little sun clock under the bar, where the alarm flashes.
    const double cx = 171, cy = 308;
    // Eight rays at 45° steps, from radius 9 out to 14. They are all gathered into one path and
    // stroked together.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_move_to(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a));
        cairo_line_to(cr, cx + 14 * std::cos(a), cy + 14 * std::sin(a));
    }
    StrokeInk(cr, 2.5, Rgb::Hex(0xffd54a));
    // The face is drawn after the rays, so it covers their inner ends. The two hands that follow
    // point straight up (6px) and to the right (4px).
    ShadedEllipse(cr, cx, cy, 9, 9, Rgb::Hex(0xffe07a), 2);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 6);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 4, cy);
    StrokeInk(cr, 1.8);
}

void HintPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(std::string_view("hint-panel"));
    // The panel fills the 200x110 canvas except for a 4px margin at the top and left and 6px at
    // the right and bottom.
    RoundRect(cr, 4, 4, 190, 100, 16);
    cairo_path_t* p = cairo_copy_path(cr);
    SoftShadow(cr, p, 2, 3, 6, 0.4);
    cairo_path_destroy(p);
    RoundRect(cr, 4, 4, 190, 100, 16);
    cairo_pattern_t* g = VGradient(4, 104, Rgb::Hex(0xfffbe8), Rgb::Hex(0xf6e2a8));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, 2.5, Palette::kWood);
    TextStyle t = TitleStyle(22);
    DrawText(cr, t, 14, 30, "Tip!");
    TextStyle body = LabelStyle(13);
    const char* lines[] = {"Press on the glowing block,", "drag round to turn it, and", "line up three alike!"};
    // The body lines have baselines 52, 69 and 86, 17px apart.
    for (int i = 0; i < 3; ++i) DrawText(cr, body, 14, 52 + i * 17, lines[i]);
    // Curved turning arrow in the corner.
    cairo_new_path(cr);
    // The arc runs clockwise on screen from 0.2 rad to 1.6π rad. It ends near (169.7, 12.6), which
    // is where the right-pointing arrowhead at (169, 12) caps it.
    cairo_arc(cr, 166, 24, 12, 0.2, M_PI * 1.6);
    StrokeInk(cr, 3, Rgb::Hex(0xe58a1f));
    Arrow(cr, 169, 12, 5, 0.0, Rgb::Hex(0xe58a1f));
}

// kind 0 draws the pointer, 1 an open hand, 2 a closed hand, and any other value the text bar, in
// the order of the names in UiImages.
void CursorPicture(Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    // Tips and hot points sit on the picture centre (16,16).
    auto fillInk = [&](const Rgb& f) {
        SetColor(cr, f);
        cairo_fill_preserve(cr);
        StrokeInk(cr, 1.6);
    };
    if (kind == 0) {
        // The arrow's tip is exactly at (16,16).
        cairo_move_to(cr, 16, 16);
        cairo_line_to(cr, 16, 31);
        cairo_line_to(cr, 20, 27);
        cairo_line_to(cr, 23, 31.5);
        cairo_line_to(cr, 25.5, 30);
        cairo_line_to(cr, 23, 25.5);
        cairo_line_to(cr, 28, 25);
        cairo_close_path(cr);
        fillInk(Palette::kCream);
    } else if (kind == 1 || kind == 2) {
        // An open hand (hand) or a closed one (dragging).
        const double top = kind == 1 ? 6 : 11;
        for (int f = 0; f < 4; ++f) {
            // The four fingers sit side by side from x 9 to 25.8. The outer two (f 0 and 3) start
            // 3px lower than the middle two.
            RoundRect(cr, 9 + f * 4.2, top + (f == 0 || f == 3 ? 3 : 0), 4.2, 16, 2.1);
            fillInk(Palette::kCream);
        }
        RoundRect(cr, 8.5, 16, 17.5, 13, 5);
        fillInk(Palette::kCream);
        // Only the open hand gets a thumb.
        if (kind == 1) {
            cairo_move_to(cr, 9, 22);
            cairo_curve_to(cr, 5, 19, 3, 14, 6, 14);
            cairo_curve_to(cr, 8, 14, 9, 18, 10, 19);
            fillInk(Palette::kCream);
        }
    } else {
        // The bar's stem runs down x=16 from y 9 to 23, with curled ends reaching out to x 12 and
        // 20. The same path is stroked twice: first 4.2 wide in ink, then 1.8 wide in cream, which
        // gives a cream line with a dark border.
        cairo_move_to(cr, 12, 6);
        cairo_curve_to(cr, 15, 6, 16, 7, 16, 9);
        cairo_line_to(cr, 16, 23);
        cairo_curve_to(cr, 16, 25, 15, 26, 12, 26);
        cairo_move_to(cr, 20, 6);
        cairo_curve_to(cr, 17, 6, 16, 7, 16, 9);
        cairo_move_to(cr, 20, 26);
        cairo_curve_to(cr, 17, 26, 16, 25, 16, 23);
        StrokeInk(cr, 4.2);
        cairo_move_to(cr, 12, 6);
        cairo_curve_to(cr, 15, 6, 16, 7, 16, 9);
        cairo_line_to(cr, 16, 23);
        cairo_curve_to(cr, 16, 25, 15, 26, 12, 26);
        cairo_move_to(cr, 20, 6);
        cairo_curve_to(cr, 17, 6, 16, 7, 16, 9);
        cairo_move_to(cr, 20, 26);
        cairo_curve_to(cr, 17, 26, 16, 25, 16, 23);
        StrokeInk(cr, 1.8, Palette::kCream);
    }
}

void CheckBox(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    // The 46x45 box sits 8px in from the top-left of the 62x61 canvas.
    RoundRect(cr, 8, 8, 46, 45, 10);
    cairo_path_t* p = cairo_copy_path(cr);
    SoftShadow(cr, p, 2, 3, 5, 0.4);
    cairo_path_destroy(p);
    RoundRect(cr, 8, 8, 46, 45, 10);
    cairo_pattern_t* g = VGradient(8, 53, Rgb::Hex(0xf0dfb8), Rgb::Hex(0xfffbef));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, 3);
    // The tick is stroked twice, 10 wide in ink and then 6 wide in leaf green, for an outlined
    // line. It ends at (54,8), the box's top-right corner.
    if (on) {
        cairo_move_to(cr, 15, 30);
        cairo_line_to(cr, 27, 43);
        cairo_curve_to(cr, 34, 28, 42, 18, 54, 8);
        StrokeInk(cr, 10);
        cairo_move_to(cr, 15, 30);
        cairo_line_to(cr, 27, 43);
        cairo_curve_to(cr, 34, 28, 42, 18, 54, 8);
        StrokeInk(cr, 6, Palette::kLeaf);
    }
}

void SliderTrack(Canvas& c) {
    // Three equal parts: left cap, a middle that repeats, right cap.
    cairo_t* cr = c.cr();
    // Draws one 30px slice clipped to its own bounds. A side without a cap has its rounded end
    // pushed 20px past the clip, so only a straight run reaches the slice edge. A capped side ends
    // 2px inside the slice with a rounded end.
    auto groove = [&](double x0, double x1, bool leftCap, bool rightCap) {
        cairo_save(cr);
        cairo_rectangle(cr, x0, 0, x1 - x0, 16);
        cairo_clip(cr);
        const double l = leftCap ? x0 + 2 : x0 - 20, r = rightCap ? x1 - 2 : x1 + 20;
        RoundRect(cr, l, 2, r - l, 12, 6);
        cairo_pattern_t* g = VGradient(2, 14, Rgb::Hex(0x6b3f1c), Rgb::Hex(0xc08a50));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, 2);
        cairo_restore(cr);
    };
    groove(0, 30, true, false);
    // The middle slice's rounded rectangle spans x 10..80. Inside the 30..60 clip, only straight
    // top and bottom edges remain, which is why this slice can repeat seamlessly.
    groove(30, 60, false, false);
    groove(60, 90, false, true);
}

void Thumb(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    // The radio-on and radio-off images use this same disc, in honey when on and in grey when off.
    const Rgb base = on ? Palette::kHoney : Rgb::Hex(0xb8b0a0);
    Ellipse(cr, 15, 15, 12, 12);
    cairo_path_t* p = cairo_copy_path(cr);
    SoftShadow(cr, p, 1.5, 2, 4, 0.45);
    cairo_path_destroy(p);
    ShadedEllipse(cr, 15, 15, 12, 12, base, 2.5);
    Highlight(cr, 11, 10, 5, 3.5, 0.8);
}

void Meter(Canvas& c, bool time) {
    cairo_t* cr = c.cr();
    const double w = c.Width(), h = c.Height();
    // The corner radius is the smaller of 14 and half the width. Both meters here are at least 28
    // wide (32 and 96), so both get 14.
    RoundRect(cr, 0, 0, w, h, std::min(w / 2, 14.0));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    if (time) {
        // Green while there is plenty of time, warming to red near the bottom.
        cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.85, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 0.55, 0.95, 0.85, 0.25);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.35, 0.2);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.85, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.55, 0.08);
    }
    cairo_set_source(cr, g);
    // This is a plain fill with no outline, so the meter's edge is only the gradient itself.
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rounded glass shine down the left side.
    cairo_rectangle(cr, w * 0.15, 4, w * 0.18, h - 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.75, 4, w * 0.1, h - 8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_fill(cr);
    if (!time) {
        // Honey bubbles.
        Rng rng(std::string_view("honey"));
        for (int i = 0; i < 18; ++i) {
            const double r = rng.Range(2, 5);
            Ellipse(cr, rng.Range(10, w - 10), rng.Range(10, h - 10), r, r);
            cairo_set_source_rgba(cr, 1, 1, 0.85, 0.45);
            cairo_fill(cr);
        }
    }
}

void Bar(Canvas& c) {
    cairo_t* cr = c.cr();
    // A pill shape inset 1px, with a radius of half the inner height: the 200x20 bars are 18 high
    // with radius 9. It is stretched to any width, such as the 300px loader bar.
    RoundRect(cr, 1, 1, c.Width() - 2, c.Height() - 2, (c.Height() - 2) / 2.0);
    cairo_pattern_t* g = VGradient(0, c.Height(), Palette::kHoneyLight, Palette::kHoney.Darker(0.1));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeInk(cr, 2);
}

}  // namespace

// Each entry's size must match what its draw function assumes. The two digit strips, for example,
// are exactly count times cel width.
std::vector<ImageDef> HudImages() {
    std::vector<ImageDef> v;
    v.push_back(Managed("HIVE_IMAGE_LEVEL_PROGRESS_METER", "Game", "images/hud/goal-meter", 96, 240, 1, 1,
                        [](Canvas& c) { Meter(c, false); }));
    v.push_back(Managed("HIVE_IMAGE_LIVES", "Game", "images/hud/life", 20, 20, 1, 1, [](Canvas& c) {
        Heart(c.cr(), 10, 10.5, 8.5);
        cairo_pattern_t* g = cairo_pattern_create_radial(7, 6, 1, 10, 10, 11);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.6, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.12, 0.2);
        cairo_set_source(c.cr(), g);
        cairo_fill_preserve(c.cr());
        cairo_pattern_destroy(g);
        StrokeInk(c.cr(), 1.6);
        Highlight(c.cr(), 6.5, 7, 2.5, 2, 0.9);
    }));
    // Ten 12px digit cels make the 120px width. The score strip has an eleventh cel for the comma:
    // 11 × 10 = 110.
    v.push_back(Managed("HIVE_IMAGE_NUMBERS_LEVEL", "Game", "images/hud/digits-level", 120, 13, 1, 10,
                        [](Canvas& c) { DigitStrip(c, 12, 13, 10, 13); }));
    v.push_back(Managed("HIVE_IMAGE_NUMBERS_SCORE", "Game", "images/hud/digits-score", 110, 15, 1, 11,
                        [](Canvas& c) { DigitStrip(c, 10, 15, 11, 14); }));
    v.push_back(Managed("HIVE_IMAGE_PANEL_HINT", "Game", "images/hud/hint-panel", 200, 110, 1, 1, HintPanel));
    // The progress bar and progress-grow images share the Bar drawing and size, and differ only in
    // id and path.
    v.push_back(Managed("HIVE_IMAGE_PROGRESS_BAR_ANIM", "Game", "images/hud/progress-bar", 200, 20, 1, 1, Bar));
    v.push_back(Managed("HIVE_IMAGE_PROGRESS_GROW_ANIM", "Game", "images/hud/progress-grow", 200, 20, 1, 1, Bar));
    v.push_back(Managed("HIVE_IMAGE_TIME_METER", "Game", "images/hud/time-meter", 32, 270, 1, 1,
                        [](Canvas& c) { Meter(c, true); }));
    // One pass of 25 frames is one second: two red pulses of the sun clock.
    v.push_back(Managed("HIVE_IMAGE_TIME_METER_ALERT_ANIM", "Game", "images/hud/time-alert", 700, 28, 1, 25,
                        [](Canvas& c) {
                            // Each frame is a 28px cel. k = 0.5 - 0.5cos(4πf/25) goes 0, 1, 0, 1
                            // over the strip: 0 at f=0, about 1 at f≈6, near 0 at f≈12.5, and
                            // about 1 again at f≈19.
                            for (int f = 0; f < 25; ++f) {
                                const double k = 0.5 - 0.5 * std::cos(f / 25.0 * 4 * M_PI);
                                const double cx = f * 28 + 14, cy = 14;
                                cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 2, cx, cy, 14);
                                // The glow's centre alpha is 0.95k, fading to nothing at radius
                                // 14. At the same time the core grows from radius 6 to 9.
                                cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.15, 0.95 * k);
                                cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.15, 0);
                                Ellipse(c.cr(), cx, cy, 14, 14);
                                cairo_set_source(c.cr(), g);
                                cairo_fill(c.cr());
                                cairo_pattern_destroy(g);
                                ShadedEllipse(c.cr(), cx, cy, 6 + 3 * k, 6 + 3 * k, Rgb::Hex(0xff5a3a), 1.6);
                            }
                        }));
    // The HUD frame pictures below use Pic with no id or group; they are known only by their
    // paths.
    v.push_back(Pic("images/mdw/MDW_game_main-ui", 320, 600, MainUi));
    v.push_back(Pic("images/mdw/MDW_game_timer-ui", 190, 340, TimerUi));
    v.push_back(Pic("images/mdw/MDW_game_no-timer", 36, 280, [](Canvas& c) {
        cairo_t* cr = c.cr();
        RoundRect(cr, 1, 1, 34, 278, 10);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 36, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.62, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.44, 0.2);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, 2);
        // Relaxed mode: no clock, just a vine of leaves.
        cairo_move_to(cr, 18, 10);
        cairo_curve_to(cr, 8, 80, 28, 160, 18, 270);
        StrokeInk(cr, 3, Palette::kLeafDark);
        // Six leaves at y 30 to 240, 42px apart. They alternate which side of the vine they point
        // to.
        for (int i = 0; i < 6; ++i) Leaf(cr, 18, 30 + i * 42, 14, i % 2 ? -0.6 : M_PI + 0.6, Palette::kLeaf);
    }));
    return v;
}

std::vector<ImageDef> UiImages() {
    std::vector<ImageDef> v;
    const char* cursorNames[4] = {"pointer", "hand", "dragging", "text"};
    const char* cursorIds[4] = {"KORARES_IMAGE_CUSTOM_POINTER", "KORARES_IMAGE_CUSTOM_HAND",
                                "KORARES_IMAGE_CUSTOM_DRAGGING", "KORARES_IMAGE_CUSTOM_TEXT"};
    // The two name arrays are parallel, indexed by the same k. Each lambda captures its own k by
    // value, so each cursor draws its own kind even though the loop variable changes.
    for (int k = 0; k < 4; ++k)
        v.push_back(Managed(cursorIds[k], "Init", std::string("images/cursors/") + cursorNames[k], 32, 32, 1, 1,
                            [k](Canvas& c) { CursorPicture(c, k); }));
    v.push_back(Managed("KORARES_IMAGE_LOADER_BAR", "TitleScreen", "images/loader/loader-bar", 300, 20, 1, 1, Bar));
    v.push_back(Managed("KORARES_IMAGE_LOADER_LOADINGTXT", "TitleScreen", "images/loader/loading-text", 200, 30, 1, 1,
                        [](Canvas& c) {
                            TextStyle st = TitleStyle(24);
                            // Centred on the middle (x 100) of the 200-wide picture, with baseline
                            // 23 of 30.
                            DrawTextCentered(c.cr(), st, 100, 23, "Loading...");
                        }));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_CANCEL", "button-cancel", "Cancel"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_CREDITS", "button-credits", "Credits"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_DONE", "button-done", "Done"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_HELP", "button-help", "Help"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_MAINMENU", "button-mainmenu", "Main Menu"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_MENU", "button-menu", "Menu"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_NO", "button-no", "No"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_OKAY", "button-okay", "Okay"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_OPTIONS", "button-options", "Options"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_RESUME", "button-resume", "Resume"));
    v.push_back(KorButton("KORARES_IMAGE_BUTTON_YES", "button-yes", "Yes"));
    // Three 80x50 cels make the 240px strip.
    v.push_back(Managed("KORARES_IMAGE_MENU_BUTTON_STRIP", "Game", "images/ui/menu-button-strip", 240, 50, 1, 3,
                        ButtonCels(80, 50, {0, 1, 2}, "Menu", 18)));
    // The 62x61 size is exactly the box that CheckBox draws plus its 8px offset at the top-left.
    v.push_back(Managed("KORARES_IMAGE_CHECKBOX", "Game", "images/ui/checkbox", 62, 61, 1, 1,
                        [](Canvas& c) { CheckBox(c, false); }));
    v.push_back(Managed("KORARES_IMAGE_CHECKBOX_ON", "Game", "images/ui/checkbox-on", 62, 61, 1, 1,
                        [](Canvas& c) { CheckBox(c, true); }));
    v.push_back(Managed("KORARES_IMAGE_SLIDER_TRACK", "Game", "images/ui/slider-track", 90, 16, 1, 1, SliderTrack));
    v.push_back(Managed("KORARES_IMAGE_BUTTON_RADIO_ON", "Game", "images/ui/radio-on", 30, 30, 1, 1,
                        [](Canvas& c) { Thumb(c, true); }));
    v.push_back(Managed("KORARES_IMAGE_BUTTON_RADIO_OFF", "Game", "images/ui/radio-off", 30, 30, 1, 1,
                        [](Canvas& c) { Thumb(c, false); }));

    // Buttons loaded by path.
    v.push_back(PathButton("MDW_button_retry-level_anim", 220, 90, "Try Again", 30));
    v.push_back(PathButton("MDW_button_next-level_anim", 220, 90, "Next Level", 30, 3, Palette::kLeaf.Lighter(0.1)));
    v.push_back(PathButton("MDW_button_Play-Again_anim", 220, 90, "Play Again", 30, 3, Palette::kLeaf.Lighter(0.1)));
    v.push_back(PathButton("MDW_button_Main-Menu_anim", 220, 90, "Main Menu", 30));
    v.push_back(PathButton("MDW_button_Play_anim", 230, 96, "Play", 38, 3, Palette::kLeaf.Lighter(0.1)));
    v.push_back(PathButton("MDW_button_Options_anim", 230, 96, "Options", 34));
    v.push_back(PathButton("MDW_button_High-Scores_anim", 230, 96, "High Scores", 32));
    v.push_back(PathButton("MDW_button_Exit_anim", 230, 96, "Exit", 34));
    v.push_back(PathButton("MDW_screen_Loading_click-here-anim", 250, 70, "Click to Play!", 28, 2,
                           Palette::kLeaf.Lighter(0.1)));
    v.push_back(PathButton("MDW_button_choose-game_classic_anim", 260, 75, "Classic", 32, 2));
    v.push_back(PathButton("MDW_button_choose-game_relaxed_anim", 260, 75, "Relaxed", 32, 2, Rgb::Hex(0x8fd0f0)));
    v.push_back(PathButton("MDW_button_Back_anim", 180, 80, "Back", 28));
    v.push_back(PathButton("MDW_button_Resume-Game_anim", 220, 90, "Resume", 30, 3, Palette::kLeaf.Lighter(0.1)));
    v.push_back(PathButton("MDW_button_New-Game_anim", 220, 90, "New Game", 30));
    // A 150x50 strip of three 50px cels, pointing right (angle 0). The choose-player arrows use
    // 60px cels rotated to point up and down.
    v.push_back(Pic("images/mdw/MDW_pop-up_high-scores_arrow_anim", 150, 50, RoundArrowButton(50, 0)));
    v.push_back(PathButton("MDW_button_Clear-Scores_anim", 200, 70, "Clear Scores", 24));
    v.push_back(PathButton("MDW_button_Okay_anim", 180, 80, "Okay", 30, 3, Palette::kLeaf.Lighter(0.1)));
    v.push_back(PathButton("MDW_button_New-Player_anim", 200, 80, "New Player", 26));
    v.push_back(PathButton("MDW_button_Delete-Player_anim", 200, 80, "Delete Player", 24, 3, Rgb::Hex(0xf08a6a)));
    v.push_back(Pic("images/mdw/MDW_pop-up_choose-player_up-arrow_anim", 180, 60, RoundArrowButton(60, -M_PI / 2)));
    v.push_back(Pic("images/mdw/MDW_pop-up_choose-player_down-arrow_anim", 180, 60, RoundArrowButton(60, M_PI / 2)));

    // Titles, sized so that they sit centred at the position their dialog uses.
    v.push_back(Title("MDW_pop-up_title_try-again", 472, 80, "Try Again!", 60));
    v.push_back(Title("MDW_pop-up_title_Level-Complete", 598, 84, "Level Complete!", 64));
    v.push_back(Title("MDW_pop-up_title_Game-Over", 574, 84, "Game Over", 64));
    v.push_back(Title("MDW_pop-up_title_choose-game", 438, 70, "Choose a Game", 52));
    v.push_back(Title("MDW_pop-up_title_resume-saved-game", 618, 80, "Resume Your Game?", 56));
    v.push_back(Title("MDW_pop-up_title_Options", 630, 80, "Options", 60));
    v.push_back(Title("MDW_pop-up_title_game-paused", 436, 76, "Game Paused", 56));
    v.push_back(Title("MDW_pop-up_title_quit", 252, 60, "Quit?", 44));
    v.push_back(Title("MDW_pop-up_title_start-new-game", 296, 60, "Start New Game?", 38));
    v.push_back(Title("MDW_pop-up_title_delete-player", 258, 60, "Delete Player?", 36));
    v.push_back(Title("MDW_pop-up_title_clear-high-scores", 260, 60, "Clear Scores?", 38));
    v.push_back(OptionLabel("MDW_pop-up_title_music-volume", 205, 50, "Music Volume"));
    v.push_back(OptionLabel("MDW_pop-up_title_sound-effects", 205, 50, "Sound Effects"));
    // The check-box labels pass baseline 22 so that they sit level with the boxes. The volume
    // labels leave it at 0, which centres them.
    v.push_back(OptionLabel("MDW_pop-up_title_high-detail", 150, 50, "High Detail", 22));
    v.push_back(OptionLabel("MDW_pop-up_title_full-screen", 140, 50, "Full Screen", 22));
    v.push_back(OptionLabel("MDW_pop-up_title_reduce-motion", 175, 50, "Reduce Motion", 22));

    // High-score tab pictures and frame.
    v.push_back(Pic("images/mdw/MDW_pop-up_high-scores_choice-frame", 285, 55, [](Canvas& c) {
        // The frame is inset 3px inside its 285x55 picture.
        RoundRect(c.cr(), 3, 3, 279, 49, 14);
        SetColor(c.cr(), Rgb::Hex(0x8a5526).Alpha(0.35));
        cairo_fill_preserve(c.cr());
        StrokeInk(c.cr(), 2.5, Palette::kWood);
    }));
    v.push_back(Pic("images/mdw/MDW_pop-up_high-scores_classic", 200, 46,
                    [](Canvas& c) { Button(c.cr(), 2, 2, 196, 44, 0, "Classic", 26); }));
    v.push_back(Pic("images/mdw/MDW_pop-up_high-scores_relaxed", 200, 46,
                    [](Canvas& c) { Button(c.cr(), 2, 2, 196, 44, 0, "Relaxed", 26, Rgb::Hex(0x8fd0f0)); }));
    // The name field of the new-player dialog; the name is drawn at baseline 173 of this picture.
    v.push_back(Pic("images/mdw/MDW_button_new-player-field", 270, 200, [](Canvas& c) {
        cairo_t* cr = c.cr();
        TextStyle st = LabelStyle(24);
        DrawTextCentered(cr, st, 135, 60, "Type your name:");
        // The bee sits between the prompt at baseline 60 and the field, which starts at y 138.
        DrawInsectSprite(c, 135, 100, 0.3, 5, {});
        RoundRect(cr, 12, 138, 246, 46, 12);
        cairo_pattern_t* g = VGradient(138, 184, Rgb::Hex(0xf0e2c0), Rgb::Hex(0xffffff));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        StrokeInk(cr, 2.5, Palette::kWood);
    }));
    v.push_back(Pic("images/mdw/MDW_new-player_cursor-anim", 18, 36, [](Canvas& c) {
        // Three 6px frames of a 3px-wide bar at full, half and zero alpha, 18px in all. The last
        // frame paints nothing.
        const double alpha[3] = {1.0, 0.5, 0.0};
        for (int i = 0; i < 3; ++i) {
            RoundRect(c.cr(), i * 6 + 1.5, 3, 3, 30, 1.5);
            cairo_set_source_rgba(c.cr(), 0.25, 0.13, 0.46, alpha[i]);
            cairo_fill(c.cr());
        }
    }));
    return v;
}

}  // namespace Zest::DataGen
