#include <gtest/gtest.h>
#include "framework/graphics/Graphics.h"
#include "game/screen/FloatingTextList.h"

namespace Zest {
namespace {

struct FakeText : TextRenderer {
    struct Drawn {
        std::string text;
        int x, y, alpha;
        bool tinted;
    };
    std::vector<Drawn> drawn;
    int Height(Font*) override { return 17; }
    int Width(Font*, const std::string& t) override { return int(t.size()) * 9; }
    void DrawString(Graphics& g, Font*, const std::string& t, int x, int y) override {
        EXPECT_EQ(g.GetColor().red, 255);
        drawn.push_back({t, x, y, g.GetColor().alpha, g.GetTintImages()});
    }
};

TEST(FloatingText, LargeAndSmallLifetimes) {
    FloatingTextList list;
    list.AddText("big", 100, 200);
    list.AddSmallText("10", 50, 60);
    list.AddSmallText("10", 70, 60);
    int updates = 0;
    while (list.entries.size() == 3) {
        list.UpdateF(1);
        ++updates;
    }
    // Both small texts go in the same update; the large one is not skipped.
    EXPECT_EQ(updates, 128);
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].text, "big");
    while (!list.entries.empty()) {
        list.UpdateF(1);
        ++updates;
    }
    EXPECT_EQ(updates, 255);
}

TEST(FloatingText, DefaultRiseSpeedMovesDown) {
    FloatingTextList list;
    list.AddText("Cascade Bonus", 10, 100);
    list.UpdateF(1);
    list.UpdateF(0.5f);
    EXPECT_FLOAT_EQ(list.entries[0].y, 101.5f);
    FloatingTextList up(1, 2.0f, 1.0f);
    up.AddSmallText("10", 0, 100);
    up.UpdateF(1);
    EXPECT_FLOAT_EQ(up.entries[0].y, 99);
}

TEST(FloatingText, DrawnWhiteAndCentredWithIntegerHalves) {
    FloatingTextList list;
    FakeText text;
    list.renderer = &text;
    list.AddText("Level Complete", 446.7f, 296);  // 14 chars: width 126
    list.AddSmallText("10", 30, 40.5f);           // width 18
    list.UpdateF(0);
    Graphics g;
    list.Draw(g);
    ASSERT_EQ(text.drawn.size(), 2u);
    EXPECT_EQ(text.drawn[0].x, 383);  // trunc(446.7 - 63)
    EXPECT_EQ(text.drawn[0].y, 304);  // 296 + 8
    EXPECT_EQ(text.drawn[0].alpha, 254);
    EXPECT_TRUE(text.drawn[0].tinted);
    EXPECT_EQ(text.drawn[1].x, 21);
    EXPECT_EQ(text.drawn[1].y, 48);
    EXPECT_EQ(text.drawn[1].alpha, 253);
    EXPECT_FALSE(g.GetTintImages());
    list.Clear();
    EXPECT_TRUE(list.entries.empty());
}

}  // namespace
}  // namespace Zest
