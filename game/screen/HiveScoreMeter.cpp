/*
 * Draws the score as digit and comma cels centred in a box. Update refreshes the text from value,
 * and Draw lays it out with the same spacing TextWidth measures.
 */
#include "game/screen/HiveScoreMeter.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Zest {

namespace {
// A comma and the character after it are drawn 2 pixels tighter.
int Offset(const std::string& text, size_t i) { return text[i] == ',' || (i > 0 && text[i - 1] == ',') ? -2 : 0; }
}  // namespace

HiveScoreMeter::HiveScoreMeter(Image* strip, int x, int y, int boxWidth, int boxHeight)
    : Meter(x, y, boxWidth, boxHeight), strip(strip) {}

void HiveScoreMeter::Update() { text = ThousandsText(value); }

int HiveScoreMeter::TextWidth(const std::string& text, int celWidth) {
    int w = 0;
    // A comma and the character after it each take 2 pixels less. For example, "1,234" with
    // 10-pixel cels is 10+8+8+10+10 = 46.
    for (size_t i = 0; i < text.size(); ++i) w += celWidth + Offset(text, i);
    return w;
}

void HiveScoreMeter::Draw(Graphics& g) {
    if (!visible || !strip) return;
    const int cw = strip->GetCelWidth(), ch = strip->GetCelHeight();
    const int left = x + (width - TextWidth(text, cw)) / 2;
    const int top = y + (height - ch) / 2 + 1;
    int sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int o = Offset(text, i);
        const char c = text[i];
        // Characters other than digits and the comma, such as a minus sign, are not drawn but
        // still take a cel's width.
        const int cel = c == ',' ? kCommaCel : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (cel >= 0) g.DrawCel(strip, left + sum + o, top, cel);
        sum += cw + o;
    }
}

}  // namespace Zest
