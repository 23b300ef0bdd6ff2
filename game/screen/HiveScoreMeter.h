#pragma once
#include <string>
#include "game/screen/Meter.h"

namespace Zest {

class Image;

// The score in digit cels with thousands commas, centred in its box; the
// commas sit 2 pixels closer to their neighbours.
class HiveScoreMeter : public Meter {
public:
    // Cel 10 of the strip is the comma.
    static constexpr int kCommaCel = 10;
    HiveScoreMeter(Image* strip, int x, int y, int boxWidth, int boxHeight);
    void Update() override;
    void Draw(Graphics& g) override;
    // Width of the text in pixels for a cel width.
    static int TextWidth(const std::string& text, int celWidth);
    Image* strip;
    std::string text = "0";
};

}  // namespace Zest
