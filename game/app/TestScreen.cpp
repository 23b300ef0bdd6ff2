#include "game/app/TestScreen.h"
#include <cstdio>
#include <string>
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetText.h"

namespace Zest {

namespace {

constexpr int kButtonId = 1;
const Color kBackground(40, 44, 52);

void Dot(Graphics& g, int x, int y) { g.FillRect(x, y, 1, 1); }

void Label(Graphics& g, Font* font, const Color& color, const std::string& s, int x, int baseline) {
    WidgetText* text = GetWidgetText();
    if (!font || !text) return;
    g.SetFont(font);
    g.SetColor(color);
    text->DrawString(g, s, x, baseline);
}

}  // namespace

TestScreen::TestScreen() : button(kButtonId, this) {
    Resize(0, 0, kWidth, kHeight);
    button.label = "Press me";
    button.Resize(kButtonRect);
    AddWidget(&button);
    titleFont = Text::CreateSysFont("SansSerif", 14);
    smallFont = Text::CreateSysFont("SansSerif", 9);
}

TestScreen::~TestScreen() {
    RemoveWidget(&button);
    Text::Delete(titleFont);
    Text::Delete(smallFont);
}

void TestScreen::ButtonDepress(int id) {
    if (id != kButtonId) return;
    ++presses;
    button.label = "Pressed " + std::to_string(presses);
    button.SetColor(0, Color(0, 110, 0));
    button.SetColor(1, Color(0, 110, 0));
    button.MarkDirty();
    fprintf(stderr, "test-screen: button pressed %d\n", presses);
    fflush(stderr);
}

void TestScreen::Draw(Graphics& g) {
    g.SetColor(kBackground);
    g.FillRect(0, 0, width, height);
    DrawBorder(g);
    DrawRulers(g);
    DrawCorners(g);
    DrawBars(g);
    DrawRamps(g);
    DrawGratings(g);
    DrawText(g);
}

// The outermost ring alternates black and white pixel by pixel, so a window
// that cuts off a row or column, shifts by one or scales by a fraction
// breaks the pattern visibly; the red ring just inside shows which edge.
void TestScreen::DrawBorder(Graphics& g) {
    for (int x = 0; x < width; ++x) {
        g.SetColor((x & 1) ? Color::White : Color::Black);
        Dot(g, x, 0);
        g.SetColor(((x + height - 1) & 1) ? Color::White : Color::Black);
        Dot(g, x, height - 1);
    }
    for (int y = 1; y < height - 1; ++y) {
        g.SetColor((y & 1) ? Color::White : Color::Black);
        Dot(g, 0, y);
        g.SetColor(((y + width - 1) & 1) ? Color::White : Color::Black);
        Dot(g, width - 1, y);
    }
    g.SetColor(Color(230, 30, 30));
    g.FillRect(1, 1, width - 2, 1);
    g.FillRect(1, height - 2, width - 2, 1);
    g.FillRect(1, 2, 1, height - 4);
    g.FillRect(width - 2, 2, 1, height - 4);
}

// Ticks every 10 pixels along the top and left edges, longer every 50 and
// 100, to read an offset off a capture.
void TestScreen::DrawRulers(Graphics& g) {
    g.SetColor(Color(200, 200, 200));
    for (int x = 10; x < width - 10; x += 10) {
        int len = x % 100 == 0 ? 12 : x % 50 == 0 ? 8 : 4;
        g.FillRect(x, 2, 1, len);
    }
    for (int y = 10; y < height - 10; y += 10) {
        int len = y % 100 == 0 ? 12 : y % 50 == 0 ? 8 : 4;
        g.FillRect(2, y, len, 1);
    }
}

// A different colour and notch in each corner, so a mirrored or rotated
// presentation is told apart from a correct one.
void TestScreen::DrawCorners(Graphics& g) {
    constexpr int kSize = 24, kInset = 16;
    struct Corner {
        int x, y;
        Color color;
        int notchX, notchY;  // which quarter is cut out
    };
    const Corner corners[] = {
        {kInset, kInset, Color(230, 40, 40), 1, 1},
        {width - kInset - kSize, kInset, Color(40, 200, 60), 0, 1},
        {kInset, height - kInset - kSize, Color(50, 90, 240), 1, 0},
        {width - kInset - kSize, height - kInset - kSize, Color(240, 220, 40), 0, 0},
    };
    for (const Corner& c : corners) {
        g.SetColor(c.color);
        g.FillRect(c.x, c.y, kSize, kSize);
        g.SetColor(kBackground);
        g.FillRect(c.x + c.notchX * kSize / 2, c.y + c.notchY * kSize / 2, kSize / 2, kSize / 2);
        g.SetColor(Color::White);
        g.DrawRect(c.x - 2, c.y - 2, kSize + 3, kSize + 3);
    }
}

void TestScreen::DrawBars(Graphics& g) {
    const Color bars[] = {Color(255, 255, 255), Color(255, 255, 0), Color(0, 255, 255), Color(0, 255, 0),
                          Color(255, 0, 255),   Color(255, 0, 0),   Color(0, 0, 255),   Color(0, 0, 0)};
    constexpr int kLeft = 64, kTop = 72, kBarWidth = 84, kBarHeight = 110;
    int x = kLeft;
    for (const Color& c : bars) {
        g.SetColor(c);
        g.FillRect(x, kTop, kBarWidth, kBarHeight);
        x += kBarWidth;
    }
}

// Grey, red, green and blue ramps of 256 steps, 3 pixels a step: banding or
// a colour channel swap shows here.
void TestScreen::DrawRamps(Graphics& g) {
    constexpr int kLeft = 16, kTop = 196, kStep = 3;
    const int rows[4][3] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int r = 0; r < 4; ++r) {
        int top = kTop + r * 20, h = r == 0 ? 18 : 16;
        for (int v = 0; v < 256; ++v) {
            g.SetColor(Color(v * rows[r][0], v * rows[r][1], v * rows[r][2]));
            g.FillRect(kLeft + v * kStep, top, kStep, h);
        }
    }
}

