#pragma once
#include "game/screen/Meter.h"

namespace Zest {

class Image;

// The lives left: one icon per life, left to right, a pixel apart.
class HiveLivesMeter : public Meter {
public:
    HiveLivesMeter(Image* icon, int x, int y);
    void Draw(Graphics& g) override;
    Image* icon;
};

}  // namespace Zest
