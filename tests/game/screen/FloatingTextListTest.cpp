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

TEST(FloatingText, LifetimesAreUpdateStepsAtAnyRefreshRate) {
    // A display draws a frame every f update steps: 100 Hz is 1, 60 Hz 5/3,
    // 144 Hz 0.69. The texts live as many steps, and rise as far, at each.
    for (float f : {1.0f, 100.0f / 60.0f, 100.0f / 144.0f}) {
        FloatingTextList list(1, 1.0f, 1.0f);
        list.AddText("big", 100, 200);
        list.AddSmallText("10", 50, 60);
        list.AddSmallText("10", 70, 60);
        int steps = 0;
        float frames = 0;
        auto step = [&] {
            list.Update();
            ++steps;
            // The frames drawn during this step, each worth f steps.
            for (frames += 1.0f / f; frames >= 1.0f; frames -= 1.0f) list.UpdateF(f);
        };
        while (list.entries.size() == 3) step();
        // Both small texts go in the same step; the large one is not skipped.
        EXPECT_EQ(steps, 128) << f;
        ASSERT_EQ(list.entries.size(), 1u);
        EXPECT_EQ(list.entries[0].text, "big");
        EXPECT_NEAR(list.entries[0].y, 200 - 128, 2.0) << f;
        while (!list.entries.empty()) step();
        EXPECT_EQ(steps, 255) << f;
    }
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
    list.Update();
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