// One-pixel gratings: any scaling that is not a whole multiple turns them
// into grey mush or moiré.
void TestScreen::DrawGratings(Graphics& g) {
    constexpr int kTop = 300, kSize = 150, kGap = 30, kLeft = 55;
    int x0 = kLeft;
    // Vertical lines.
    g.SetColor(Color::Black);
    g.FillRect(x0, kTop, kSize, kSize);
    g.SetColor(Color::White);
    for (int x = 0; x < kSize; x += 2) g.FillRect(x0 + x, kTop, 1, kSize);
    // Horizontal lines.
    x0 += kSize + kGap;
    g.SetColor(Color::Black);
    g.FillRect(x0, kTop, kSize, kSize);
    g.SetColor(Color::White);
    for (int y = 0; y < kSize; y += 2) g.FillRect(x0, kTop + y, kSize, 1);
    // Pixel checkerboard.
    x0 += kSize + kGap;
    g.SetColor(Color::Black);
    g.FillRect(x0, kTop, kSize, kSize);
    g.SetColor(Color::White);
    for (int y = 0; y < kSize; ++y)
        for (int x = y & 1; x < kSize; x += 2) Dot(g, x0 + x, kTop + y);
    // Diagonals both ways in a frame: the stair steps of drawn lines.
    x0 += kSize + kGap;
    g.SetColor(Color(20, 20, 20));
    g.FillRect(x0, kTop, kSize, kSize);
    g.SetColor(Color(255, 200, 0));
    g.DrawRect(x0, kTop, kSize - 1, kSize - 1);
    const int right = x0 + kSize - 1, bottom = kTop + kSize - 1;
    for (int d = 0; d < kSize; d += 15) {
        g.DrawLine(x0, kTop + d, right - d, bottom);
        g.DrawLine(x0 + d, kTop, right, bottom - d);
        g.DrawLine(right - d, kTop, x0, bottom - d);
        g.DrawLine(right, kTop + d, x0 + d, bottom);
    }
}

void TestScreen::DrawText(Graphics& g) {
    Label(g, titleFont, Color::White, "Meadow Mash window test: 800 x 600 screen image", 64, 52);
    Label(g, smallFont, Color(200, 200, 200), "vertical 1 px", 55, 468);
    Label(g, smallFont, Color(200, 200, 200), "horizontal 1 px", 235, 468);
    Label(g, smallFont, Color(200, 200, 200), "checker 1 px", 415, 468);
    Label(g, smallFont, Color(200, 200, 200), "lines", 595, 468);
    Label(g, smallFont, Color(220, 220, 220), "Click the button. Alt+Enter switches full screen.", 64, 570);
}

}  // namespace Zest
