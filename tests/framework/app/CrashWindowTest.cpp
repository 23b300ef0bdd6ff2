/*
 * Tests CrashWindow by rendering its fixed 400 by 300 image and scanning the pixels for the
 * button's frame, the label, the introduction and the report area. It also checks how the report
 * is wrapped into lines, feeds MessageRecords that scroll or end the window, and runs the window
 * on a null platform. The pixel helpers mask each 32-bit word down to its RGB value, so the checks
 * depend only on colour.
 */
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "framework/app/CrashWindow.h"
#include "framework/fonts/SysFont.h"
#include "framework/graphics/Font.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

namespace {

// A report shaped like the real ones: a header, a long stack of frames (more
// than the area shows) and the system lines.
std::string SampleReport() {
    // The header lines end in CRLF, with a blank line between sections.
    std::string r =
        "Exception: Access Violation (code 0xc0000005) at address 00000000 in thread 1A2B\r\n"
        "Module: meadowmash\r\nLogical Address: 0002:0001F00D\r\n\r\n";
    // Forty frame lines, more than the report area shows, so MaxTopLine is positive and scrolling
    // can be tested; for example, i = 10 gives address 00007F00DEAD000A, offset 000010A0 and +0xA.
    for (int i = 0; i < 40; ++i) {
        // A formatted line is about 91 characters, so 160 bytes leave room, and snprintf would cut
        // a longer line rather than overflow.
        char line[160];
        snprintf(line, sizeof line,
                 "00007F00DEAD%04X  0002:%08X meadowmash Zest::GameBoard::UpdateFallingPieces(int)+0x%X\r\n", i,
                 0x1000 + 16 * i, i);
        r += line;
    }
    // The last line ends in "\r\n\n", a mixed ending that the wrapping test also feeds in.
    r += "\r\nLinux Ver: Linux 6.1.0 #1 SMP x86_64\r\nProduct: Meadow Mash\r\nVersion: 1.0\r\n\n";
    return r;
}

// The image is stored row by row, width words per row; the top byte is masked off so only RGB is
// compared.
uint32_t Pixel(MemoryImage& image, int x, int y) { return image.GetBits()[y * image.width + x] & 0xFFFFFF; }
bool Dark(MemoryImage& image, int x, int y) {
    uint32_t p = Pixel(image, x, y);
    // Dark means red, green and blue sum to under 300, an average below 100; for example, grey
    // 0x808080 sums to 384 and is not dark.
    return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 100;
}

// The bounding box of dark pixels within r (empty when there are none).
Rect InkBox(MemoryImage& image, const Rect& r) {
    // The box starts inverted; if x1 stays -1, no dark pixel was found.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (Dark(image, x, y)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    // For example, dark pixels only at (5, 7) and (9, 8) give Rect(5, 7, 5, 2).
    return x1 < 0 ? Rect() : Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Every straight run of pure black at least minLength long, as rectangles.
std::vector<Rect> BlackRuns(MemoryImage& image, bool horizontal, int minLength) {
    std::vector<Rect> runs;
    // outer walks rows (or columns for vertical runs), and inner walks the pixels along each one.
    const int outer = horizontal ? image.height : image.width, inner = horizontal ? image.width : image.height;
    for (int a = 0; a < outer; ++a) {
        int start = -1;
        // b runs one past the end and treats that spot as not black, so a run that reaches the
        // edge is still closed and recorded.
        for (int b = 0; b <= inner; ++b) {
            // Only pure black, 0 after the mask, counts, so grey or anti-aliased text does not
            // form runs.
            bool black = b < inner && (horizontal ? Pixel(image, b, a) : Pixel(image, a, b)) == 0;
            if (black && start < 0) start = b;
            if (!black && start >= 0) {
                if (b - start >= minLength)
                    runs.push_back(horizontal ? Rect(start, a, b - start, 1) : Rect(a, start, 1, b - start));
                start = -1;
            }
        }
    }
    return runs;
}

using TestSupport::Msg;

// Renders once and checks the layout by pixels; NeedsRedraw must be false right after Render.
TEST(CrashWindow, DrawsOneFullWidthButtonAndTheTextAreasWhereTheyBelong) {
    CrashWindow w(SampleReport());
    MemoryImage& image = w.Render();
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 300);
    ASSERT_FALSE(w.NeedsRedraw());

    // The button's black frame is the only long black outline in the window:
    // one 384 x 24 box at (8, 268).
    std::vector<Rect> rows = BlackRuns(image, true, 40), columns = BlackRuns(image, false, 20);
    // Runs of at least 40 across and 20 down pick out only the frame: rows of 384 at y 268 and 291
    // (268 + 24 - 1), and columns of 24 at x 8 and 391 (8 + 384 - 1).
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], Rect(8, 268, 384, 1));
    EXPECT_EQ(rows[1], Rect(8, 291, 384, 1));
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], Rect(8, 268, 1, 24));
    EXPECT_EQ(columns[1], Rect(391, 268, 1, 24));

    // Its label, centred (inside the focus dots).
    SysFont ui("DejaVu Sans", 9);
    ASSERT_TRUE(ui.IsValid());
    // The search area sits 5 pixels inside the frame on each side (8 + 5 = 13, 384 - 10 = 374), so
    // the frame's own black stays out.
    Rect label = InkBox(image, Rect(13, 273, 374, 14));
    ASSERT_FALSE(label.IsEmpty());
    // The label's centre must lie within 2 pixels of x 200, the window's middle, and its width
    // within 3 pixels of the string's measured width.
    EXPECT_NEAR(label.x + label.width / 2.0, 200.0, 2.0);
    EXPECT_NEAR(label.width, ui.StringWidth("Close Now"), 3);

    // The introduction is the only text above the report, left at the top of
    // its area; the grey face shows around the controls.
    Rect intro = InkBox(image, Rect(0, 0, 400, 92));
    // The introduction must fit inside kIntroRect, start no further right than x 12, and be about
    // as wide as the measured kIntro.
    ASSERT_FALSE(intro.IsEmpty());
    EXPECT_TRUE(CrashWindow::kIntroRect.ContainsRect(intro));
    EXPECT_LE(intro.x, 12);
    EXPECT_NEAR(intro.width, ui.StringWidth(CrashWindow::kIntro), 3);
    // The window's corners, the margins beside the report, and the gap above the button must all
    // show the face colour.
    const std::pair<int, int> face[] = {{0, 0}, {399, 299}, {4, 150}, {395, 150}, {200, 264}};
    for (auto [x, y] : face) EXPECT_EQ(Pixel(image, x, y), 0xD4D0C8u) << x << "," << y;

    // The report: a sunken edge on its rectangle, text on white, and a
    // scroll bar with its thumb at the top.
    const Rect r = CrashWindow::kReportRect;
    // The sunken edge: the left and top borders are 0x808080, the right and bottom borders white.
    EXPECT_EQ(Pixel(image, r.x, r.y + 50), 0x808080u);
    EXPECT_EQ(Pixel(image, r.x + 100, r.y), 0x808080u);
    EXPECT_EQ(Pixel(image, r.x + r.width - 1, r.y + 50), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, r.x + 100, r.y + r.height - 1), 0xFFFFFFu);
    Rect text = InkBox(image, w.ReportTextRect());
    ASSERT_FALSE(text.IsEmpty());
    // The first inked row lies within the text area's first line, so the view starts at the top.
    EXPECT_LE(text.y, w.ReportTextRect().y + w.LineHeight());
    // Nothing dark may appear between the report's bottom edge and the button's top at y 268.
    EXPECT_EQ(InkBox(image, Rect(r.x + 2, r.y + r.height + 1, r.width - 4, 268 - (r.y + r.height + 1))), Rect());
    EXPECT_EQ(w.ScrollBarRect(), Rect(374, 94, 16, 164));
    EXPECT_EQ(w.ThumbRect().y, 94 + 16);
    EXPECT_GT(w.MaxTopLine(), 0);
}

