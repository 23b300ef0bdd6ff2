#pragma once
#include <memory>
#include "game/board/Animator.h"
#include "game/screen/Meter.h"

namespace Zest {

class Image;
class LevelTimer;
class MemoryImage;

// A sound that can loop and be stopped: the low-time warning.
class LoopingSound {
public:
    virtual ~LoopingSound() = default;
    // Plays from the start, looping.
    virtual void Loop() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
};

// The seconds left of a Classic level: a bar that empties from the top
// down, with alerts at exactly 30 seconds (the sound loops while the
// animation plays once) and 10 seconds (both until the end). In Relaxed the
// game screen draws its no-timer plate instead.
class HiveTimeMeter : public Meter {
public:
    struct Looks {
        Image* bar = nullptr;
        Image* alert = nullptr;
        std::unique_ptr<MemoryImage> frame;
        std::unique_ptr<MemoryImage> plate;
    };
    HiveTimeMeter(int x, int y, LevelTimer* timer, Looks looks, std::unique_ptr<LoopingSound> sound);
    ~HiveTimeMeter() override;

    void StartMeter();
    void PauseMeter();
    // Restarts the warning the pause stopped, and the level timer when the
    // pause was what stopped it (not the level's end or a falling board).
    void ResumeMeter(bool restartTimer = true);
    void StopAlertSound();
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawPlate(Graphics& g);

    Looks looks;
    LevelTimer* timer;
    Animator alertAnim;
    bool running = false;
    std::unique_ptr<LoopingSound> sound;
    bool alert30 = false, alert10 = false;
    bool soundWasPlaying = false;

private:
    bool AnimationDone() const;
};

}  // namespace Zest
