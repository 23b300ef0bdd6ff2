#pragma once
#include <array>
#include <memory>
#include <string>
#include "framework/widgets/Widget.h"

namespace Zest {

class GameServices;
class MemoryImage;

// The splash's timing from "app.ini": how many pictures, and the update
// (counted from the splash's creation, fades included) at which each hold ends.
struct SplashSettings {
    int count = 3;
    int time1 = 250, time2 = 500, time3 = 750;
};

// Fades up to three brand pictures in and out while the game loads behind
// it, then waits for loading to finish and hands over to the title screen.
class SplashScreenWidget : public Widget {
public:
    static constexpr const char* kPaths[3] = {"images/brand/Sunvale/splash1", "images/brand/Sunvale/splash2",
                                              "images/brand/Sunvale/splash3"};

    SplashScreenWidget(GameServices& services, const SplashSettings& settings);
    ~SplashScreenWidget() override;

    void Update() override;
    void Draw(Graphics& g) override;

    int state = 0;
    int alpha = 0;
    std::array<std::unique_ptr<MemoryImage>, 3> splashImages;
    int count = 0;
    int time1 = 0, time2 = 0, time3 = 0;
    int fadeStep = 4;

private:
    // One step of a fade; true once it has reached its end.
    bool FadeIn();
    bool FadeOut();

    GameServices& services;
    bool handedOver = false;
};

}  // namespace Zest