// For each case, the wrapped lines joined together must equal the text with every '\r' and '\n'
// removed. Each line's ink, with trailing spaces dropped, must fit the text area's width in the
// report font.
TEST(CrashWindow, WrapsTheReportToTheAreaWithoutLosingText) {
    // A window on a single space supplies the report font and the text width without a real
    // report.
    CrashWindow empty(" ");
    Font* mono = empty.ReportFont();
    ASSERT_NE(mono, nullptr);
    const int width = empty.ReportTextRect().width;
    struct Case {
        const char* what;
        std::string text;
        size_t lines;  // 0: more than one, not counted
    } cases[] = {
        {"short lines stay whole", "one\r\ntwo\r\n\r\nfour\r\n\n", 4},
        {"a sentence breaks after its spaces",
         std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c'), 0},
        {"a word longer than the line is cut", std::string(200, '0'), 0},
        {"the report", SampleReport(), 0},
    };
    for (const Case& c : cases) {
        CrashWindow w(c.text);
        std::string joined, expected;
        for (char ch : c.text)
            if (ch != '\r' && ch != '\n') expected += ch;
        for (const std::string& line : w.Lines()) {
            // Only the ink up to the last non-space must fit, because a break after spaces keeps
            // them at the line's end. A line of only spaces gives npos + 1 = 0, an empty ink.
            std::string ink = line.substr(0, line.find_last_not_of(' ') + 1);
            EXPECT_LE(w.ReportFont()->StringWidth(ink), width) << c.what << ": " << line;
            joined += line;
        }
        EXPECT_EQ(joined, expected) << c.what;
        // A count of 0 means only "more than one line" is checked; the short-lines case must give
        // exactly 4.
        if (c.lines)
            EXPECT_EQ(w.Lines().size(), c.lines) << c.what;
        else
            EXPECT_GT(w.Lines().size(), 1u) << c.what;
    }
    // Breaks fall at spaces when there are any.
    CrashWindow words(std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c'));
    // Every line but the last ends with the space it broke after, and the last line is the 30 c's.
    for (const std::string& line : words.Lines())
        EXPECT_TRUE(line.back() == ' ' || line == std::string(30, 'c')) << line;
    // A long word fills whole lines before it is cut.
    CrashWindow longWord(std::string(200, '0'));
    // The first line of 200 zeros holds as many zeros as fit: the width divided by one zero's
    // width, rounded down (for example, 350 / 7 = 50).
    EXPECT_EQ(int(longWord.Lines()[0].size()), width / mono->CharWidth('0'));
}

TEST(CrashWindow, ScrollsWithTheWheelTheKeysAndTheScrollBar) {
    CrashWindow probe(SampleReport());
    // page is the number of visible lines and last is the top line that shows the report's end;
    // last > page + 3 leaves room for every case.
    const int page = probe.VisibleLines(), last = probe.MaxTopLine();
    ASSERT_GT(last, page + 3);
    const Rect bar = probe.ScrollBarRect();
    const int midX = bar.x + bar.width / 2;
    // Points 4 pixels inside the bar's ends hit its arrows, and down - 20 lands on the track below
    // the thumb.
    const int up = bar.y + 4, down = bar.y + bar.height - 4;
    const Rect thumb = probe.ThumbRect();

    // A negative wheel value scrolls down three lines per notch and a positive one scrolls up,
    // clamped at both ends; for example, 4 with +1 gives 1, and 1 with +2 stops at 0.
    struct Case {
        const char* what;
        int from;
        std::vector<MessageRecord> input;
        int expected;
    } cases[] = {
        {"wheel down a notch", 0, {Msg(MSG_MOUSEWHEEL, uint32_t(-1))}, 3},
        {"wheel up a notch", 4, {Msg(MSG_MOUSEWHEEL, 1)}, 1},
        {"wheel stops at the top", 1, {Msg(MSG_MOUSEWHEEL, 2)}, 0},
        {"down key", 0, {Msg(MSG_KEYDOWN, 40)}, 1},
        {"up key", 2, {Msg(MSG_KEYDOWN, 38)}, 1},
        {"page down", 0, {Msg(MSG_KEYDOWN, 34)}, page},
        {"page up", page + 1, {Msg(MSG_KEYDOWN, 33)}, 1},
        {"end", 0, {Msg(MSG_KEYDOWN, 35)}, last},
        {"home", last, {Msg(MSG_KEYDOWN, 36)}, 0},
        {"page down stops at the end", last - 1, {Msg(MSG_KEYDOWN, 34)}, last},
        {"down arrow", 0, {Msg(MSG_BUTTONDOWN, 1, midX, down), Msg(MSG_BUTTONUP, 1, midX, down)}, 1},
        {"up arrow", 2, {Msg(MSG_BUTTONDOWN, 1, midX, up), Msg(MSG_BUTTONUP, 1, midX, up)}, 1},
        {"track below the thumb",
         0,
         {Msg(MSG_BUTTONDOWN, 1, midX, down - 20), Msg(MSG_BUTTONUP, 1, midX, down - 20)},
         page},
        {"thumb dragged to the bottom",
         0,
         {Msg(MSG_BUTTONDOWN, 1, midX, thumb.y + 2), Msg(MSG_MOUSEMOVE, 0, midX, 1000),
          Msg(MSG_BUTTONUP, 1, midX, 1000)},
         last},
        {"thumb dragged back up",
         last,
         {Msg(MSG_BUTTONDOWN, 1, midX, bar.y + bar.height - 16 - 2), Msg(MSG_MOUSEMOVE, 0, midX, -500),
          Msg(MSG_BUTTONUP, 1, midX, -500)},
         0},
    };
    for (const Case& c : cases) {
        CrashWindow w(SampleReport());
        w.HandleMessage(Msg(MSG_KEYDOWN, 36));
        for (int i = 0; i < c.from; ++i) w.HandleMessage(Msg(MSG_KEYDOWN, 40));
        ASSERT_EQ(w.TopLine(), c.from) << c.what;
        for (const MessageRecord& m : c.input) w.HandleMessage(m);
        EXPECT_EQ(w.TopLine(), c.expected) << c.what;
        // None of the scrolling inputs may end the window.
        EXPECT_FALSE(w.Done()) << c.what;
    }

    // The picture follows: a notch down moves the text up by three lines
    // and the thumb down.
    CrashWindow w(SampleReport());
    // before is a copy; after below refers to the window's own image, which Render redraws.
    MemoryImage before = w.Render();
    const Rect thumbBefore = w.ThumbRect();
    w.HandleMessage(Msg(MSG_MOUSEWHEEL, uint32_t(-1)));
    // The wheel notch marks the picture as stale.
    ASSERT_TRUE(w.NeedsRedraw());
    MemoryImage& after = w.Render();
    EXPECT_GT(w.ThumbRect().y, thumbBefore.y);
    const Rect text = w.ReportTextRect();
    const int shift = 3 * w.LineHeight();
    int differing = 0, inked = 0;
    // Compares all but the last three visible lines: row y after the scroll must equal row y plus
    // three lines before it. For example, with 14-pixel lines, the new row 0 matches the old row
    // 42.
    for (int y = text.y; y < text.y + (page - 3) * w.LineHeight(); ++y)
        for (int x = text.x; x < text.x + text.width; ++x) {
            differing += Pixel(after, x, y) != Pixel(before, x, y + shift);
            inked += Dark(after, x, y);
        }
    EXPECT_EQ(differing, 0);
    // The ink count keeps an empty text area from passing the comparison by default.
    EXPECT_GT(inked, 100);
}

// The window ends when a left press and its release both fall inside the button, on close or quit
// messages, and on Enter, Escape or Space; any other input leaves it open.
TEST(CrashWindow, EndsOnAClickOfItsButtonOrACloseRequest) {
    const Rect b = CrashWindow::kButtonRect;
    // The button's centre, used as the click point.
    const int bx = b.x + b.width / 2, by = b.y + b.height / 2;
    struct Case {
        const char* what;
        std::vector<MessageRecord> input;
        bool done;
    } cases[] = {
        {"click on the button", {Msg(MSG_BUTTONDOWN, 1, bx, by), Msg(MSG_BUTTONUP, 1, bx, by)}, true},
        {"click on the button's corner",
         {Msg(MSG_BUTTONDOWN, 1, b.x, b.y), Msg(MSG_BUTTONUP, 1, b.x + b.width - 1, b.y + b.height - 1)},
         true},
        {"pressed, then let go outside",
         {Msg(MSG_BUTTONDOWN, 1, bx, by), Msg(MSG_MOUSEMOVE, 0, bx, 100), Msg(MSG_BUTTONUP, 1, bx, 100)},
         false},
        {"pressed outside, let go on it", {Msg(MSG_BUTTONDOWN, 1, bx, 100), Msg(MSG_BUTTONUP, 1, bx, by)}, false},
        {"right click on the button",
         {Msg(MSG_BUTTONDOWN, uint32_t(-1), bx, by), Msg(MSG_BUTTONUP, uint32_t(-1), bx, by)},
         false},
        {"the window's close box", {Msg(MSG_CLOSE)}, true},
        {"quit", {Msg(MSG_QUIT)}, true},
        {"Enter", {Msg(MSG_KEYDOWN, 13)}, true},
        {"Escape", {Msg(MSG_KEYDOWN, 27)}, true},
        {"Space", {Msg(MSG_KEYDOWN, 32)}, true},
        {"another key", {Msg(MSG_KEYDOWN, 'A'), Msg(MSG_CHAR, 'a')}, false},
    };
    for (const Case& c : cases) {
        CrashWindow w("report");
        for (const MessageRecord& m : c.input) w.HandleMessage(m);
        EXPECT_EQ(w.Done(), c.done) << c.what;
    }

    // While pressed the button looks pushed in: its pixels change, the rest
    // of the window does not.
    CrashWindow w(SampleReport());
    // up is a copy taken before the press; down refers to the image redrawn after it.
    MemoryImage up = w.Render();
    w.HandleMessage(Msg(MSG_BUTTONDOWN, 1, bx, by));
    // Pressing the button makes the window ask for the mouse to be captured while the button is
    // held.
    EXPECT_TRUE(w.WantsCapture());
    MemoryImage& down = w.Render();
    int inside = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) (b.Contains(x, y) ? inside : outside) += Pixel(up, x, y) != Pixel(down, x, y);
    // Pixels are counted by whether kButtonRect contains them: only the button's pixels may
    // change.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// Open must create a fixed, non-resizable 400 by 300 window at (64, 64) that stays on top, show it
// with the arrow cursor, and present exactly once.
TEST(CrashWindow, RunsOnThePlatformUntilClosed) {
    TestSupport::NullEnvironment env;
    NullPlatform& p = env.platform;
    CrashWindow w(SampleReport());
    ASSERT_TRUE(w.Open(p));
    const WindowDesc& d = p.nullWindows->lastDesc;
    EXPECT_EQ(d.title, "Fatal Error!");
    EXPECT_EQ(std::tuple(d.x, d.y, d.width, d.height), std::tuple(64, 64, 400, 300));
    EXPECT_TRUE(d.windowed);
    EXPECT_FALSE(d.resizable);
    EXPECT_TRUE(d.alwaysOnTop);
    EXPECT_TRUE(p.nullWindows->shown);
    EXPECT_EQ(p.nullWindows->cursor, "system:0");  // the arrow
    EXPECT_EQ(p.nullDisplay->presentCount, 1);

    // Nothing new: nothing presented. A wheel notch: one new picture.
    EXPECT_TRUE(w.Step(p));
    // Step returns true while the window stays open, and a step with no messages presents nothing.
    EXPECT_EQ(p.nullDisplay->presentCount, 1);
    p.nullWindows->Post(Msg(MSG_MOUSEWHEEL, uint32_t(-1)));
    EXPECT_TRUE(w.Step(p));
    EXPECT_EQ(p.nullDisplay->presentCount, 2);
    // One notch down scrolls three lines and presents one new picture.
    EXPECT_EQ(w.TopLine(), 3);

    // Holding the button keeps the mouse; letting go on it ends the loop.
    p.nullWindows->Post(Msg(MSG_BUTTONDOWN, 1, 200, 280));
    // (200, 280) is inside the button, which spans x 8 to 391 and y 268 to 291.
    EXPECT_TRUE(w.Step(p));
    EXPECT_TRUE(p.nullWindows->captured);
    p.nullWindows->Post(Msg(MSG_BUTTONUP, 1, 200, 280));
    // Step returns false once the release lands on the button; Close then destroys the window and
    // releases the capture.
    EXPECT_FALSE(w.Step(p));
    w.Close(p);
    EXPECT_FALSE(p.nullWindows->exists);
    EXPECT_FALSE(p.nullWindows->captured);

    // A display that cannot start leaves no window behind.
    CrashWindow failing("report");
    // With the display set to fail, Open must return false and leave no window behind.
    p.nullDisplay->initResult = RESULT_SURFACE_FAIL;
    EXPECT_FALSE(failing.Open(p));
    EXPECT_FALSE(p.nullWindows->exists);
}

}  // namespace
