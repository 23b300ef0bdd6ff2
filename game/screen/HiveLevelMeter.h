#pragma once
#include <string>
#include "game/screen/Meter.h"

namespace Zest {

class Image;

// The level number in digit cels, centred in its box.
class HiveLevelMeter : public Meter {
public:
    HiveLevelMeter(Image* strip, int x, int y, int boxWidth, int boxHeight);
    void SetLevel(int n);
    void Draw(Graphics& g) override;
    Image* strip;
    std::string text;
};

}  // namespace Zest
