#pragma once
#include "game/screen/Meter.h"

namespace Zest {

class Image;

// Progress towards the level's goal: a bar that fills from the bottom up.
class HiveGoalMeter : public Meter {
public:
    HiveGoalMeter(Image* bar, int x, int y);
    void Update() override;
    void Draw(Graphics& g) override;
    Image* bar;
};

}  // namespace Zest
