/*
 * Draws and measures text through the context's font, handling inline colour codes and word
 * wrapping. DrawTextRun walks a range of the string, gathers plain characters into segments, and
 * draws each segment with DrawString before a colour code changes the colour. DrawWrappedText
 * measures character by character, picks the break points and calls DrawTextRun once per line.
 * Without a font every call returns zero.
 */
#include <algorithm>
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace Zest {

void Graphics::DrawString(const std::string& text, int32_t x, int32_t y) {
    if (font) font->DrawString(*this, x, y, text, color, clipRect);
}

int32_t Graphics::StringWidth(const std::string& text) { return font ? font->StringWidth(text) : 0; }

// Any character that is not a hex digit counts as 0.
static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

int32_t Graphics::DrawTextRun(const std::string& text, int32_t x, int32_t y, int32_t width, int32_t justification,
                              bool draw, int32_t start, int32_t length) {
    if (!font) return 0;
    // Centred and right-aligned runs are first measured by a non-drawing pass, then shifted: width
    // 100 with text 40 wide centres at x + 30.
    if (draw && (justification == 0 || justification == 1)) {
        const int32_t w = DrawTextRun(text, x, y, width, -1, false, start, length);
        x += justification == 0 ? (width - w) / 2 : width - w;
    }
    const int64_t size = int64_t(text.size());
    const int64_t begin = std::clamp<int64_t>(start, 0, size);
    // A negative length, or one that runs past the end, ends at the end of the string.
    const int64_t end = (length < 0 || begin + length > size) ? size : begin + length;

    int64_t total = 0;
    std::string segment;
    auto flush = [&]() {
        if (segment.empty()) return;
        if (draw) DrawString(segment, int32_t(x + total), y);
        total += font->StringWidth(segment);
        segment.clear();
    };
    for (int64_t i = begin; i < end; ++i) {
        const char c = text[size_t(i)];
        if (colorCodes && c == '^') {
            // A code takes eight characters: the caret, six hex digits and one more that is
            // skipped. With fewer left, the run stops, even before a doubled caret is recognised.
            if (end - i < 8) break;
            if (text[size_t(i + 1)] == '^') {
                segment += '^';
                ++i;
                continue;
            }
            int32_t rgb = 0;
            for (int k = 1; k <= 6; ++k) rgb = rgb * 16 + HexDigit(text[size_t(i + k)]);
            flush();
            // The colour changes only when drawing, and it keeps the current alpha; it stays
            // changed after the run returns.
            if (draw) color = Color((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, color.alpha);
            i += 7;
            continue;
        }
        segment += c;
    }
    flush();
    return int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int32_t Graphics::DrawWrappedText(const Rect& rect, const std::string& text, int32_t lineSpacing, int32_t justification,
                                  int32_t* maxWidth) {
    if (!font) {
        if (maxWidth) *maxWidth = 0;
        return 0;
    }
    const Color saved = color;
    // y is the first baseline, relative to rect.y.
    int64_t y = font->GetAscent() - font->GetAscentPadding();
    if (lineSpacing == -1) lineSpacing = font->GetLineSpacing();

    const int64_t n = int64_t(text.size());
    int64_t lineStart = 0, spacePos = -1, curWidth = 0, widest = 0;
    char prev = 0;
    auto drawLine = [&](int64_t from, int64_t count) {
        const int32_t w = DrawTextRun(text, rect.x, int32_t(rect.y + y), rect.width, justification, true, int32_t(from),
                                      int32_t(count));
        widest = std::max<int64_t>(widest, w);
        y += lineSpacing;
    };
    int64_t i = 0;
    while (i < n) {
        char c = text[size_t(i)];
        if (colorCodes && c == '^') {
            // A code too close to the end stops the walk, as it stops the run.
            if (n - i < 8) break;
            if (text[size_t(i + 1)] != '^') {
                i += 8;
                continue;
            }
            // i moves to the second caret while c stays the first, so the pair is measured as a
            // single character.
            ++i;  // two carets measure as one
        }
        if (c == ' ') {
            spacePos = i;
        } else if (c == '\n') {
            spacePos = i;
            // A newline forces a break at itself by pushing the width past rect.width.
            curWidth = int64_t(rect.width) + 1;
        }
        curWidth += font->CharWidthKern(c, prev);
        prev = c;
        if (curWidth <= rect.width) {
            ++i;
            continue;
        }
        int64_t lineEnd, next;
        if (spacePos >= 0) {
            lineEnd = spacePos;
            next = spacePos + 1;
            // After a space break, the following spaces are skipped; after a newline, the next
            // line starts right after it.
            if (text[size_t(spacePos)] != '\n')
                while (next < n && text[size_t(next)] == ' ') ++next;
        } else {
            // With no space on the line, the break comes before the overflowing character, but the
            // line takes at least one character so the walk always advances.
            lineEnd = std::max(i, lineStart + 1);
            next = lineEnd;
        }
        drawLine(lineStart, lineEnd - lineStart);
        lineStart = next;
        i = next;
        spacePos = -1;
        curWidth = 0;
        prev = 0;
    }
    if (lineStart < n) drawLine(lineStart, n - lineStart);
    // Colour codes met while drawing the lines are undone.
    color = saved;
    if (maxWidth) *maxWidth = int32_t(widest);
    // y already sits one line past the last baseline, hence the minus lineSpacing; adding the
    // descent gives the height.
    return int32_t(std::clamp<int64_t>(font->GetDescent() + y - lineSpacing, INT32_MIN, INT32_MAX));
}

}  // namespace Zest
